#pragma once
// The print module's own check of a declaration before it is printed or
// filed: the declarant's mandatory data, NIF and main activity, then the
// declaration's mandatory data, negative amounts and tax year. Every
// finding is a "GRV" item of the run; nothing is shown.

#include "core/Coleccion.h"

#include <QString>

#include <functional>

namespace objects {
class clsgestorObjetos;
}
namespace printing {
class ClsGestorErrores;
class clsGestorMensajes;
}  // namespace printing

namespace quensora {

class clsValidaciones {
public:
    printing::ClsGestorErrores *clsGestorErrores = nullptr;
    objects::clsgestorObjetos *clsGestorObjetos = nullptr;
    printing::clsGestorMensajes *clsGestorMensajes = nullptr;
    QString strIdioma;
    void intNumeroDeclaracionProceso(int16_t p_intNumero) { m_intNumero = p_intNumero; }

    bool booValidar(core::Coleccion &p_Declaracion, core::Coleccion &p_Errores);

private:
    bool booValidarDeclarante(core::Coleccion &p_Declaracion, core::Coleccion &p_Errores);
    bool booValidarDeclaracion(core::Coleccion &p_Declaracion, core::Coleccion &p_Errores);
    bool booValidarDatosObligatorios(const core::Coleccion &p_Objeto, const QString &p_strObjeto,
                                     const QString &p_strReferencia, core::Coleccion &p_Errores);
    bool booValidarCantidadesNoNegativas(const core::Coleccion &p_Objeto, const QString &p_strObjeto,
                                         const QString &p_strReferencia, core::Coleccion &p_Errores);
    bool booValidarEjercicio(core::Coleccion &p_Declaracion, core::Coleccion &p_Errores);
    bool booValidarNIFDeclarante(core::Coleccion &p_Declaracion, core::Coleccion &p_Errores);
    bool booValidarActividadPrincipal(core::Coleccion &p_Declaracion, core::Coleccion &p_Errores);

    QString strTexto(const core::Coleccion &p_Declaracion, const QString &p_strObjeto, const QString &p_strPropiedad);
    void Hallazgo(const QString &p_strCodigo, const QString &p_strDetalle, const QString &p_strReferencia,
                  core::Coleccion &p_Errores);
    // One finding of the code, detailed by the property's description, for
    // every property of the object (in definition order) for which the test
    // holds; True when there was none.
    bool booHallazgoPorPropiedad(const QString &p_strObjeto, const QString &p_strCodigo, const QString &p_strReferencia,
                                 core::Coleccion &p_Errores, const std::function<bool(const QString &)> &p_Hallado);

    int16_t m_intNumero = 0;
};

}  // namespace quensora
