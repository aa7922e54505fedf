/*
 * Puts a yes/no question to the user and makes the caller wait for the answer, although the dialog
 * is shown with show() and not exec(). booConectarTelzora reads the INI settings, fills the
 * captions and sits in a local event loop until done() emits cerrado; the answer comes back in
 * booSiPulsado. The buttons and Escape go through Responder, which stores the check box before
 * closing. Instalar hooks all this up as a function that the main program can call.
 */
#include "corvane/forms/F_TELZORA.h"
#include "screens/Twips.h"

#include "common/KMG_FIC.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsGeneradorImpresion.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>

namespace corvane::forms {

using screens::px;

namespace {
const QString kSeccion = QStringLiteral("Telzora");
}  // namespace

F_TELZORA::F_TELZORA(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_TELZORA"));
    setWindowTitle(QStringLiteral("Telzora"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(px(6900), px(2685));
    // Instalar keeps the prompt as a local variable, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    lblPregunta = new QLabel(this);
    lblPregunta->setGeometry(px(810), px(510), px(5625), px(495));
    lblPregunta->setAlignment(Qt::AlignCenter);
    lblPregunta->setWordWrap(true);
    QFont negrita = lblPregunta->font();
    negrita.setBold(true);
    lblPregunta->setFont(negrita);
    lblAviso = new QLabel(this);
    // The notice is one line across the window: in Basque it is wider than
    // the question above it.
    lblAviso->setGeometry(px(180), px(1260), px(6900) - 2 * px(180), px(225));
    lblAviso->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 2; ++i) cmd[i] = new QPushButton(this);
    cmd[0]->setGeometry(px(2220), px(1650), px(1125), px(465));
    cmd[1]->setGeometry(px(3870), px(1650), px(1125), px(465));
    cmd[0]->setDefault(true);
    chk = new QCheckBox(this);
    chk->setGeometry(px(180), px(2250), px(195) + 4, px(225));
    lblCheck = new QLabel(this);
    lblCheck->setGeometry(px(450), px(2280), px(3045), px(195));
    // The caption is a separate label, so a click on it reaches the box only through eventFilter.
    lblCheck->installEventFilter(this);
    connect(cmd[0], &QPushButton::clicked, this, [this] { Responder(true); });
    connect(cmd[1], &QPushButton::clicked, this, [this] { Responder(false); });
}

bool F_TELZORA::booConectarTelzora(const QString &p_strIdioma, const QString &p_strMensajePregunta,
                                   const QString &p_strMensajeCheck, const QString &p_strMensajeAviso,
                                   const QString &p_strFicheroConfiguracion) {
    // Trimmed and upper-cased, " e " gives "E"; everything else, an empty string included, falls
    // back to "C".
    m_strIdioma = p_strIdioma.trimmed().toUpper() == u"E" ? QStringLiteral("E") : QStringLiteral("C");
    m_strIni = p_strFicheroConfiguracion.isEmpty()
                   ? common::KMG_FIC::strComponerRuta(VarGlobal::strCarpetaPrograma(), QStringLiteral("TELZORA.INI"))
                   : p_strFicheroConfiguracion;
    // The cut to 255 characters comes before the trim, so leading blanks count towards the limit.
    auto leer = [this](const char *entrada, const QString &defecto) {
        return platform::readIniString(m_strIni, kSeccion, QString::fromLatin1(entrada), defecto).left(255).trimmed();
    };
    const bool mostrarCheck = leer("MostrarCheck", QStringLiteral("S")).toUpper() == u"S";
    const bool mostrar = leer("Mostrar", QStringLiteral("S")).toUpper() == u"S";
    m_strWWWCas = leer("WWWCas", kTelzoraWWWCas);
    m_strWWWEus = leer("WWWEus", kTelzoraWWWEus);
    booSiPulsado = false;
    // With the prompt switched off the caller gets False at once: no window, no print lock and no
    // wait.
    if (!mostrar) return false;

    lblPregunta->setText(
        p_strMensajePregunta.isEmpty()
            ? QStringLiteral("¿Desea Acceder a la página de Telzora para realizar la transmisión de la declaración?")
            : p_strMensajePregunta);
    lblCheck->setText(p_strMensajeCheck.isEmpty() ? QStringLiteral("No volver a preguntar.") : p_strMensajeCheck);
    lblAviso->setText(
        p_strMensajeAviso.isEmpty()
            ? QStringLiteral("Para transmitir por Internet, debe estar dado de alta en el sistema Telzora")
            : p_strMensajeAviso);
    // The language chooses only the button captions. The question, the check caption and the
    // notice have one Castilian default each, so Basque text for them has to come from the caller.
    const bool es = m_strIdioma == u"C";
    cmd[0]->setText(es ? QStringLiteral("&Sí") : QStringLiteral("&Bai"));
    cmd[1]->setText(es ? QStringLiteral("&No") : QStringLiteral("&Ez"));
    chk->setVisible(mostrarCheck);
    lblCheck->setVisible(mostrarCheck);

    // While the prompt is open no print starts, and no other window of the
    // program takes a click or a key: the summary or the list that asked
    // must still be there when it closes.
    BloqueoImpresion bloqueo;
    // Set before show(), so that a close during the lines below is still seen by the test ahead of
    // the wait.
    booActivo = true;
    QEventLoop espera;
    connect(this, &F_TELZORA::cerrado, &espera, &QEventLoop::quit);
    // Qt applies a change of modality only when the window is next shown, so this has to precede
    // show().
    setWindowModality(Qt::ApplicationModal);
    show();
    // It has no parent window, so it asks for the focus itself: its buttons
    // take the first click.
    raise();
    activateWindow();
    // If the prompt has already closed, cerrado has been emitted and nothing would be left to end
    // this loop.
    if (booActivo) espera.exec();
    return booSiPulsado;
}

void F_TELZORA::Responder(bool p_booSi) {
    if (p_booSi) {
        // The window stays on top and would cover the page. Hiding it does not end the wait; only
        // done() does that.
        hide();
        Corva_MAIN::booAbrirDireccionServicio(m_strIdioma == u"E" ? m_strWWWEus : m_strWWWCas, m_strIdioma);
        QThread::msleep(100);
        booSiPulsado = true;
    }
    // Written on Yes as well as on No: a ticked box stores "N", and the next call then returns
    // False without asking.
    EscribirMostrar();
    done(p_booSi ? Accepted : Rejected);
}

void F_TELZORA::EscribirMostrar() {
    platform::writeIniString(m_strIni, kSeccion, QStringLiteral("Mostrar"),
                             chk->isChecked() ? QStringLiteral("N") : QStringLiteral("S"));
}

void F_TELZORA::keyPressEvent(QKeyEvent *event) {
    // Left to QDialog, Escape would go straight to reject() and the check box would not be stored.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Responder(false);  // Escape answers No
        return;
    }
    QDialog::keyPressEvent(event);
}

// Every way of closing ends here; the close box alone writes nothing.
void F_TELZORA::done(int p_intResultado) {
    QDialog::done(p_intResultado);
    // Cleared before the signal, so that whoever receives cerrado already finds the prompt
    // inactive.
    booActivo = false;
    emit cerrado();
}

bool F_TELZORA::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lblCheck && event->type() == QEvent::MouseButtonRelease) chk->toggle();
    return QDialog::eventFilter(watched, event);
}

void F_TELZORA::Instalar() {
    Corva_MAIN::InstalarPreguntaServicio([](const QString &idioma, const QString &pregunta, const QString &casilla,
                                            const QString &aviso, const QString &ini) {
        // A new prompt for each question starts with the box unticked and reads the INI file
        // again.
        F_TELZORA prompt;
        return prompt.booConectarTelzora(idioma, pregunta, casilla, aviso, ini);
    });
}

}  // namespace corvane::forms
