// General data, exporters, intra-community and change-of-address screens
// over the real data model.
#include "validation/tests/Entorno.h"

using core::Currency;
using namespace validation_test;

namespace {

// Object names, kept short for the case table.
const char *D = "DECLARANTE";
const char *K = "DECLARACION";

// One value per call to be tested, not per screen: DatosGeneralesDefinitiva runs the same
// validator as DatosGenerales with its third argument set to true.
enum class Pantalla { DatosGenerales, DatosGeneralesDefinitiva, Exportador, OpIntra, CambioDomicilio };

struct CasoPantalla {
    const char *nombre;
    Pantalla pantalla;
    std::vector<Ajuste> ajustes;
    // Compared as a whole and in order, so entries must be listed in the sequence the validator
    // adds them.
    std::vector<Entrada> esperado;
    // Stands last with a default so that cases outside the change of address can leave it out.
    const char *modDomSocial = "";
};
// GoogleTest finds this overload through the namespace of CasoPantalla and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const CasoPantalla &c, std::ostream *os) { *os << c.nombre; }

class Pantallas : public ::testing::TestWithParam<CasoPantalla> {};

// Each case builds its own environment and data, so cases can run alone or in any order.
TEST_P(Pantallas, Entradas) {
    const CasoPantalla &c = GetParam();
    Entorno e{rutaReferencia()};
    auto datos = e.datos();
    // The common starting point is a company with its three questions answered "N" and a valid
    // closing date. The adjustments of the case come second so that they can replace these values,
    // as an empty FECHA_CIERRE does.
    aplicar(e, datos,
            {{D, "NIF", "B48123459"},
             {K, "GRAN_EMP", "N"},
             {K, "NUEVA_EMP", "N"},
             {K, "ADM_PUB", "N"},
             {K, "FECHA_CIERRE", "31-12-2005"}});
    aplicar(e, datos, c.ajustes);
    auto lista = e.lista();
    QString modDomSocial;
    bool resultado = false;
    switch (c.pantalla) {
    // A company without a closing date gets code 1, an impossible date such as 31-02-2005 gets 50,
    // and an unanswered GRAN_EMP adds 21 after it. The case of a person leaves all of these blank
    // and passes.
    case Pantalla::DatosGenerales: resultado = e.v036.booValidarDatosGenerales(*datos, *lista); break;
    // Here the same faults shrink to one entry, 71 on GRAN_EMP, even when the closing date is the
    // only thing missing.
    case Pantalla::DatosGeneralesDefinitiva: resultado = e.v036.booValidarDatosGenerales(*datos, *lista, true); break;
    // TOT_EJ_ANT at 120,000.00 with TOT_EJ_ACT at 202.42, together 120,202.42, gets code 47, while
    // 120,202.43 in TOT_EJ_ANT alone passes. A blank LIM_A30_FECHA is reported when TOT_EJ_ACT has
    // an amount and accepted when it has none.
    case Pantalla::Exportador: resultado = e.v036.booValidarExportador(*datos, *lista); break;
    // "N" in both boxes gives code 90, but "N" beside an unanswered box passes. With "S" in
    // IVA_ALTA_RINTRA a blank FECHA_ROI is reported. The date may reach 15-06-2005, the day the
    // cases treat as today; the day after gets 63.
    case Pantalla::OpIntra: resultado = e.v036.booValidarOpIntra(*datos, *lista); break;
    // The validator also fills modDomSocial, with "S" once a field ending in _1 has a value.
    // Fields ending in _2 count when COM_CAM_DOM is "S": DA_TEL_2 at "1" passes without it and
    // gets code 30 with it.
    case Pantalla::CambioDomicilio: resultado = e.v036.booValidarCambioDomicilio(*datos, *lista, modDomSocial); break;
    }
    EXPECT_EQ(resultado, c.esperado.empty());
    EXPECT_EQ(entradas(*lista), c.esperado);
    // The other screens never receive this variable, so for them it must still be empty.
    EXPECT_EQ(modDomSocial, QString::fromLatin1(c.modDomSocial));
    // Faults in the data belong in the list; a message box would mean that the validator itself
    // ran into trouble.
    EXPECT_EQ(e.boxes->count(), 0);
}

// Takes cents and multiplies by 100 because a scaled amount counts ten-thousandths: 12'020'243
// becomes 1,202,024,300, that is 120,202.43.
Currency euros(int64_t centimos) { return Currency::fromScaled(centimos * 100); }

// An entry into the exporters register that passes every rule.
std::vector<Ajuste> altaExportador(std::initializer_list<Ajuste> mas = {}) {
    // The account parts depend on each other. Entity and branch give a weighted sum of 154, a
    // multiple of 11, hence control digit 0; the account number gives 280, remainder 5, hence 11 -
    // 5 = 6. Changing one of them requires a new DIGCON; "07" leads to code 42.
    std::vector<Ajuste> a = {{K, "IVA_ALTA_REXP", "S"},
                             {K, "TOT_EJ_ANT", euros(20'000'000)},
                             {K, "LIM_A30_FECHA", "30-01-2005"},
                             {K, "CODENT", "2095"},
                             {K, "CODSUC", "0611"},
                             {K, "DIGCON", "06"},
                             {K, "NUMCTA", "1234567890"}};
    // The extra adjustments go after the base ones. Cases that repeat a property, such as
    // TOT_EJ_ANT, count on the later value replacing the earlier one.
    a.insert(a.end(), mas);
    return a;
}

using P = Pantalla;
// The lambda at the end uses nombre as the test name, so each must be unique and made of ASCII
// letters, digits or underscores. Cases near a limit come in pairs, one on each side, and should
// be changed together. In DomicilioFiscalIncompleto several address fields are blank, yet the
// first, DA_VIA_2, is the one reported, followed by the telephone.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Pantallas,
    ::testing::Values(
        CasoPantalla{"GeneralesCorrectos", P::DatosGenerales, {}, {}},
        CasoPantalla{"GeneralesDePersonaSinNada",
                     P::DatosGenerales,
                     {{D, "NIF", "12345678Z"}, {K, "FECHA_CIERRE", ""}, {K, "GRAN_EMP", "_"}, {K, "ADM_PUB", "_"}},
                     {}},
        CasoPantalla{"SociedadSinCierre", P::DatosGenerales, {{K, "FECHA_CIERRE", ""}}, {{1, K, "FECHA_CIERRE"}}},
        CasoPantalla{"SociedadSinCierreDefinitiva",
                     P::DatosGeneralesDefinitiva,
                     {{K, "FECHA_CIERRE", ""}},
                     {{71, K, "GRAN_EMP"}}},
        CasoPantalla{"CierreMalYSinContestar",
                     P::DatosGenerales,
                     {{K, "FECHA_CIERRE", "31-02-2005"}, {K, "GRAN_EMP", "_"}},
                     {{50, K, "FECHA_CIERRE"}, {21, K, "GRAN_EMP"}}},
        CasoPantalla{"CierreMalYSinContestarDefinitiva",
                     P::DatosGeneralesDefinitiva,
                     {{K, "FECHA_CIERRE", "31-02-2005"}, {K, "GRAN_EMP", "_"}},
                     {{71, K, "GRAN_EMP"}}},
        CasoPantalla{"ComunidadSolicitadaExenta",
                     P::DatosGenerales,
                     {{D, "NIF", "SOLIC"},
                      {D, "SOL_NIF_TIPO", "H"},
                      {K, "GRAN_EMP", "_"},
                      {K, "NUEVA_EMP", "_"},
                      {K, "ADM_PUB", "_"}},
                     {}},
        CasoPantalla{"ComunidadConNifNoExenta",
                     P::DatosGenerales,
                     {{D, "NIF", "H48123459"}, {K, "GRAN_EMP", "_"}, {K, "NUEVA_EMP", "_"}, {K, "ADM_PUB", "_"}},
                     {{21, K, "GRAN_EMP"}}},
        CasoPantalla{"ExportadorSinAltaNiBaja",
                     P::Exportador,
                     {{K, "IVA_ALTA_REXP", "N"}, {K, "IVA_BAJA_REXP", "N"}},
                     {{40, K, "IVA_ALTA_REXP"}}},
        CasoPantalla{"ExportadorSoloBaja", P::Exportador, {{K, "IVA_BAJA_REXP", "S"}}, {}},
        CasoPantalla{"ExportadorCorrecto", P::Exportador, altaExportador(), {}},
        CasoPantalla{"ExportadorSinOperaciones",
                     P::Exportador,
                     altaExportador({{K, "TOT_EJ_ANT", Currency()}}),
                     {{43, K, "TOT_EJ_ANT"}}},
        CasoPantalla{"ExportadorEnElMinimo",
                     P::Exportador,
                     altaExportador({{K, "TOT_EJ_ANT", euros(12'000'000)},
                                     {K, "TOT_EJ_ACT", euros(20'242)},
                                     {K, "LIM_A30_FECHA", "1-1-2005"}}),
                     {{47, K, "TOT_EJ_ANT", "120202.42"}}},
        CasoPantalla{
            "ExportadorJustoSobreElMinimo", P::Exportador, altaExportador({{K, "TOT_EJ_ANT", euros(12'020'243)}}), {}},
        CasoPantalla{"ExportadorSinFechaLimite",
                     P::Exportador,
                     altaExportador({{K, "LIM_A30_FECHA", ""}, {K, "TOT_EJ_ACT", euros(100)}}),
                     {{1, K, "LIM_A30_FECHA"}}},
        CasoPantalla{
            "ExportadorSinFechaNiImporteActual", P::Exportador, altaExportador({{K, "LIM_A30_FECHA", ""}}), {}},
        CasoPantalla{"ExportadorFechaDeOtroAno",
                     P::Exportador,
                     altaExportador({{K, "LIM_A30_FECHA", "1-1-2004"}}),
                     {{51, K, "LIM_A30_FECHA", "1-1-2004"}}},
        CasoPantalla{"ExportadorSinBancoSoloCodent",
                     P::Exportador,
                     altaExportador({{K, "CODENT", "0000"}, {K, "NUMCTA", ""}}),
                     {{1, K, "CODENT"}}},
        CasoPantalla{"ExportadorCuentaMal",
                     P::Exportador,
                     altaExportador({{K, "DIGCON", "07"}}),
                     {{42, K, "NUMCTA", "20950611071234567890"}}},
        CasoPantalla{
            "ExportadorImporteExcesivo",
            P::Exportador,
            altaExportador({{K, "EXP_EJ_ACT", euros(100'000'000'000)}, {K, "VOL_EJ_ANT", euros(100'000'000'000)}}),
            {{60, K, "EXP_EJ_ACT"}, {60, K, "VOL_EJ_ANT"}}},
        CasoPantalla{"IntraAmbasNo",
                     P::OpIntra,
                     {{K, "IVA_ALTA_RINTRA", "N"}, {K, "IVA_BAJA_RINTRA", "N"}},
                     {{90, K, "IVA_ALTA_RINTRA"}}},
        CasoPantalla{"IntraNoYSinContestar", P::OpIntra, {{K, "IVA_ALTA_RINTRA", "N"}}, {}},
        CasoPantalla{"IntraAltaSinFecha", P::OpIntra, {{K, "IVA_ALTA_RINTRA", "S"}}, {{1, K, "FECHA_ROI"}}},
        CasoPantalla{"IntraAltaManana",
                     P::OpIntra,
                     {{K, "IVA_BAJA_RINTRA", "S"}, {K, "FECHA_ROI", "16-06-2005"}},
                     {{63, K, "FECHA_ROI", "16-06-2005"}}},
        CasoPantalla{"IntraAltaHoy", P::OpIntra, {{K, "IVA_ALTA_RINTRA", "S"}, {K, "FECHA_ROI", "15-06-2005"}}, {}},
        CasoPantalla{
            "IntraFechaQueNoEsFecha", P::OpIntra, {{K, "IVA_ALTA_RINTRA", "S"}, {K, "FECHA_ROI", "mañana"}}, {}},
        CasoPantalla{"DomicilioSinCambio", P::CambioDomicilio, {{K, "DA_TEL_2", "1"}}, {}},
        CasoPantalla{"DomicilioTelefonoSocialSiempre",
                     P::CambioDomicilio,
                     {{K, "DA_TEL_1", "123"}},
                     {{30, K, "DA_TEL_1", "123"}},
                     "S"},
        CasoPantalla{"DomicilioSoloSiglasNuevas", P::CambioDomicilio, {{K, "DN_SIG_1", "CL"}}, {}, "S"},
        CasoPantalla{"DomicilioFiscalIncompleto",
                     P::CambioDomicilio,
                     {{K, "COM_CAM_DOM", "S"}, {K, "DA_SIG_2", "CL"}, {K, "DA_TEL_2", "1"}},
                     {{1, K, "DA_VIA_2"}, {30, K, "DA_TEL_2", "1"}}},
        CasoPantalla{"DomicilioFiscalSinViaNueva",
                     P::CambioDomicilio,
                     {{K, "COM_CAM_DOM", "S"},
                      {K, "DA_SIG_2", "CL"},
                      {K, "DA_VIA_2", "MAYOR"},
                      {K, "DA_PRO_2", "B"},
                      {K, "DA_MUN_2", "B"},
                      {K, "DA_CPO_2", "48001"}},
                     {{44, K, "DN_VIA_2"}}}),
    [](const auto &info) { return std::string(info.param.nombre); });

}  // namespace
