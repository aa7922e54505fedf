/*
 * Opens real QMessageBoxes through QtMessageBoxes::show and checks what the user would see and
 * which Answer comes back. Since show returns only once the box is answered, a callback is
 * registered with onNextModal beforehand; it reads the open box and clicks its default button,
 * which lets show return. The second test does the same for the button captions in each language.
 */
#include "platform/QtMessageBoxes.h"
#include "testing/ModalDialogs.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// The box's properties, copied while it is open, because the expectations run after show has
// returned. The initial NoIcon and NoButton match no case, so a box that was never looked at fails
// the checks.
struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButtons buttons;
    Qt::WindowFlags flags;
};

// Shows the box (offscreen), looks at it and presses its default button.
Answer showAndAccept(const MessageBoxRequest &request, Seen &seen) {
    auto watch = testing_support::onNextModal<QMessageBox>([&seen](QMessageBox &box) {
        seen.title = box.windowTitle();
        seen.text = box.text();
        seen.icon = box.icon();
        seen.buttons = box.standardButtons();
        seen.flags = box.windowFlags();
        // defaultButton() gives the widget; standardButton() turns it into the enum value that the
        // table can compare.
        seen.defaultButton = box.standardButton(box.defaultButton());
        // The click comes last, since it ends the box being read.
        box.defaultButton()->click();
    });
    const Answer answer = QtMessageBoxes().show(request);
    watch.stop();
    return answer;
}

}  // namespace

// The number in each request picks the default button, counted from 1 in the order of the set's
// name: 2 of YesNoCancel is No, 3 of AbortRetryIgnore is Ignore. A number beyond the set falls
// back to the first button, as 9 of RetryCancel gives Retry. An empty title is replaced by
// applicationTitle().
TEST(QtMessageBoxes, ShowsTheRequestAndAnswersTheButtonPressed) {
    struct Case {
        MessageBoxRequest request;
        QString title;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        Answer answer;
    } cases[] = {
        {{"Texto", "Leer INI", Icon::Information, Buttons::OK, 1, {}},
         "Leer INI",
         QMessageBox::Information,
         QMessageBox::Ok,
         QMessageBox::Ok,
         Answer::OK},
        {{"¿Seguro?", "", Icon::Question, Buttons::YesNoCancel, 2, {}},
         applicationTitle(),
         QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::No,
         Answer::No},
        {{"Reintentar", "T", Icon::Critical, Buttons::RetryCancel, 9, {}},
         "T",
         QMessageBox::Critical,
         QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::Retry,
         Answer::Retry},
        {{"Aviso", "T", Icon::Warning, Buttons::AbortRetryIgnore, 3, {}},
         "T",
         QMessageBox::Warning,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Ignore,
         Answer::Ignore},
    };
    for (const auto &c : cases) {
        Seen seen;
        EXPECT_EQ(showAndAccept(c.request, seen), c.answer) << c.request.text.toStdString();
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.text, c.request.text);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        // A fixed window: neither minimise nor maximise, and its close box
        // (a title bar asking for no button gets every one from X11 window
        // managers).
        EXPECT_FALSE(seen.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(seen.flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(seen.flags & Qt::CustomizeWindowHint);
    }
}

// "E" gives Basque and "C" Spanish. The code is taken without regard to case or surrounding
// blanks, as " e " shows, and an empty one counts as Spanish.
TEST(QtMessageBoxes, ButtonsSpeakTheUsersLanguage) {
    struct Case {
        QString language;
        Buttons buttons;
        QStringList captions;
    } cases[] = {
        {"C", Buttons::YesNoCancel, {"&Sí", "&No", "&Cancelar"}},
        {"", Buttons::OKCancel, {"&Aceptar", "&Cancelar"}},
        {" e ", Buttons::YesNo, {"&Bai", "E&z"}},
        {"E", Buttons::RetryCancel, {"&Berriro saiatu", "&Ezeztatu"}},
    };
    for (const auto &c : cases) {
        setBoxButtonsLanguage(c.language);
        QStringList seen;
        auto watch = testing_support::onNextModal<QMessageBox>([&seen](QMessageBox &box) {
            for (QAbstractButton *b : box.buttons()) seen << b->text();
            box.defaultButton()->click();
        });
        QtMessageBoxes().show({"Texto", "T", Icon::Question, c.buttons, 1, {}});
        watch.stop();
        // Both lists are sorted, so the order in which the box hands out its buttons does not
        // matter.
        seen.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(seen, expected) << c.language.toStdString();
    }
    // The language outlives the boxes, so Spanish is put back for the tests that run later.
    setBoxButtonsLanguage("C");
}
