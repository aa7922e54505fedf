/*
 * Edits one long text under a limit that counts characters as they are stored, not as the box
 * holds them. Text enters the box with LF breaks through aCaja and leaves with CR LF through
 * deCaja. Typing, input methods and pasting each ask recortar what still fits, which in turn
 * relies on hueco. The dialog loads the opener's text on its first showing and writes it back only
 * on acceptance, so cancelling leaves it untouched.
 */
#include "documents/F_ALEG_DOCU.h"

#include "common/FailureBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTextCursor>

namespace documents {

namespace {

// Stored texts break lines with CR LF; the box with a line feed. A lone CR
// or LF is a line break too.
QString aCaja(const QString &texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar(13), QChar(10));
    return t;
}

// Qt gives the breaks of selected text as U+2029, so these become LF before LF becomes CR LF. The
// input must hold no CR LF already, or its CR would be doubled.
QString deCaja(const QString &texto) {
    QString t = texto;
    t.replace(QChar(0x2029), QChar(10));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

}  // namespace

CajaTextoLimitada::CajaTextoLimitada(int longitudMaxima, QWidget *parent)
    : QPlainTextEdit(parent), m_longitudMaxima(longitudMaxima) {}

// Passing through aCaja first lets any mix of breaks be measured: "a", LF, "b" counts 4.
qsizetype CajaTextoLimitada::longitudGuardada(const QString &texto) { return deCaja(aCaja(texto)).size(); }

qsizetype CajaTextoLimitada::hueco() const {
    const qsizetype actual = longitudGuardada(toPlainText());
    const qsizetype seleccion = longitudGuardada(textCursor().selectedText());
    // The selection will be replaced, so its length is free again: with a limit of 10, a full box
    // and 4 stored characters selected, 4 may come in.
    return m_longitudMaxima - actual + seleccion;
}

QString CajaTextoLimitada::recortar(const QString &texto) const {
    QString fits;
    qsizetype room = hueco();
    // Cutting stops at the first character that does not fit, so the result is an unbroken
    // beginning of the text. With room for 1, a line break is refused whole.
    for (QChar c : aCaja(texto)) {
        const qsizetype size = (c == QChar(10)) ? 2 : 1;
        if (size > room) break;
        fits += c;
        room -= size;
    }
    return fits;
}

void CajaTextoLimitada::keyPressEvent(QKeyEvent *event) {
    const QString typed =
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) ? QStringLiteral("\n") : event->text();
    // Keys such as Backspace, arrows or Ctrl+C carry no printable text and pass even when the box
    // is full.
    const bool inserts = !typed.isEmpty() && (typed == QStringLiteral("\n") || typed[0].isPrint());
    // Pasting goes through insertFromMimeData, which cuts what it inserts.
    if (inserts && recortar(typed).size() < typed.size()) return;
    QPlainTextEdit::keyPressEvent(event);
}

void CajaTextoLimitada::inputMethodEvent(QInputMethodEvent *event) {
    const QString fits = recortar(event->commitString());
    // The commit is rewritten only when it changed, keeping the range it replaces.
    if (fits != event->commitString())
        event->setCommitString(fits, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void CajaTextoLimitada::insertFromMimeData(const QMimeData *source) {
    if (!source || !source->hasText()) return;
    const QString fits = recortar(source->text());
    // Inserting replaces the selection, as hueco assumed; when nothing fits, the selection is left
    // alone.
    if (!fits.isEmpty()) textCursor().insertText(fits);
}

F_ALEG_DOCU::F_ALEG_DOCU(QWidget *parent) : DialogoBiblioteca(parent) {
    setWindowTitle(QStringLiteral("Alegaciones/Documentacion_"));
    setFixedSize(px(8895), px(4290));
    txtMemo = new CajaTextoLimitada(kLongitudMaxima, this);
    txtMemo->setObjectName(QStringLiteral("txtMemo_0"));
    txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    situar(txtMemo, 120, 120, 8655, 3495);
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(this);
        cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        // Otherwise a dialog's push button could be pressed by Enter.
        cmd[i]->setAutoDefault(false);
    }
    cmd[0]->setText(QStringLiteral("Aceptar_"));
    cmd[1]->setText(QStringLiteral("Cancelar_"));
    situar(cmd[0], 6315, 3720, 1215, 495);
    situar(cmd[1], 7560, 3720, 1215, 495);
    // The box takes Enter as a line break; the form does not move on with it.
    booIntroComoTab = false;
    connect(cmd[0], &QPushButton::clicked, this, [this] {
        strTexto = deCaja(txtMemo->toPlainText());
        booAceptar = true;
        accept();
    });
    connect(cmd[1], &QPushButton::clicked, this, [this] {
        booAceptar = false;
        reject();
    });
}

void F_ALEG_DOCU::showEvent(QShowEvent *event) {
    // Loading happens once, so the opener's fields must be set before the first showing, and
    // showing the dialog again keeps the edited text.
    if (!m_cargado) {
        m_cargado = true;
        Cargar();
    }
    DialogoBiblioteca::showEvent(event);
}

void F_ALEG_DOCU::Cargar() {
    common::pasoConAviso(QStringLiteral("Form load"), [&] {
        const bool euskera = strIdioma == u"E";
        if (booAlegacion)
            setWindowTitle(euskera ? QStringLiteral("Alegazioak") : QStringLiteral("Alegaciones"));
        else
            setWindowTitle(euskera ? QStringLiteral("Agiria") : QStringLiteral("Documentación"));
        cmd[0]->setText(euskera ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
        cmd[1]->setText(euskera ? QStringLiteral("&Ezeztatu") : QStringLiteral("&Cancelar"));
        // Setting the text bypasses the limit: a longer stored text is shown whole, and then
        // nothing more can be added until enough is deleted or selected.
        txtMemo->setPlainText(aCaja(strTexto));
    });
}

}  // namespace documents
