#pragma once
// The captions of one screen (its rows of DEFINICIONES_PAN) and their
// writing into a form in Spanish or Basque.

#include "core/Coleccion.h"

#include <QString>

class QWidget;

namespace screens {

class clsDefinicionPantalla : public core::Objeto {
public:
    QString strPantalla;
    // Caption rows (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL
    // by position), in load order.
    core::ColeccionPtr Controles = core::Coleccion::create();

    QString strKey() const { return strPantalla; }

    // Optionally centres the form on its screen, then writes every caption
    // row: DES_EUS for the language "E" exactly, DES_CAS otherwise. A row
    // that fails shows its box and the others are still written. True when
    // every row was written.
    bool booInicializarPantalla(QWidget *p_Form, const QString &p_strIdioma, bool p_booCentrar = false);
};

using clsDefinicionPantallaPtr = std::shared_ptr<clsDefinicionPantalla>;

}  // namespace screens
