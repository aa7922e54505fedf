#pragma once
// The storage the object manager and the SQL mapping load their definitions
// from. The database access implements it over a database; the print module
// can hand in a storage of its own that reads the same rows from text files.

#include "core/Coleccion.h"

namespace objects {

class InterfazAlmacenamiento {
public:
    virtual ~InterfazAlmacenamiento() = default;

    // Fills p_Datos (emptied first) with the rows of the tables in p_Tablas:
    // one collection per row holding, by position in the order of p_Campos,
    // each field's value as trimmed text (a null field as the empty text).
    // p_Opciones holds condition items ("CAMPO", "TIPO", "VALOR"); the rows
    // come in the order of p_CamposOrdenacion, each distinct row once. True
    // on success; a failure shows its own box.
    virtual bool booRecuperarDatos(core::Coleccion &p_Campos, core::Coleccion &p_Tablas, core::Coleccion &p_Opciones,
                                   core::Coleccion &p_CamposOrdenacion, core::Coleccion &p_Datos) = 0;
};

}  // namespace objects
