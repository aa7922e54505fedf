// The staged validation of a form-037 declaration: the first failing stage
// ends it, and a failed validation always leaves an entry to show.
#include "validation/tests/Declaraciones.h"

using core::Coleccion;
using core::ColeccionPtr;
using namespace validation_test;

namespace {

// A relation table: each box with the boxes related to it.
ColeccionPtr tabla(std::initializer_list<std::pair<const char *, std::initializer_list<const char *>>> filas) {
    // Builds one collection per box, keyed by the box, holding its related boxes with the same
    // text as item and key. A further collection under RELACION lists the row boxes themselves.
    // The rows IVA_RG and IVA_RS therefore give three items: IVA_RG, IVA_RS and RELACION.
    auto t = Coleccion::create();
    auto relacion = Coleccion::create();
    for (const auto &[casilla, relacionadas] : filas) {
        auto r = Coleccion::create();
        for (const char *c : relacionadas) r->Add(QString::fromLatin1(c), QString::fromLatin1(c));
        t->Add(r, QString::fromLatin1(casilla));
        relacion->Add(QString::fromLatin1(casilla), QString::fromLatin1(casilla));
    }
    t->Add(relacion, "RELACION");
    return t;
}

// One scenario: the texts overwrite fields of the base declaration, and the epigraph is set in
// every case. An empty list of entries means the declaration must be accepted.
struct Caso {
    const char *nombre;
    Valores textos;
    int32_t epigrafe;
    std::vector<Entrada> entradas;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Caso; it makes failures show the scenario name.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre; }

class Validacion037 : public ::testing::TestWithParam<Caso> {
protected:
    // Both tables must be in colTablas before booEstablecerTablas is called with their keys. If
    // that call fails, the fatal assertion keeps the test body from running.
    void SetUp() override {
        cargarEpigrafes(e);
        // Simplified regime and general regime exclude each other; objective
        // estimation needs the natural person's obligation answered.
        e.v037.colTablas->Add(tabla({{"IVA_RG", {"IVA_RS"}}, {"IVA_RS", {"IVA_RG"}}}), "KTI_037");
        e.v037.colTablas->Add(tabla({{"IRPF_EOBJ_OPC", {"IRPF_OBL_PF"}}}), "KTO_037");
        ASSERT_TRUE(e.v037.booEstablecerTablas("KTI_037", "KTO_037"));
        // Starts the box count from zero, so the final check of the test sees only boxes raised by
        // the validation.
        e.boxes->clear();
    }
    // GoogleTest creates a new fixture object for each parameter, so no tables, boxes or changed
    // fields carry over between scenarios.
    Entorno e{rutaReferencia()};
};

TEST_P(Validacion037, Etapas) {
    const Caso &c = GetParam();
    ColeccionPtr d = declaracion037(e);
    // Applied on top of the complete base declaration, so a scenario lists just the fields in
    // which it differs.
    for (const auto &[p, v] : c.textos) e.poner(*d, "DECLARACION", p, QString::fromUtf8(v));
    e.poner(*d, "DECLARACION", "EPI_COD", c.epigrafe);
    auto lista = e.lista();
    EXPECT_EQ(e.v037.booValidarDeclaracion037(*d, *lista), c.entradas.empty());
    // Compares the whole vector, so a missing, extra or reordered entry fails. This is what proves
    // that later stages stayed silent.
    EXPECT_EQ(entradas(*lista), c.entradas);
    EXPECT_EQ(e.boxes->count(), 0);
}

const QString D = "DECLARACION";

// Several scenarios plant a second fault for a later stage and expect only the first stage's
// entries. Others sit on both sides of a limit: 15/06/2005 passes and 16/06/2005 gives code 4;
// 01/01/1900 passes and 31/12/1899 gives code 3. The same simplified-regime answers pass with
// epigraph 141900 but give code 17 with 999999. The incompatible pair yields two code 10 entries
// because the table relates the boxes in both directions.
INSTANTIATE_TEST_SUITE_P(
    Declaraciones, Validacion037,
    ::testing::Values(
        Caso{"declaracion correcta", {}, 150100, {}},
        Caso{"fecha de inicio de hoy", {{"INI_FECHA", "15/06/2005"}}, 150100, {}},
        Caso{"fecha de inicio en 1900", {{"INI_FECHA", "01/01/1900"}}, 150100, {}},
        Caso{"obligatorio vacio y casillas incompatibles: solo el error 1",
             {{"NOMBRE_DECLARACION", ""}, {"IVA_RS", "S"}},
             150100,
             {{1, D, "NOMBRE_DECLARACION"}}},
        Caso{"fecha de inicio posterior a hoy, sin errores de IRPF ni IVA",
             {{"INI_FECHA", "16/06/2005"}, {"IRPF_EDMS_OPC", "N"}, {"IVA_RG", "N"}},
             150100,
             {{4, D, "INI_FECHA", "16/06/2005"}}},
        Caso{"fecha de inicio con el año en dos cifras",
             {{"INI_FECHA", "01/03/05"}},
             150100,
             {{3, D, "INI_FECHA", "01/03/05"}}},
        Caso{"fecha de inicio anterior a 1900",
             {{"INI_FECHA", "31/12/1899"}},
             150100,
             {{3, D, "INI_FECHA", "31/12/1899"}}},
        Caso{"fecha de inicio de blancos", {{"INI_FECHA", "  "}}, 150100, {{3, D, "INI_FECHA"}}},
        Caso{"dos casillas incompatibles: dos errores 10 y ninguno de acompañantes",
             {{"IVA_RS", "S"}, {"IRPF_EOBJ_OPC", "S"}},
             150100,
             {{10, D, "IVA_RG", "", "IVA_RS"}, {10, D, "IVA_RS", "", "IVA_RG"}}},
        Caso{"acompañante sin contestar: error 11 y ninguno de IRPF",
             {{"IRPF_EOBJ_OPC", "S"}, {"IRPF_EDMS_OPC", "N"}},
             150100,
             {{11, D, "IRPF_EOBJ_OPC", "", "IRPF_OBL_PF", "(140,143)"}}},
        Caso{"sin regimen de IRPF", {{"IRPF_EDMS_OPC", "N"}}, 150100, {{12, D, "IRPF_EDMS_OPC"}}},
        Caso{"epigrafe desconocido: ningun regimen especial permitido",
             {{"IVA_RG", "N"}, {"IVA_RS", "S"}},
             999999,
             {{17, D, "IVA_RS_REN"}}},
        Caso{"regimen simplificado de un epigrafe que lo admite", {{"IVA_RG", "N"}, {"IVA_RS", "S"}}, 141900, {}},
        Caso{"regimen de IVA sin contestar", {{"IVA_OP_ND", "_"}}, 150100, {{21, D, "IVA_RG"}}}));

// The declarants of the four whole declarations on form 037, which only a
// natural person may file; the declaration itself does not depend on them.
TEST(Validacion037Titulares, SoloLaPersonaFisicaPasaElDeclarante) {
    Entorno e{rutaReferencia()};
    cargarEpigrafes(e);
    for (Titular t : {Titular::PersonaFisica, Titular::Sociedad, Titular::ComunidadBienes, Titular::NoResidente}) {
        ColeccionPtr d = declaracion036(e, t);
        const QString nif = texto(e, d, "DECLARANTE", "NIF");
        std::vector<Entrada> esperado;
        // The three holders other than the natural person must be refused with code 8, carrying
        // the NIF read from their own declaration.
        if (t != Titular::PersonaFisica) esperado.push_back({8, "DECLARANTE", "NIF", nif});
        auto lista = e.lista();
        EXPECT_EQ(e.v037.booValidarDeclarante(Entorno::de(d, "DECLARANTE"), *lista), esperado.empty())
            << nombreTitular(t);
        EXPECT_EQ(entradas(*lista), esperado) << nombreTitular(t);
        // A separate list keeps a code 8 entry from the declarant check out of the declaration's
        // result.
        auto listaDeclaracion = e.lista();
        EXPECT_TRUE(e.v037.booValidarDeclaracion037(*declaracion037(e), *listaDeclaracion)) << nombreTitular(t);
    }
    // Nothing clears the boxes inside the loop, so this single check covers all four holders.
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST(Validacion037Fallos, UnaEtapaQueFallaSinErrorDejaUnaEntrada) {
    Entorno e{rutaReferencia()};
    // No epigraph store: the epigraph stage fails at run time.
    ColeccionPtr d = declaracion037(e);
    auto lista = e.lista();
    EXPECT_FALSE(e.v037.booValidarDeclaracion037(*d, *lista));
    // The failing stage adds no entry of its own, so the list must hold exactly one general entry,
    // code 99, tied to no particular box of the form.
    EXPECT_EQ(entradas(*lista), std::vector<Entrada>({{99, "DECLARACION", "$GENERAL"}}));
    // Stops the test before last() could be called on an empty list.
    ASSERT_EQ(e.boxes->count(), 1);
    EXPECT_EQ(e.boxes->last().title, "Tipo de epígrafe");
    EXPECT_TRUE(lista->objPrimerError() != nullptr);
}

}  // namespace
