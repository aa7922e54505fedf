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

// One run of the final check: the caller's arguments, the run's failure
// flag and entries, and one member for each step, in the order they run.
struct clsGestorValidar036::Definitiva {
    using Aplica = bool (clsGestorValidar036::*)(const Coleccion &, bool &);

    clsGestorValidar036 &v;
    const Coleccion &datos;
    int16_t &codMsg;
    const Coleccion &socios;
    const Coleccion &participes;
    messages::clsListaErrores &lista;
    int16_t &cancelado;
    bool internet;
    messages::clsGestorMensajes &mensajes;
    detail::Ejecucion run{lista, kTitulo};
    ColeccionPtr declaracion = nullptr;
    bool booSeccion = false;  // a section was reported

    // 1. The declaration object, which the rules read.
    void TomarDeclaracion() {
        run.paso([&] { declaracion = objetoDe(datos, v.strOBJ_DECLARACION); });
    }

    // 2, 3. Declarant and causes.
    void ValidarDeclarante() {
        validador([&] { return v.booValidarDeclarante(datos, lista, true, true); });
    }
    void ValidarCausas() {
        validador([&] { return v.booValidarCausas(dec(), datos, lista, true); });
    }

    // 4. Causes that cannot be filed over the internet.
    void CausasSinInternet() {
        if (!internet || !nadaFallado()) return;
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
        if (run.condicion([&] { return v.booCeseDisolucion(datos, mensajes); })) campo = QStringLiteral("CESE_CAUSA");
        if (!campo.isEmpty()) run.error(89, v.strOBJ_DECLARACION, campo);
    }

    // 5. General data, whatever failed before.
    void ValidarDatosGenerales() {
        validador([&] { return v.booValidarDatosGenerales(datos, lista, true); });
    }

    // 6 to 11. Tax sections: one that does not apply must hold no answer.
    void SeccionIRPF() { seccion(1, 16, &clsGestorValidar036::booRellenarIRPF); }
    void SeccionIVA() { seccion(2, 17, &clsGestorValidar036::booRellenarIVA); }
    void SeccionSociedades() {
        if (seccion(3, 18, &clsGestorValidar036::booRellenarSociedades))
            validador([&] { return v.booSituacionSociedades(datos, lista); });
    }
    void SeccionRetenciones() { seccion(4, 19, &clsGestorValidar036::booRellenarRetenciones); }
    void SeccionOtrosImpuestos() { seccion(5, 20, &clsGestorValidar036::booRellenarOtrosImpuestos); }
    void SeccionNoResidentes() { seccion(6, 21, &clsGestorValidar036::booRellenarNoResidentes); }

    // 12. Partners (annex 1).
    void AnexoSocios() {
        if (!nadaFallado() || !anexoAplica(&clsGestorValidar036::booRellenarSocios)) return;
        if (run.condicion([&] { return anexoVacio("ANEXO_1"); })) {
            run.error(80, v.strOBJ_DECLARACION, QStringLiteral("ANEXO_1"));
        } else if (run.condicion([&] {
                       bool negativa = false;
                       const Currency total = sumarCuotas(socios, QStringLiteral("SOCIO"), negativa, nullptr);
                       return !booCuotasCorrectas(total, negativa);
                   })) {
            run.error(81, QStringLiteral("SOCIO"), QStringLiteral("CUOTA_PAR"));
        }
    }

    // 13. Participants (annex 2).
    void AnexoParticipes() {
        if (!nadaFallado() || !anexoAplica(&clsGestorValidar036::booRellenarParticipes)) return;
        if (run.condicion([&] { return anexoVacio("ANEXO_2"); })) {
            run.error(82, v.strOBJ_DECLARACION, QStringLiteral("ANEXO_2"));
            return;
        }
        if (run.condicion([&] { return participes.Count() < 2; })) {
            run.error(83, v.strOBJ_DECLARACION, QStringLiteral("ANEXO_2"));
            return;
        }
        bool ejerce = false;
        if (run.condicion([&] {
                bool negativa = false;
                const Currency total = sumarCuotas(participes, QStringLiteral("PARTICIPE"), negativa, &ejerce);
                return !booCuotasCorrectas(total, negativa);
            }))
            run.error(81, QStringLiteral("PARTICIPE"), QStringLiteral("CUOTA_PAR"));
        if (run.condicion([&] {
                return !ejerce && !detail::booEpigrafeSinSeccionRenta(
                                      v.entero(v.strOBJ_DECLARACION, QStringLiteral("EPI_COD"), dec()));
            }))
            run.error(84, QStringLiteral("PARTICIPE"), QStringLiteral("EJER_EFEC"));
    }

    // 14 to 17. The marks of the annexes that go with the causes.
    void AnexoExportacion() {
        if (nadaFallado() && run.condicion([&] { return si("SOL_REG_EXP") && anexoVacio("ANEXO_3"); }))
            run.error(85, v.strOBJ_DECLARACION, QStringLiteral("IVA_ALTA_REXP"));
    }
    void AnexoActividadesFuera() {
        if (nadaFallado() && anexoAplica(&clsGestorValidar036::booRellenarActFuera) &&
            run.condicion([&] { return anexoVacio("ANEXO_4"); }))
            run.error(86, v.strOBJ_DECLARACION, QStringLiteral("ANEXO_4"));
    }
    void AnexoOperacionesIntra() {
        if (nadaFallado() &&
            run.condicion([&] { return (si("SOL_REG_OP_INTRA") || si("SOL_ALT_OP_INTR")) && anexoVacio("ANEXO_5"); }))
            run.error(87, v.strOBJ_DECLARACION, QStringLiteral("ANEXO_5"));
    }
    void AnexoCambioDomicilio() {
        if (nadaFallado() && run.condicion([&] { return si("COM_CAM_DOM") && anexoVacio("ANEXO_6"); }))
            run.error(88, v.strOBJ_DECLARACION, QStringLiteral("ANEXO_6"));
    }

    // A failed run that found no error of its own and reported no section
    // leaves the incomplete validation error.
    bool booResultado(int intAntes) {
        if (nadaFallado()) return true;
        if (!booSeccion) detail::AsegurarEntrada(lista, intAntes, v.strOBJ_DECLARACION);
        return false;
    }

private:
    bool nadaFallado() const { return run.booCorrecto(); }

    // A validator that fails, or cannot be run, fails the run.
    template <class F>
    void validador(F &&llamada) {
        run.paso([&] {
            if (!llamada()) run.marcarFallo();
        });
    }

    const Coleccion &dec() const {
        if (!declaracion) core::raiseError(core::errnum::ObjectNotSet);
        return *declaracion;
    }
    bool si(const char *casilla) const { return v.booCasillaAfirmativa(QString::fromLatin1(casilla), dec()); }
    bool anexoVacio(const char *marca) const {
        return v.goGestorObjetos->booVacio(v.strOBJ_DECLARACION, QString::fromLatin1(marca), dec());
    }

    // A tax section, while nothing has failed: true when it applies; one
    // that does not and holds answers is reported, and fails the run.
    bool seccion(int16_t numero, int16_t mensaje, Aplica aplica) {
        if (!nadaFallado()) return false;
        bool fallo = false;
        const bool booAplica = (v.*aplica)(datos, fallo);
        if (fallo) {
            run.marcarFallo();
            return false;
        }
        if (booAplica) return true;
        run.paso([&] {
            if (numero == 2) v.AjustarListaIVA(dec());
            bool falloLista = false;
            const bool vacia = v.booColeccionSinRellenar(*v.colSeccion(numero), dec(), falloLista);
            if (falloLista) {
                run.marcarFallo();
            } else if (!vacia) {
                cancelado = numero;
                codMsg = mensaje;
                booSeccion = true;
                run.marcarFallo();
            }
        });
        return false;
    }

    // The annexes apply by their test; a test that cannot be decided counts
    // as applying and fails the run.
    bool anexoAplica(Aplica aplica) {
        bool fallo = false;
        const bool booAplica = (v.*aplica)(datos, fallo);
        if (fallo) run.marcarFallo();
        return booAplica || fallo;
    }

    // Adds up "CUOTA_PAR" of the records; notes a negative share and,
    // when asked, whether any record has "EJER_EFEC" "S".
    Currency sumarCuotas(const Coleccion &registros, const QString &objeto, bool &negativa, bool *ejerce) const {
        Currency total;
        for (int i = 1; i <= registros.Count(); ++i) {
            ColeccionPtr registro = registros.Item(i).as<Coleccion>();
            if (!registro) core::raiseError(core::errnum::TypeMismatch);
            const Currency cuota = v.importe(objeto, QStringLiteral("CUOTA_PAR"), *registro);
            if (cuota.isNegative()) negativa = true;
            total += cuota;
            if (ejerce && v.texto(objeto, QStringLiteral("EJER_EFEC"), *registro) == QLatin1String("S")) *ejerce = true;
        }
        return total;
    }
};

bool clsGestorValidar036::booValidarDeclaracionDefinitiva(const Coleccion &p_Datos, int16_t &p_intCodMsg,
                                                          const Coleccion &p_colSocios,
                                                          const Coleccion &p_colParticipes,
                                                          messages::clsListaErrores &p_objListaErr, bool &p_booListaErr,
                                                          int16_t &p_intCancelado, bool p_booInternet,
                                                          messages::clsGestorMensajes &p_GestorMensajes) {
    p_booListaErr = false;
    const int intAntes = detail::intEntradas(p_objListaErr);
    Definitiva definitiva{.v = *this,
                          .datos = p_Datos,
                          .codMsg = p_intCodMsg,
                          .socios = p_colSocios,
                          .participes = p_colParticipes,
                          .lista = p_objListaErr,
                          .cancelado = p_intCancelado,
                          .internet = p_booInternet,
                          .mensajes = p_GestorMensajes};
    static constexpr void (Definitiva::*pasos[])() = {
        &Definitiva::TomarDeclaracion,
        &Definitiva::ValidarDeclarante,
        &Definitiva::ValidarCausas,
        &Definitiva::CausasSinInternet,
        &Definitiva::ValidarDatosGenerales,
        &Definitiva::SeccionIRPF,
        &Definitiva::SeccionIVA,
        &Definitiva::SeccionSociedades,
        &Definitiva::SeccionRetenciones,
        &Definitiva::SeccionOtrosImpuestos,
        &Definitiva::SeccionNoResidentes,
        &Definitiva::AnexoSocios,
        &Definitiva::AnexoParticipes,
        &Definitiva::AnexoExportacion,
        &Definitiva::AnexoActividadesFuera,
        &Definitiva::AnexoOperacionesIntra,
        &Definitiva::AnexoCambioDomicilio,
    };
    for (const auto paso : pasos) (definitiva.*paso)();
    return definitiva.booResultado(intAntes);
}

}  // namespace validation
