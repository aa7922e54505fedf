#pragma once
// An item of a record format: a plain field (ClsCampo) or a repeating table
// (clsTabla). The format walks its items through this common face and tells
// them apart by strTipoObjeto ("CAMPO" or "TABLA").

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>

namespace files {

class clsInformeErrores;

// The kinds of value collection an unpacking fills ("MAO", "MAP", "MAC",
// compared exactly); read once per record rather than once per field.
enum class TipoMaestro { MAO, MAP, MAC, Otro };
TipoMaestro tipoMaestro(const QString &p_strTipoMaestro);

class ElementoFormato : public core::Objeto {
public:
    // "CAMPO" for a field, "TABLA" for a table.
    virtual QString strTipoObjeto() const = 0;

    // Checks the item's part of the record; appends one text per problem to
    // p_Errores and, when a correction report is given, one note to it.
    // A table checks every field of every row and ignores p_lngFila.
    virtual bool booVerificarRegistro(const QString &p_strRegistro, int32_t p_lngFila, core::Coleccion &p_Errores,
                                      clsInformeErrores *p_objInforme) = 0;

    // Appends the item's lines of the record format file (a table: its TAB
    // line, then one line per row field).
    virtual bool booFicheroFormato(const QString &p_strTipo, const QString &p_strSeparador,
                                   core::Coleccion &p_Datos) = 0;
};

}  // namespace files
