/*
 * Runs the 037 summary window: two cause marks, one activity line and the outputs. A click on a
 * mark is stored at once: CambioMarca copies the screen into Datos, redraws and writes to the
 * database. The activity and declarant screens are modal, and Datos takes over what they saved
 * before CargarPantalla redraws. Because the redraw writes the marks too, booCargando and signal
 * blockers keep it from being taken for a click. Printing reads Datos and the activity line, so
 * both must be up to date by then.
 */
#include "corvane/forms/F_RES_037.h"
#include "corvane/forms/PasoPantalla.h"
#include "screens/Twips.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/CabeceraResumen.h"
#include "corvane/forms/Dibujos.h"
#include "corvane/forms/ListaComun.h"
#include "corvane/forms/Mdi.h"
#include "corvane/forms/TeclasPantalla.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/ImpresionResumen036.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsOtrosDatos.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>

#include <functional>

namespace corvane::forms {

using screens::px;
using screens::twips;

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = VarGlobal;
using RegistroComun::objValor;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;
using objects::kOtrosDatos;
// The message shown instead of the data screen when the stored declaration
// cannot be read again.
constexpr int32_t kMensajeRecargaFallida = 137;

// Reads one property of the declaration as text. The object manager is checked first, so a missing
// one gives a plain "object not set" error.
QString texto(const Coleccion &p_Datos, const QString &p_strPropiedad) {
    if (!G::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
    return RegistroComun::strTexto(kDeclaracion, p_strPropiedad, *objValor(p_Datos, kDeclaracion));
}

}  // namespace

// Builds and connects the widgets only. The data and the language are set on the object
// afterwards, so they are read at the first showEvent.
F_RES_037::F_RES_037(QWidget *parent) : QWidget(parent) {
    setObjectName(kNombrePantalla);
    const CabeceraResumen cabecera = CrearCabeceraResumen(this, 4425, 4275, 120, 375);
    m_Mnu = cabecera.menu;
    m_Marco = cabecera.marco;
    m_lblTitulo = cabecera.titulo;
    m_lblDat = cabecera.cabecera;
    const QFont negrita = cabecera.negrita;
    cabecera.escudo->setScaledContents(true);
    cabecera.escudo->setPixmap(pixEscudo(px(315)));
    m_lblDat->setStyleSheet(QStringLiteral("background: #ffffe0;"));
    connect(cabecera.declarante, &QPushButton::clicked, this, [this] { ModificarDeclarante(); });

    auto *fra0 = new QGroupBox(m_Marco);
    fra0->setObjectName(QStringLiteral("Fra_0"));
    fra0->setGeometry(twips(120, 1020, 10065, 2280));
    auto *causa = new QLabel(QStringLiteral("Causa de la presentación_"), fra0);
    causa->setObjectName(QStringLiteral("lbl_1"));
    causa->setGeometry(twips(180, 180, 9000, 255));
    causa->setFont(negrita);
    // Each row pairs a caption with the declaration property behind it. The property name goes
    // into the Tag of the number label beside the mark, and ImprimirDeclaracion tests the same two
    // names.
    const char *marcas[2][2] = {
        {"Modificación de datos relativos al Impuesto sobre el Valor Añadido_", "MOD_IVA"},
        {"Modificación de datos relativos al Impuesto sobre la Renta de las Personas Físicas_", "MOD_RENTA"}};
    // The rows are 330 twips apart, at 480 and 810. The number label shows "000" until a real
    // number is written to it.
    for (int i = 0; i < 2; ++i) {
        auto *partida = new QLabel(QStringLiteral("000"), fra0);
        partida->setObjectName(QStringLiteral("lblPartida_%1").arg(i));
        partida->setProperty("Tag", QString::fromLatin1(marcas[i][1]));
        partida->setGeometry(twips(240, 480 + i * 330, 375, 255));
        partida->setStyleSheet(QStringLiteral("background: #ffffc0; font-size: 8pt;"));
        m_chk[i] = new QCheckBox(QString::fromUtf8(marcas[i][0]), fra0);
        m_chk[i]->setObjectName(QStringLiteral("chk_%1").arg(i));
        m_chk[i]->setGeometry(twips(690, 480 + i * 330, 9000, 255));
        // stateChanged also fires when code sets the mark, not just on a user's click, so code
        // that writes the marks has to block the signal or keep booCargando true.
        connect(m_chk[i], &QCheckBox::stateChanged, this, [this] { CambioMarca(); });
    }
    auto *actividad = new QLabel(QStringLiteral("Actividad - Situación Tributaria_"), fra0);
    actividad->setObjectName(QStringLiteral("lbl_2"));
    actividad->setGeometry(twips(180, 1260, 9000, 255));
    actividad->setFont(negrita);
    m_lblActividad = new QLabel(fra0);
    m_lblActividad->setObjectName(QStringLiteral("lblActividad_0"));
    m_lblActividad->setGeometry(twips(240, 1590, 6900, 315));
    m_lblActividad->setFrameShape(QFrame::Box);
    m_lblActividad->setStyleSheet(QStringLiteral("background: white;"));
    m_cmdActividad = new QPushButton(QStringLiteral("Cumplimentar actividad_"), fra0);
    m_cmdActividad->setObjectName(QStringLiteral("cmdActividad_0"));
    m_cmdActividad->setGeometry(twips(7260, 1560, 2640, 375));
    connect(m_cmdActividad, &QPushButton::clicked, this, [this] { OperacionesActividad(); });

    auto *fra1 = new QGroupBox(m_Marco);
    fra1->setObjectName(QStringLiteral("Fra_1"));
    fra1->setGeometry(twips(120, 3360, 10065, 795));
    // Button and label numbers differ here, because lbl_1 and lbl_2 are already the two headings
    // above: cmd_1 goes with lbl_3 and cmd_2 with lbl_4.
    struct Salida {
        int indice, etiqueta, x;
        const char *caption;
        QPixmap (*dibujo)(int);
    };
    // Each label starts 570 twips after its button's left edge: the first at 180 + 570 = 750,
    // which leaves 75 after a button 495 wide. The handler turns the index into the Internet flag,
    // true for 2 and false for 1.
    for (const Salida &s : {Salida{1, 3, 180, "Imprimir_", pixImpresora},
                            Salida{2, 4, 2100, "Obtener fichero para presentar por INTERNET_", pixInternet}}) {
        auto *boton = new QPushButton(fra1);
        boton->setObjectName(QStringLiteral("cmd_%1").arg(s.indice));
        boton->setIcon(QIcon(s.dibujo(24)));
        boton->setIconSize(QSize(24, 24));
        boton->setGeometry(twips(s.x, 240, 495, 435));
        auto *etiqueta = new QLabel(QString::fromUtf8(s.caption), fra1);
        etiqueta->setObjectName(QStringLiteral("lbl_%1").arg(s.etiqueta));
        etiqueta->setGeometry(twips(s.x + 570, 330, 3600, 255));
        connect(boton, &QPushButton::clicked, this, [this, i = s.indice] { ImprimirDeclaracion(i == 2); });
    }
    m_cmdSalir = new QPushButton(QStringLiteral("&Salir"), fra1);
    m_cmdSalir->setObjectName(QStringLiteral("cmd_0"));
    m_cmdSalir->setGeometry(twips(8700, 240, 1215, 435));
    connect(m_cmdSalir, &QPushButton::clicked, this, [this] { Salir(); });
}

QList<QMenu *> F_RES_037::MenusPropios() const { return {m_Mnu}; }

QString F_RES_037::strTitulo() const { return m_lblTitulo->text(); }

// Loads once, however often the window is shown. The flag goes up before the window flags change,
// since changing them hides the window and showing it again can bring another show event.
void F_RES_037::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_booCargado) return;
    m_booCargado = true;
    InstalarIntroComoTab(this);
    if (auto *hijo = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Left only through Salir: no system menu, no window buttons.
        hijo->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        // Needed after setWindowFlags, which hides the widget; without this call the window would
        // not come back.
        hijo->showMaximized();
    }
    Cargar();
}

// booCargando covers the whole load, so a mark set by any of these steps is not stored as a user's
// change. It must be false again at the end, or later clicks would be ignored.
void F_RES_037::Cargar() {
    const QString titulo = QStringLiteral("Form Load");
    booCargando = true;
    pasoConAviso(titulo, [&] {
        InicializarPantalla(this, strNombre, strIdioma);
        GestorPantallas().InicializarInterfaz(this, *G::objGestorObjetos, strNombre, strIdioma);
    });
    // Without a main window this is skipped and the number labels keep their present text.
    pasoConAviso(titulo, [&] {
        if (Mdi *mdi = Mdi::Principal()) mdi->CargarNumerosPartida(this);
    });
    // The key is copied here for closeEvent. Datos can be replaced while the window is open, and
    // the progress has to be closed under the key it was opened with.
    pasoConAviso(titulo, [&] {
        m_strNif = objValor(*Datos, kDeclarante)->Item(QStringLiteral("NIF")).toString();
        m_strNombreDeclaracion = texto(*Datos, QStringLiteral("NOMBRE_DECLARACION"));
    });
    CargarPantalla();
    // Appends to the present title, so it must run once and after the title has been initialised.
    pasoConAviso(titulo,
                 [&] { m_lblTitulo->setText(m_lblTitulo->text() + QStringLiteral(": ") + m_strNombreDeclaracion); });
    booCargando = false;
}

// Writes Datos to the screen: header, marks and activity line. It is also called after a click or
// a modal screen, when booCargando is false, so it cannot rely on that flag and blocks the marks'
// signals itself. The blockers end with their step.
void F_RES_037::CargarPantalla() {
    const QString titulo = QStringLiteral("Cargar Pantalla");
    pasoConAviso(titulo, [&] { m_lblDat->setText(Corva_MAIN::strObtenerCabecera(*Datos)); });
    pasoConAviso(titulo, [&] {
        // Writing the marks is not the user's change of a mark.
        const QSignalBlocker a(m_chk[0]), b(m_chk[1]);
        InterfazPantalla(strNombre).booMEM_PAN(this, *Datos, *G::objGestorObjetos, strIdioma);
    });
    QString epiDes, epiPan;
    pasoConAviso(titulo, [&] {
        epiDes = texto(*Datos, QStringLiteral("EPI_DES"));
        epiPan = texto(*Datos, QStringLiteral("EPI_PAN"));
    });
    // The line is built as blank, EPI_PAN, blank, EPI_DES: "A" and "B" give " A B". With both
    // empty two blanks remain, so the text is never empty and a test for a missing activity has to
    // trim it.
    pasoConAviso(titulo, [&] { m_lblActividad->setText(u' ' + epiPan + u' ' + epiDes); });
}

// The order of the steps matters. The screen must reach Datos first, because CargarPantalla writes
// Datos back to the marks and would otherwise undo the click; the database write comes last and
// stores the values just taken over.
void F_RES_037::CambioMarca() {
    if (booCargando) return;
    const QString titulo = QStringLiteral("chk_Click");
    pasoConAviso(QStringLiteral("PAN->MEM"),
                 [&] { InterfazPantalla(strNombre).booPAN_MEM(this, *Datos, *G::objGestorObjetos, strIdioma); });
    pasoConAviso(titulo, [&] { CargarPantalla(); });
    // The record class shows its own messages.
    pasoConAviso(titulo, [&] { objDeclaracion.booMEM_BAS(*Datos, false, strIdioma); });
}

// The pointer is declared outside the steps because creating, showing and collecting are separate
// ones that all use it.
void F_RES_037::ModificarDeclarante() {
    const QString titulo = QStringLiteral("Modificar Declarante");
    std::unique_ptr<Formulario> pantalla;
    pasoConAviso(titulo, [&] {
        pantalla = CrearFormulario(QStringLiteral("F_DECLARANTE"), this);
        if (!pantalla) core::raiseError(core::errnum::ObjectNotSet);
        pantalla->strIdioma = strIdioma;
        // Set before the screen is shown, together with the language and the data, so that they
        // are in place when it appears.
        pantalla->Ventana()->setProperty("booVerOtrosDatos", false);
        pantalla->Datos->Add(Datos->Item(kDeclarante), kDeclarante);
    });
    // If creation failed the pointer is still empty, and the next steps would dereference it.
    if (!pantalla) return;
    pasoConAviso(titulo, [&] {
        pantalla->MostrarModal();
        QApplication::processEvents();
    });
    pasoConAviso(titulo, [&] {
        const ColeccionPtr grabados = pantalla->DatosGrabados;
        if (!grabados) return;
        // The new declarant is read before the old one is removed, so an error while reading
        // leaves Datos whole. Only this key is taken over; the declaration and the other data stay
        // as they were.
        const Variant declarante = grabados->Item(kDeclarante);
        Datos->Remove(kDeclarante);
        Datos->Add(declarante, kDeclarante);
        CargarPantalla();
    });
}

// Opens the activity screen over a declaration read again from the database, not over the one in
// Datos. Marks are already stored on each click, so the fresh copy is expected to contain them,
// and leaving the screen without saving needs no reload: Datos was never replaced.
void F_RES_037::OperacionesActividad() {
    const QString titulo = QStringLiteral("Operaciones con actividades");
    pasoConAviso(titulo, [&] {
        std::unique_ptr<Formulario> pantalla = CrearFormulario(QStringLiteral("F_DEC_037"), this);
        if (!pantalla) core::raiseError(core::errnum::ObjectNotSet);
        auto recargado = Coleccion::create();
        const ColeccionPtr declarante = objValor(*Datos, kDeclarante);
        // A declaration that cannot be read again would open the screen over
        // defaults, and its acceptance would store them: it is not opened.
        if (!clsDeclaracion().booBAS_MEM(*recargado, declarante, texto(*Datos, QStringLiteral("NOMBRE_DECLARACION")))) {
            platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), kMensajeRecargaFallida, strIdioma),
                              strTitulo(), platform::Icon::Information);
            return;
        }
        pantalla->Datos->Add(recargado->Item(kDeclarante), kDeclarante);
        pantalla->Datos->Add(recargado->Item(kDeclaracion), kDeclaracion);
        // The other data are read into a collection of their own and join the screen's data under
        // their key, next to the declarant and the declaration.
        auto otros = Coleccion::create();
        clsOtrosDatos().booBAS_MEM(otros, declarante);
        pantalla->Datos->Add(Variant(otros), kOtrosDatos);
        pantalla->strIdioma = strIdioma;
        pantalla->MostrarModal();
        if (!pantalla->DatosGrabados) return;
        // The whole collection is exchanged, so later clicks, printing and Salir work on what the
        // screen saved. The redraw has to follow, because printing checks the activity in the
        // label.
        Datos = pantalla->DatosGrabados;
        CargarPantalla();
    });
}

// Three conditions come before any output, each ending the method when it fails: at least one
// mark, an activity, and a declaration that validates.
void F_RES_037::ImprimirDeclaracion(bool p_booInternet) {
    pasoConAviso(QStringLiteral("Imprimir Declaracion"), [&] {
        // Refuses only when neither property is "S". With MOD_IVA "S" and MOD_RENTA empty, the
        // first comparison is false and the output goes on.
        if (texto(*Datos, QStringLiteral("MOD_IVA")) != u"S" && texto(*Datos, QStringLiteral("MOD_RENTA")) != u"S") {
            platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 25, strIdioma), strTitulo(),
                              platform::Icon::Information);
            return;
        }
        // Tests the text on the screen, trimmed because the label holds blanks even without an
        // activity. The message names the activity button's caption as the step to complete first.
        if (vb::Trim(m_lblActividad->text()).isEmpty()) {
            platform::showBox(Corva_MAIN::strCompletarAntes(m_cmdActividad->text(), strIdioma), strTitulo(),
                              platform::Icon::Information);
            return;
        }
        // The validation shows its own first error; nothing more is said.
        QString propiedad, complementario;
        if (!clsDeclaracion().booValidar(*Datos, propiedad, strIdioma, QStringLiteral("F_DEC_037"), complementario))
            return;
        const auto generador = CrearGeneradorImpresion();
        generador->strIdioma = strIdioma;
        generador->booInternet = p_booInternet;
        bool cancelado = false;
        // The conditions are evaluated left to right, and the question at the end is asked only
        // for an Internet file that was produced and not cancelled. A printed copy stops at
        // p_booInternet and asks nothing. The window takes the focus back when the answer is
        // false.
        if (generador->booImprimirDeclaracion(*Datos, cancelado) && p_booInternet && !cancelado &&
            !Corva_MAIN::booPreguntarTelzora(strIdioma)) {
            activateWindow();
            setFocus();
        }
    });
}

// Hands the current objects to the main window's list before unloading, while Datos is still
// there. It does not set m_booCerrado, which leaves the progress to closeEvent.
void F_RES_037::Salir() {
    pasoConAviso(QStringLiteral("cmd_Click"), [&] {
        if (Mdi *mdi = Mdi::Principal())
            mdi->ListaDeclaraciones(objValor(*Datos, kDeclarante), objValor(*Datos, kDeclaracion),
                                    Datos->Contains(kOtrosDatos) ? Datos->Item(kOtrosDatos).as<Coleccion>() : nullptr);
    });
    ListaComun::Descargar(this);
}

// Uses the Salir button's height as the measure for centring, so that button must exist before the
// first resize event arrives.
void F_RES_037::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    pasoConAviso(QStringLiteral("Carga..."), [&] { CentrarMarcoResumen(this, m_Marco, m_cmdSalir->height()); });
}

// The flag goes up before the save, so the progress is written once even if the window is asked to
// close again. The event is then passed on in either case, and closing is never refused here.
void F_RES_037::closeEvent(QCloseEvent *event) {
    if (!m_booCerrado) {
        m_booCerrado = true;
        // Only this declaration's progress: other summaries keep theirs.
        pasoConAviso(QStringLiteral("GrabarDatos"),
                     [&] { Corva_MAIN::GrabarDatos(-1, m_strNif, m_strNombreDeclaracion); });
    }
    QWidget::closeEvent(event);
}

}  // namespace corvane::forms
