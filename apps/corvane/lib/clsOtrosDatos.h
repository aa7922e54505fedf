#pragma once
// The record class of a declarant's other census data (object "OTROSDATOS",
// one row per declarant through OTR_DAT_CEN), following the record-class
// contract of clsDeclarante. The declarant's mark OTR_DAT is "S" while the
// row is stored; a save writes the declarant row with the mark and the row
// in one transaction. Print records "R07", "R08" or "R09", as the caller asks.

#include "core/Coleccion.h"

#include <QString>

namespace corvane {

class clsOtrosDatos {
public:
    bool booNUEVO(core::Coleccion &p_Datos);
    // Loads the declarant's row into the values (made new when empty, loaded
    // over as they are otherwise); False when the declarant has none.
    bool booBAS_MEM(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declarante);
    // Sets OTR_DAT "S" in the data set's declarant and saves it with the row:
    // an INSERT while the mark was not "S", else an UPDATE. When the mark and
    // the stored rows disagree (mark "S" without a row, or a row left without
    // the mark), the other statement is tried: success means the row is
    // stored. A failed save gives the mark back its earlier value.
    bool booMEM_BAS(core::Coleccion &p_Datos, const QString &p_strIdioma);
    // Deletes the row and writes the declarant row with OTR_DAT "N".
    bool booELIMINAR(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declarante,
                     const QString &p_strIdioma);
    bool booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma,
                    const QString &p_strMensaje = {});
    bool booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros, const QString &p_strTipoReg);
};

}  // namespace corvane
