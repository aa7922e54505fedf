/*
 * Shows one of two overlapping frames, paper or internet, and exchanges its boxes with a set of
 * options held by key. The caller sets the language, the mode and its own options before the first
 * show, which loads the texts, adjusts the layout and fills the boxes. From then on
 * ControlesAParametros and ParametrosAControles carry values between boxes and options, and the
 * checks read the options, not the boxes. The outcome is left in booAceptarPulsado, with the
 * values still readable through strValorParametro.
 */
#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/PasoPantalla.h"
#include "corvane/forms/TeclasPantalla.h"
#include "screens/Twips.h"

#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "general/clsValFecha.h"
#include "platform/MessageBoxes.h"
#include "platform/QtMessageBoxes.h"
#include "screens/PieImpresion.h"
#include "device/Printer.h"

#include <QComboBox>
#include <QDate>
#include <QScreen>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane::forms {

using screens::situar;

using screens::px;

using common::pasoConAviso;

namespace {
// Val reads the leading number and the cast drops any fraction, so "05" becomes "5", "2a" becomes
// "2", and an empty or non-numeric text becomes "0".
QString numero(const QString &texto) { return QString::number(static_cast<qint64>(vb::Val(texto))); }
}  // namespace

// Keys and starting values pair up by position: INT and ADM start at one copy, the rest empty.
// Positions are in twips and describe the full paper layout, which Cargar later shrinks for the
// other cases.
F_IMPRESORA::F_IMPRESORA(QWidget *parent)
    : QDialog(parent),
      m_opciones({"LOC", "FEC", "CAL", "INT", "ADM", "IMP", "FIN"},
                 {QString(), QString(), QString(), "1", "1", QString(), QString()}) {
    setObjectName(QStringLiteral("F_IMPRESORA"));
    VentanaDeTamanoFijo(*this);
    setFixedSize(px(4770), px(2670));
    QFont letra = font();
    letra.setPointSizeF(6.75);
    setFont(letra);
    for (int i = 0; i < 2; ++i) {
        Fra[i] = new QFrame(this);
        Fra[i]->setFrameShape(QFrame::Box);
    }
    // Both frames share a corner; Cargar shows one and hides the other.
    situar(Fra[0], 60, 75, 4545, 2085);
    situar(Fra[1], 60, 75, 4545, 1485);
    for (int i = 0; i < 7; ++i) Lbl[i] = new QLabel(i == 5 ? Fra[1] : Fra[0]);
    for (int i = 0; i < 5; ++i) {
        txt[i] = new QLineEdit(Fra[0]);
        txt[i]->setObjectName(QStringLiteral("txt_%1").arg(i));
        txt[i]->installEventFilter(this);
    }
    situar(Lbl[3], 300, 255, 900, 195);
    situar(txt[3], 270, 450, 930, 240);
    situar(Lbl[0], 1290, 255, 2700, 195);
    situar(txt[0], 1260, 450, 2745, 240);
    situar(Lbl[6], 300, 840, 3700, 195);
    situar(txt[4], 270, 1035, 3705, 240);
    situar(Lbl[1], 915, 1470, 1600, 195);
    situar(txt[1], 2550, 1410, 630, 240);
    situar(Lbl[2], 915, 1740, 1600, 195);
    situar(txt[2], 2550, 1695, 645, 240);
    txt[1]->setAlignment(Qt::AlignHCenter);
    txt[2]->setAlignment(Qt::AlignHCenter);
    txtFichero = new QLineEdit(Fra[1]);
    txtFichero->setObjectName(QStringLiteral("txtFichero"));
    txtFichero->setReadOnly(true);
    txtFichero->setStyleSheet(QStringLiteral("background-color: #FFFFE0"));
    txtFichero->installEventFilter(this);
    situar(Lbl[5], 135, 285, 3960, 195);
    situar(txtFichero, 150, 495, 3960, 285);
    LblInternet = new QLabel(Fra[1]);
    situar(LblInternet, 135, 1080, 4335, 255);
    const screens::PieImpresion pie = screens::CrearPieImpresion(this, 2235);
    cboImpresoras = pie.cboImpresoras;
    Cmd[0] = pie.Cmd[0];
    Cmd[1] = pie.Cmd[1];
    connect(Cmd[0], &QPushButton::clicked, this,
            [this] { pasoConAviso(QStringLiteral("Cmd_click"), [&] { Aceptar(); }); });
    connect(Cmd[1], &QPushButton::clicked, this, &F_IMPRESORA::reject);
}

QString F_IMPRESORA::strValorParametro(const QString &p_strParametro) const {
    return m_opciones.strValor(p_strParametro);
}

void F_IMPRESORA::setStrValorParametro(const QString &p_strParametro, const QString &p_strValor) {
    m_opciones.setStrValor(p_strParametro, p_strValor);
}

// Positions count from 1, so 2 gives the overwrite question. A position outside the list gives an
// empty text.
QString F_IMPRESORA::strMensaje(int p_intPosicion) const { return m_colMensajes.value(p_intPosicion - 1); }

void F_IMPRESORA::showEvent(QShowEvent *event) {
    // Loading must happen once: Cargar moves controls relative to where they stand, so a second
    // run would shift the buttons again. The mode, language and capacity flags therefore have to
    // be set before the first show.
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
        OrdenDeLectura(this);
    }
    QDialog::showEvent(event);
}

// The steps build on one another: texts and mode come first, then the printers, the date and the
// remembered options, then the boxes, and last the width, which measures the path and title
// already in place.
void F_IMPRESORA::Cargar() {
    const QString titulo = QStringLiteral("Form_Load");
    // Any code other than "C" gives the Basque texts.
    const bool es = strIdioma == u"C";
    pasoConAviso(titulo, [&] {
        auto t = [es](const char *c, const char *e) { return QString::fromUtf8(es ? c : e); };
        Cmd[0]->setText(t("&Aceptar", "&Onartu"));
        Cmd[1]->setText(t("&Cancelar", "&Utzi"));
        Lbl[0]->setText(t("Localidad", "Herria"));
        Lbl[1]->setText(t("Copias Interesado", "Interesatuaren Kopiak"));
        Lbl[2]->setText(t("Copias Administración", "Administrazioaren Kopiak"));
        Lbl[3]->setText(t("Fecha", "Data"));
        Lbl[5]->setText(t("Fichero Internet", "Interneteko Fitxategia"));
        Lbl[6]->setText(t("Firma en calidad de:", "Hau naizen aldetik sinatu dut:"));
        LblInternet->setText(t("Impresión de la Hoja Informativa de las presentaciones telemáticas",
                               "Aurkezpen telematikoen informazio orriaren inprimaketa"));
        m_colMensajes = {t("Fecha incorrecta", "Data oker dago"),
                         t("El Fichero ya existe ¿Desea sobreescribirlo?",
                           "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?"),
                         t("El número de copias no puede ser 0", "0 aldaki inprimatzeko eskatu duzu")};
        m_strFaltaDato = t("Falta dato obligatorio", "Nahitezko datuak falta dira");
    });
    pasoConAviso(titulo, [&] {
        // Two characters limit the copies to 99, and ten fit a date written as dd/MM/yyyy.
        txt[0]->setMaxLength(20);
        txt[1]->setMaxLength(2);
        txt[2]->setMaxLength(2);
        txt[3]->setMaxLength(10);
        txt[4]->setMaxLength(30);
    });
    pasoConAviso(titulo, [&] {
        auto subir = [](QWidget *w, int twips) { w->move(w->x(), w->y() - px(twips)); };
        if (booImpresion) {
            Fra[0]->show();
            Fra[1]->hide();
            // Without the capacity row the copies move up into its place: txt(1) goes from 1410 to
            // 910 and txt(2) from 1695 to 1295. The frame loses 300 and the printer and buttons
            // rise by 200.
            if (!booCalidad) {
                Lbl[6]->hide();
                txt[4]->hide();
                subir(Lbl[1], 500);
                subir(txt[1], 500);
                subir(Lbl[2], 400);
                subir(txt[2], 400);
                Fra[0]->resize(Fra[0]->width(), Fra[0]->height() - px(300));
                for (QWidget *w : {static_cast<QWidget *>(cboImpresoras), static_cast<QWidget *>(Cmd[0]),
                                   static_cast<QWidget *>(Cmd[1])})
                    subir(w, 200);
            }
            setWindowTitle(es ? QStringLiteral("Opciones de Impresión") : QStringLiteral("Inprimatzeko aukerak"));
        } else {
            // The internet frame is 600 twips shorter than the paper one (1485 against 2085), so
            // the printer, the buttons and the window's bottom edge all move up by that amount.
            Fra[0]->hide();
            Fra[1]->show();
            for (QWidget *w : {static_cast<QWidget *>(cboImpresoras), static_cast<QWidget *>(Cmd[0]),
                               static_cast<QWidget *>(Cmd[1])})
                subir(w, 600);
            setFixedSize(width(), height() - px(600));
            setWindowTitle(es ? QStringLiteral("Obtener fichero para presentar por Internet")
                              : QStringLiteral("Eskuratu Interneten bidez aurkezteko Fitxategia"));
        }
    });
    pasoConAviso(titulo, [&] {
        cboImpresoras->clear();
        const QStringList nombres = device::installedPrinters();
        cboImpresoras->addItems(nombres);
        // indexOf gives -1 when the default printer is not in the list, which leaves the box with
        // no selection.
        cboImpresoras->setCurrentIndex(static_cast<int>(nombres.indexOf(device::printerSystem().defaultPrinterName())));
        // With no printer installed the dialog can just be cancelled, in either mode.
        Cmd[0]->setEnabled(!nombres.isEmpty());
    });
    // Replaces any date set by the caller with today's.
    pasoConAviso(titulo,
                 [&] { setStrValorParametro("FEC", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))); });
    pasoConAviso(titulo, [&] { m_opciones.CargarINI(); });
    pasoConAviso(titulo, [&] { ParametrosAControles(); });
    pasoConAviso(titulo, [&] { AnchoParaFichero(); });
}

void F_IMPRESORA::AnchoParaFichero() {
    if (booImpresion) return;
    // The file's whole path and the window's title show in full: the
    // window, its frame and the path box grow (up to the screen's width),
    // the buttons keep their place at the right.
    const int margenes = width() - txtFichero->width() + 12;
    // The wider of path and title decides. With a window of 320 pixels and a path box of 264,
    // margenes is 68; a path of 400 needs 468, so crecer is 148. A result of zero or less leaves
    // the window as it is.
    int crecer = qMax(txtFichero->fontMetrics().horizontalAdvance(txtFichero->text()) + margenes,
                      platform::titleBarWidth(windowTitle())) -
                 width();
    if (const QScreen *pantalla = screen()) crecer = qMin(crecer, pantalla->availableGeometry().width() - width());
    if (crecer <= 0) return;
    setFixedSize(width() + crecer, height());
    for (QWidget *w : {static_cast<QWidget *>(Fra[1]), static_cast<QWidget *>(Lbl[5]),
                       static_cast<QWidget *>(txtFichero), static_cast<QWidget *>(LblInternet)})
        w->resize(w->width() + crecer, w->height());
    for (QPushButton *b : Cmd) b->move(b->x() + crecer, b->y());
}

void F_IMPRESORA::ParametrosAControles() {
    // While this is set, eventFilter ignores a box losing the focus, so half-filled boxes are not
    // copied back over the options.
    m_booCopiando = true;
    txt[0]->setText(strValorParametro("LOC"));
    txt[1]->setText(strValorParametro("INT"));
    txt[2]->setText(strValorParametro("ADM"));
    txt[3]->setText(strValorParametro("FEC"));
    txt[4]->setText(strValorParametro("CAL"));
    txtFichero->setText(strValorParametro("FIN"));
    // A remembered printer that is no longer installed is not found, and the choice made in Cargar
    // stays.
    const int i = cboImpresoras->findText(strValorParametro("IMP"), Qt::MatchExactly);
    if (i >= 0) cboImpresoras->setCurrentIndex(i);
    m_booCopiando = false;
}

// Cleans the values on the way: texts are trimmed, the place goes to capitals and the copies pass
// through numero. The date is taken as typed and checked in booValidarDatos.
void F_IMPRESORA::ControlesAParametros() {
    setStrValorParametro("LOC", txt[0]->text().trimmed().toUpper());
    setStrValorParametro("INT", numero(txt[1]->text()));
    setStrValorParametro("ADM", numero(txt[2]->text()));
    setStrValorParametro("FEC", txt[3]->text().trimmed());
    setStrValorParametro("CAL", txt[4]->text().trimmed());
    setStrValorParametro("FIN", txtFichero->text().trimmed());
    setStrValorParametro("IMP", cboImpresoras->currentText());
}

// Tests the stored option, so ControlesAParametros must have run first. Since that trims, a box
// holding just spaces counts as missing.
bool F_IMPRESORA::booDatoObligatorio(const QString &p_strClave, QLineEdit *p_Control) {
    if (!strValorParametro(p_strClave).isEmpty()) return true;
    platform::informationBox(m_strFaltaDato, windowTitle());
    p_Control->setFocus(Qt::OtherFocusReason);
    return false;
}

// Stops at the first failure, so the user sees one message at a time. In internet mode an existing
// file needs a Yes to be overwritten, and the place, date and copies are not checked.
bool F_IMPRESORA::booValidarDatos() {
    if (!booImpresion) {
        if (!booDatoObligatorio("FIN", txtFichero)) return false;
        if (common::KMG_FIC::booExisteFichero(strValorParametro("FIN")))
            return platform::showBox(strMensaje(2), windowTitle(), platform::Icon::Information,
                                     platform::Buttons::YesNo) == platform::Answer::Yes;
        return true;
    }
    if (!booDatoObligatorio("LOC", txt[0]) || !booDatoObligatorio("FEC", txt[3])) return false;
    if (booCalidad && !booDatoObligatorio("CAL", txt[4])) return false;
    general::clsValFecha fecha;
    fecha.strValor(txt[3]->text().trimmed());
    if (!fecha.booVal_Correcto()) {
        platform::informationBox(strMensaje(1), windowTitle());
        txt[3]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Stores the date in one fixed form: day 5, month 3, year 2024 becomes "05/03/2024".
    setStrValorParametro("FEC", QStringLiteral("%1/%2/%3")
                                    .arg(fecha.intDia(), 2, 10, QLatin1Char('0'))
                                    .arg(fecha.intMes(), 2, 10, QLatin1Char('0'))
                                    .arg(fecha.intAno_con_siglo(), 4, 10, QLatin1Char('0')));
    // Either count may be 0 as long as the other is not: 0 and 2 pass, 0 and 0 are refused.
    if (vb::Val(strValorParametro("ADM")) + vb::Val(strValorParametro("INT")) == 0) {
        platform::informationBox(strMensaje(3), windowTitle());
        txt[1]->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Hands over the transfer and the check as callbacks. When the result is false the dialog stays
// open with booAceptarPulsado cleared, so the user can correct the data.
void F_IMPRESORA::Aceptar() {
    booAceptarPulsado = false;
    if (!m_opciones.booAceptar([this] { ControlesAParametros(); }, [this] { return booValidarDatos(); })) return;
    booAceptarPulsado = true;
    m_booCopiando = true;  // the boxes lose the focus as the dialog closes
    accept();
}

// Escape and the window's close button also end here in QDialog, so they clear the flag just as
// Cancel does.
void F_IMPRESORA::reject() {
    booAceptarPulsado = false;
    QDialog::reject();
}

bool F_IMPRESORA::eventFilter(QObject *watched, QEvent *event) {
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Queued because the mouse press that gives the focus also places the cursor, which would
        // undo a selection made right now.
        QMetaObject::invokeMethod(
            box, [box] { box->selectAll(); }, Qt::QueuedConnection);
    } else if (box && box != txtFichero && event->type() == QEvent::FocusOut && !m_booCopiando) {
        // The round trip shows the cleaned value at once: " 07" in a copies box turns into "7".
        ControlesAParametros();
        ParametrosAControles();
    } else if (box && box != txtFichero && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        const QString t = tecla->text();
        // A typed lower-case letter is inserted as a capital and the original key press is
        // swallowed, or it would appear twice. The file box is left out because insert also writes
        // to a read-only box. Pasted text does not pass through here.
        if (t.size() == 1 && t[0].isLetter() && t[0] != t[0].toUpper()) {
            box->insert(t.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvane::forms
