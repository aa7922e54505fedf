#include "corvane/lib/clsParticipe.h"

#include "corvane/lib/RegistroAnexo.h"
#include "validation/clsGestorValidar036.h"

namespace corvane {

namespace {
const RegistroAnexo::Familia &familia() {
    static const RegistroAnexo::Familia f{
        QStringLiteral("PARTICIPE"),
        QStringLiteral("NIF"),
        QStringLiteral("DEC_DATOS_PARPER"),
        QStringLiteral("DEC_DATOS_PARTICIPE"),
        QStringLiteral("P"),
        4,
        QStringLiteral("SQL para grabar el Declarante"),
        QStringLiteral("SQL para borrar el Declarante"),
        &validation::clsGestorValidar036::booParticipe,
        QStringLiteral("R13"),
        true,
        true,
        {QStringLiteral("NUEVO Partícipe"), QStringLiteral("(partícipe) BAS->MEM"), QStringLiteral("(Partícipe) MEM->BAS"),
         QStringLiteral("(Partícipe) ELIMINAR"), QStringLiteral("(Partícipe) VALIDAR"), QStringLiteral("MEM -> IMP (Partícipe)")},
    };
    return f;
}
}  // namespace

bool clsParticipe::booNUEVO(core::Coleccion &p_Datos) { return RegistroAnexo::booNUEVO(familia(), p_Datos); }

bool clsParticipe::booBAS_MEM(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                         const core::ColeccionPtr &p_Declarante, const QString &p_strClave) {
    return RegistroAnexo::booBAS_MEM(familia(), p_Datos, p_Declaracion, p_Declarante, p_strClave);
}

bool clsParticipe::booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona, const QString &p_strIdioma) {
    return RegistroAnexo::booMEM_BAS(familia(), p_Datos, p_booAlta, p_booAltaPersona, p_strIdioma);
}

bool clsParticipe::booELIMINAR(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                          const core::ColeccionPtr &p_Declarante, const QString &p_strIdioma) {
    return RegistroAnexo::booELIMINAR(familia(), p_Datos, p_Declaracion, p_Declarante, p_strIdioma);
}

bool clsParticipe::booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, const QString &) {
    return RegistroAnexo::booValidar(familia(), p_Datos, p_strProp, p_strIdioma);
}

bool clsParticipe::booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros) {
    return RegistroAnexo::booMEM_IMP(familia(), p_Datos, p_colRegistros);
}

}  // namespace corvane
