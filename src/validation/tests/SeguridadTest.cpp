// A validator whose work is cut short by a run-time failure never answers
// that the data are valid.
#include "validation/tests/Entorno.h"

using namespace validation_test;

// Runs eleven validator calls on one empty collection. Each must return false and leave at least
// one message box, the first of them bearing the title paired with that call.
TEST(Seguridad, SinObjetosEnLosDatosNingunaPantallaPasa) {
    Entorno e{rutaReferencia()};
    core::Coleccion vacio;
    QString mod;
    // The title is both the expected box title and the label printed when a check fails, so
    // changing it changes what is tested.
    struct Caso {
        const char *titulo;
        std::function<bool(messages::clsListaErrores &)> validar;
    };
    // The lambdas capture the environment, the empty collection and mod by reference, so those
    // locals must outlive the table.
    const Caso casos[] = {
        {"Validar datos generales", [&](auto &l) { return e.v036.booValidarDatosGenerales(vacio, l); }},
        {"Validar datos generales", [&](auto &l) { return e.v036.booValidarDatosGenerales(vacio, l, true); }},
        {"Validar no residentes", [&](auto &l) { return e.v036.booValidarNoResidentes(vacio, l); }},
        {"booValidarActividades", [&](auto &l) { return e.v036.booValidarActividades(vacio, l); }},
        {"booValidarExportador", [&](auto &l) { return e.v036.booValidarExportador(vacio, l); }},
        {"Validar Operaciones Intracomunitarias", [&](auto &l) { return e.v036.booValidarOpIntra(vacio, l); }},
        {"Validar cambio domicilio", [&](auto &l) { return e.v036.booValidarCambioDomicilio(vacio, l, mod); }},
        {"booSituacionSociedades", [&](auto &l) { return e.v036.booSituacionSociedades(vacio, l); }},
        {"Error en Situación de IRPF", [&](auto &l) { return e.v036.booSituacionIRPF(vacio, l); }},
        {"Error en la situación de IVA", [&](auto &l) { return e.v036.booSituacionIVA(vacio, l); }},
        {"booValidarOtrosDatos", [&](auto &l) { return e.v036.booValidarOtrosDatos(vacio, l); }},
    };
    for (const Caso &c : casos) {
        // All cases share one environment. Without this reset, first() below would return the box
        // of an earlier case.
        e.boxes->clear();
        auto lista = e.lista();
        EXPECT_FALSE(c.validar(*lista)) << c.titulo;
        // Fatal on purpose: first() must not run on an empty list.
        ASSERT_GE(e.boxes->count(), 1) << c.titulo;
        EXPECT_EQ(e.boxes->boxes().first().title, QString::fromUtf8(c.titulo));
    }
}

TEST(Seguridad, DeclaranteSinObjetoNoPasaPeroNoPideOtrosDatos) {
    Entorno e{rutaReferencia()};
    core::Coleccion vacio;
    auto lista = e.lista();
    EXPECT_FALSE(e.v036.booValidarDeclarante(vacio, *lista, false, true));
    // Other entries are tolerated, and an empty list passes too; only code 67 is ruled out.
    for (const Entrada &x : entradas(*lista)) EXPECT_NE(x.codigo, 67);
}
