#include "corvane/lib/clsActividadFuera.h"

#include "corvane/lib/RegistroAnexo.h"
#include "validation/clsGestorValidar036.h"

namespace corvane {

namespace {
const RegistroAnexo::Familia &familia() {
    static const RegistroAnexo::Familia f{
        QStringLiteral("ACTIVIDAD"),
        QStringLiteral("AE_EPI"),
        QString(),
        QStringLiteral("DEC_DATOS_ACT"),
        QString(),
        6,
        QStringLiteral("SQL para grabar el Declarante"),
        QStringLiteral("SQL para borrar el Declarante"),
        &validation::clsGestorValidar036::booActividadFuera,
        QStringLiteral("R14"),
        false,
        false,
        {QStringLiteral("NUEVA actividad"), QStringLiteral("(Actividad) BAS->MEM"), QStringLiteral("(Actividad) MEM->BAS"),
         QStringLiteral("(Actividad) ELIMINAR"), QStringLiteral("(Actividad) VALIDAR"), QStringLiteral("MEM -> IMP (Actividad fuera TKV)")},
    };
    return f;
}
}  // namespace

bool clsActividadFuera::booNUEVO(core::Coleccion &p_Datos) { return RegistroAnexo::booNUEVO(familia(), p_Datos); }

bool clsActividadFuera::booBAS_MEM(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                         const core::ColeccionPtr &p_Declarante, const QString &p_strClave) {
    return RegistroAnexo::booBAS_MEM(familia(), p_Datos, p_Declaracion, p_Declarante, p_strClave);
}

bool clsActividadFuera::booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, const QString &p_strIdioma) {
    return RegistroAnexo::booMEM_BAS(familia(), p_Datos, p_booAlta, false, p_strIdioma);
}

bool clsActividadFuera::booELIMINAR(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                          const core::ColeccionPtr &p_Declarante, const QString &p_strIdioma) {
    return RegistroAnexo::booELIMINAR(familia(), p_Datos, p_Declaracion, p_Declarante, p_strIdioma);
}

bool clsActividadFuera::booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, const QString &) {
    return RegistroAnexo::booValidar(familia(), p_Datos, p_strProp, p_strIdioma);
}

bool clsActividadFuera::booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros) {
    return RegistroAnexo::booMEM_IMP(familia(), p_Datos, p_colRegistros);
}

}  // namespace corvane
