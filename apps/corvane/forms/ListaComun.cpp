#include "corvane/forms/ListaComun.h"

#include "corvane/lib/VarGlobal.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QAbstractItemView>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTimer>

namespace corvane::forms::ListaComun {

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
    if (auto *marco = qobject_cast<QMdiSubWindow *>(p_Form->parentWidget())) marco->close();
    else p_Form->close();
}

void Recaptionar(QWidget *p_Form, const QString &p_strPantalla, const QString &p_strIdioma) {
    const auto definicion =
        VarGlobal::objGestorPantallas->Definiciones->Item(p_strPantalla).as<screens::clsDefinicionPantalla>();
    if (definicion) definicion->booInicializarPantalla(p_Form, p_strIdioma, false);
}

void CentrarMarco(QWidget *p_Form, QWidget *p_Marco, QWidget *p_Boton) {
    p_Marco->move((p_Form->width() - p_Marco->width()) / 2,
                  qMax(0, (p_Form->height() - p_Marco->height()) / 2 - p_Boton->height()));
}

void PrepararGrid(QTableWidget *p_Grid) {
    p_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    p_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    p_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace corvane::forms::ListaComun
