#pragma once
// The record class of an economic activity of a declaration carried on outside the territory (object "ACTIVIDAD", key
// AE_EPI, the heading code); one row, no person, following the record-class contract of clsDeclarante; its work is
// RegistroAnexo's. Print record "R14".

#include "corvane/lib/RegistroAnexo.h"

namespace corvane {

class clsActividadFuera : public RegistroAnexo::ClaseAnexo {
public:
    clsActividadFuera();
    // One row, no person: p_booAlta tells an INSERT from an UPDATE.
    bool booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, const QString &p_strIdioma) const;
};

}  // namespace corvane
