#pragma once
// What the library's data screens ask of the run's managers
// (VARGLOBAL): each raises "object not set" when the run has no such
// manager, and a type mismatch when the screen manager does not hold the
// screen asked for.

#include <QString>

#include <memory>

class QWidget;

namespace objects {
class clsgestorObjetos;
}
namespace screens {
class clsGestorPantallas;
class clsInterfazPantalla;
}  // namespace screens

namespace documents {

screens::clsGestorPantallas &gestorPantallas();
objects::clsgestorObjetos &gestorObjetos();
std::shared_ptr<screens::clsInterfazPantalla> interfazPantalla(const QString &p_strPantalla);
// The captions and settings of the screen's definition on its window.
void InicializarPantalla(QWidget *p_Pantalla, const QString &p_strPantalla, const QString &p_strIdioma);

}  // namespace documents
