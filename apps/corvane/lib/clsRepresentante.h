#pragma once
// The record class of a declarant's legal representative (object
// "REPRESENTANTE", key NIF), following the record-class contract of
// clsDeclarante: its person row (DEC_DATOS_REPPER), its relation row, one per
// declarant (DEC_DATOS_REPRESENTANTE), and the declarant's mark REP_LEGAL
// (DEC_DATOS_DECLARANTE), saved and deleted together; print record "R11".

#include "core/Coleccion.h"

#include <QString>

namespace corvane {

class clsRepresentante {
public:
    bool booNUEVO(core::Coleccion &p_Datos);
    // Loads the declarant's representative: the relation row, then the person
    // row of the NIF it names. Empty values are first made new; values that
    // hold items are loaded into as they are. True when both rows were found.
    bool booBAS_MEM(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declarante);
    // Sets REP_LEGAL "S" in the data set's declarant and saves it with the
    // person row (INSERT when p_booAltaPersona) and the relation row (INSERT
    // when p_booAlta). A failed save gives REP_LEGAL back its earlier value.
    bool booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona, const QString &p_strIdioma);
    // Deletes the person row (when no other role uses the NIF) and the
    // relation row, and writes the declarant values as handed in (the caller
    // has set REP_LEGAL "N").
    bool booELIMINAR(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declarante,
                     const QString &p_strIdioma);
    bool booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma,
                    const QString &p_strMensaje = {});
    bool booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros);
};

}  // namespace corvane
