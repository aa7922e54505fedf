/*
 * Runs the 036 summary window: a table of section buttons whose clicks meet in PulsarBoton, which
 * checks the saved-sections progress before it opens anything. Datos is the shared state: section
 * screens receive the same objects it holds, so after a save CargarPantalla only has to redraw
 * from it and work out again which sections apply. A section screen left without saving makes
 * MostrarFormulario read the declaration again. Cargar must run before any GrabarDatos, because it
 * reads the NIF and name that serve as the progress key. Leaving the window, by Salir or
 * otherwise, calls GrabarDatos with -1 once.
 */
#include "corvane/forms/F_RES_036.h"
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
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/ImpresionResumen036.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsActividadFuera.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsEntidad.h"
#include "corvane/lib/clsOtrosDatos.h"
#include "corvane/lib/clsParticipe.h"
#include "corvane/lib/clsSocio.h"
#include "messages/clsGestorErrores.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "validation/clsGestorValidar036.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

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

// The section buttons: index, label index, column position and designer caption.
struct Boton {
    // The number in the button's object name, the number in the label's, and the button's corner
    // in twips inside the frame.
    int indice, etiqueta, x, y;
    const char *caption;
    bool negrita;
};
// Button and label numbers differ in the first two rows: cmd_0 goes with lbl_1 and cmd_1 with
// lbl_0. CargarPantalla looks up both by one index, which works because neither 0 nor 1 has a rule
// there; a rule for one of them would need the label number from this table. An x of 180 is the
// left column and 4380 the right one.
const Boton kBotones[] = {
    {0, 1, 180, 300, "Causa de la presentación_", true},
    {1, 0, 180, 600, "Actividad objeto de presentación_", true},
    {13, 13, 180, 900, "Otros datos de carácter general_", false},
    {2, 2, 180, 1200, "IRPF_", false},
    {3, 3, 180, 1500, "IVA_", false},
    {4, 4, 180, 1800, "Sociedades_", false},
    {5, 5, 180, 2100, "Retenciones e ingresos a cuenta_", false},
    {6, 6, 180, 2400, "Impuesto sobre la Renta de no Residentes_", false},
    {17, 17, 180, 2700, "Impuestos especiales y otros_", false},
    {7, 7, 4380, 900, "Anexo 1: Socios_", false},
    {8, 8, 4380, 1200, "Anexo 2: Partícipes_", false},
    {9, 9, 4380, 1500, "Anexo 3: Registro de exportadores_", false},
    {10, 10, 4380, 1800, "Anexo 4: Actividades económicas fuera del TKV_", false},
    {11, 11, 4380, 2100, "Anexo 5: Operaciones intracomunitarias_", false},
    {12, 12, 4380, 2400, "Anexo 6: Cambio de domicilio fiscal y/o social_", false},
    {14, 14, 4380, 2700, "Observaciones_", false},
};

// The screens the section buttons open.
QString strPantallaDe(int p_intIndice) {
    // Sections 3, 7, 8 and 10 have no single screen here: PulsarBoton opens two screens for 3 and
    // list screens for the others, so they would get the empty string.
    switch (p_intIndice) {
    case 0: return QStringLiteral("F_CAUSA");
    case 1: return QStringLiteral("F_ACTIVIDADES");
    case 2: return QStringLiteral("F_IRPF");
    case 4: return QStringLiteral("F_SOC");
    case 5: return QStringLiteral("F_RETEN");
    case 6: return QStringLiteral("F_IMP_NO_RES");
    case 9: return QStringLiteral("F_EXPORT");
    case 11: return QStringLiteral("F_OP_INTR");
    case 12: return QStringLiteral("F_CAMBIO_DOM");
    case 13: return QStringLiteral("F_DAT_GEN");
    case 14: return QStringLiteral("F_OBS");
    case 17: return QStringLiteral("F_OTR_IMP");
    default: return {};
    }
}

QString texto(const Coleccion &p_Datos, const QString &p_strObjeto, const QString &p_strPropiedad) {
    return RegistroComun::strTexto(p_strObjeto, p_strPropiedad, *objValor(p_Datos, p_strObjeto));
}

// Gives each validation a fresh list to write its errors in. The callers here drop the list and
// use just the validation's true or false, so nothing found while loading is shown from it. The
// temporary pointer lives until the end of the calling expression, which is long enough for the
// dereferenced argument.
std::shared_ptr<messages::clsListaErrores> listaNueva() {
    if (!G::objGestorErrores) core::raiseError(core::errnum::ObjectNotSet);
    auto lista = G::objGestorErrores->objCrearListaErrores();
    if (!lista) core::raiseError(core::errnum::ObjectNotSet);
    return lista;
}

}  // namespace

// Builds the widgets and connects them, but reads no data: an opener sets Datos and strIdioma on
// the finished object, so loading waits for the first showEvent. Object names matter, since cmd()
// and CargarPantalla find the widgets by them.
F_RES_036::F_RES_036(QWidget *parent) : QWidget(parent) {
    setObjectName(kNombrePantalla);
    const CabeceraResumen cabecera = CrearCabeceraResumen(this, 5760, 5595, 180, 435);
    m_Mnu = cabecera.menu;
    m_Marco = cabecera.marco;
    m_lblTitulo = cabecera.titulo;
    m_lblDat = cabecera.cabecera;
    const QFont negrita = cabecera.negrita;
    cabecera.escudo->setPixmap(pixEscudo(px(315)));
    connect(cabecera.declarante, &QPushButton::clicked, this, [this] { ModificarDeclarante(); });

    m_Fra = new QGroupBox(m_Marco);
    m_Fra->setObjectName(QStringLiteral("Fra_0"));
    m_Fra->setGeometry(twips(120, 1050, 10065, 3915));
    // Label widths depend on the column. On the left a label starts at 180 + 450 = 630 and is 3700
    // wide, ending at 4330, just before the right column. On the right it starts at 4380 + 450 =
    // 4830 and is 10065 - 120 - 4380 - 450 = 5115 wide, ending at 9945, which is 120 twips inside
    // the frame. The click handler copies the index, so it does not depend on the loop variable.
    for (const Boton &b : kBotones) {
        auto *boton = new QPushButton(QStringLiteral("..."), m_Fra);
        boton->setObjectName(QStringLiteral("cmd_%1").arg(b.indice));
        boton->setGeometry(twips(b.x, b.y, 260, 260));
        auto *etiqueta = new QLabel(QString::fromUtf8(b.caption), m_Fra);
        etiqueta->setObjectName(QStringLiteral("lbl_%1").arg(b.etiqueta));
        // The right column's captions reach to the frame's edge.
        etiqueta->setGeometry(twips(b.x + 450, b.y + 30, b.x < 4380 ? 3700 : 10065 - 120 - b.x - 450, 255));
        if (b.negrita) etiqueta->setFont(negrita);
        connect(boton, &QPushButton::clicked, this, [this, i = b.indice] { PulsarBoton(i); });
    }
    auto *nota = new QLabel(QStringLiteral("Si pudiendo rellenar los apartados de IVA, Sociedades, Retenciones ú Otros "
                                           "impuestos, deja alguna pregunta sin responder, se rellenarán a NO_"),
                            m_Fra);
    nota->setObjectName(QStringLiteral("lbl_16"));
    nota->setGeometry(twips(240, 3240, 9615, 495));
    nota->setWordWrap(true);
    nota->setStyleSheet(QStringLiteral("color: #000080;"));
    for (int i = 0; i < 2; ++i) {
        auto *actividad = new QLabel(m_Marco);
        actividad->setObjectName(QStringLiteral("lblActividad_%1").arg(i));
        actividad->hide();
    }

    // The two output buttons, each with a pointer to the function that draws its icon at a given
    // pixel size. Their indices 15 and 18 are the ones PulsarBoton tells apart.
    struct Salida {
        int indice, x, etiquetaX, etiquetaY;
        const char *caption;
        QPixmap (*dibujo)(int);
    };
    for (const Salida &s :
         {Salida{15, 240, 810, 5100, "Imprimir_", pixImpresora},
          Salida{18, 1680, 2265, 5040, "Obtener fichero para presentar por INTERNET_", pixInternet}}) {
        auto *boton = new QPushButton(m_Marco);
        boton->setObjectName(QStringLiteral("cmd_%1").arg(s.indice));
        boton->setIcon(QIcon(s.dibujo(24)));
        boton->setIconSize(QSize(24, 24));
        boton->setGeometry(twips(s.x, 5040, 435, 375));
        auto *etiqueta = new QLabel(QString::fromUtf8(s.caption), m_Marco);
        etiqueta->setObjectName(QStringLiteral("lbl_%1").arg(s.indice));
        etiqueta->setGeometry(twips(s.etiquetaX, s.etiquetaY, 4200, 375));
        connect(boton, &QPushButton::clicked, this, [this, i = s.indice] { PulsarBoton(i); });
    }
    auto *salir = new QPushButton(QStringLiteral("&Salir_"), m_Marco);
    salir->setObjectName(QStringLiteral("cmd_16"));
    salir->setGeometry(twips(9000, 5040, 1095, 375));
    connect(salir, &QPushButton::clicked, this, [this] { PulsarBoton(16); });
    InstalarIntroComoTab(this);
}

F_RES_036::~F_RES_036() = default;

QList<QMenu *> F_RES_036::MenusPropios() const { return {m_Mnu}; }

// Searches the whole widget tree, so it finds buttons in the inner frame as well as those placed
// directly on the outer one. Returns null when no button has that number, which is why callers
// test the result.
QPushButton *F_RES_036::cmd(int p_intIndice) const {
    return findChild<QPushButton *>(QStringLiteral("cmd_%1").arg(p_intIndice));
}

QString F_RES_036::strTitulo() const { return m_lblTitulo->text(); }

// Qt sends a show event each time the window is shown again, but loading must happen once: Cargar
// appends the name to the title and would append it twice. The flag is set before maximising, so a
// show event caused by that step cannot start a second load.
void F_RES_036::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_booCargado) return;
    m_booCargado = true;
    // The parent is tested by class name, so a summary shown outside the main window's child area
    // is left at its own size.
    if (auto *hijo = parentWidget(); hijo && hijo->inherits("QMdiSubWindow")) hijo->showMaximized();
    Cargar();
}

void F_RES_036::Cargar() {
    const QString titulo = QStringLiteral("Form_Load");
    pasoConAviso(titulo, [&] { InicializarPantalla(this, strNombre, strIdioma); });
    // These two values are the key for every later GrabarDatos of this window. They are kept as
    // copies, so replacing Datos after a reload or a change of declarant does not move the
    // progress to another key.
    pasoConAviso(titulo, [&] {
        m_strNif = texto(*Datos, kDeclarante, QStringLiteral("NIF"));
        m_strNombreDeclaracion = texto(*Datos, kDeclaracion, QStringLiteral("NOMBRE_DECLARACION"));
    });
    CargarPantalla(*Datos);
    // Adds to whatever text the title holds by now, so it has to follow the steps that initialise
    // and fill the screen. strTitulo reads this label, and the message boxes therefore carry the
    // name too.
    pasoConAviso(titulo,
                 [&] { m_lblTitulo->setText(m_lblTitulo->text() + QStringLiteral(": ") + m_strNombreDeclaracion); });
    // From here on, progress is rebuilt from the stored data, so that a declaration opened again
    // does not ask for sections already complete. Section 1 counts as saved when ACT_PPAL_COD is
    // not empty; 0, 13 and 2 depend on their validations.
    pasoConAviso(titulo, [&] {
        if (!G::objGestorObjetos->booVacio(kDeclaracion, QStringLiteral("ACT_PPAL_COD"),
                                           *objValor(*Datos, kDeclaracion)))
            GrabarDatos(1);
    });
    pasoConAviso(titulo, [&] {
        if (G::objValidador036->booValidarCausas(*objValor(*Datos, kDeclaracion), *Datos, *listaNueva(), false))
            GrabarDatos(0);
    });
    MarcarSiValidan();
    pasoConAviso(titulo, [&] {
        if (G::objValidador036->booSituacionIRPF(*Datos, *listaNueva())) GrabarDatos(2);
    });
}

// Marks section 13 when the other data validate and does nothing when they do not: a mark already
// made stays. It is separate from Cargar because ModificarDeclarante can bring in new other data
// and has to repeat the test.
void F_RES_036::MarcarSiValidan() {
    pasoConAviso(QStringLiteral("Form_Load"), [&] {
        if (G::objValidador036->booValidarOtrosDatos(*Datos, *listaNueva())) GrabarDatos(13);
    });
}

// Adds this declaration's key to the progress call. The number is a section index, or -1 when the
// window is being left.
void F_RES_036::GrabarDatos(int p_intSeccion) {
    Corva_MAIN::GrabarDatos(static_cast<int16_t>(p_intSeccion), m_strNif, m_strNombreDeclaracion);
}

// Redraws the header and the fields, then decides which sections are open. It runs at load and
// again after each save, because an answer in one section can enable or disable others.
void F_RES_036::CargarPantalla(Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("Cargar Pantalla");
    pasoConAviso(titulo, [&] { m_lblDat->setText(Corva_MAIN::strObtenerCabecera(p_Datos)); });
    pasoConAviso(titulo, [&] {
        // Both managers are dereferenced below, so a missing one is turned into an error here. The
        // same goes for an interface entry that is not of the expected class, reported as a type
        // mismatch.
        if (!G::objGestorPantallas || !G::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
        const auto interfaz = G::objGestorPantallas->Interfaces->Item(strNombre).as<screens::clsInterfazPantalla>();
        if (!interfaz) core::raiseError(core::errnum::TypeMismatch);
        interfaz->booMEM_PAN(this, p_Datos, *G::objGestorObjetos, strIdioma);
    });
    auto &v = *G::objValidador036;
    // True when the named box of the declaration is affirmative. The annex rules join several with
    // "or": if IVA_BAJA_REXP alone is affirmative, the first two tests for button 9 fail, the
    // third succeeds and the annex opens.
    const auto casilla = [&](const char *p) {
        return v.booCasillaAfirmativa(QString::fromLatin1(p), *objValor(p_Datos, kDeclaracion));
    };
    struct Regla {
        int indice;
        std::function<bool()> aplica;
    };
    // Sections 0, 1, 13 and 14 and the output buttons have no rule, so this method never changes
    // their state. The conditions are lambdas so that they are evaluated one by one in the loop
    // below, not while the table is built; they hold references to locals and must not outlive
    // this call.
    const Regla reglas[] = {
        {4, [&] { return v.booRellenarSociedades(p_Datos); }},
        {2, [&] { return v.booRellenarIRPF(p_Datos); }},
        {3, [&] { return v.booRellenarIVA(p_Datos); }},
        {5, [&] { return v.booRellenarRetenciones(p_Datos); }},
        {6, [&] { return v.booRellenarNoResidentes(p_Datos); }},
        {17, [&] { return v.booRellenarOtrosImpuestos(p_Datos); }},
        {7, [&] { return v.booRellenarSocios(p_Datos); }},
        {8, [&] { return v.booRellenarParticipes(p_Datos); }},
        {9, [&] { return casilla("SOL_REG_EXP") || casilla("IVA_ALTA_REXP") || casilla("IVA_BAJA_REXP"); }},
        {10, [&] { return v.booRellenarActFuera(p_Datos); }},
        {11, [&] { return casilla("SOL_ALT_OP_INTR") || casilla("SOL_REG_OP_INTRA"); }},
        {12, [&] { return casilla("SOL_NIF_DOM") || casilla("COM_CAM_DOM"); }},
    };
    for (const Regla &r : reglas) {
        // Each rule is a step of its own. The condition is evaluated before either widget is
        // touched, so if it raises, button and label both keep their earlier state and still agree
        // with each other.
        pasoConAviso(titulo, [&] {
            const bool activo = r.aplica();
            if (QPushButton *b = cmd(r.indice)) b->setEnabled(activo);
            if (auto *l = findChild<QLabel *>(QStringLiteral("lbl_%1").arg(r.indice))) l->setEnabled(activo);
        });
    }
}

// Common entry for the section, output and Salir buttons. Except for Salir, a click must first
// pass the failed-reload test and then the progress test.
void F_RES_036::PulsarBoton(int p_intIndice) {
    pasoConAviso(QStringLiteral("cmd_click"), [&] {
        if (p_intIndice != 16) {
            // Tested here as well as by disabling buttons, because this method is public and can
            // be called without a click.
            if (m_booRecargaFallida) return;
            QString descripcion;
            // Whether IRPF applies is read from its button, so the answer is the one
            // CargarPantalla worked out last. The progress check receives it along with the
            // section being asked for.
            const bool segunda = cmd(2) && cmd(2)->isEnabled();
            if (!Corva_MAIN::booDatosGrabados(static_cast<int16_t>(p_intIndice), strIdioma, descripcion, false, segunda,
                                              m_strNif, m_strNombreDeclaracion)) {
                // A refusal fills descripcion with what has to be completed first, and the box
                // shows that. No screen is opened and Datos is untouched.
                platform::showBox(Corva_MAIN::strCompletarAntes(descripcion, strIdioma), strTitulo(),
                                  platform::Icon::Information);
                return;
            }
        }
        switch (p_intIndice) {
        case 0:
        case 1:
        case 2: AbrirSeccion(p_intIndice, strPantallaDe(p_intIndice)); break;
        case 3:
            AbrirSeccion(3, QStringLiteral("F_IVA1"));
            // Leaving the first IVA screen without saving does not stop the second, which then
            // works on the data just read again. A failed reload does stop it, since there would
            // be no complete declaration to show.
            if (!m_booRecargaFallida) AbrirSeccion(3, QStringLiteral("F_IVA2"));
            break;
        case 7: MostrarFormularioConListado(QStringLiteral("SOCIO"), {}); break;
        case 8: MostrarFormularioConListado(QStringLiteral("PARTICIPE"), {}); break;
        case 10: MostrarFormularioConListado(QStringLiteral("ACTIVIDAD"), QStringLiteral("ENTIDAD")); break;
        // Both outputs use one routine: 18 makes the second argument true (Internet file) and 15
        // makes it false. The leading :: is needed because inside this class the plain name
        // F_RES_036 means the class, not the namespace. The lambda brings this window back to the
        // front with the focus.
        case 15:
        case 18:
            ::corvane::F_RES_036::ImprimirDeclaracion(*Datos, p_intIndice == 18, strIdioma, strTitulo(), [this] {
                activateWindow();
                setFocus();
            });
            break;
        case 16: Cerrar(); break;
        default: AbrirSeccion(p_intIndice, strPantallaDe(p_intIndice)); break;
        }
    });
}

// Creates the screen by name, shows it modally and destroys it on return. An unavailable screen
// raises before anything is shown.
void F_RES_036::AbrirSeccion(int p_intIndice, const QString &p_strPantalla) {
    std::unique_ptr<Formulario> pantalla = CrearFormulario(p_strPantalla, this);
    if (!pantalla) core::raiseError(core::errnum::ObjectNotSet);
    bool grabado = false;
    MostrarFormulario(*pantalla, grabado);
    // Only sections 0, 1 and 2 are marked here. With section 4, for example, a save makes grabado
    // true but 4 <= 2 is false, so this method records no progress for it.
    if (grabado && p_intIndice <= 2) GrabarDatos(p_intIndice);
}

void F_RES_036::MostrarFormulario(Formulario &p_Pantalla, bool &p_booGrabado) {
    pasoConAviso(QStringLiteral("MostrarFormulario"), [&] {
        // The screen gets the summary's own objects under the same keys, and a key the summary
        // lacks is left out. Sharing them is why a save needs just a redraw below, with nothing
        // copied back.
        for (const QString &clave : {kDeclarante, kDeclaracion, kOtrosDatos})
            if (Datos->Contains(clave)) p_Pantalla.Datos->Add(Datos->Item(clave), clave);
        p_Pantalla.strIdioma = strIdioma;
        p_Pantalla.MostrarModal();
        // A set DatosGrabados means the screen saved. The caller's flag is only ever raised, never
        // cleared, so it must start as false.
        if (p_Pantalla.DatosGrabados) {
            CargarPantalla(*Datos);
            p_booGrabado = true;
            return;
        }
        // Nothing saved: what the screen changed in memory is dropped and the
        // declaration is read again. Until a reload succeeds only Salir works.
        m_booRecargaFallida = true;
        // The failure flag is already up before these reads, so an exception in any of them leaves
        // it up. The new collection is filled apart and replaces Datos only when both reads have
        // returned, which keeps a half-filled one from taking its place.
        const ColeccionPtr declarante = objValor(*Datos, kDeclarante);
        const QString nombre = texto(*Datos, kDeclaracion, QStringLiteral("NOMBRE_DECLARACION"));
        auto nuevos = Coleccion::create();
        const bool declaracion = clsDeclaracion().booBAS_MEM(*nuevos, declarante, nombre);
        auto otros = Coleccion::create();
        clsOtrosDatos().booBAS_MEM(otros, declarante);
        nuevos->Add(Variant(otros), kOtrosDatos);
        Datos = nuevos;
        // The declaration's result alone decides whether the reload succeeded; the other data do
        // not change the flag.
        m_booRecargaFallida = !declaracion;
        if (m_booRecargaFallida)
            for (QPushButton *b : findChildren<QPushButton *>())
                b->setEnabled(b->objectName() == QLatin1String("cmd_16"));
    });
}

// Opens an annex list without waiting for it: unlike the section screens it is not modal, so there
// is no saved result to collect here. p_strTipo chooses the screen and is also the key under which
// its new record travels.
void F_RES_036::MostrarFormularioConListado(const QString &p_strTipo, const QString &p_strTipo2) {
    pasoConAviso(QStringLiteral("Mostrar Formulario con listado"), [&] {
        QString pantalla;
        auto primero = Coleccion::create();
        auto segundo = Coleccion::create();
        if (p_strTipo == u"PARTICIPE") {
            pantalla = QStringLiteral("F_PARTICIPES_LISTA");
            clsParticipe().booNUEVO(*primero);
        } else if (p_strTipo == u"SOCIO") {
            pantalla = QStringLiteral("F_SOCIOS_LISTA");
            clsSocio().booNUEVO(*primero);
        } else if (p_strTipo == u"ACTIVIDAD") {
            pantalla = QStringLiteral("F_ACT_FUERA_LISTA");
            clsActividadFuera().booNUEVO(*primero);
            // The second record is prepared just for activities, and only when a second type was
            // given. The same test below decides whether it is added to the list's data.
            if (!vb::Trim(p_strTipo2).isEmpty()) clsEntidad().booNUEVO(*segundo);
        }
        // Created without a parent, because its owner is settled further down: the main window if
        // there is one, otherwise this summary.
        std::unique_ptr<Formulario> lista = CrearFormulario(pantalla);
        if (!lista) core::raiseError(core::errnum::ObjectNotSet);
        lista->Datos->Add(Datos->Item(kDeclarante), kDeclarante);
        lista->Datos->Add(Datos->Item(kDeclaracion), kDeclaracion);
        lista->Datos->Add(Variant(primero), p_strTipo);
        if (!vb::Trim(p_strTipo2).isEmpty()) lista->Datos->Add(Variant(segundo), p_strTipo2);
        lista->strIdioma = strIdioma;
        lista->Ventana()->setProperty("strTitCabecera", m_lblDat->text());
        if (Mdi *mdi = Mdi::Principal())
            mdi->MostrarHijo(std::move(lista));
        else {
            // Without a main window (a test) the summary owns the list.
            QWidget *ventana = lista.release()->Ventana();
            // Qt::Window keeps the list a separate window although it now has a parent. After
            // release() nothing else owns it: closing deletes it, and so does destroying the
            // summary. setParent also hides a widget, hence the explicit show afterwards.
            ventana->setParent(this, Qt::Window);
            ventana->setAttribute(Qt::WA_DeleteOnClose);
            ventana->show();
        }
    });
}

// Passes only the declarant, and takes the result from DatosGrabados instead of relying on shared
// objects. When nothing was saved, Datos stays as it is and no reload takes place.
void F_RES_036::ModificarDeclarante() {
    pasoConAviso(QStringLiteral("Modificar Declarante"), [&] {
        std::unique_ptr<Formulario> pantalla = CrearFormulario(QStringLiteral("F_DECLARANTE"), this);
        if (!pantalla) core::raiseError(core::errnum::ObjectNotSet);
        pantalla->strIdioma = strIdioma;
        pantalla->Datos->Add(Datos->Item(kDeclarante), kDeclarante);
        pantalla->MostrarModal();
        QApplication::processEvents();
        if (const ColeccionPtr grabados = pantalla->DatosGrabados) {
            // Only keys that the screen handed back are replaced, so other data missing from the
            // result keep their present value. The old entry is removed before the new one goes in
            // under the same key.
            for (const QString &clave : {kDeclarante, kOtrosDatos}) {
                if (!grabados->Contains(clave)) continue;
                if (Datos->Contains(clave)) Datos->Remove(clave);
                Datos->Add(grabados->Item(clave), clave);
            }
            CargarPantalla(*Datos);
        }
    });
    // Runs whether or not something was saved; repeating it only renews the mark.
    MarcarSiValidan();
}

// The way out through Salir. The main window's list is given the current objects first, while this
// window still holds them, with null in place of other data that are absent.
void F_RES_036::Cerrar() {
    if (Mdi *mdi = Mdi::Principal())
        mdi->ListaDeclaraciones(Datos->Item(kDeclarante).as<Coleccion>(), Datos->Item(kDeclaracion).as<Coleccion>(),
                                Datos->Contains(kOtrosDatos) ? Datos->Item(kOtrosDatos).as<Coleccion>() : nullptr);
    GrabarDatos(-1);
    // Set before unloading, so that the close event that may follow does not write the progress a
    // second time.
    m_booCerrado = true;
    ListaComun::Descargar(this);
}

void F_RES_036::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The fallback of 260 twips is the height the constructor gives the section buttons, so the
    // centring gets the same measure even if cmd_0 is not found.
    CentrarMarcoResumen(this, m_Marco, cmd(0) ? cmd(0)->height() : px(260));
}

// Covers closing by any way other than Salir, which has already set the flag. The flag goes up
// before the save, so a repeated close event does not try again.
void F_RES_036::closeEvent(QCloseEvent *event) {
    if (!m_booCerrado) {
        m_booCerrado = true;
        try {
            GrabarDatos(-1);
        } catch (...) {
            // A close event: nothing may leave it, and the window closes whether the save went or not.
        }
    }
    QWidget::closeEvent(event);
}

void RegistrarResumen036() { RegistrarPantalla<F_RES_036>(F_RES_036::kNombrePantalla); }

}  // namespace corvane::forms
