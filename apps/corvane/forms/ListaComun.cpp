/*
 * Places and dresses the declarant and declaration lists inside the main window, and serves their
 * grids. A list builds its frame and title first, then sets the grid to whole-row selection; later
 * it reloads through the grid controller and asks for the item behind the chosen row. Nothing is
 * kept between calls: the form, frame or controller comes in with each one. Sizes are given in
 * twips and converted as the widgets are laid out.
 */
#include "corvane/forms/ListaComun.h"
#include "screens/Twips.h"

#include "core/Vb.h"
#include "corvane/lib/VarGlobal.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTimer>

namespace corvane::forms::ListaComun {

using screens::px;
using screens::twips;

// The work waits for the next turn of the event loop, so the caller finishes its own handling
// first. The frame is the timer's context object: if it is destroyed meanwhile, the call is
// dropped.
void PrepararHijo(QWidget *p_Form) {
    auto *marco = qobject_cast<QMdiSubWindow *>(p_Form->parentWidget());
    if (!marco) return;
    // Changing the flags hides the frame: show it again afterwards.
    QTimer::singleShot(0, marco, [marco] {
        marco->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        marco->showMaximized();
    });
}

void Descargar(QWidget *p_Form) {
    if (auto *marco = qobject_cast<QMdiSubWindow *>(p_Form->parentWidget()))
        marco->close();
    else
        p_Form->close();
}

void Recaptionar(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma) {
    const auto definicion =
        VarGlobal::objGestorPantallas->Definiciones->Item(p_strPantalla).as<screens::clsDefinicionPantalla>();
    if (definicion) definicion->booInicializarPantalla(p_Form, p_strIdioma, false);
}

// A form 600 high with a frame of 400 and a button of 30 puts the frame at (600 - 400) / 2 - 30 =
// 70. In a form of 420 the sum is -20, and the frame stays at 0 so that its top is not cut off.
void CentrarMarco(QWidget *p_Form, QWidget *p_Marco, QWidget *p_Boton) {
    p_Marco->move((p_Form->width() - p_Marco->width()) / 2,
                  qMax(0, (p_Form->height() - p_Marco->height()) / 2 - p_Boton->height()));
}

QFrame *CrearMarco(QWidget *p_Form, int p_intAnchoTwips, QStyle::StandardPixmap p_Emblema) {
    auto *marco = new QFrame(p_Form);
    marco->setObjectName(QStringLiteral("Fra_0"));
    marco->setFrameShape(QFrame::StyledPanel);
    marco->resize(px(p_intAnchoTwips), px(6400));
    auto *escudo = new QLabel(marco);
    escudo->setObjectName(QStringLiteral("imgEscudo"));
    escudo->setGeometry(twips(120, 120, 600, 600));
    escudo->setPixmap(p_Form->style()->standardIcon(p_Emblema).pixmap(32, 32));
    return marco;
}

QLabel *CrearTitulo(QFrame *p_Marco, const QString &p_strTexto, int p_intTopTwips, int p_intAnchoTwips) {
    auto *titulo = new QLabel(p_strTexto, p_Marco);
    titulo->setObjectName(QStringLiteral("lblTitulo_0"));
    titulo->setGeometry(twips(840, p_intTopTwips, p_intAnchoTwips, 300));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    return titulo;
}

void PrepararGrid(QTableWidget *p_Grid) {
    p_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    p_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    p_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void RecargarGrid(screens::clsControladorGrid &p_Controlador, const QString &p_strIdioma, const QString &p_strClave) {
    const QString clave = vb::UCase(vb::Trim(p_strClave));
    // The key of an earlier reload is dropped first; otherwise it would still stand beside the new
    // one. An empty key adds none.
    p_Controlador.ValoresSeleccion_RESET();
    p_Controlador.strIdioma = p_strIdioma;
    if (!clave.isEmpty()) p_Controlador.ValoresSeleccion_ADD(clave);
    auto orden = core::Coleccion::create();
    p_Controlador.CargarGrid(*orden, false);
}

core::ColeccionPtr colFilaSeleccionada(const screens::clsControladorGrid &p_Controlador) {
    const int32_t filas = p_Controlador.lngFilas();
    const int32_t fila = p_Controlador.lngFilaSeleccionada();
    // Rows count from 1: with three rows, 1 to 3 give an item, while 0 or 4 gives null before the
    // data are touched.
    if (filas < 1 || fila < 1 || fila > filas) return nullptr;
    return p_Controlador.Datos->Item(fila).as<core::Coleccion>();
}

}  // namespace corvane::forms::ListaComun
