#pragma once
// The record class of an entity in the income-attribution regime of a declaration (object "ENTIDAD", key ENT_NIF), following the record-class contract of
// clsDeclarante; its work is RegistroAnexo's. Print record "R15".

#include "core/Coleccion.h"

#include <QString>

namespace corvane {

class clsEntidad {
public:
    bool booNUEVO(core::Coleccion &p_Datos);
    bool booBAS_MEM(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                    const core::ColeccionPtr &p_Declarante, const QString &p_strClave);
    bool booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona, const QString &p_strIdioma);
    bool booELIMINAR(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                     const core::ColeccionPtr &p_Declarante, const QString &p_strIdioma);
    bool booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma,
                    const QString &p_strMensaje = {});
    bool booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros);
};

}  // namespace corvane
