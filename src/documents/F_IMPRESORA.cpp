/*
 * Asks for the place, date, printer and number of copies of a print run. The values live in
 * m_opciones under short keys; ControlesAParametros and ParametrosAControles copy them between
 * there and the boxes. The first showing fills the options and then the boxes, and leaving a box
 * runs both copies so that it shows its value as understood. Accepting hands the options object
 * the copy step and the check, and the dialog closes only when that succeeds. Keys are filtered
 * first, to shape the date and capital letters while typing.
 */
#include "documents/F_IMPRESORA.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "general/clsValFecha.h"
#include "platform/MessageBoxes.h"
#include "screens/PieImpresion.h"
#include "device/Printer.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace documents {

using common::pasoConAviso;
using common::pasoSilencioso;

namespace {

// Text without a leading number becomes "0", and "07" becomes "7".
QString numeroComoTexto(const QString &texto) { return vb::doubleToString(vb::Val(texto)); }

}  // namespace

// The two lists pair up by position, so a new key needs its starting value in the same place; both
// copy counts start at "1".
F_IMPRESORA::F_IMPRESORA(QWidget *parent)
    : DialogoBiblioteca(parent),
      m_opciones({QStringLiteral("LOC"), QStringLiteral("FEC"), QStringLiteral("IMP"), QStringLiteral("INT"),
                  QStringLiteral("ADM")},
                 {QString(), QString(), QString(), QStringLiteral("1"), QStringLiteral("1")}) {
    setFixedSize(px(4650), px(2085));
    QFont font = this->font();
    font.setPointSizeF(6.75);
    setFont(font);
    auto *fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fra"));
    fra->setFrameShape(QFrame::Box);
    situar(fra, 60, 60, 4545, 1485);
    for (int i = 0; i < 4; ++i) {
        txt[i] = new QLineEdit(fra);
        txt[i]->setObjectName(QStringLiteral("txt_%1").arg(i));
        txt[i]->installEventFilter(this);
        Lbl[i] = new QLabel(fra);
        Lbl[i]->setObjectName(QStringLiteral("Lbl_%1").arg(i));
    }
    situar(txt[3], 270, 450, 930, 240);
    situar(Lbl[3], 300, 255, 900, 195);
    situar(txt[0], 1260, 450, 2745, 240);
    situar(Lbl[0], 1290, 255, 2700, 195);
    situar(txt[1], 2550, 810, 630, 240);
    situar(Lbl[1], 915, 870, 1600, 195);
    situar(txt[2], 2550, 1095, 645, 240);
    situar(Lbl[2], 915, 1140, 1600, 195);
    txt[1]->setAlignment(Qt::AlignHCenter);
    txt[2]->setAlignment(Qt::AlignHCenter);
    // The footer brings the printer list and both buttons, so it must exist before they are
    // connected and before the key filter is installed.
    const screens::PieImpresion pie = screens::CrearPieImpresion(this, 1635);
    cboImpresoras = pie.cboImpresoras;
    Cmd[0] = pie.Cmd[0];
    Cmd[1] = pie.Cmd[1];
    connect(Cmd[0], &QPushButton::clicked, this,
            [this] { pasoConAviso(QStringLiteral("Cmd_click"), [&] { Aceptar(); }); });
    connect(Cmd[1], &QPushButton::clicked, this,
            [this] { pasoConAviso(QStringLiteral("Cmd_click"), [&] { Cancelar(); }); });
    // Enter moves on as Tab even where a default button would take it.
    booEscapeCancela = true;
    // This comes last so that it reaches every control made above. The boxes already have this
    // filter, and Qt moves a repeated one instead of calling it twice.
    activarVistaPreviaTeclas();
}

F_IMPRESORA::~F_IMPRESORA() = default;

QString F_IMPRESORA::strValorParametro(const QString &p_strParametro) const {
    return m_opciones.strValor(p_strParametro);
}

void F_IMPRESORA::setStrValorParametro(const QString &p_strParametro, const QString &p_strValor) {
    m_opciones.setStrValor(p_strParametro, p_strValor);
}

void F_IMPRESORA::showEvent(QShowEvent *event) {
    // Captions, date order and the visible boxes are decided on the first showing only, so the
    // language and booAdministracion must be set before it. Later showings keep what was entered.
    if (!m_cargado) {
        m_cargado = true;
        Cargar();
    }
    DialogoBiblioteca::showEvent(event);
}

void F_IMPRESORA::Cargar() {
    const QString title = QStringLiteral("Form_Load");
    // Captions are Spanish only for "C" and the year goes first only for "E"; the two tests are
    // independent.
    const bool castellano = strIdioma == u"C";
    const bool fechaEuskera = strIdioma == u"E";
    pasoConAviso(title, [&] {
        setWindowTitle(castellano ? QStringLiteral("Opciones de Impresión") : QStringLiteral("Inprimatzeko aukerak"));
        Cmd[0]->setText(castellano ? QStringLiteral("&Aceptar") : QStringLiteral("&Onartu"));
        Cmd[1]->setText(castellano ? QStringLiteral("&Cancelar") : QStringLiteral("&Ezeztatu"));
        Lbl[0]->setText(castellano ? QStringLiteral("Localidad") : QStringLiteral("Herria"));
        if (booAdministracion)
            Lbl[1]->setText(castellano ? QStringLiteral("Copias Interesado") : QStringLiteral("Interesatuaren Kopiak"));
        else
            Lbl[1]->setText(castellano ? QStringLiteral("Número de copias") : QStringLiteral("Aldakien Kopurua"));
        Lbl[2]->setText(castellano ? QStringLiteral("Copias Administración")
                                   : QStringLiteral("Administrazioaren Kopiak"));
        Lbl[3]->setText(castellano ? QStringLiteral("Fecha") : QStringLiteral("Data"));
        // The order is what avisar counts on: 1 missing value, 2 wrong date, 3 no copies.
        colMensajes = castellano
                          ? QStringList{QStringLiteral("Falta dato obligatorio"), QStringLiteral("Fecha incorrecta"),
                                        QStringLiteral("El número de copias no puede ser 0")}
                          : QStringList{QStringLiteral("Nahitezko datuak falta dira"), QStringLiteral("Data oker dago"),
                                        QStringLiteral("0 aldaki inprimatzeko eskatu duzu")};
        Lbl[2]->setVisible(booAdministracion);
        txt[2]->setVisible(booAdministracion);
    });
    pasoConAviso(title, [&] {
        // Lengths are set before the boxes are filled, so a longer stored value is cut to fit. Ten
        // is the length of a date with its separators, and two digits allow up to 99 copies.
        txt[0]->setMaxLength(20);
        txt[1]->setMaxLength(2);
        txt[2]->setMaxLength(2);
        txt[3]->setMaxLength(10);
    });
    pasoConAviso(title, [&] {
        cboImpresoras->clear();
        const QStringList nombres = device::printerSystem().printerNames();
        cboImpresoras->addItems(nombres);
        // The system's default printer is only a starting choice; ParametrosAControles replaces it
        // when the stored name is in the list.
        const qsizetype defecto = nombres.indexOf(device::printerSystem().defaultPrinterName());
        if (defecto >= 0) cboImpresoras->setCurrentIndex(static_cast<int>(defecto));
        // With no printer there is nothing to accept.
        Cmd[0]->setEnabled(!nombres.isEmpty());
    });
    pasoConAviso(title, [&] {
        setStrValorParametro(
            QStringLiteral("FEC"),
            QDate::currentDate().toString(fechaEuskera ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("dd/MM/yyyy")));
    });
    // The stored options are read after today's date is set and before the boxes are filled,
    // because the boxes show whatever the options hold at that moment.
    pasoConAviso(title, [&] { m_opciones.CargarINI(); });
    pasoConAviso(title, [&] { ParametrosAControles(); });
}

void F_IMPRESORA::ParametrosAControles() {
    // Writing the boxes is not an edit: no box is left meanwhile.
    m_vaciando = true;
    pasoSilencioso([&] { txt[0]->setText(strValorParametro(QStringLiteral("LOC"))); });
    pasoSilencioso([&] {
        const QString copias = strValorParametro(QStringLiteral("INT"));
        // A count of 0 or less shows as "1", so leaving this box empty brings back "1"; a value
        // that is not numeric leaves the box unchanged. The administration's count has no such
        // floor and may show 0.
        if (vb::IsNumeric(core::Variant(copias))) txt[1]->setText(vb::Val(copias) > 0 ? copias : QStringLiteral("1"));
    });
    pasoSilencioso([&] { txt[2]->setText(strValorParametro(QStringLiteral("ADM"))); });
    pasoSilencioso([&] { txt[3]->setText(strValorParametro(QStringLiteral("FEC"))); });
    pasoSilencioso([&] {
        const int i = cboImpresoras->findText(strValorParametro(QStringLiteral("IMP")), Qt::MatchExactly);
        // A printer that is no longer listed leaves the current choice in place.
        if (i >= 0) cboImpresoras->setCurrentIndex(i);
    });
    m_vaciando = false;
}

void F_IMPRESORA::ControlesAParametros() {
    pasoSilencioso([&] { setStrValorParametro(QStringLiteral("LOC"), vb::UCase(vb::Trim(txt[0]->text()))); });
    pasoSilencioso([&] { setStrValorParametro(QStringLiteral("INT"), numeroComoTexto(txt[1]->text())); });
    pasoSilencioso([&] { setStrValorParametro(QStringLiteral("ADM"), numeroComoTexto(txt[2]->text())); });
    pasoSilencioso([&] { setStrValorParametro(QStringLiteral("FEC"), vb::Trim(txt[3]->text())); });
    pasoSilencioso([&] { setStrValorParametro(QStringLiteral("IMP"), cboImpresoras->currentText()); });
}

// Positions count from 1; one outside the list gives an empty text.
QString F_IMPRESORA::strMensaje(int posicion) const {
    return posicion >= 1 && posicion <= colMensajes.size() ? colMensajes[posicion - 1] : QString();
}

void F_IMPRESORA::avisar(int posicion, QLineEdit *foco) {
    platform::showBox(strMensaje(posicion), windowTitle(), platform::Icon::Information);
    // Focus goes to the field to correct after the message is shown.
    foco->setFocus(Qt::OtherFocusReason);
}

bool F_IMPRESORA::booDatoObligatorio(const QString &p_strClave, QLineEdit *p_Control) {
    return common::pasoConValor(QStringLiteral("Dato Obligatorio"), false, [&] {
        // The option is tested, not the box, so ControlesAParametros must have run beforehand.
        if (!strValorParametro(p_strClave).isEmpty()) return true;
        avisar(1, p_Control);
        return false;
    });
}

// Checks run in order and stop at the first failure, so one attempt gives one message.
bool F_IMPRESORA::booValidarDatos() {
    try {
        if (!booDatoObligatorio(QStringLiteral("LOC"), txt[0])) return false;
        if (!booDatoObligatorio(QStringLiteral("FEC"), txt[3])) return false;
        general::clsValFecha fecha;
        // The expected order matches the one the date box builds while typing: 2024/03/05 for "E",
        // 05/03/2024 otherwise.
        fecha.Formato(strIdioma == u"E" ? general::tipffaaaammdd : general::tipffDDMMAAAA);
        fecha.strValor(vb::Trim(txt[3]->text()));
        if (!fecha.booVal_Correcto()) {
            avisar(2, txt[3]);
            return false;
        }
        setStrValorParametro(QStringLiteral("FEC"), vb::Trim(txt[3]->text()));
        // The administration's copies count only where they are asked for:
        // with that box hidden no copy at all would be printed.
        double copias = vb::Val(strValorParametro(QStringLiteral("INT")));
        // Either count may be 0 as long as the sum is not: 0 for the interested party and 1 for
        // the administration passes when both are asked for.
        if (booAdministracion) copias += vb::Val(strValorParametro(QStringLiteral("ADM")));
        if (copias == 0) {
            avisar(3, txt[1]);
            return false;
        }
        return true;
    } catch (const std::exception &) {
        // A check that cannot be made (a value the options cannot read) leaves the options refused.
        return false;
    }
}

void F_IMPRESORA::Aceptar() {
    // Cleared first, so a refused attempt never leaves an earlier acceptance standing.
    booAceptarPulsado = false;
    if (!m_opciones.booAceptar([this] { ControlesAParametros(); }, [this] { return booValidarDatos(); })) return;
    booAceptarPulsado = true;
    accept();
}

void F_IMPRESORA::Cancelar() {
    booAceptarPulsado = false;
    reject();
}

bool F_IMPRESORA::teclaPrevia(QObject *control, QKeyEvent *event) {
    // The base rule goes first, so Enter moves on from the date box too, before the digit filter
    // sees it.
    if (DialogoBiblioteca::teclaPrevia(control, event)) return true;
    if (control == txt[3]) {
        // The date box takes digits only; Backspace and Delete empty it.
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            txt[3]->clear();
            return true;
        }
        const QString typed = event->text();
        // Keys without a single printable character, such as Tab, arrows or Ctrl+V, go on to the
        // box.
        if (typed.size() != 1 || !typed[0].isPrint()) return false;
        // Other printable characters are swallowed, the slash included, since it is added below.
        // The limit of 127 leaves out digits of other scripts, which isDigit accepts.
        if (!typed[0].isDigit() || typed[0].unicode() > 127) return true;
        // Inserting replaces the selection, so after entering the box the first digit starts a new
        // date.
        txt[3]->insert(typed);
        const qsizetype n = txt[3]->text().size();
        const bool euskera = strIdioma == u"E";
        // The separator follows the digit that completes a group: typing 0503 gives "05/", then
        // "05/03/"; with the year first it comes at lengths 4 and 7.
        if ((!euskera && (n == 2 || n == 5)) || (euskera && (n == 4 || n == 7))) {
            txt[3]->insert(QStringLiteral("/"));
            txt[3]->end(false);
        }
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (control != txt[i]) continue;
        const QString typed = event->text();
        // Only letters that change in upper case are replaced here; the rest take the box's normal
        // path.
        if (typed.size() == 1 && typed[0].isLetter() && typed[0] != typed[0].toUpper()) {
            txt[i]->insert(typed.toUpper());
            return true;
        }
    }
    return false;
}

bool F_IMPRESORA::eventFilter(QObject *watched, QEvent *event) {
    for (QLineEdit *box : txt) {
        if (watched != box) continue;
        if (event->type() == QEvent::FocusIn) {
            // The selection is queued because a mouse press that gives the focus would then place
            // the cursor and undo it. Passing the box as context drops the call if the box is gone
            // by then.
            QMetaObject::invokeMethod(
                box, [box] { box->selectAll(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::FocusOut && !m_vaciando) {
            // Leaving a box shows what was made of it: the place in upper
            // case, a copy count read as a number.
            pasoSilencioso([&] {
                // Both copies cover all the fields, not just the one left. Reading must come
                // first, or the old options would overwrite what was typed.
                ControlesAParametros();
                ParametrosAControles();
            });
        }
    }
    // Focus events still reach the box, and key presses go from here to teclaPrevia.
    return DialogoBiblioteca::eventFilter(watched, event);
}

}  // namespace documents
