#pragma once
// The record class of a declarant (object "DECLARANTE", key NIF): its person
// row (shared by every role of the NIF, mapping DEC_DATOS_PERSONA) and its
// declarant row (DEC_DATOS_DECLARANTE), its validation and its print record
// "R05".
//
// The record-class contract that every record class of the main program
// follows: no state; members in the order booNUEVO, booBAS_MEM, booMEM_BAS,
// booELIMINAR, booValidar, booMEM_IMP, each answering success and trapping
// its own run-time errors (a box titled as the member). Object values and
// data sets are changed in place; a data set holds object values under their
// object names. Rows are reached only through named SQL mappings, on the
// working database. A save or a delete writes all its rows or none, and
// shows its statements in the debug window first.

#include "core/Coleccion.h"

#include <QString>

namespace corvane {

class clsDeclarante {
public:
    // Empties the values and fills them with the properties at their defaults.
    bool booNUEVO(core::Coleccion &p_Datos);
    // Loads the declarant of the NIF (trimmed, upper-cased) into new values:
    // the person row, then the declarant row. True when both were found, or
    // for a blank NIF (the values stay at their defaults). A missing row is
    // False without a box; what was read before it stays loaded.
    bool booBAS_MEM(const core::ColeccionPtr &p_Datos, const QString &p_strNif);
    // Saves the person row (INSERT when p_booAltaPersona) and the declarant
    // row (INSERT when p_booAlta) of the data set's "DECLARANTE". A duplicate
    // declarant shows "CLS" 3, a duplicate person "CLS" 8.
    bool booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona, const QString &p_strIdioma);
    // Deletes the declarant row (the database removes its declarations,
    // representative and other census data with it) and the person row when
    // no other role uses the NIF.
    bool booELIMINAR(const core::ColeccionPtr &p_Datos, const QString &p_strIdioma);
    // The declarant's validation; the first error is shown in a warning box
    // "Orbeldia" and its property handed back.
    bool booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, bool p_booValRepre,
                    bool p_booValOtros, const QString &p_strMensaje = {});
    // Writes TIPO_ENTIDAD ("C", "S", "O" or empty) into the data set's
    // declarant and appends its "R05"; a NIF request prints a blank NIF.
    bool booMEM_IMP(core::Coleccion &p_Datos, core::Coleccion &p_colRegistros);
};

}  // namespace corvane
