// The last check of a form-036 declaration before it is printed or added to
// the internet filing file.
//
// Three outcomes: true; false with a tax section reported (p_intCancelado
// and p_intCodMsg written) that does not apply but holds answers, which the
// caller offers to clear; false with the errors in the list. A run stops
// acting at its first failure: the internet, section and annex steps run
// only while nothing has failed, so at most one section is reported and
// never after an error. A run-time failure fails the run; it never reports
// a section, so that no answer is cleared because of it, and a failed run
// that found no error of its own leaves the incomplete validation error.

#include "validation/clsGestorValidar036.h"

#include "core/VbError.h"
#include "validation/Ejecucion.h"
#include "validation/ReglasDefinitiva.h"

#include <vector>

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;

namespace validation {

namespace {

const QString kTitulo = QStringLiteral("Validar Declaración definitiva");

// The shares of an annex pass when none is negative and they add up to
// 99 to 101, both included.
bool booCuotasCorrectas(const Currency &total, bool negativa) {
    return !negativa && total >= Currency::fromUnits(99) && total <= Currency::fromUnits(101);
}

}  // namespace

bool clsGestorValidar036::booValidarDeclaracionDefinitiva(const Coleccion &p_Datos, int16_t &p_intCodMsg,
                                                          const Coleccion &p_colSocios,
                                                          const Coleccion &p_colParticipes,
                                                          messages::clsListaErrores &p_objListaErr,
                                                          bool &p_booListaErr, int16_t &p_intCancelado,
                                                          bool p_booInternet,
                                                          messages::clsGestorMensajes &p_GestorMensajes) {
    p_booListaErr = false;
    const int intAntes = detail::intEntradas(p_objListaErr);
    detail::Ejecucion run(p_objListaErr, kTitulo);
    bool booSeccion = false;
    const auto nadaFallado = [&] { return run.booCorrecto(); };
    // A validator that fails, or cannot be run, fails the run.
    const auto validador = [&](auto &&llamada) {
        run.paso([&] {
            if (!llamada()) run.marcarFallo();
        });
    };

    ColeccionPtr declaracion;
    run.paso([&] { declaracion = objetoDe(p_Datos, strOBJ_DECLARACION); });
    const auto dec = [&]() -> const Coleccion & {
        if (!declaracion) core::raiseError(core::errnum::ObjectNotSet);
        return *declaracion;
    };
    const auto si = [&](const char *casilla) { return booCasillaAfirmativa(QString::fromLatin1(casilla), dec()); };
    const auto anexoVacio = [&](const char *marca) {
        return goGestorObjetos->booVacio(strOBJ_DECLARACION, QString::fromLatin1(marca), dec());
    };

    // 2, 3. Declarant and causes.
    validador([&] { return booValidarDeclarante(p_Datos, p_objListaErr, true, true); });
    validador([&] { return booValidarCausas(dec(), p_Datos, p_objListaErr, true); });

    // 4. Causes that cannot be filed over the internet.
    if (p_booInternet && nadaFallado()) {
        struct Prueba {
            std::vector<const char *> casillas;  // all "S"
            const char *campo;
        };
        static const Prueba pruebas[] = {
            {{"SOL_NIF"}, "SOL_NIF"},
            {{"SOL_NIF_DOM"}, "SOL_NIF_DOM"},
            {{"SOL_NIF_EXTR"}, "SOL_NIF_EXTR"},
            {{"SOL_NIF_RS"}, "SOL_NIF_RS"},
            {{"SOL_REG_EXP", "IVA_ALTA_REXP"}, "IVA_ALTA_REXP"},
            {{"SOL_REG_OP_INTRA", "IVA_ALTA_RINTRA"}, "IVA_ALTA_RINTRA"},
            {{"COM_CAM_DOM"}, "COM_CAM_DOM"},
        };
        QString campo;
        for (const Prueba &prueba : pruebas) {
            const bool cumple = run.condicion([&] {
                for (const char *c : prueba.casillas)
                    if (!si(c)) return false;
                return true;
            });
            if (cumple) {
                campo = QString::fromLatin1(prueba.campo);
                break;
            }
        }
        if (run.condicion([&] { return booCeseDisolucion(p_Datos, p_GestorMensajes); }))
            campo = QStringLiteral("CESE_CAUSA");
        if (!campo.isEmpty()) run.error(89, strOBJ_DECLARACION, campo);
    }

    // 5. General data, whatever failed before.
    validador([&] { return booValidarDatosGenerales(p_Datos, p_objListaErr, true); });

    // 6 to 11. Tax sections: one that does not apply must hold no answer.
    using Aplica = bool (clsGestorValidar036::*)(const Coleccion &, bool &);
    const auto seccion = [&](int16_t numero, int16_t mensaje, Aplica aplica, auto &&siAplica) {
        if (!nadaFallado()) return;
        bool fallo = false;
        const bool booAplica = (this->*aplica)(p_Datos, fallo);
        if (fallo) {
            run.marcarFallo();
            return;
        }
        if (booAplica) {
            siAplica();
            return;
        }
        run.paso([&] {
            if (numero == 2) AjustarListaIVA(dec());
            bool falloLista = false;
            const bool vacia = booColeccionSinRellenar(*colSeccion(numero), dec(), falloLista);
            if (falloLista) {
                run.marcarFallo();
            } else if (!vacia) {
                p_intCancelado = numero;
                p_intCodMsg = mensaje;
                booSeccion = true;
                run.marcarFallo();
            }
        });
    };
    const auto nada = [] {};
    seccion(1, 16, &clsGestorValidar036::booRellenarIRPF, nada);
    seccion(2, 17, &clsGestorValidar036::booRellenarIVA, nada);
    seccion(3, 18, &clsGestorValidar036::booRellenarSociedades,
            [&] { validador([&] { return booSituacionSociedades(p_Datos, p_objListaErr); }); });
    seccion(4, 19, &clsGestorValidar036::booRellenarRetenciones, nada);
    seccion(5, 20, &clsGestorValidar036::booRellenarOtrosImpuestos, nada);
    seccion(6, 21, &clsGestorValidar036::booRellenarNoResidentes, nada);

    // The annexes apply by their test; a test that cannot be decided counts
    // as applying and fails the run.
    const auto anexoAplica = [&](Aplica aplica) {
        bool fallo = false;
        const bool booAplica = (this->*aplica)(p_Datos, fallo);
        if (fallo) run.marcarFallo();
        return booAplica || fallo;
    };
    // Adds up "CUOTA_PAR" of the records; notes a negative share and,
    // when asked, whether any record has "EJER_EFEC" "S".
    const auto sumarCuotas = [&](const Coleccion &registros, const QString &objeto, bool &negativa,
                                 bool *ejerce) {
        Currency total;
        for (int i = 1; i <= registros.Count(); ++i) {
            ColeccionPtr registro = registros.Item(i).as<Coleccion>();
            if (!registro) core::raiseError(core::errnum::TypeMismatch);
            const Currency cuota = importe(objeto, QStringLiteral("CUOTA_PAR"), *registro);
            if (cuota.isNegative()) negativa = true;
            total += cuota;
            if (ejerce && texto(objeto, QStringLiteral("EJER_EFEC"), *registro) == QLatin1String("S")) *ejerce = true;
        }
        return total;
    };

    // 12. Partners (annex 1).
    if (nadaFallado() && anexoAplica(&clsGestorValidar036::booRellenarSocios)) {
        if (run.condicion([&] { return anexoVacio("ANEXO_1"); })) {
            run.error(80, strOBJ_DECLARACION, QStringLiteral("ANEXO_1"));
        } else if (run.condicion([&] {
                       bool negativa = false;
                       const Currency total = sumarCuotas(p_colSocios, QStringLiteral("SOCIO"), negativa, nullptr);
                       return !booCuotasCorrectas(total, negativa);
                   })) {
            run.error(81, QStringLiteral("SOCIO"), QStringLiteral("CUOTA_PAR"));
        }
    }

    // 13. Participants (annex 2).
    if (nadaFallado() && anexoAplica(&clsGestorValidar036::booRellenarParticipes)) {
        if (run.condicion([&] { return anexoVacio("ANEXO_2"); })) {
            run.error(82, strOBJ_DECLARACION, QStringLiteral("ANEXO_2"));
        } else if (run.condicion([&] { return p_colParticipes.Count() < 2; })) {
            run.error(83, strOBJ_DECLARACION, QStringLiteral("ANEXO_2"));
        } else {
            bool ejerce = false;
            if (run.condicion([&] {
                    bool negativa = false;
                    const Currency total =
                        sumarCuotas(p_colParticipes, QStringLiteral("PARTICIPE"), negativa, &ejerce);
                    return !booCuotasCorrectas(total, negativa);
                }))
                run.error(81, QStringLiteral("PARTICIPE"), QStringLiteral("CUOTA_PAR"));
            if (run.condicion([&] {
                    return !ejerce && !detail::booEpigrafeSinSeccionRenta(
                                          entero(strOBJ_DECLARACION, QStringLiteral("EPI_COD"), dec()));
                }))
                run.error(84, QStringLiteral("PARTICIPE"), QStringLiteral("EJER_EFEC"));
        }
    }

    // 14 to 17. The marks of the annexes that go with the causes.
    if (nadaFallado() && run.condicion([&] { return si("SOL_REG_EXP") && anexoVacio("ANEXO_3"); }))
        run.error(85, strOBJ_DECLARACION, QStringLiteral("IVA_ALTA_REXP"));
    if (nadaFallado() && anexoAplica(&clsGestorValidar036::booRellenarActFuera) &&
        run.condicion([&] { return anexoVacio("ANEXO_4"); }))
        run.error(86, strOBJ_DECLARACION, QStringLiteral("ANEXO_4"));
    if (nadaFallado() &&
        run.condicion([&] { return (si("SOL_REG_OP_INTRA") || si("SOL_ALT_OP_INTR")) && anexoVacio("ANEXO_5"); }))
        run.error(87, strOBJ_DECLARACION, QStringLiteral("ANEXO_5"));
    if (nadaFallado() && run.condicion([&] { return si("COM_CAM_DOM") && anexoVacio("ANEXO_6"); }))
        run.error(88, strOBJ_DECLARACION, QStringLiteral("ANEXO_6"));

    if (nadaFallado()) return true;
    if (!booSeccion) detail::AsegurarEntrada(p_objListaErr, intAntes, strOBJ_DECLARACION);
    return false;
}

}  // namespace validation
