/*
 * Builds a row of controls for each usable definition by copying hidden templates, and writes what
 * the user typed to an INI file. The caller fills colPlantillaForm, calls booCrearControles once
 * and then shows the window. Each field carries its definition's name in the "Tag" property, by
 * which acceptance finds the section and entry to write. Positions are held in a "twips" property
 * beside the pixel geometry, and copies and moves start from that property. Afterwards booAceptar
 * tells whether the values were accepted and written.
 */
#include "printing/frmCargarParametros.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "general/FuncionesBasicas.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "printing/FuncModuloImpresion.h"
#include "printing/clsGestorParametros.h"
#include "screens/Twips.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace printing {

namespace {

constexpr int kAnchoVentana = 10035;
constexpr int kTopPrimeraFila = 200;
constexpr int kAltoFila = 500;
const char *const kPropiedadTwips = "twips";
const char *const kPropiedadTag = "Tag";

// Positions are 16-bit numbers of twips: a sum or product outside that
// range is the overflow run-time error.
int16_t enRango16(int valor) {
    // The sum or product arrives as an int, so it is tested whole before it is narrowed: 33200
    // raises the error instead of turning negative.
    if (valor < INT16_MIN || valor > INT16_MAX) core::raiseError(core::errnum::Overflow);
    return static_cast<int16_t>(valor);
}

void colocar(QWidget *control, int left, int top, int width, int height) {
    // The twips are stored as given because the pixel geometry is only derived from them;
    // rectTwips, moverTop and copia read this property back.
    control->setProperty(kPropiedadTwips, QRect(left, top, width, height));
    control->setGeometry(screens::twips(left, top, width, height));
}

void moverTop(QWidget *control, int top) {
    const QRect r = frmCargarParametros::rectTwips(control);
    colocar(control, r.left(), top, r.width(), r.height());
}

// A copy of a template control at a row's top, named with the row number.
template <class T>
T *copia(T *plantilla, int fila, int top, QWidget *padre) {
    auto *control = new T(padre);
    // Only the last character is cut off, so a template's name must end in a single digit:
    // "cboLista_0" for row 12 becomes "cboLista_12".
    control->setObjectName(plantilla->objectName().chopped(1) + QString::number(fila));
    const QRect r = frmCargarParametros::rectTwips(plantilla);
    colocar(control, r.left(), top, r.width(), r.height());
    return control;
}

}  // namespace

// The INI path is taken from the per-user folder at construction, so a folder set later has no
// effect on this window. No rows exist yet; the templates made here serve as patterns for the
// copies.
frmCargarParametros::frmCargarParametros(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      strFicheroINI(platform::windowsFolder() + QStringLiteral("/~FicPar.ini")) {
    setObjectName(QStringLiteral("frmCargarParametros"));
    setWindowTitle(QStringLiteral("Cargar Parámetros"));
    setModal(true);

    lblEntradaTexto_0 = new QLabel(this);
    lblEntradaTexto_0->setObjectName(QStringLiteral("lblEntradaTexto_0"));
    colocar(lblEntradaTexto_0, 180, 240, 3075, 255);
    txtEntradaParametro_0 = new QLineEdit(this);
    txtEntradaParametro_0->setObjectName(QStringLiteral("txtEntradaParametro_0"));
    colocar(txtEntradaParametro_0, 3360, 180, 4515, 315);
    cmdEscogerFichero_0 = new QPushButton(QStringLiteral("..."), this);
    cmdEscogerFichero_0->setObjectName(QStringLiteral("cmdEscogerFichero_0"));
    colocar(cmdEscogerFichero_0, 7980, 180, 435, 315);
    cboLista_0 = new QComboBox(this);
    cboLista_0->setObjectName(QStringLiteral("cboLista_0"));
    cboLista_0->setEditable(true);
    colocar(cboLista_0, 3360, 660, 4515, 315);
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    colocar(cmdAceptar, 8640, 1320, 1215, 375);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    colocar(cmdCancelar, 8640, 1740, 1215, 375);
    cdlSeleccionarFichero = new QFileDialog(this);
    cdlSeleccionarFichero->setObjectName(QStringLiteral("cdlSeleccionarFichero"));
    cdlSeleccionarFichero->setOption(QFileDialog::DontUseNativeDialog);
    cdlSeleccionarFichero->setFileMode(QFileDialog::ExistingFile);

    connect(cmdAceptar, &QPushButton::clicked, this, &frmCargarParametros::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCargarParametros::cmdCancelar_Click);

    colocar(this, 0, 0, kAnchoVentana, 2600);
    setFixedSize(size());
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

frmCargarParametros::~frmCargarParametros() = default;

QRect frmCargarParametros::rectTwips(const QWidget *control) { return control->property(kPropiedadTwips).toRect(); }

// Answers false after a message box when a step fails. Rows made before the failure remain in the
// window and in m_campos, so a caller should not show it then. A second call would append further
// rows to m_campos.
bool frmCargarParametros::booCrearControles() {
    try {
        lblEntradaTexto_0->hide();
        txtEntradaParametro_0->hide();
        cmdEscogerFichero_0->hide();
        cboLista_0->hide();

        int16_t fila = 1;
        int16_t top = kTopPrimeraFila;
        int16_t tabulacion = 0;
        int16_t filas = 0;
        QWidget *anterior = nullptr;
        for (const core::Variant &v : *colPlantillaForm) {
            const core::Coleccion &definicion = *v.as<core::Coleccion>();
            const QString control = definicion.Item(clsGestorParametros::CONTROL).toString();
            const bool texto = control == QStringLiteral("TXT");
            const bool fichero = control == QStringLiteral("SFC");
            const bool impresora = control == QStringLiteral("PRI");
            // A definition passed over here uses up no row number, so the rows stay numbered 1, 2,
            // 3 without gaps. The match is exact: "sfc" in lower case gets no row.
            if (!texto && !fichero && !impresora) continue;

            // The label sits 50 twips below the top of its field: row 2 has the field at 700 and
            // the label at 750.
            QLabel *etiqueta = copia(lblEntradaTexto_0, fila, enRango16(top + 50), this);
            etiqueta->setText(definicion.Item(clsGestorParametros::ENTRADA).toString() + QStringLiteral(":"));
            etiqueta->setProperty("TabIndex", tabulacion);
            QWidget *campo = nullptr;
            const QString inicial = general::FuncionesBasicas::INI_strLeerString(
                strFicheroINI, definicion.Item(clsGestorParametros::SECCION).toString(),
                definicion.Item(clsGestorParametros::ENTRADA).toString(), QString());
            if (impresora) {
                QComboBox *lista = copia(cboLista_0, fila, top, this);
                lista->setEditable(true);
                lista->addItems(FuncModuloImpresion::strImpresorasInstaladas());
                // Set after the printers are added, because filling an empty list selects its
                // first entry. This puts the remembered text in its place, be it empty or a
                // printer that is not installed.
                lista->setEditText(inicial);
                campo = lista;
            } else {
                QLineEdit *caja = copia(txtEntradaParametro_0, fila, top, this);
                caja->setText(inicial);
                campo = caja;
            }
            // This name must be the key of the definition in colPlantillaForm, since
            // cmdAceptar_Click looks the definition up by it.
            campo->setProperty(kPropiedadTag, definicion.Item(clsGestorParametros::NOMBRE).toString());
            campo->setProperty("TabIndex", enRango16(tabulacion + 1));
            // Each control is chained to the one before it; the first row has none, and its chain
            // begins with the field itself.
            if (anterior) setTabOrder(anterior, campo);
            anterior = campo;
            m_campos.append(campo);
            etiqueta->show();
            campo->show();
            if (fichero) {
                QPushButton *boton = copia(cmdEscogerFichero_0, fila, top, this);
                boton->setText(QStringLiteral("..."));
                boton->setProperty("TabIndex", enRango16(tabulacion + 2));
                setTabOrder(anterior, boton);
                anterior = boton;
                // The number is captured by value, so each button keeps its own row while fila
                // moves on.
                const int indice = fila;
                connect(boton, &QPushButton::clicked, this, [this, indice] { cmdEscogerFichero_Click(indice); });
                boton->show();
            }
            fila = enRango16(fila + 1);
            top = enRango16(top + kAltoFila);
            // A row takes two tab places, label and field, and a third for the chooser button.
            // Rows TXT, PRI, SFC start at 0, 2 and 4, and the next would start at 7.
            tabulacion = enRango16(tabulacion + (fichero ? 3 : 2));
            filas = enRango16(filas + 1);
        }
        if (anterior) {
            setTabOrder(anterior, cmdAceptar);
            setTabOrder(cmdAceptar, cmdCancelar);
        }
        // Three rows give 3 * 500 + 700 = 2200 twips. 64 rows give 32700, which still fits in 16
        // bits; 65 give 33200 and end in the overflow error.
        const int16_t alto = enRango16(enRango16(filas * kAltoFila) + 700);
        colocar(this, 0, 0, kAnchoVentana, alto);
        setFixedSize(size());
        moverTop(cmdAceptar, enRango16(alto - 1450));
        moverTop(cmdCancelar, enRango16(alto - 1000));
        if (const QScreen *pantalla = QGuiApplication::primaryScreen())
            move(pantalla->availableGeometry().center() - rect().center());
        return true;
    } catch (const std::exception &e) {
        platform::showBox(common::failureDescription(e), QStringLiteral("booCrearControles"), platform::Icon::None,
                          platform::Buttons::OKCancel);
        return false;
    }
}

void frmCargarParametros::cmdEscogerFichero_Click(int p_intIndice) {
    cdlSeleccionarFichero->selectFile(QString());
    cdlSeleccionarFichero->setNameFilter(QStringLiteral("*.*"));
    cdlSeleccionarFichero->setWindowTitle(QStringLiteral("Seleccione un Archivo"));
    // The name the dialog hands over on acceptance.
    QString elegido;
    // The slot writes to a local variable of this call. It must be disconnected before the
    // function returns, because the dialog lives on and its next signal would write to a variable
    // that is gone.
    const auto conexion = connect(cdlSeleccionarFichero, &QFileDialog::fileSelected, this,
                                  [&elegido](const QString &fichero) { elegido = fichero; });
    const int respuesta = cdlSeleccionarFichero->exec();
    disconnect(conexion);
    if (respuesta != QDialog::Accepted || elegido.isEmpty()) return;
    // The text box is found by the name copia gave it. On cancel the function has already
    // returned, so the earlier text stays.
    if (auto *caja = findChild<QLineEdit *>(QStringLiteral("txtEntradaParametro_") + QString::number(p_intIndice)))
        caja->setText(elegido);
}

void frmCargarParametros::cmdAceptar_Click() {
    // Set before the writing and taken back in the handler, so it stays true only when each row
    // was written.
    booAceptar = true;
    try {
        for (QWidget *campo : m_campos) {
            if (campo->isHidden()) continue;
            const core::Coleccion &definicion =
                *colPlantillaForm->Item(campo->property(kPropiedadTag).toString()).as<core::Coleccion>();
            const auto *lista = qobject_cast<QComboBox *>(campo);
            // For a list this is the text in its edit field, so a typed printer name counts even
            // when it is not among the entries.
            const QString valor = lista ? lista->currentText() : static_cast<QLineEdit *>(campo)->text();
            // A result of 0 means the write failed. Raising an error leaves the loop and skips
            // accept(); rows already written keep their new values in the file.
            if (general::FuncionesBasicas::INI_intEscribirString(
                    strFicheroINI, definicion.Item(clsGestorParametros::SECCION).toString(),
                    definicion.Item(clsGestorParametros::ENTRADA).toString(), valor) == 0)
                core::raiseError(core::errnum::PermissionDenied);
        }
        accept();
    } catch (const std::exception &) {
        booAceptar = false;  // the window stays open: the user may retry or cancel
    }
}

void frmCargarParametros::cmdCancelar_Click() {
    booAceptar = false;
    reject();
}

}  // namespace printing
