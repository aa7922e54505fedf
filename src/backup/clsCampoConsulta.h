#pragma once
// One column of a report query, loaded from one row of the report's column
// table (CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, TIT_CAS,
// TIT_EUS, VISIBLE), with the value of that column as an SQL literal or as
// a text of the column's width.

#include "core/Coleccion.h"

#include <QString>

namespace backup {

class clsCampoConsulta : public core::Objeto {
public:
    QString strIdioma;        // "C" Spanish columns, anything else Basque
    QString strNombre;        // CAMPO, upper-cased and trimmed: the key
    QString strTipo;          // TIPO, upper-cased and trimmed: "STR" is text
    int32_t lngLongitud = 0;  // LONGITUD: its leading number, halves to even
    QString strAlinecion;     // ALINEACION: "C" centred, "D" right, else left
    QString strDescripcion;
    QString strTitulo;
    bool booVisible = false;  // VISIBLE is "S"
    QString strValorSeleccion;
    QString strCampoTablaCas;
    QString strCampoTablaEus;

    // Fills the fields from a row keyed by upper-cased column names. Every
    // field is read even when another fails; a missing column shows its
    // error and makes the result false.
    bool booCargar(const core::Coleccion &p_Valores);

    int32_t lngColAlignment() const;  // 2 centred, 1 right, 0 left
    QString strCampoTabla() const;
    // "NULL" for an empty selection; a plain number of a column that is not
    // text as it is; anything else quoted.
    QString strValorSQL() const;
    // The value justified to the column's length by its alignment.
    QString strValorFormateado(const QString &p_strValor) const;
};

}  // namespace backup
