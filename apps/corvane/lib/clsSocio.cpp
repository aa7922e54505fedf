#include "corvane/lib/clsSocio.h"

#include "corvane/lib/RegistroAnexo.h"
#include "validation/clsGestorValidar036.h"

namespace corvane {

namespace {
const RegistroAnexo::Familia &familia() {
    static const RegistroAnexo::Familia f{
        QStringLiteral("SOCIO"),
        QStringLiteral("NIF"),
        QStringLiteral("DEC_DATOS_SOCPER"),
        QStringLiteral("DEC_DATOS_SOCIO"),
        QStringLiteral("S"),
        5,
        QStringLiteral("SQL para grabar el Socio"),
        QStringLiteral("SQL para borrar el Declarante"),
        &validation::clsGestorValidar036::booSocio,
        QStringLiteral("R12"),
        true,
        false,
        {QStringLiteral("NUEVO Socio"), QStringLiteral("(Socio) BAS->MEM"), QStringLiteral("(Socio) MEM->BAS"),
         QStringLiteral("(Socio) ELIMINAR"), QStringLiteral("(Socio) VALIDAR"), QStringLiteral("MEM -> IMP (Socio)")},
    };
    return f;
}
}  // namespace

bool clsSocio::booNUEVO(core::Coleccion &p_Datos) { return RegistroAnexo::booNUEVO(familia(), p_Datos); }

bool clsSocio::booBAS_MEM(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                         const core::ColeccionPtr &p_Declarante, const QString &p_strClave) {
    return RegistroAnexo::booBAS_MEM(familia(), p_Datos, p_Declaracion, p_Declarante, p_strClave);
}

bool clsSocio::booMEM_BAS(core::Coleccion &p_Datos, bool p_booAlta, bool p_booAltaPersona, const QString &p_strIdioma) {
    return RegistroAnexo::booMEM_BAS(familia(), p_Datos, p_booAlta, p_booAltaPersona, p_strIdioma);
}

bool clsSocio::booELIMINAR(const core::ColeccionPtr &p_Datos, const core::ColeccionPtr &p_Declaracion,
                          const core::ColeccionPtr &p_Declarante, const QString &p_strIdioma) {
    return RegistroAnexo::booELIMINAR(familia(), p_Datos, p_Declaracion, p_Declarante, p_strIdioma);
}

bool clsSocio::booValidar(core::Coleccion &p_Datos, QString &p_strProp, const QString &p_strIdioma, const QString &) {
    return RegistroAnexo::booValidar(familia(), p_Datos, p_strProp, p_strIdioma);
}

bool clsSocio::booMEM_IMP(const core::Coleccion &p_Datos, core::Coleccion &p_colRegistros) {
    return RegistroAnexo::booMEM_IMP(familia(), p_Datos, p_colRegistros);
}

}  // namespace corvane
