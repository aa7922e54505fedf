// Declarant, representative and other census data over the real data model.
#include "validation/tests/Entorno.h"

using core::ColeccionPtr;
using namespace validation_test;

namespace {

const char *D = "DECLARANTE";
const char *O = "OTROSDATOS";
const char *R = "REPRESENTANTE";

// A declarant that passes every rule: resident natural person in the territory.
std::vector<Ajuste> declaranteCorrecto() {
    // The starting point for the cases below, each of which changes just what it wants to break.
    // The name has three words because a natural person resident in Spain needs them, and the
    // representative is filled in as well.
    return {{D, "NIF", "12345678Z"},  {D, "NOM", "GARCIA LOPEZ JUAN"}, {D, "RES_ESP", "S"},
            {D, "PRO", "VARNESIA"},   {D, "TEL", "944000000"},         {D, "CPO", "48001"},
            {O, "PFTE_VIA", "MAYOR"}, {R, "NIF", "12345678Z"},         {R, "NOM", "GARCIA LOPEZ JUAN"}};
}

// An empty esperado means that the validator must return true. Otherwise it holds the entries in
// the order in which they are raised, since the vectors are compared element by element.
struct CasoDeclarante {
    const char *nombre;
    std::vector<Ajuste> ajustes;
    bool repre, otros;
    std::vector<Entrada> esperado;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const CasoDeclarante &c, std::ostream *os) { *os << c.nombre; }

class Declarante : public ::testing::TestWithParam<CasoDeclarante> {};

TEST_P(Declarante, Entradas) {
    const CasoDeclarante &c = GetParam();
    Entorno e{rutaReferencia()};
    ColeccionPtr datos = e.datos();
    aplicar(e, datos, declaranteCorrecto());
    // Applied after the correct declarant so that the values of the case replace the earlier ones.
    // With the order reversed, a broken field would be repaired before the check.
    aplicar(e, datos, c.ajustes);
    auto lista = e.lista();
    // The result and the list must agree: true exactly when no entry was raised.
    EXPECT_EQ(e.v036.booValidarDeclarante(*datos, *lista, c.repre, c.otros), c.esperado.empty());
    EXPECT_EQ(entradas(*lista), c.esperado);
    // Faults in the data go to the list; a box here would mean that the validator itself had run
    // into trouble.
    EXPECT_EQ(e.boxes->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Declarante,
    ::testing::Values(
        CasoDeclarante{"Correcto", {}, true, true, {}},
        CasoDeclarante{"TodoMal",
                       {{D, "NIF", "B48123456"},
                        {D, "NOM", ""},
                        {D, "RES_ESP", "_"},
                        {D, "TEL", "12345"},
                        {D, "CPO", "48000"},
                        {O, "PFTE_VIA", ""}},
                       true,
                       true,
                       {{1, D, "NOM"},
                        {6, D, "RES_ESP", "_"},
                        {7, D, "NIF", "B48123456"},
                        {9, D, "NOM"},
                        {30, D, "TEL", "12345"},
                        {61, D, "CPO", "48000"},
                        {27, D, "REP_LEGAL"},
                        {67, O, "PJTE_VIA"}}},
        CasoDeclarante{
            "SolicitadoEnElTerritorio", {{D, "NIF", "SOLIC"}, {D, "NOM", "EMPRESA NUEVA"}}, false, false, {}},
        CasoDeclarante{"SolicitadoFuera",
                       {{D, "NIF", "SOLIC"}, {D, "NOM", "EMPRESA NUEVA"}, {D, "PRO", "BIZKAIA"}},
                       false,
                       false,
                       {{46, D, "PRO"}}},
        CasoDeclarante{
            "EntidadGSinTipo", {{D, "NIF", "G48123459"}, {D, "NOM", "CLUB ARRAUN"}}, false, false, {{38, D, "TIPO_G"}}},
        CasoDeclarante{"EntidadGConTipo",
                       {{D, "NIF", "G48123459"}, {D, "NOM", "CLUB ARRAUN"}, {D, "TIPO_G", "A"}},
                       false,
                       false,
                       {}},
        CasoDeclarante{
            "NombreCortoDeResidente", {{D, "NOM", "GARCIA JUAN"}}, false, false, {{9, D, "NOM", "GARCIA JUAN"}}},
        CasoDeclarante{"TelefonoDeOcho", {{D, "TEL", " 12345678 "}}, false, false, {{30, D, "TEL", "12345678"}}},
        CasoDeclarante{"TelefonoEnBlanco", {{D, "TEL", "   "}}, false, false, {}},
        CasoDeclarante{"CodigoPostalVacio", {{D, "CPO", ""}}, false, false, {{61, D, "CPO"}}},
        CasoDeclarante{"CodigoPostalConLetra", {{D, "CPO", "48A12"}}, false, false, {{61, D, "CPO", "48A12"}}},
        CasoDeclarante{"SociedadSinRepresentante",
                       {{D, "NIF", "B48123459"}, {D, "NOM", "ACME SL"}},
                       true,
                       false,
                       {{27, D, "REP_LEGAL"}}},
        CasoDeclarante{"SociedadConRepresentante",
                       {{D, "NIF", "B48123459"}, {D, "NOM", "ACME SL"}, {D, "REP_LEGAL", " s "}},
                       true,
                       false,
                       {}},
        CasoDeclarante{"PersonaNoNecesitaRepresentante", {{D, "REP_LEGAL", "N"}}, true, false, {}},
        CasoDeclarante{"SinFlagsNi27Ni67", {{D, "NIF", "B48123459"}, {D, "NOM", "ACME SL"}}, false, false, {}},
        CasoDeclarante{
            "NoClasificableSin67", {{D, "NIF", "ZZZ"}, {D, "NOM", "ALGO RARO"}}, false, true, {{7, D, "NIF", "ZZZ"}}}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(Declarante037, SoloPersonaFisicaYSinExencionDeSolicitado) {
    struct Caso {
        const char *nif;
        std::vector<Entrada> esperado;
    };
    // A company with a correct NIF gets 8, not 7, because form 037 takes natural persons only.
    // "SOLIC", which form 036 accepts for the declarant, is an invalid NIF here.
    const Caso casos[] = {{"12345678Z", {}},
                          {"B48123459", {{8, D, "NIF", "B48123459"}}},
                          {"B48123456", {{7, D, "NIF", "B48123456"}}},
                          {"SOLIC", {{7, D, "NIF", "SOLIC"}}}};
    for (const Caso &c : casos) {
        Entorno e{rutaReferencia()};
        auto d = e.objeto(D);
        e.poner(*d, D, "NIF", QString::fromLatin1(c.nif));
        // A single word is enough: the first case expects no entries, so this form does not count
        // the words of the declarant's name.
        e.poner(*d, D, "NOM", QStringLiteral("X"));
        e.poner(*d, D, "RES_ESP", QStringLiteral("S"));
        auto lista = e.lista();
        EXPECT_EQ(e.v037.booValidarDeclarante(*d, *lista), c.esperado.empty());
        EXPECT_EQ(entradas(*lista), c.esperado) << c.nif;
    }
}

TEST(NombreYTelefono, NumeroDePalabras) {
    struct Caso {
        const char *nombre, *nif;
        bool pasa;
    };
    // The minimum depends on the NIF: three words for 12345678Z, two for the company and for
    // X1234567L. Only spaces separate words. Runs of them count once, so "  ACME    SL  " has two
    // words, while the tab leaves "ACME\tSL" as one.
    const Caso casos[] = {{"GARCIA JUAN", "12345678Z", false},   {"GARCIA LOPEZ JUAN", "12345678Z", true},
                          {"ACME SL", "B48123459", true},        {"ACME", "B48123459", false},
                          {"  ACME    SL  ", "B48123459", true}, {"ACME\tSL", "B48123459", false},
                          {"PEREZ ANA", "X1234567L", true}};
    Entorno e{rutaReferencia()};
    for (const Caso &c : casos) {
        // A new list for each name, because the check below counts entries from zero.
        auto lista = e.lista();
        EXPECT_EQ(e.v036.booValidarNombre(c.nombre, c.nif, "SOCIO", "NOM", *lista), c.pasa) << c.nombre;
        EXPECT_EQ(lista->colErrores->Count(), c.pasa ? 0 : 1);
    }
}

TEST(Representante, SolicitadoNoExentoYNombreSigue) {
    Entorno e{rutaReferencia()};
    auto r = e.objeto(R);
    // The declarant may enter a NIF beginning with SOLIC, but the representative gets a 7 for it.
    // The check does not stop there: the name and the telephone are still examined and add their
    // own entries.
    e.poner(*r, R, "NIF", QStringLiteral("SOLIC1"));
    e.poner(*r, R, "NOM", QStringLiteral("PEREZ"));
    e.poner(*r, R, "TEL", QStringLiteral("123"));
    auto lista = e.lista();
    EXPECT_FALSE(e.v036.booValidarRepresentante(*r, *lista));
    EXPECT_EQ(entradas(*lista),
              (std::vector<Entrada>{{7, R, "NIF", "SOLIC1"}, {9, R, "NOM", "PEREZ"}, {30, R, "TEL", "123"}}));
    // An empty representative gets both 1 and 7 for the same NIF, as missing and as invalid. The
    // blank telephone raises nothing.
    auto vacio = e.objeto(R);
    lista = e.lista();
    EXPECT_FALSE(e.v036.booValidarRepresentante(*vacio, *lista));
    EXPECT_EQ(entradas(*lista), (std::vector<Entrada>{{1, R, "NIF"}, {7, R, "NIF"}, {9, R, "NOM"}}));
}

class OtrosDatos : public ::testing::TestWithParam<CasoValidador> {};

TEST_P(OtrosDatos, Entradas) {
    const CasoValidador &c = GetParam();
    Entorno e{rutaReferencia()};
    ColeccionPtr datos = e.datos();
    // Sets just the NIF and the residence, which decide the kind of holder and with it the group
    // of census properties that is checked. The address stays blank unless the case fills it in.
    aplicar(e, datos, {{D, "NIF", "12345678Z"}, {D, "RES_ESP", "S"}});
    aplicar(e, datos, c.ajustes);
    auto lista = e.lista();
    EXPECT_EQ(e.v036.booValidarOtrosDatos(*datos, *lista), c.esperado.empty());
    EXPECT_EQ(entradas(*lista), c.esperado);
    EXPECT_EQ(e.boxes->count(), 0);
}

// A complete address for an entity. The legal form, PJTE_FJ, is left out on purpose, so that one
// case can miss it and another can add it.
const std::vector<Ajuste> kDireccionPJ = {{O, "PJTE_SIG", "CL"},
                                          {O, "PJTE_VIA", "MAYOR"},
                                          {O, "PJTE_PRO", "VARNESIA"},
                                          {O, "PJTE_MUN", "BILBO"},
                                          {O, "PJTE_CPO", "48001"}};
// Takes the base list by value, so the shared constant stays unchanged. The additions go at the
// end and are applied last.
std::vector<Ajuste> mas(std::vector<Ajuste> a, std::initializer_list<Ajuste> b) {
    a.insert(a.end(), b);
    return a;
}

// Required properties are checked in order and the first blank one ends that part: the person
// lacking both PFTE_SIG and PFTE_CPO gets a single 1, for PFTE_SIG. The telephone is still checked
// afterwards. The non-resident without a country also lacks PJEX_FJ, and again just the first is
// reported. PJTE_TEL "1" passes for a non-resident, whose group of properties does not include it.
// The legal form is required of entities but not of natural persons.
INSTANTIATE_TEST_SUITE_P(
    Tabla, OtrosDatos,
    ::testing::Values(
        CasoValidador{
            "PersonaSinSiglasNiCodigo",
            {{O, "PFTE_VIA", "MAYOR"}, {O, "PFTE_PRO", "VARNESIA"}, {O, "PFTE_MUN", "BILBO"}, {O, "PFTE_TEL", "123"}},
            {{1, O, "PFTE_SIG"}, {30, O, "PFTE_TEL", "123"}}},
        CasoValidador{"PersonaCompletaSinFormaJuridica",
                      {{O, "PFTE_SIG", "CL"},
                       {O, "PFTE_VIA", "MAYOR"},
                       {O, "PFTE_PRO", "VARNESIA"},
                       {O, "PFTE_MUN", "BILBO"},
                       {O, "PFTE_CPO", "48001"}},
                      {}},
        CasoValidador{"EntidadSinFormaJuridica", mas(kDireccionPJ, {{D, "NIF", "B48123459"}}), {{1, O, "PJTE_FJ"}}},
        CasoValidador{"EntidadCompleta", mas(kDireccionPJ, {{D, "NIF", "B48123459"}, {O, "PJTE_FJ", "SL"}}), {}},
        CasoValidador{"NoResidenteEnOrden", {{D, "RES_ESP", "N"}, {O, "PJEX_DOMI", "RUE X"}}, {{1, O, "PJEX_PAIS"}}},
        // Without a holder type no census property applies: the declarant's
        // NIF is reported, and nothing is read from the census data.
        CasoValidador{"SinTipoDeTitular", {{D, "NIF", "ZZZ"}, {O, "PFTE_TEL", "1"}}, {{7, D, "NIF", "ZZZ"}}},
        CasoValidador{"SinNif", {{D, "NIF", ""}}, {{7, D, "NIF"}}},
        CasoValidador{"NoResidenteSinTelefono",
                      {{D, "RES_ESP", "N"},
                       {O, "PJEX_DOMI", "RUE X"},
                       {O, "PJEX_PAIS", "FR"},
                       {O, "PJEX_FJ", "SA"},
                       {O, "PJTE_TEL", "1"}},
                      {}}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(DomicilioCensal, CopiaYComparacion) {
    Entorno e{rutaReferencia()};
    ColeccionPtr datos = e.datos();
    // PFTE_NUM has a value that the declarant lacks, so the copy has something to blank out.
    aplicar(e, datos, {{D, "SIG", "CL"}, {D, "VIA", "Mayor"}, {D, "TEL", "944000000"}, {O, "PFTE_NUM", "7"}});
    // "A" works on the PFTE_ properties and "B" on the PJTE_ ones. "C" has no group: the
    // comparison finds no change, and the copy succeeds without touching anything, as the empty
    // PFTE_SIG shows.
    EXPECT_TRUE(e.v036.booCambioDomOtros(*datos, "A"));
    EXPECT_FALSE(e.v036.booCambioDomOtros(*datos, "C"));
    EXPECT_TRUE(e.v036.booTraspasarOtrosDatosCensales(*datos, "C"));
    EXPECT_EQ(Entorno::de(datos, O).Item("PFTE_SIG").toString(), "");
    EXPECT_TRUE(e.v036.booTraspasarOtrosDatosCensales(*datos, "A"));
    EXPECT_EQ(Entorno::de(datos, O).Item("PFTE_VIA").toString(), "Mayor");
    EXPECT_EQ(Entorno::de(datos, O).Item("PFTE_NUM").toString(), "");  // empty values are copied too
    EXPECT_FALSE(e.v036.booCambioDomOtros(*datos, "A"));
    // Upper and lower case and outer blanks do not count as a change: "  MAYOR " still equals
    // "Mayor".
    e.poner(datos, O, "PFTE_VIA", QStringLiteral("  MAYOR "));
    EXPECT_FALSE(e.v036.booCambioDomOtros(*datos, "A"));
    // The copy made for "A" did not fill the PJTE_ group, so for "B" the address still differs.
    EXPECT_TRUE(e.v036.booCambioDomOtros(*datos, "B"));
    // The province travels with its code, for either kind of holder.
    e.poner(datos, D, "PRO", QStringLiteral("VARNESIA"));
    e.poner(datos, D, "COD_PRO", 48);
    for (const char *tipo : {"A", "B"}) {
        const QString prefijo = QString::fromLatin1(*tipo == 'A' ? "PFTE_" : "PJTE_");
        // A different code is put there first, so the 48 below can only have come from the copy.
        e.poner(datos, O, prefijo + "COD_PRO", 1);
        EXPECT_TRUE(e.v036.booTraspasarOtrosDatosCensales(*datos, tipo));
        EXPECT_EQ(Entorno::de(datos, O).Item(prefijo + "PRO").toString(), "VARNESIA") << tipo;
        EXPECT_EQ(Entorno::de(datos, O).Item(prefijo + "COD_PRO").toLong(), 48) << tipo;
    }
    EXPECT_EQ(e.boxes->count(), 0);
    // Without the target object the copy fails, but it does not stop at the first property: the
    // eleven boxes all come from this one call.
    datos->Remove(O);
    EXPECT_FALSE(e.v036.booTraspasarOtrosDatosCensales(*datos, "B"));
    EXPECT_EQ(e.boxes->count(), 11);
}

}  // namespace
