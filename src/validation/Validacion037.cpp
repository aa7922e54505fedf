// The staged validation of the single screen of a form-037 declaration.
// The stages run in order and the first that fails ends the validation;
// a failed stage always leaves at least one entry in the list, so the
// caller has an error to show.

#include "validation/clsGestorValidar037.h"

#include "general/clsValFecha.h"
#include "validation/Ejecucion.h"
#include "validation/ReglasDefinitiva.h"

using core::Coleccion;

namespace validation {

bool clsGestorValidar037::booValidarDeclaracion037(const Coleccion &p_colDatos,
                                                   messages::clsListaErrores &p_objListaErrores) {
    const int intAntes = detail::intEntradas(p_objListaErrores);
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booValidarDeclaracion037"));
    bool booSim = false, booAgr = false, booMod = false, booCom = false;

    // Start date: given (not trimmed), its year as typed from 1900 and the
    // date not later than today.
    const auto fechaInicio = [&] {
        const QString fecha = texto(strOBJ_DECLARACION, QStringLiteral("INI_FECHA"), p_colDatos);
        if (fecha.isEmpty()) return true;
        general::clsValFecha validador;
        validador.strValor(fecha);
        if (validador.intAno() < 1900) {
            run.error(3, strOBJ_DECLARACION, QStringLiteral("INI_FECHA"), fecha);
            return false;
        }
        if (validador.strFecha_aaaammdd() > datHoy().toString(QStringLiteral("yyyyMMdd"))) {
            run.error(4, strOBJ_DECLARACION, QStringLiteral("INI_FECHA"), fecha);
            return false;
        }
        return true;
    };

    const auto etapa = [&](auto &&ejecutar) {
        if (!run.booCorrecto()) return;
        run.paso([&] {
            if (!ejecutar()) run.marcarFallo();
        });
    };
    etapa([&] { return booDefinirTipo(p_colDatos, booSim, booAgr, booMod, booCom); });
    etapa([&] {
        return booCamposObligatorios(strOBJ_DECLARACION, p_colDatos, p_objListaErrores, QStringLiteral("037"));
    });
    etapa(fechaInicio);
    etapa([&] { return booIncompatibilidades(p_colDatos, p_objListaErrores, strOBJ_DECLARACION); });
    etapa([&] { return booObligatorias(p_colDatos, p_objListaErrores, strOBJ_DECLARACION); });
    etapa([&] { return booSituacionIRPF(p_colDatos, p_objListaErrores, booMod); });
    etapa([&] { return booSituacionIVA(p_colDatos, p_objListaErrores, booSim, booAgr, booCom); });

    if (run.booCorrecto()) return true;
    detail::AsegurarEntrada(p_objListaErrores, intAntes, strOBJ_DECLARACION);
    return false;
}

}  // namespace validation
