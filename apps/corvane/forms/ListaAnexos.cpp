/*
 * Shared workings of the annex list windows, which show the records of one declaration in a grid.
 * GridAnexo sets up the query, reloads it and gives the key of the selected row. That key goes to
 * strEditar or booBorrar, which work through the functions of a Registro, so the same flow serves
 * different record types. The declarant and declaration objects are needed throughout: they filter
 * the grid and go with each read, edit and removal. The remaining functions prepare the window
 * itself.
 */
#include "corvane/forms/ListaAnexos.h"

#include "core/Vb.h"
#include "corvane/forms/Abridor.h"
#include "corvane/forms/ListaComun.h"
#include "screens/Twips.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

namespace corvane::forms::ListaAnexos {

using screens::px;
using screens::twips;

using common::pasoConAviso;

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;

namespace {
using objects::kDeclaracion;
using objects::kDeclarante;
}  // namespace

// Call once the form and its table exist and before the other methods. The selection field,
// buttons, columns and conditions are all given to the controller before its own Inicializar.
// p_Datos must hold the declarant and the declaration.
void GridAnexo::Inicializar(QWidget *p_Form, QTableWidget *p_Grid, int16_t p_intCampoSeleccion,
                            std::initializer_list<int16_t> p_Botones, const std::vector<Columna> &p_Columnas,
                            const Coleccion &p_Datos, const QString &p_strConexion, const QString &p_strItem,
                            const QString &p_strIdioma) {
    grid = p_Grid;
    strIdioma = p_strIdioma;
    controlador.AddCampoSeleccion(p_intCampoSeleccion);
    // Buttons are identified by the control name Cmd plus their index.
    for (int16_t b : p_Botones) controlador.AddControlDependiente(QStringLiteral("Cmd"), b);
    for (const Columna &c : p_Columnas) controlador.AddColumna(c.lngColumna, c.lngAncho, c.lngAlineacion);
    const ColeccionPtr declarante = RegistroComun::objValor(p_Datos, kDeclarante);
    const ColeccionPtr declaracion = RegistroComun::objValor(p_Datos, kDeclaracion);
    // Together the two conditions limit the rows to one declaration of one declarant. Their values
    // are read here once; CargarGrid does not look at p_Datos again.
    controlador.AddCondicionConsulta(QStringLiteral("NIF_DEC"), QStringLiteral("="),
                                     RegistroComun::strTexto(kDeclarante, QStringLiteral("NIF"), *declarante));
    controlador.AddCondicionConsulta(
        QStringLiteral("NOMBRE_DEC"), QStringLiteral("="),
        RegistroComun::strTexto(kDeclaracion, QStringLiteral("NOMBRE_DECLARACION"), *declaracion));
    // The controller gets plain pointers to the global managers, which keep their ownership and
    // must exist by now.
    controlador.Inicializar(G::objGestorPantallas.get(), G::objGestorConexSQL.get(), G::objBDEscritura.get(),
                            G::objGestorObjetos.get(), p_Form, p_strConexion, p_strItem, p_strIdioma, p_Grid);
}

void GridAnexo::CargarGrid(const QString &p_strClave) {
    pasoConAviso(QStringLiteral("CargarGrid"), [&] { ListaComun::RecargarGrid(controlador, strIdioma, p_strClave); });
}

// Gives an empty text when no row is selected. A caller must check for it before editing, because
// strEditar takes an empty key as a request for a new record.
QString GridAnexo::strClaveSeleccionada(const QString &p_strPropiedad) const {
    QString clave;
    pasoConAviso(QStringLiteral("RecogerDatosFilaSeleccionada"), [&] {
        if (const ColeccionPtr item = ListaComun::colFilaSeleccionada(controlador))
            clave = item->Item(p_strPropiedad).toString();
    });
    return clave;
}

// A missing grid, no current cell and a cell without text all count as empty.
bool GridAnexo::booCeldaActualVacia() const {
    const QTableWidgetItem *celda = grid ? grid->currentItem() : nullptr;
    return !celda || celda->text().isEmpty();
}

// Edits the record of p_strClave, or creates one when the key is blank. Returns the key of the
// saved record, and p_strClave unchanged when nothing was saved or the screen could not be opened,
// so the caller can pass the result on to the reload.
QString strEditar(const Registro &p_Registro, QWidget *p_Padre, const Coleccion &p_Datos, const QString &p_strIdioma,
                  const QString &p_strClave, const std::function<void(Formulario &)> &p_Preparar) {
    const ColeccionPtr declarante = RegistroComun::objValor(p_Datos, kDeclarante);
    const ColeccionPtr declaracion = RegistroComun::objValor(p_Datos, kDeclaracion);
    // Blanks count as no key: "  " trims to an empty text and starts a new record.
    const bool modificar = !vb::Trim(p_strClave).isEmpty();
    auto valores = Coleccion::create();
    // A record removed meanwhile (from another window) is not edited as a
    // new one: the list is reloaded without it.
    if (!p_Registro.booBAS_MEM(valores, declaracion, declarante, p_strClave) && modificar) return p_strClave;
    std::unique_ptr<Formulario> pantalla = CrearFormulario(p_Registro.strPantalla, p_Padre);
    if (!pantalla) return p_strClave;
    pantalla->strIdioma = p_strIdioma;
    pantalla->Datos->Add(declarante, kDeclarante);
    pantalla->Datos->Add(declaracion, kDeclaracion);
    // A new record's screen receives just the declarant and the declaration.
    if (modificar) pantalla->Datos->Add(valores, p_Registro.strObjeto);
    // The caller's adjustments come after the data are in place and before the modal call, which
    // blocks until the screen closes.
    if (p_Preparar) p_Preparar(*pantalla);
    pantalla->MostrarModal();
    QApplication::processEvents();
    // Null when the screen closed without saving.
    if (const ColeccionPtr grabados = pantalla->DatosGrabados) {
        const ColeccionPtr grabado = RegistroComun::objValor(*grabados, p_Registro.strObjeto);
        // Taken from the saved data because the user may have changed the key: editing A and
        // saving it as B returns B.
        return grabado->Item(p_Registro.strClave).toString();
    }
    return p_strClave;
}

// False means that the user did not answer Yes and nothing was touched. True means that the
// removal was confirmed and requested, so the list needs reloading; the results of the two record
// calls do not alter it.
bool booBorrar(const Registro &p_Registro, const Coleccion &p_Datos, const QString &p_strIdioma,
               const QString &p_strClave, int32_t p_lngMensaje, const QString &p_strTitulo) {
    if (platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), p_lngMensaje, p_strIdioma), p_strTitulo,
                          platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    const ColeccionPtr declarante = RegistroComun::objValor(p_Datos, kDeclarante);
    const ColeccionPtr declaracion = RegistroComun::objValor(p_Datos, kDeclaracion);
    auto valores = Coleccion::create();
    // Removed by the row's key even when the stored record cannot be read:
    // the record class then removes whatever is left of it.
    p_Registro.booBAS_MEM(valores, declaracion, declarante, p_strClave);
    p_Registro.booELIMINAR(valores, declaracion, declarante, p_strIdioma);
    return true;
}

// Call after Inicializar, which sets the grid. The slot keeps a reference to p_Grid, so that
// object must live as long as the connection, which ends with p_Form or the table.
void ModificarConDobleClic(QWidget *p_Form, GridAnexo &p_Grid, const std::function<void()> &p_Modificar) {
    QObject::connect(p_Grid.grid, &QTableWidget::cellDoubleClicked, p_Form, [&p_Grid, p_Modificar] {
        try {
            // Double-clicking an empty cell does nothing, so a blank row cannot start an edit.
            if (!p_Grid.booCeldaActualVacia()) p_Modificar();
        } catch (const std::exception &) {
            // The change shows its own failures; nothing may leave the grid's slot into the event loop.
        }
    });
}

// Both labels are children of p_Marco, which deletes them. The returned one has no text yet; the
// caller fills it. p_Lugar is used as given, in pixels, whereas the icon's place is written in
// twips.
QLabel *CrearCabecera(QFrame *p_Marco, const QRect &p_Lugar) {
    auto *escudo = new QLabel(p_Marco);
    escudo->setObjectName(QStringLiteral("imgEscudo"));
    escudo->setGeometry(twips(60, 180, 315, 315));
    escudo->setScaledContents(true);
    // Requested at the size of the label, 315 twips or 21 pixels at 96 dpi, so it needs little or
    // no scaling.
    escudo->setPixmap(p_Marco->style()->standardIcon(QStyle::SP_FileIcon).pixmap(px(315)));
    auto *cabecera = new QLabel(p_Marco);
    cabecera->setObjectName(QStringLiteral("lblDat_0"));
    cabecera->setGeometry(p_Lugar);
    cabecera->setFrameShape(QFrame::Box);
    cabecera->setStyleSheet(QStringLiteral("QLabel { background: #FFFFC0; }"));
    QFont negrita = cabecera->font();
    negrita.setBold(true);
    cabecera->setFont(negrita);
    return cabecera;
}

// Does nothing for a form that is not directly inside an MDI frame.
void PrepararVentana(QWidget *p_Form) {
    auto *marco = qobject_cast<QMdiSubWindow *>(p_Form->parentWidget());
    if (!marco) return;
    // Changing the flags hides the frame: show it again afterwards.
    QTimer::singleShot(0, marco, [marco] {
        // CustomizeWindowHint switches off the default decorations and only the title is asked for
        // again, so the frame has no system menu or buttons.
        marco->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        marco->show();
    });
}

}  // namespace corvane::forms::ListaAnexos
