// The causes screen of form 036.
#include "validation/clsGestorValidar036.h"

#include "core/Vb.h"
#include "objects/NombresObjetos.h"
#include "validation/Ejecucion.h"

using core::Coleccion;

namespace validation {

// Goes through its steps without stopping at the first fault, so one call lists the errors of the
// whole screen.
bool clsGestorValidar036::booValidarCausas(const Coleccion &p_colDatos, const Coleccion &,
                                           messages::clsListaErrores &p_objListaErrores, bool) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booValidarCausas"));
    const QString &o = strOBJ_DECLARACION;
    auto afirmativa = [&](const QString &casilla) {
        return booCasillaAfirmativa(casilla, p_colDatos, objects::kDeclaracion);
    };
    // Whether a box of the declaration carrying one of the numbers holds
    // "S"; a number no property of the declaration carries never does.
    auto algunaPartida = [&](int desde, int hasta) {
        // Both ends are included, and the search stops at the first affirmative box.
        for (int partida = desde; partida <= hasta; ++partida) {
            // Declared anew for each number, so that one without a property cannot be judged by
            // the names found for the number before.
            QString objeto, propiedad;
            goGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad);
            if (!propiedad.isEmpty() && objeto.compare(o, Qt::CaseInsensitive) == 0 && afirmativa(propiedad))
                return true;
        }
        return false;
    };
    auto vacio = [](const QString &t) { return vb::Trim(t).isEmpty(); };
    // A date that is there must be of the tax year.
    auto fechaDelEjercicio = [&](const char *campo, const QString &fecha) {
        if (!booFechaEjercicioActual(fecha)) run.error(51, o, QString::fromLatin1(campo), fecha);
    };

    run.paso([&] {
        // At least one box from 7 to 30 must be affirmative; error 37 is placed on SOL_ALT_CEN.
        if (!algunaPartida(7, 30)) run.error(37, o, QStringLiteral("SOL_ALT_CEN"));
    });
    if (!booCamposObligatorios(o, p_colDatos, p_objListaErrores, QStringLiteral("036"))) run.marcarFallo();
    // A date that is present is checked even if COM_INI_EFEC is not affirmative; that box only
    // decides whether an empty date is a fault.
    run.paso([&] {
        const QString inicio = texto(o, "INI_FECHA", p_colDatos);
        if (!vacio(inicio))
            fechaDelEjercicio("INI_FECHA", inicio);
        else if (afirmativa("COM_INI_EFEC"))
            run.error(22, o, QStringLiteral("INI_FECHA"));
    });
    run.paso([&] {
        const QString modificacion = texto(o, "MOD_FECHA", p_colDatos);
        if (!vacio(modificacion))
            fechaDelEjercicio("MOD_FECHA", modificacion);
        else if (algunaPartida(18, 29))
            run.error(49, o, QStringLiteral("MOD_FECHA"));
    });
    run.paso([&] {
        // Unlike the two dates above, the cessation date is not looked at unless its box is
        // affirmative.
        if (!afirmativa("CESE")) return;
        const QString fecha = texto(o, "CESE_FECHA", p_colDatos);
        if (vacio(fecha))
            run.error(31, o, QStringLiteral("CESE_FECHA"));
        else
            fechaDelEjercicio("CESE_FECHA", fecha);
        // Checked apart from the date, so a cessation with neither gives error 31 twice, on
        // different fields.
        if (vacio(texto(o, "CESE_CAUSA", p_colDatos))) run.error(31, o, QStringLiteral("CESE_CAUSA"));
    });
    run.paso([&] {
        if (!afirmativa("SOL_ALT_CEN")) return;
        bool motivo = false;
        // The box is read before `motivo` is consulted, so all five are read even after an
        // affirmative one.
        for (const char *c : {"COND_EMP", "ABON_REN", "ADQ_INTR", "PER_NO_EST", "PER_SOC"})
            motivo = afirmativa(QString::fromLatin1(c)) || motivo;
        if (!motivo) run.error(64, o, QStringLiteral("SOL_ALT_CEN"));
    });
    return run.booCorrecto();
}

}  // namespace validation
