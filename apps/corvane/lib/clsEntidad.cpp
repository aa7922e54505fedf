#include "corvane/lib/clsEntidad.h"

#include "corvane/lib/RegistroAnexo.h"
#include "validation/clsGestorValidar036.h"

namespace corvane {

namespace {
const RegistroAnexo::Familia &familia() {
    static const RegistroAnexo::Familia f{
        QStringLiteral("ENTIDAD"),
        QStringLiteral("ENT_NIF"),
        QStringLiteral("DEC_DATOS_ENTPER"),
        QStringLiteral("DEC_DATOS_ENT"),
        QStringLiteral("E"),
        7,
        QStringLiteral("SQL para grabar el Declarante"),
        QStringLiteral("SQL para borrar el Declarante"),
        &validation::clsGestorValidar036::booEntidad,
        QStringLiteral("R15"),
        false,
        false,
        {QStringLiteral("NUEVA entidad"), QStringLiteral("(Entidad) BAS->MEM"), QStringLiteral("(Entidad) MEM->BAS"),
         QStringLiteral("(Entidad) ELIMINAR"), QStringLiteral("(Entidad) VALIDAR"), QStringLiteral("MEM -> IMP (Entidad)")},
    };
    return f;
}
}  // namespace

bool clsEntidad::booNUEVO(core::Coleccion &p_Datos) { return RegistroAnexo::booNUEVO(familia(), p_Datos); }

bool clsEntidad::booBAS_MEM(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                         const core::ColeccionPtr &p_Declarante, const QString &p_strClave) {
    return RegistroAnexo::booBAS_MEM(familia(), p_Datos, p_Declaracion, p_Declarante, p_strClave);
}

bool clsEntidad::booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona, const QString &p_strIdioma) {
    return RegistroAnexo::booMEM_BAS(familia(), p_Datos, p_booAlta, p_booAltaPersona, p_strIdioma);
}

bool clsEntidad::booELIMINAR(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                          const core::ColeccionPtr &p_Declarante, const QString &p_strIdioma) {
    return RegistroAnexo::booELIMINAR(familia(), p_Datos, p_Declaracion, p_Declarante, p_strIdioma);
}

bool clsEntidad::booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, const QString &) {
    return RegistroAnexo::booValidar(familia(), p_Datos, p_strProp, p_strIdioma);
}

bool clsEntidad::booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros) {
    return RegistroAnexo::booMEM_IMP(familia(), p_Datos, p_colRegistros);
}

}  // namespace corvane
