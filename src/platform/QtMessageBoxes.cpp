/*
 * Shows a request as a modal QMessageBox and turns the clicked button back into an Answer. show()
 * takes the button set from buttonsOf(), the captions from the request or from boxButtonCaption(),
 * and the default button from answerAt(), so the order in buttonsOf() has to agree with the lists
 * there. The standard captions follow one language flag shared by the process, read anew for each
 * box. titleBarWidth() estimates the room a title needs, for these boxes and, through
 * makeRoomForTitle(), for other windows.
 */
#include "platform/QtMessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace platform {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The buttons of each set in their order on the box, with their answers.
QList<std::pair<QMessageBox::StandardButton, Answer>> buttonsOf(Buttons buttons) {
    using B = QMessageBox;
    // request.captions is matched to these entries by index, so a changed order would put captions
    // on the wrong buttons.
    switch (buttons) {
    case Buttons::OK: return {{B::Ok, Answer::OK}};
    case Buttons::OKCancel: return {{B::Ok, Answer::OK}, {B::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
    case Buttons::YesNoCancel: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}};
    case Buttons::YesNo: return {{B::Yes, Answer::Yes}, {B::No, Answer::No}};
    case Buttons::RetryCancel: return {{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}};
    }
    return {{B::Ok, Answer::OK}};
}

bool &basqueButtons() {
    static bool basque = false;
    return basque;
}

}  // namespace

void setBoxButtonsLanguage(const QString &language) {
    // Blanks and case do not matter: " e " selects Basque, while an empty text selects Spanish.
    basqueButtons() = language.trimmed().toUpper() == QLatin1String("E");
}

QString boxesLanguage() { return basqueButtons() ? QStringLiteral("E") : QStringLiteral("C"); }

QString boxButtonCaption(Answer answer) {
    const bool eu = basqueButtons();
    // The letter after & is the button's shortcut, and within one set the letters differ: Basque
    // Yes, No and Cancel use B, Z and E, so No cannot take its first letter.
    switch (answer) {
    case Answer::OK: return eu ? QStringLiteral("&Ados") : QStringLiteral("&Aceptar");
    case Answer::Cancel: return eu ? QStringLiteral("&Ezeztatu") : QStringLiteral("&Cancelar");
    case Answer::Abort: return eu ? QStringLiteral("&Eten") : QStringLiteral("A&nular");
    case Answer::Retry: return eu ? QStringLiteral("&Berriro saiatu") : QStringLiteral("&Reintentar");
    case Answer::Ignore: return eu ? QStringLiteral("Ez &ikusi") : QStringLiteral("&Omitir");
    case Answer::Yes: return eu ? QStringLiteral("&Bai") : QStringLiteral("&Sí");
    case Answer::No: return eu ? QStringLiteral("E&z") : QStringLiteral("&No");
    }
    return {};
}

int titleBarWidth(const QString &title) {
    // 8 points on a screen of up to about 110 dpi, whatever Qt's own dpi.
    QFont face(QStringLiteral("Sans Serif"));
    // 8 points at 110 dpi are 8 * 110 / 72, about 12.2 pixels; a size in pixels does not change
    // with the dpi Qt works with.
    face.setPixelSize(12);
    face.setBold(true);
    // The icon, three buttons and the bar's margins: what openbox's default
    // theme leaves off its title bar, measured on a 100-dpi screen.
    constexpr int kButtonsAndMargins = 116;
    return QFontMetrics(face).horizontalAdvance(title.trimmed()) + kButtonsAndMargins;
}

void makeRoomForTitle(QWidget &window) {
    if (window.windowTitle().trimmed().isEmpty()) return;
    const int needed = titleBarWidth(window.windowTitle());
    // The layout places the controls itself, so just the limits change here; a maximum below the
    // new minimum is raised with it.
    if (window.layout()) {
        if (window.minimumWidth() < needed) window.setMinimumWidth(needed);
        if (window.maximumWidth() < needed) window.setMaximumWidth(needed);
        return;
    }
    // A window 300 wide that needs 340 grows by 40 and its controls move 20; one already wide
    // enough is left as it is.
    const int growth = needed - window.width();
    if (growth <= 0) return;
    // Direct children are enough, as deeper ones move with their parent; child windows have their
    // own place on the screen and are passed over.
    for (QObject *o : window.children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow()) w->move(w->x() + growth / 2, w->y());
    // Equal limits mean a fixed width, which resize() could not exceed, so the limits themselves
    // are moved.
    if (window.minimumWidth() == window.maximumWidth())
        window.setFixedWidth(needed);
    else
        window.resize(needed, window.height());
}

Answer QtMessageBoxes::show(const MessageBoxRequest &request) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(qtIcon(request.icon));
    box.setWindowTitle(request.title.isEmpty() ? applicationTitle() : request.title);
    box.setText(request.text);
    // Text that looks like markup is shown literally instead of being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    // The box's own sizing leaves a short text's box narrower than the
    // window manager's title bar needs for the title.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()) - 2 * grid->contentsMargins().left(), 0,
                                      QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());

    const auto buttons = buttonsOf(request.buttons);
    QMessageBox::StandardButtons set;
    for (const auto &b : buttons) set |= b.first;
    // This creates the buttons, so it comes before the calls of button() below, which would return
    // null for a button not yet in the box.
    box.setStandardButtons(set);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // value() gives an empty text past the end of the list, so a short list needs no check of
        // its own.
        const QString own = request.captions.value(i);
        box.button(buttons[i].first)->setText(own.isEmpty() ? boxButtonCaption(buttons[i].second) : own);
    }
    const Answer defaultAnswer = answerAt(request.buttons, request.defaultButton);
    for (const auto &b : buttons)
        if (b.second == defaultAnswer) box.setDefaultButton(b.first);

    const int clicked = box.exec();
    for (const auto &b : buttons)
        if (clicked == b.first) return b.second;
    // Closed without a button (no escape button in the set): as Cancel
    // where there is one, else the default.
    for (const auto &b : buttons)
        if (b.second == Answer::Cancel) return Answer::Cancel;
    // Reached for sets without Cancel: Buttons::YesNo with defaultButton 2 answers No here.
    return defaultAnswer;
}

}  // namespace platform
