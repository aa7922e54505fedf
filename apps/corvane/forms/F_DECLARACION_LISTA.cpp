/*
 * Shows one declarant's declarations in a grid and runs the create, open, delete and exit orders
 * on them. Nothing is read at construction: the first show configures the grid controller, loads
 * the rows and selects the declaration held in Datos. Clicks and double clicks go through Orden,
 * whose helpers take the declaration to work on from the selected row. Datos is the shared state:
 * accepting a new declaration replaces it, and leaving the causes screen without saving rebuilds
 * it from the database. Opening a summary or going back to the declarants ends by unloading the
 * list.
 */
#include "corvane/forms/F_DECLARACION_LISTA.h"
#include "screens/Twips.h"

#include "core/VbError.h"
#include "corvane/forms/ListaComun.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsOtrosDatos.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace corvane::forms {

using screens::px;

using common::pasoConAviso;

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;

namespace {
using objects::kDeclaracion;
using objects::kDeclarante;
using objects::kOtrosDatos;
const QString kTituloOrden = QStringLiteral("Lista de declaraciones");
// These values index m_cmd and form the object names cmd_0, cmd_1, cmd_2 and cmd_4. There is no
// order 3, so m_cmd[3] stays null.
enum { kNueva = 0, kModificar = 1, kBorrar = 2, kSalir = 4 };
// The declaration chosen for Modify could not be opened.
constexpr int32_t kMensajeNoAbierta = 121;
}  // namespace

// Builds the widgets only. The language and Datos are used later, in Cargar, once the opener has
// had the chance to set them.
F_DECLARACION_LISTA::F_DECLARACION_LISTA(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F_DECLARACION_LISTA"));
    setWindowTitle(QStringLiteral("Lista de declaraciones_"));
    resize(px(9900), px(7000));
    m_fra = ListaComun::CrearMarco(this, 8700, QStyle::SP_FileIcon);
    ListaComun::CrearTitulo(m_fra, QStringLiteral("Lista de declaraciones_"), 180, 7700);
    m_lblDat = new QLabel(QStringLiteral("NIF DEL DECLARANTE - NOMBRE DEL DECLARANTE"), m_fra);
    m_lblDat->setObjectName(QStringLiteral("lblDat_0"));
    m_lblDat->setGeometry(px(840), px(500), px(7700), px(300));
    m_grid = new QTableWidget(m_fra);
    m_grid->setObjectName(QStringLiteral("grdDeclaraciones"));
    m_grid->setGeometry(px(120), px(840), px(8460), px(4800));
    m_grid->setColumnCount(6);  // one per field of the list item
    ListaComun::PrepararGrid(m_grid);

    const std::pair<int, const char *> botones[] = {
        {kNueva, "&Nueva_"}, {kModificar, "&Modificar_"}, {kBorrar, "&Borrar_"}, {kSalir, "&Salir_"}};
    // Position is counted apart from the order index, so the missing 3 leaves no gap: Exit, index
    // 4, is the fourth button and gets x = 120 + 3 * 1245 = 3855.
    int lugar = 0;
    for (const auto &[i, caption] : botones) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(caption), m_fra);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        m_cmd[i]->setGeometry(px(120 + (lugar++) * 1245), px(5820), px(1200), px(400));
        // The init-capture copies the index: a structured binding cannot be captured directly in
        // C++17, and the slot runs long after the loop has ended.
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i = i] { Orden(i); });
    }
    // The cell serves only to tell a filled row from a blank one; currentItem is null where the
    // grid has no item. Which declaration opens is decided by the controller's selected row, in
    // booNombreSeleccionado.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        try {
            const QTableWidgetItem *celda = m_grid->currentItem();
            if (celda && !celda->text().isEmpty()) Orden(kModificar);
        } catch (const std::exception &) {
            // The order shows its own failures; nothing may leave the grid's slot into the event loop.
        }
    });
    m_mnu = new QMenu(QString(), this);
    m_mnu->setObjectName(QStringLiteral("Mnu"));
}

F_DECLARACION_LISTA::~F_DECLARACION_LISTA() = default;

QList<QMenu *> F_DECLARACION_LISTA::MenusPropios() const { return {m_mnu}; }

// The flag is raised before Cargar because loading the grid processes pending events, and a show
// event arriving there must not start a second load.
void F_DECLARACION_LISTA::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        ListaComun::PrepararHijo(this);
        Cargar();
    }
    QWidget::showEvent(event);
}

void F_DECLARACION_LISTA::resizeEvent(QResizeEvent *event) {
    pasoConAviso(QStringLiteral("Carga..."), [&] { ListaComun::CentrarMarco(this, m_fra, m_cmd[kNueva]); });
    QWidget::resizeEvent(event);
}

// Gives null when Datos has no entry of that name, so callers can test the result instead of
// handling a failed Item call.
ColeccionPtr F_DECLARACION_LISTA::colObjeto(const QString &p_strNombre) const {
    return Datos->Find(p_strNombre) ? Datos->Item(p_strNombre).as<Coleccion>() : nullptr;
}

QString F_DECLARACION_LISTA::strNombreDeclaracion() const {
    const ColeccionPtr declaracion = colObjeto(kDeclaracion);
    return declaracion ? RegistroComun::strTexto(kDeclaracion, QStringLiteral("NOMBRE_DECLARACION"), *declaracion)
                       : QString();
}

// Configures the controller before the first load: selection field, dependent buttons, query
// condition and columns go in first, Inicializar then ties them to the grid, and CargarGrid comes
// last. Each stage is a step of its own under the same title.
void F_DECLARACION_LISTA::Cargar() {
    const QString titulo = QStringLiteral("Carga de la pantalla");
    pasoConAviso(titulo, [&] { ListaComun::Recaptionar(this, QStringLiteral("F_DECLARACION_LISTA"), strIdioma); });
    pasoConAviso(titulo, [&] { m_lblDat->setText(Corva_MAIN::strObtenerCabecera(*Datos)); });
    pasoConAviso(titulo, [&] {
        // The selection field is column 5, which the width table below hides with a width of 0.
        m_controlador.AddCampoSeleccion(5);
        // Modify and Delete are the two orders that work on a selected row; both return at once
        // when there is none.
        m_controlador.AddControlDependiente(QStringLiteral("Cmd"), kModificar);
        m_controlador.AddControlDependiente(QStringLiteral("Cmd"), kBorrar);
        const ColeccionPtr declarante = colObjeto(kDeclarante);
        // The condition is added even without a declarant; the NIF is then compared with an empty
        // text.
        m_controlador.AddCondicionConsulta(
            QStringLiteral("NIF"), QStringLiteral("="),
            declarante ? RegistroComun::strTexto(kDeclarante, QStringLiteral("NIF"), *declarante) : QString());
        // The two arrays run in parallel, while controller columns count from 1: c = 1 describes
        // column 2, with width 3520 and alignment 0.
        const int anchos[] = {1000, 3520, 1300, 1300, 0};
        const int alineaciones[] = {3, 0, 3, 3, 0};
        for (int c = 0; c < 5; ++c) m_controlador.AddColumna(c + 1, anchos[c], alineaciones[c]);
        m_controlador.AddColumna(6, 0, 0);  // the item's declarant NIF, hidden as well
        m_controlador.Inicializar(G::objGestorPantallas.get(), G::objGestorConexSQL.get(), G::objBDEscritura.get(),
                                  G::objGestorObjetos.get(), this, QStringLiteral("LISTA_DECLARACIONES"),
                                  QStringLiteral("LST02_ITEM"), strIdioma, m_grid);
    });
    pasoConAviso(titulo, [&] { CargarGrid(strNombreDeclaracion()); });
}

// Reloads the rows and then selects by name, because the rows to search are those the reload has
// just brought. processEvents lets the grid repaint at once, but it also delivers waiting user
// input, so other slots of this window can run before the call returns.
void F_DECLARACION_LISTA::CargarGrid(const QString &p_strNombre) {
    pasoConAviso(QStringLiteral("CargarGrid"), [&] {
        ListaComun::RecargarGrid(m_controlador, strIdioma, p_strNombre);
        SeleccionarDeclaracion(p_strNombre);
        m_fra->update();
        QApplication::processEvents();
    });
}

// Collects the names in row order and lets clsDeclaracion's name rule find the match. The list
// counts from 0 and the rows from 1, so a match at index 2 selects row 3. A negative result leaves
// the selection as the reload set it.
void F_DECLARACION_LISTA::SeleccionarDeclaracion(const QString &p_strNombre) {
    QStringList listados;
    for (int fila = 1; fila <= m_controlador.lngFilas(); ++fila)
        listados << RegistroComun::strTexto(QStringLiteral("LST02_ITEM"), QStringLiteral("NOMBRE_DECLARACION"),
                                            *m_controlador.Datos->Item(fila).as<Coleccion>());
    const int i = clsDeclaracion::intNombreAlmacenado(listados, p_strNombre);
    if (i >= 0) m_controlador.SeleccionarFilaGrid(m_grid, i + 1);
}

// Without a selected row it returns false and leaves p_strNombre untouched.
bool F_DECLARACION_LISTA::booNombreSeleccionado(QString &p_strNombre) const {
    const ColeccionPtr item = ListaComun::colFilaSeleccionada(m_controlador);
    if (!item) return false;
    p_strNombre = RegistroComun::strTexto(QStringLiteral("LST02_ITEM"), QStringLiteral("NOMBRE_DECLARACION"), *item);
    return true;
}

// Index 3 and any unknown index do nothing. The dialogs and messages of an order run inside this
// call, so it returns after they have closed.
void F_DECLARACION_LISTA::Orden(int p_intIndice) {
    pasoConAviso(kTituloOrden, [&] {
        switch (p_intIndice) {
        case kNueva: {
            // Cancelling the dialog ends the order here, with the grid as it was.
            if (!NuevaDeclaracion()) return;
            const bool resumen = MostrarCausas();
            // The reload must come before Modificar, which takes its name from the selected row:
            // this is what selects the new declaration. It also runs when the causes were left
            // unsaved, so the grid shows what is stored.
            CargarGrid(strNombreDeclaracion());
            if (resumen) Modificar();
            break;
        }
        case kModificar: Modificar(); break;
        case kBorrar: Borrar(); break;
        case kSalir: Salir(); break;
        default: break;
        }
    });
}

// Opens the summary of the selected declaration. The list is unloaded only after the summary has
// opened, so a failure never leaves the user without a window.
void F_DECLARACION_LISTA::Modificar() {
    QString nombre;
    if (!booNombreSeleccionado(nombre)) return;
    // A declaration that cannot be opened leaves the list open, saying so.
    if (!ResumenDeclaracion(colObjeto(kDeclarante), colObjeto(kOtrosDatos), nombre)) {
        platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), kMensajeNoAbierta, strIdioma),
                          findChild<QLabel *>(QStringLiteral("lblTitulo_0"))->text(), platform::Icon::Information);
        return;
    }
    Descargar();
}

// Asks first, then loads the declaration's rows into a collection of its own and passes them to
// booELIMINAR; the list's Datos is not involved.
void F_DECLARACION_LISTA::Borrar() {
    QString nombre;
    if (!booNombreSeleccionado(nombre)) return;
    // Language "E" gets the Basque title, any other the Spanish one.
    const QString titulo =
        strIdioma == u"E" ? QStringLiteral("Aitorpena ezabatu") : QStringLiteral("Borrar declaración");
    if (platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 1, strIdioma), titulo,
                          platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    pasoConAviso(kTituloOrden, [&] {
        auto conjunto = Coleccion::create();
        clsDeclaracion registro;
        // A declaration missing some of its rows is deleted all the same: it
        // cannot be opened, and the list is the only way to remove it.
        registro.booBAS_MEM(*conjunto, colObjeto(kDeclarante), nombre);
        registro.booELIMINAR(*conjunto, strIdioma);
    });
    // The reload is given the deleted name on purpose. If the row is gone, no name matches and the
    // selection stays as the reload set it; if the row is still listed, it is selected again.
    CargarGrid(nombre);
}

// The declarant is read from Datos and handed to the main window before this list is unloaded.
void F_DECLARACION_LISTA::Salir() {
    if (Mdi *principal = Mdi::Principal()) principal->ListaDeclarantes(colObjeto(kDeclarante));
    Descargar();
}

// Runs the new-declaration dialog with this list's declarant and other data. True means that the
// user accepted and Datos now holds the new declaration.
bool F_DECLARACION_LISTA::NuevaDeclaracion() {
    bool creada = false;
    pasoConAviso(QStringLiteral("NuevaDeclaracion"), [&] {
        std::unique_ptr<Formulario> dialogo = CrearFormulario(QStringLiteral("F_NEW_DEC"), this);
        if (!dialogo) return;
        dialogo->strIdioma = strIdioma;
        dialogo->Datos->Add(Datos->Item(kDeclarante), kDeclarante);
        dialogo->Datos->Add(Datos->Item(kOtrosDatos), kOtrosDatos);
        dialogo->MostrarModal();
        // A property that was never set reads as false, so closing the dialog in any other way
        // counts as cancelling.
        if (!dialogo->Ventana()->property("booAceptar").toBool()) return;
        // From here on strNombreDeclaracion gives the new name, which Orden needs for the reload.
        Datos = dialogo->Datos;
        const ColeccionPtr declaracion = colObjeto(kDeclaracion);
        if (!declaracion) core::raiseError(core::errnum::ObjectNotSet);
        // For a declarant that passes booDeclarantePF, a 036 declaration starts with both marks at
        // N. Other combinations keep what the dialog set.
        if (G::objValidador036->booDeclarantePF(*Datos) &&
            RegistroComun::strTexto(kDeclaracion, QStringLiteral("MODELO"), *declaracion) == u"036") {
            RegistroComun::AsignarTexto(kDeclaracion, QStringLiteral("NUEVA_EMP"), QStringLiteral("N"), *declaracion);
            RegistroComun::AsignarTexto(kDeclaracion, QStringLiteral("ADM_PUB"), QStringLiteral("N"), *declaracion);
        }
        creada = true;
    });
    return creada;
}

// Returns whether the summary should follow. A 037 declaration goes straight to it without the
// causes screen; the others go on only if that screen saved.
bool F_DECLARACION_LISTA::MostrarCausas() {
    bool resumen = false;
    pasoConAviso(QStringLiteral("Mostrar Causas"), [&] {
        const ColeccionPtr declaracion = colObjeto(kDeclaracion);
        if (!declaracion) core::raiseError(core::errnum::ObjectNotSet);
        if (RegistroComun::strTexto(kDeclaracion, QStringLiteral("MODELO"), *declaracion) == u"037") {
            resumen = true;
            return;
        }
        const ColeccionPtr declarante = colObjeto(kDeclarante);
        // The name is taken now because it serves both ways out: storing the saved data and
        // reloading the declaration.
        const QString nombre = strNombreDeclaracion();
        std::unique_ptr<Formulario> causas = CrearFormulario(QStringLiteral("F_CAUSA"), this);
        if (causas) {
            for (const QString &o : {kDeclarante, kDeclaracion, kOtrosDatos}) causas->Datos->Add(Datos->Item(o), o);
            causas->strIdioma = strIdioma;
            causas->MostrarModal();
            if (causas->DatosGrabados) {
                Corva_MAIN::GrabarDatos(0, RegistroComun::strTexto(kDeclarante, QStringLiteral("NIF"), *declarante),
                                        nombre);
                resumen = true;
                return;
            }
        }
        // Left without saving: what the screen changed in memory is dropped.
        auto recargado = Coleccion::create();
        // The replacement is built completely before it is assigned, so an error during the reload
        // leaves Datos as it was. This path is also taken when the causes form could not be
        // created.
        clsDeclaracion().booBAS_MEM(*recargado, declarante, nombre);
        auto otrosDatos = Coleccion::create();
        clsOtrosDatos().booBAS_MEM(otrosDatos, declarante);
        recargado->Add(otrosDatos, kOtrosDatos);
        Datos = recargado;
    });
    return resumen;
}

// Loads the named declaration into a new collection, so the list's own Datos stays unchanged. The
// result turns true as the last action of the step; each early return reports that nothing was
// opened.
bool F_DECLARACION_LISTA::ResumenDeclaracion(const ColeccionPtr &p_Declarante, const ColeccionPtr &p_OtrosDatos,
                                             const QString &p_strNombre) {
    bool abierto = false;
    pasoConAviso(QStringLiteral("Resumen Declaración"), [&] {
        auto conjunto = Coleccion::create();
        if (!clsDeclaracion().booBAS_MEM(*conjunto, p_Declarante, p_strNombre)) return;
        const ColeccionPtr declaracion = conjunto->Item(kDeclaracion).as<Coleccion>();
        if (!declaracion) return;
        const QString modelo = RegistroComun::strTexto(kDeclaracion, QStringLiteral("MODELO"), *declaracion);
        QString pantalla;
        // The model decides both the form and the validator whose tables are set. The tables are
        // set before the form is created. A model other than 036 or 037 has no summary and returns
        // false.
        if (modelo == u"036") {
            pantalla = QStringLiteral("F_RES_036");
            G::objValidador036->booEstablecerTablas(QStringLiteral("KTI_036"), QStringLiteral("KTO_036"));
        } else if (modelo == u"037") {
            pantalla = QStringLiteral("F_RES_037");
            G::objValidador037->booEstablecerTablas(QStringLiteral("KTI_037"), QStringLiteral("KTO_037"));
        } else {
            return;
        }
        Mdi *principal = Mdi::Principal();
        std::unique_ptr<Formulario> resumen = CrearFormulario(pantalla, principal);
        if (!resumen) return;
        if (p_OtrosDatos) conjunto->Add(p_OtrosDatos, kOtrosDatos);
        resumen->Datos = nullptr;
        resumen->Datos = conjunto;
        resumen->strIdioma = strIdioma;
        // Ownership leaves this method either way: the main window takes the form over, or,
        // without one, it is released and shown as a window that outlives the unique_ptr.
        if (principal)
            principal->MostrarHijo(std::move(resumen));
        else
            resumen.release()->Ventana()->show();
        abierto = true;
    });
    return abierto;
}

void F_DECLARACION_LISTA::Descargar() { ListaComun::Descargar(this); }

}  // namespace corvane::forms
