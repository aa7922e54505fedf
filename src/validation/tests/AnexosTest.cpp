// Annex records over the real data model and epigraph table.
#include "validation/tests/Entorno.h"

using core::ColeccionPtr;
using core::Currency;
using namespace validation_test;

namespace {

// Each kind of record needs three matching pieces: its object name in objetoDe, its passing values
// in correcto and its validator call in the test. A kind missing from the last switch leaves the
// result false.
enum class Registro { Socio, Entidad, Actividad, Participe };

struct CasoAnexo {
    // Becomes the last part of the GoogleTest name through the lambda at the end of the table, so
    // it must be unique and hold no blanks.
    const char *nombre;
    Registro registro;
    std::vector<Ajuste> ajustes;  // on the record's object and on "DECLARACION"
    // Compared as a sequence, so the order in which the validator reports counts. An empty list
    // also means that the validator must return true.
    std::vector<Entrada> esperado;
};
void PrintTo(const CasoAnexo &c, std::ostream *os) { *os << c.nombre; }

// The name serves both as the type of the object created and as its key in the collection, so the
// adjustments of a case must use the same text.
const char *objetoDe(Registro r) {
    switch (r) {
    case Registro::Socio: return "SOCIO";
    case Registro::Entidad: return "ENTIDAD";
    case Registro::Actividad: return "ACTIVIDAD";
    case Registro::Participe: return "PARTICIPE";
    }
    return "";
}

// Records that pass every rule.
std::vector<Ajuste> correcto(Registro r) {
    switch (r) {
    case Registro::Socio: return {{"SOCIO", "NIF", "12345678Z"}, {"SOCIO", "NOM", "GARCIA LOPEZ JUAN"}};
    case Registro::Entidad:
        // The province has to lie outside the territory: " varnasca " in its place is reported as
        // error 53. The epigraph has to exist in the stored table, where 164100 is found and
        // 999999 gives error 62.
        return {{"ENTIDAD", "ENT_NIF", "E48123459"},
                {"ENTIDAD", "ENT_NOMBRE", "HERMANOS GARCIA CB"},
                {"ENTIDAD", "ENT_EPIGRAFE", "164100"},
                {"ENTIDAD", "ENT_PRO", "BIZKAIA"}};
    case Registro::Actividad: return {{"ACTIVIDAD", "AE_EPI", "164100"}, {"ACTIVIDAD", "AE_PRO", "BURGOS"}};
    case Registro::Participe:
        // The two answers are needed because "_" in them is reported as 35 and 36. The second is
        // excused when the declaration leaves IRPF_OBL_PF at "_" too.
        return {{"PARTICIPE", "NIF", "12345678Z"},
                {"PARTICIPE", "NOM", "GARCIA LOPEZ JUAN"},
                {"PARTICIPE", "EJER_EFEC", "S"},
                {"PARTICIPE", "PFC_IRPF", "S"}};
    }
    return {};
}

class Anexos : public ::testing::TestWithParam<CasoAnexo> {};

TEST_P(Anexos, Entradas) {
    const CasoAnexo &c = GetParam();
    Entorno e{rutaReferencia()};
    e.almacenarEpigrafes(rutaReferencia());
    auto datos = e.datos();
    datos->Add(e.objeto(objetoDe(c.registro)), objetoDe(c.registro));
    // The passing values go in first and the case's own second, so a case lists only what it
    // changes. With NOM set to "GARCIA", the valid NIF stays and just the name rule fails with
    // error 9.
    aplicar(e, datos, correcto(c.registro));
    aplicar(e, datos, c.ajustes);
    const auto &decl = Entorno::de(datos, "DECLARACION");
    const auto &registro = Entorno::de(datos, objetoDe(c.registro));
    auto lista = e.lista();
    bool resultado = false;
    switch (c.registro) {
    case Registro::Socio: resultado = e.v036.booSocio(decl, registro, *lista); break;
    case Registro::Entidad: resultado = e.v036.booEntidad(decl, registro, *lista); break;
    case Registro::Actividad: resultado = e.v036.booActividadFuera(decl, registro, *lista); break;
    case Registro::Participe: resultado = e.v036.booParticipe(decl, registro, *lista); break;
    }
    EXPECT_EQ(resultado, c.esperado.empty());
    EXPECT_EQ(entradas(*lista), c.esperado);
    // Faults in the data belong in the list. A message box would mean that a rule could not be
    // evaluated.
    EXPECT_EQ(e.boxes->count(), 0);
}

// The highest share accepted. Amounts carry four decimals, so fromScaled(1'000'001) is 100.0001,
// the smallest amount above the limit, and gives error 39.
const Currency k100 = Currency::fromUnits(100);

// Some rows fix how rules interact. A partner with a wrong NIF gets error 7 alone, although the
// name "X" has one word, while an empty NIF gives both 1 and 7. A negative share passes. Provinces
// are reported trimmed and in capitals, and a bad AE_EPI is reported under AE_EPI_PAN. For a
// participant, an option marked "S" in the declaration requires its counterpart: EDS_OPC and
// RS_REN are missed, but EO_OPC is not, because IRPF_EOBJ_OPC is "N".
INSTANTIATE_TEST_SUITE_P(
    Tabla, Anexos,
    ::testing::Values(
        CasoAnexo{"SocioCorrecto", Registro::Socio, {{"SOCIO", "CUOTA_PAR", k100}}, {}},
        CasoAnexo{
            "SocioNombreDeUnaPalabra", Registro::Socio, {{"SOCIO", "NOM", "GARCIA"}}, {{9, "SOCIO", "NOM", "GARCIA"}}},
        CasoAnexo{"SocioNifMalSinReglaDeNombre",
                  Registro::Socio,
                  {{"SOCIO", "NIF", "12345678A"}, {"SOCIO", "NOM", "X"}},
                  {{7, "SOCIO", "NIF", "12345678A"}}},
        CasoAnexo{"SocioCuotaSobreCien",
                  Registro::Socio,
                  {{"SOCIO", "CUOTA_PAR", Currency::fromScaled(1'000'001)}, {"SOCIO", "TEL", "12345678"}},
                  {{39, "SOCIO", "CUOTA_PAR", "100.0001"}, {30, "SOCIO", "TEL", "12345678"}}},
        CasoAnexo{"SocioCuotaNegativa", Registro::Socio, {{"SOCIO", "CUOTA_PAR", Currency::fromUnits(-5)}}, {}},
        CasoAnexo{"SocioSinNif", Registro::Socio, {{"SOCIO", "NIF", ""}}, {{1, "SOCIO", "NIF"}, {7, "SOCIO", "NIF"}}},
        CasoAnexo{"EntidadCorrecta", Registro::Entidad, {}, {}},
        CasoAnexo{"EntidadEnElTerritorio",
                  Registro::Entidad,
                  {{"ENTIDAD", "ENT_PRO", " varnasca "}},
                  {{53, "ENTIDAD", "ENT_PRO", "VARNASCA"}}},
        CasoAnexo{"EntidadEpigrafeInexistente",
                  Registro::Entidad,
                  {{"ENTIDAD", "ENT_EPIGRAFE", "999999"}},
                  {{62, "ENTIDAD", "ENT_EPIGRAFE", "999999"}}},
        CasoAnexo{"EntidadNombreDeUnaPalabra",
                  Registro::Entidad,
                  {{"ENTIDAD", "ENT_NOMBRE", "GARCIA"}},
                  {{9, "ENTIDAD", "ENT_NOMBRE", "GARCIA"}}},
        CasoAnexo{"ActividadCorrecta", Registro::Actividad, {}, {}},
        CasoAnexo{
            "ActividadEpigrafeInexistenteYEnVarnesia",
            Registro::Actividad,
            {{"ACTIVIDAD", "AE_EPI", "999999"}, {"ACTIVIDAD", "AE_PRO", "Varnesia"}, {"ACTIVIDAD", "AE_TEL", "9"}},
            {{62, "ACTIVIDAD", "AE_EPI_PAN", "999999"},
             {53, "ACTIVIDAD", "AE_PRO", "VARNESIA"},
             {30, "ACTIVIDAD", "AE_TEL", "9"}}},
        CasoAnexo{"ParticipeCorrecto", Registro::Participe, {{"DECLARACION", "IRPF_EDMS_OPC", "S"}}, {}},
        CasoAnexo{"ParticipeSinContrapartidas",
                  Registro::Participe,
                  {{"DECLARACION", "IRPF_EDMS_OPC", "S"},
                   {"DECLARACION", "IVA_RS_REN", "S"},
                   {"DECLARACION", "IRPF_EOBJ_OPC", "N"},
                   {"PARTICIPE", "EDS_OPC", " "},
                   {"PARTICIPE", "RS_REN", ""},
                   {"PARTICIPE", "EO_OPC", ""}},
                  {{1, "PARTICIPE", "EDS_OPC"}, {1, "PARTICIPE", "RS_REN"}}},
        CasoAnexo{"ParticipeSinContestar",
                  Registro::Participe,
                  {{"PARTICIPE", "EJER_EFEC", "_"},
                   {"PARTICIPE", "PFC_IRPF", "_"},
                   {"DECLARACION", "IRPF_OBL_PF", "N"},
                   {"PARTICIPE", "CUOTA_PAR", Currency::fromScaled(1'000'001)}},
                  {{35, "PARTICIPE", "EJER_EFEC", "_"},
                   {36, "PARTICIPE", "PFC_IRPF", "_"},
                   {39, "PARTICIPE", "CUOTA_PAR", "100.0001"}}},
        CasoAnexo{"ParticipeSinObligacionContestada",
                  Registro::Participe,
                  {{"PARTICIPE", "PFC_IRPF", "_"}, {"DECLARACION", "IRPF_OBL_PF", "_"}},
                  {}}),
    [](const auto &info) { return std::string(info.param.nombre); });

}  // namespace
