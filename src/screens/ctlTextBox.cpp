#include "screens/ctlTextBox.h"

#include "common/KMG_FOR.h"
#include "screens/clsLimiteLongitud.h"
#include "core/Vb.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace screens {
namespace {

const QString kDigits = QStringLiteral("0123456789");
const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyz");

bool isKnownFormat(const QString &f) {
    static const QStringList formats = {QStringLiteral("FECHA"),  QStringLiteral("HORA"),    QStringLiteral("TEXTO"),
                                        QStringLiteral("NUMERO"), QStringLiteral("IMPORTE"), QStringLiteral("CODIGO")};
    return formats.contains(f);
}

}  // namespace

ctlTextBox::ctlTextBox(QWidget *parent) : QWidget(parent), m_txt(new QLineEdit(this)) {
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setFrame(false);
    m_txt->setAcceptDrops(false);  // a dropped text would pass no filter
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_txt);
    setFocusProxy(m_txt);
    m_txt->installEventFilter(this);
    clsLimiteLongitud::instalar(m_txt, m_lngMaxLength);
    aplicarColores(Qt::white, Qt::black);
    connect(m_txt, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

bool ctlTextBox::booTabStop() const { return m_txt->focusPolicy() & Qt::TabFocus; }

void ctlTextBox::setBooTabStop(bool on) {
    m_txt->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

QString ctlTextBox::strCaracteresAceptados() const {
    if (m_formato == u"NUMERO" || m_formato == u"IMPORTE")
        return kDigits + QStringLiteral(",.") + (m_signo ? QStringLiteral("-") : QString());
    if (m_formato == u"CODIGO") return kDigits;
    if (m_formato == u"TEXTO") {
        if (booCualquierCaracter) return {};
        QString set;
        if (booDigitos) set += kDigits;
        if (booAlfabeticos) set += kLetters;
        if (booEspacios) set += u' ';
        return set + strOtrosCaracteres;
    }
    return {};
}

QChar ctlTextBox::filtrarCaracter(QChar c) const { return filtrarCaracter(c, 0); }

QChar ctlTextBox::filtrarCaracter(QChar c, int pendientes) const {
    if (c == QChar(8) || c == QChar(9)) return c;
    const ushort code = c.unicode();
    if (code < 127) {
        if (QStringLiteral("<>[]'|*\"").contains(c) || code == 10 || code == 13) return {};
    } else if (c != u'ñ' && c != u'Ñ') {
        return {};
    }
    if (m_txt->text().size() + pendientes >= m_lngMaxLength && !m_txt->hasSelectedText()) return {};
    if (m_formato == u"TEXTO" && m_mayusculas) c = c.toUpper();
    const QString accepted = strCaracteresAceptados();
    if (!accepted.isEmpty() && !accepted.contains(c)) return {};
    if (!strProhibidos.isEmpty() && strProhibidos.contains(c)) return {};
    return c;
}

bool ctlTextBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_txt) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        // Clipboard and other control keys count as control characters.
        if (key->matches(QKeySequence::Paste)) {
            if (!strCaracteresAceptados().isEmpty()) return true;
            pegarRecortado();
            return true;
        }
        if (key->matches(QKeySequence::Cut)) return !strCaracteresAceptados().isEmpty();
        // Selecting everything, undoing and redoing carry a control
        // character too, but type none: they work in every box.
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Undo) ||
            key->matches(QKeySequence::Redo))
            return false;
        // Keys that edit or leave the box carry a control character in their
        // text but type nothing: Delete deletes, and Escape and Enter go on
        // to the form (its cancel and default buttons, or the screen's
        // Enter-as-Tab); the single-line box takes no line break.
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter)
            return false;
        if (typed.isEmpty() || typed.size() != 1) return false;  // navigation keys
        const QChar result = filtrarCaracter(typed[0]);
        if (result.isNull()) return true;
        if (result != typed[0]) {
            m_txt->insert(QString(result));
            return true;
        }
        return false;
    }
    case QEvent::InputMethod: {
        // A character composed from dead keys (an accent) arrives here, not
        // as a key press: it passes the same filter.
        auto *ime = static_cast<QInputMethodEvent *>(event);
        QString accepted;
        for (QChar c : ime->commitString()) {
            const QChar result = filtrarCaracter(c, static_cast<int>(accepted.size()));
            if (!result.isNull()) accepted += result;
        }
        if (accepted != ime->commitString())
            ime->setCommitString(accepted, ime->replacementStart(), ime->replacementLength());
        return false;
    }
    case QEvent::FocusIn: alGanarFoco(); break;
    case QEvent::FocusOut:
        alPerderFoco();
        emit LostFocus();
        break;
    default: break;
    }
    return false;
}

void ctlTextBox::alGanarFoco() {
    strValorGotFocus = m_txt->text();
    m_txt->setSelection(0, static_cast<int>(m_txt->text().size()));
    aplicarColores(QColor(0, 0, 255), Qt::white);
}

void ctlTextBox::alPerderFoco() {
    m_txt->setCursorPosition(0);
    m_txt->deselect();
    aplicarColores(Qt::white, Qt::black);
    const QString text = vb::Trim(m_txt->text());
    if (text.isEmpty() || (m_formato != u"IMPORTE" && m_formato != u"NUMERO")) return;
    QString sign, integer, decimals;
    common::KMG_FOR::voidTrocearNumero(text, sign, integer, decimals);
    const int n = lngNumeroMaximoDigitos - lngDecimales;
    if (n <= 0) return;
    if (integer.size() <= n && decimals.size() <= lngDecimales) return;
    if (integer.size() > n) integer = integer.right(n);
    if (decimals.size() > lngDecimales) decimals = decimals.left(lngDecimales);
    QString result = sign + (integer.isEmpty() ? QStringLiteral("0") : integer);
    if (!decimals.isEmpty()) result += u',' + decimals;
    clsLimiteLongitud::escribir(m_txt, result);
}

void ctlTextBox::Enfocar() {
    m_txt->setFocus(Qt::OtherFocusReason);
    alGanarFoco();
    QApplication::processEvents();
}

void ctlTextBox::setStrCodigo(const QString &code) { m_codigo = vb::UCase(vb::Trim(code)); }

int ctlTextBox::lngCodigo() const {
    const double v = vb::Val(m_codigo);
    const double r = vb::roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return 0;
    return static_cast<int>(r);
}

QString ctlTextBox::Text() const { return vb::Trim(m_txt->text()); }
// A disabled box shows the start of its text, as a box the user has left
// does: the user cannot scroll it to the start of a text longer than it.
void ctlTextBox::setText(const QString &text) {
    clsLimiteLongitud::escribir(m_txt, vb::Trim(text));
    if (!m_txt->isEnabled()) m_txt->setCursorPosition(0);
}
// The limit bounds what the user types or pastes (the key filter and the
// inner box's length limit), while a text the program writes (an amount
// shown with its thousands separators) stays whole and reads back as the
// same value. A limit of 0 refuses every typed character.
void ctlTextBox::setLngMaxLength(int length) {
    m_lngMaxLength = length < 0 ? 0 : length;
    clsLimiteLongitud::instalar(m_txt, m_lngMaxLength);
}
int ctlTextBox::lngMaxLength() const { return m_lngMaxLength; }

void ctlTextBox::pegarRecortado() {
    QString pasted = QApplication::clipboard()->text();
    const qsizetype room = m_lngMaxLength - (m_txt->text().size() - m_txt->selectedText().size());
    m_txt->insert(pasted.left(room > 0 ? room : 0));
}
void ctlTextBox::setStrToolTipText(const QString &tip) { m_txt->setToolTip(tip); }

void ctlTextBox::setIntAlineacion(short alignment) {
    m_txt->setAlignment(alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
}

bool ctlTextBox::Enabled() const { return m_txt->isEnabled(); }

void ctlTextBox::setEnabled(bool enabled) {
    m_txt->setEnabled(enabled);
    QWidget::setEnabled(enabled);
    if (!enabled) m_txt->setCursorPosition(0);
    setLngBackColor(Qt::white);
}

QColor ctlTextBox::lngBackColor() const { return m_txt->palette().color(QPalette::Base); }

void ctlTextBox::setLngBackColor(const QColor &colour) {
    QPalette p = m_txt->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    m_txt->setPalette(p);
}

void ctlTextBox::aplicarColores(const QColor &back, const QColor &fore) {
    setLngBackColor(back);
    QPalette p = m_txt->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) p.setColor(group, QPalette::Text, fore);
    m_txt->setPalette(p);
}

void ctlTextBox::setStrFormato(const QString &format) {
    const QString f = vb::UCase(vb::Trim(format));
    m_formato = isKnownFormat(f) ? f : QStringLiteral("TEXTO");
}

}  // namespace screens
