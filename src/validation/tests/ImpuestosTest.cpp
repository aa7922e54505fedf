// Income-tax, company-tax, non-resident, activities and VAT screens of both
// forms over the real data model and epigraph table. Epigraphs used:
// 164100 simplified, modules and retail trade; 141900 simplified and
// modules; 101100 simplified and agriculture; 115100 none of them.
#include "validation/tests/Entorno.h"

using core::Currency;
using namespace validation_test;

namespace {

const char *D = "DECLARANTE";
const char *K = "DECLARACION";
const char *O = "OTROSDATOS";
// The NIF alone makes the holder a person or a company. Cases that list kSociedad replace the
// person set by the test body, since their values are applied later.
const Ajuste kPersona{D, "NIF", "12345678Z"};
const Ajuste kSociedad{D, "NIF", "B48123459"};

// Picks the form and the screen that a case runs, so that one table can cover validators with
// different signatures.
enum class Regla { IRPF036, IRPF037, Sociedades, NoResidentes, Actividades, IVA036, IVA037 };

struct CasoImpuesto {
    const char *nombre;
    Regla regla;
    std::vector<Ajuste> ajustes;
    std::vector<Entrada> esperado;
};
void PrintTo(const CasoImpuesto &c, std::ostream *os) { *os << c.nombre; }

class Impuestos : public ::testing::TestWithParam<CasoImpuesto> {};

TEST_P(Impuestos, Entradas) {
    const CasoImpuesto &c = GetParam();
    Entorno e{rutaReferencia()};
    e.almacenarEpigrafes(rutaReferencia());
    auto datos = e.datos();
    // A quiet starting point: a person, with IRPF_OBL_PF and the VAT regimes answered "N". A case
    // then overrides just what it needs; "_" puts a property back to unanswered.
    aplicar(e, datos, {kPersona, {K, "IRPF_OBL_PF", "N"}});
    aplicar(e, datos, regimenesIvaNo());
    aplicar(e, datos, c.ajustes);
    auto &decl = Entorno::de(datos, K);
    auto lista = e.lista();
    bool resultado = false;
    bool sim = false, agr = false, mod = false, com = false;
    // The result is not looked at. Without an epigraph the flags stay false, which is what the
    // form 037 calls below need; the form 036 screens get the whole data and work the epigraph out
    // themselves.
    e.v037.booDefinirTipo(decl, sim, agr, mod, com);
    switch (c.regla) {
    case Regla::IRPF036: resultado = e.v036.booSituacionIRPF(*datos, *lista); break;
    // Form 037 stops at its first failure. With epigraph 115100 and IRPF_EOBJ_REV claimed, form
    // 036 raises 12 and 15, while this one raises just 12. Error 15 shows up here once
    // IRPF_EOBJ_OPC is claimed, which satisfies the first rule.
    case Regla::IRPF037: resultado = e.v037.booSituacionIRPF(decl, *lista, mod); break;
    // An exempt entity must claim one of the exemptions, or gets 68. One left unanswered ("_") is
    // enough to avoid that entry.
    case Regla::Sociedades: resultado = e.v036.booSituacionSociedades(*datos, *lista); break;
    // The screen applies only when PJEX_ESP or PJEX_SUC is "S"; otherwise even a full set of "N"
    // answers raises nothing.
    case Regla::NoResidentes: resultado = e.v036.booValidarNoResidentes(*datos, *lista); break;
    // A description made of blanks counts as missing and gives 65. A person also needs an
    // epigraph, or gets 66; the company is not asked for one.
    case Regla::Actividades: resultado = e.v036.booValidarActividades(*datos, *lista); break;
    // For a person the epigraph decides which regimes may or must be claimed. For a company it is
    // ignored: with the retail epigraph and IVA_REQ "N" just the general 20 appears, without the
    // 14 that a person gets.
    case Regla::IVA036: resultado = e.v036.booSituacionIVA(*datos, *lista); break;
    // Takes the declaration and the flags worked out above. The retail failure keeps its number,
    // 14, but is reported on IVA_RS_REN, where form 036 uses IVA_REQ.
    case Regla::IVA037: resultado = e.v037.booSituacionIVA(decl, *lista, sim, agr, com); break;
    }
    EXPECT_EQ(resultado, c.esperado.empty());
    EXPECT_EQ(entradas(*lista), c.esperado);
    EXPECT_EQ(e.boxes->count(), 0);
}

const Ajuste kEpiRetail{K, "EPI_COD", int32_t(164100)};
const Ajuste kEpiModulos{K, "EPI_COD", int32_t(141900)};
const Ajuste kEpiNinguno{K, "EPI_COD", int32_t(115100)};
const Ajuste kEpiAgricultura{K, "EPI_COD", int32_t(101100)};
const Ajuste kGeneral{K, "IVA_RG", "S"};
// Claims a regime that does not depend on the epigraph, which keeps error 20 out of the cases that
// are after 16 or 18.
const Ajuste kNoDeducible{K, "IVA_OP_ND", "S"};
// Currency is scaled by ten thousand, so 500'000 is 50 and 1'000'000 is 100 per cent.
Currency porc(int64_t diezmilesimas) { return Currency::fromScaled(diezmilesimas); }

using R = Regla;
// The percentage limit includes 100: 1'000'000 passes and 1'000'001, that is 100.0001, gives 39. A
// percentage also needs a date: none gives 25 and 01-03-2004 gives 52, while the same day of 2005
// or 2006 passes. With COM_INI_EFEC claimed, IVA_OBL_TKV is checked: unanswered gives 55, "N"
// under the general regime 54, and "S" under IVA_REQ 56. Without that claim an "N" passes. The VAT
// regimes start as "N", so cases about other rules claim one, usually kGeneral, to avoid error 20.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Impuestos,
    ::testing::Values(
        CasoImpuesto{"IrpfSinRegimenNiModulos",
                     R::IRPF036,
                     {kEpiNinguno, {K, "IRPF_EOBJ_REV", "S"}},
                     {{12, K, "IRPF_EDMS_OPC"}, {15, K, "IRPF_EOBJ_OPC"}}},
        CasoImpuesto{
            "Irpf037ParaEnLaPrimera", R::IRPF037, {kEpiNinguno, {K, "IRPF_EOBJ_REV", "S"}}, {{12, K, "IRPF_EDMS_OPC"}}},
        CasoImpuesto{
            "Irpf037SinModulos", R::IRPF037, {kEpiNinguno, {K, "IRPF_EOBJ_OPC", "S"}}, {{15, K, "IRPF_EOBJ_OPC"}}},
        CasoImpuesto{"IrpfModulosPermitidos", R::IRPF036, {kEpiModulos, {K, "IRPF_EOBJ_OPC", "S"}}, {}},
        CasoImpuesto{"IrpfSinEpigrafe", R::IRPF036, {{K, "IRPF_EOBJ_OPC", "S"}}, {{15, K, "IRPF_EOBJ_OPC"}}},
        CasoImpuesto{"IrpfPersonaSinContestar",
                     R::IRPF036,
                     {{K, "IRPF_EDMS_OPC", "S"}, {K, "IRPF_OBL_PF", "_"}},
                     {{45, K, "IRPF_OBL_PF"}}},
        CasoImpuesto{"IrpfSociedadSinContestar",
                     R::IRPF036,
                     {kSociedad, {K, "IRPF_EDMS_OPC", "S"}, {K, "IRPF_OBL_PF", "_"}},
                     {}},
        CasoImpuesto{
            "SociedadesExencionSinContestar", R::Sociedades, {{K, "SOC_ENT_EXN", "S"}, {K, "SOC_EX_PAR2", "_"}}, {}},
        CasoImpuesto{"SociedadesSinExencion", R::Sociedades, {{K, "SOC_ENT_EXN", "S"}}, {{68, K, "SOC_ENT_EXN"}}},
        CasoImpuesto{"NoResidentesNoAplica",
                     R::NoResidentes,
                     {{O, "PJEX_ESP", "N"}, {K, "NR_RG", "N"}, {K, "NR_ACT1", "N"}, {K, "NR_ACT2", "N"}},
                     {}},
        CasoImpuesto{"NoResidentesSinRentas",
                     R::NoResidentes,
                     {{O, "PJEX_SUC", "S"}, {K, "NR_RG", "N"}, {K, "NR_ACT1", "N"}, {K, "NR_ACT2", "N"}},
                     {{69, K, "NR_RG"}, {72, K, "NR_OBL"}}},
        CasoImpuesto{"NoResidentesActividadSinRegimen",
                     R::NoResidentes,
                     {{O, "PJEX_ESP", "S"}, {K, "NR_ACT2", "S"}, {K, "NR_OBL", "S"}},
                     {{70, K, "NR_RGA"}}},
        // The kinds of establishment are tick boxes: left alone they are "N".
        CasoImpuesto{"NoResidentesSinMarcarModalidad",
                     R::NoResidentes,
                     {{O, "PJEX_SUC", "S"}, {K, "NR_OBL", "N"}},
                     {{69, K, "NR_RG"}}},
        CasoImpuesto{"NoResidentesUnaModalidadMarcada",
                     R::NoResidentes,
                     {{O, "PJEX_SUC", "S"}, {K, "NR_ACT1", "S"}, {K, "NR_OBL", "N"}},
                     {}},
        CasoImpuesto{"ActividadPrincipalEnBlanco",
                     R::Actividades,
                     {kSociedad, {K, "ACT_PPAL_DES", "   "}},
                     {{65, K, "ACT_PPAL_DES"}}},
        CasoImpuesto{
            "ActividadPersonaSinEpigrafe", R::Actividades, {{K, "ACT_PPAL_DES", "COMERCIO"}}, {{66, K, "EPI_DES"}}},
        CasoImpuesto{"IvaPersonaComercioSinRegimen", R::IVA036, {kEpiRetail}, {{14, K, "IVA_REQ"}, {20, K, "IVA_RG"}}},
        CasoImpuesto{"IvaPersonaComercioSinRegimenSinContestar",
                     R::IVA036,
                     {kEpiRetail, {K, "IVA_OP_ND", "_"}},
                     {{14, K, "IVA_REQ"}, {20, K, "IVA_RG"}, {21, K, "IVA_RG"}}},
        CasoImpuesto{
            "Iva037PersonaComercioSinRegimen", R::IVA037, {kEpiRetail, {K, "IVA_OP_ND", "_"}}, {{14, K, "IVA_RS_REN"}}},
        CasoImpuesto{
            "Iva037SoloSinContestar", R::IVA037, {kEpiNinguno, kGeneral, {K, "IVA_OP_ND", ""}}, {{21, K, "IVA_RG"}}},
        CasoImpuesto{
            "IvaPersonaSimplificadoSinRegimen", R::IVA036, {kEpiModulos, kNoDeducible}, {{16, K, "IVA_RS_REN"}}},
        CasoImpuesto{"IvaPersonaAgriculturaSinRegimen",
                     R::IVA036,
                     {kEpiAgricultura, kNoDeducible},
                     {{16, K, "IVA_RS_REN"}, {18, K, "IVA_RSAGP_REN"}}},
        // Form 037 looks at agriculture only while nothing has failed.
        CasoImpuesto{
            "Iva037AgriculturaTrasUnFallo", R::IVA037, {kEpiAgricultura, kNoDeducible}, {{16, K, "IVA_RS_REN"}}},
        CasoImpuesto{"Iva037AgriculturaSinFalloPrevio",
                     R::IVA037,
                     {kEpiAgricultura, {K, "IVA_RS", "S"}},
                     {{18, K, "IVA_RSAGP_REN"}}},
        CasoImpuesto{
            "IvaSimplificadoSinSerPermitido", R::IVA036, {kEpiNinguno, {K, "IVA_RS", "S"}}, {{17, K, "IVA_RS_REN"}}},
        CasoImpuesto{"IvaAgriculturaSinSerPermitida",
                     R::IVA036,
                     {kEpiNinguno, kGeneral, {K, "IVA_AGP", "S"}},
                     {{19, K, "IVA_RSAGP_REN"}}},
        CasoImpuesto{"IvaRecargoSinComercio", R::IVA036, {kEpiNinguno, {K, "IVA_REQ", "S"}}, {{13, K, "IVA_REQ"}}},
        CasoImpuesto{"IvaSociedadNoMiraElEpigrafe",
                     R::IVA036,
                     {kSociedad, kEpiRetail, {K, "IVA_REQ", "N"}},
                     {{20, K, "IVA_RG"}}},
        CasoImpuesto{"IvaObligacionSinContestar",
                     R::IVA036,
                     {kEpiNinguno, kGeneral, {K, "COM_INI_EFEC", "S"}},
                     {{55, K, "COM_INI_EFEC"}}},
        CasoImpuesto{"IvaGeneralSinObligacion",
                     R::IVA036,
                     {kEpiNinguno, kGeneral, {K, "COM_INI_EFEC", "S"}, {K, "IVA_OBL_TKV", "N"}},
                     {{54, K, "COM_INI_EFEC"}}},
        CasoImpuesto{"IvaRecargoConObligacion",
                     R::IVA036,
                     {kSociedad, {K, "IVA_REQ", "S"}, {K, "COM_INI_EFEC", "S"}, {K, "IVA_OBL_TKV", "S"}},
                     {{56, K, "COM_INI_EFEC"}}},
        CasoImpuesto{"IvaSinComienzoSinObligacion", R::IVA036, {kEpiNinguno, kGeneral, {K, "IVA_OBL_TKV", "N"}}, {}},
        CasoImpuesto{"IvaPrevioSinPorcentaje",
                     R::IVA036,
                     {kEpiNinguno, kGeneral, {K, "COM_INI_PREV", "S"}},
                     {{24, K, "IVA_PORC_PROV_DED"}}},
        CasoImpuesto{
            "IvaPorcentajeCien",
            R::IVA036,
            {kEpiNinguno, kGeneral, {K, "IVA_PORC_PROV_DED", porc(1'000'000)}, {K, "IVA_FECHA_INI_ES", "01-03-2005"}},
            {}},
        CasoImpuesto{"IvaPorcentajeSobreCien",
                     R::IVA036,
                     {kEpiNinguno, kGeneral, {K, "IVA_PORC_PROV_DED", porc(1'000'001)}},
                     {{39, K, "IVA_PORC_PROV_DED"}}},
        CasoImpuesto{"IvaPorcentajeSinFecha",
                     R::IVA036,
                     {kEpiNinguno, kGeneral, {K, "IVA_PORC_PROV_DED", porc(500'000)}},
                     {{25, K, "IVA_FECHA_INI_ES"}}},
        CasoImpuesto{
            "IvaPorcentajeFechaAnterior",
            R::IVA036,
            {kEpiNinguno, kGeneral, {K, "IVA_PORC_PROV_DED", porc(500'000)}, {K, "IVA_FECHA_INI_ES", "01-03-2004"}},
            {{52, K, "IVA_FECHA_INI_ES"}}},
        CasoImpuesto{
            "IvaPorcentajeFechaPosterior",
            R::IVA036,
            {kEpiNinguno, kGeneral, {K, "IVA_PORC_PROV_DED", porc(500'000)}, {K, "IVA_FECHA_INI_ES", "01-03-2006"}},
            {}},
        CasoImpuesto{"IvaAltaYBajaExportador",
                     R::IVA036,
                     {kEpiNinguno, kGeneral, {K, "IVA_ALTA_REXP", "S"}, {K, "IVA_BAJA_REXP", "S"}},
                     {{91, K, "IVA_ALTA_REXP"}}}),
    [](const auto &info) { return std::string(info.param.nombre); });

// Every VAT regime must be answered: any one of the seven left unanswered,
// the others claiming a regime or answered "N", gives 21 and nothing else.
TEST(IvaRegimenes, UnoSinContestarDaElError21) {
    // Each regime needs its own environment, because the answers of the previous round would
    // otherwise remain in the data.
    for (const char *sinContestar : regimenesIva()) {
        Entorno e{rutaReferencia()};
        e.almacenarEpigrafes(rutaReferencia());
        auto datos = e.datos();
        // Some regime has to be claimed, or 20 would appear next to 21. When IVA_RG is the one
        // left unanswered, the claim moves to IVA_OP_ND.
        const char *reclamado = std::string(sinContestar) == "IVA_RG" ? "IVA_OP_ND" : "IVA_RG";
        aplicar(e, datos, regimenesIvaNo());
        // Applied after the "N" answers, so the claim and the "_" are not overwritten. The company
        // and the neutral epigraph keep the epigraph rules out of the result.
        aplicar(e, datos, {kSociedad, kEpiNinguno, {K, reclamado, "S"}, {K, sinContestar, "_"}});
        auto lista = e.lista();
        EXPECT_FALSE(e.v036.booSituacionIVA(*datos, *lista)) << sinContestar;
        // The entry points to IVA_RG whichever regime is unanswered.
        EXPECT_EQ(entradas(*lista), std::vector<Entrada>({{21, K, "IVA_RG"}})) << sinContestar;
        EXPECT_EQ(e.boxes->count(), 0);
    }
}

// A new declaration has answered no regime: both forms refuse it.
TEST(IvaRegimenes, UnaDeclaracionNuevaNoContestaNingunRegimen) {
    Entorno e{rutaReferencia()};
    e.almacenarEpigrafes(rutaReferencia());
    auto datos = e.datos();
    // The regimes are deliberately not answered here, so the data keeps the "_" that the model
    // gives them.
    aplicar(e, datos, {kSociedad, kEpiNinguno});
    for (const char *r : regimenesIva()) EXPECT_EQ(Entorno::de(datos, K).Item(r).toString(), "_") << r;
    auto lista = e.lista();
    EXPECT_FALSE(e.v036.booSituacionIVA(*datos, *lista));
    // Two separate failures: 20 because no regime is claimed, and 21 because there are unanswered
    // ones.
    EXPECT_EQ(entradas(*lista), std::vector<Entrada>({{20, K, "IVA_RG"}, {21, K, "IVA_RG"}}));

    // Form 037 with the general regime claimed still needs the other four.
    aplicar(e, datos, {kGeneral});
    auto lista037 = e.lista();
    // The three false flags stand for an epigraph without simplified, agriculture or retail rules.
    // The claimed general regime satisfies the rule behind 20, which leaves 21 alone.
    EXPECT_FALSE(e.v037.booSituacionIVA(Entorno::de(datos, K), *lista037, false, false, false));
    EXPECT_EQ(entradas(*lista037), std::vector<Entrada>({{21, K, "IVA_RG"}}));
    EXPECT_EQ(e.boxes->count(), 0);
}

// Leaving the exporters register empties its data only when the VAT screen
// is valid.
TEST(IvaBajaExportador, VaciaSoloSiLaPantallaEsValida) {
    // The same declaration is run twice, and only the claim of the general regime differs, so any
    // difference in the emptied data comes from the validity of the screen.
    for (bool valida : {true, false}) {
        Entorno e{rutaReferencia()};
        e.almacenarEpigrafes(rutaReferencia());
        auto datos = e.datos();
        // IVA_ALTA_REXP must be "N": joining and leaving the register together gives error 91 and
        // the screen would not be valid in either round.
        aplicar(e, datos,
                {kSociedad,
                 {K, "IVA_BAJA_REXP", "S"},
                 {K, "IVA_ALTA_REXP", "N"},
                 {K, "EXP_EJ_ACT", Currency::fromUnits(5)},
                 {K, "TOT_EJ_ANT", Currency::fromUnits(7)},
                 {K, "NUMCTA", "1234567890"},
                 {K, "LIM_A30_FECHA", "1-1-2005"}});
        // Has to come before the claim of the general regime, which it would otherwise set back to
        // "N".
        aplicar(e, datos, regimenesIvaNo());
        if (valida) aplicar(e, datos, {kGeneral});
        auto lista = e.lista();
        EXPECT_EQ(e.v036.booSituacionIVA(*datos, *lista), valida);
        // Read after the validation, which changes the declaration in place while it checks it.
        const auto &d = Entorno::de(datos, K);
        // The amounts 5 and 7, the account and the date start with values, so finding them empty
        // shows that the validator cleared them. On the invalid screen they must all survive.
        EXPECT_EQ(d.Item("EXP_EJ_ACT").toCurrency().isZero(), valida);
        EXPECT_EQ(d.Item("TOT_EJ_ANT").toCurrency().isZero(), valida);
        EXPECT_EQ(d.Item("NUMCTA").toString().isEmpty(), valida);
        EXPECT_EQ(d.Item("LIM_A30_FECHA").toString().isEmpty(), valida);
        EXPECT_EQ(e.boxes->count(), 0);
    }
}

TEST(Preguntas, GranEmpresaYMiembro) {
    Entorno e{rutaReferencia()};
    auto datos = e.datos();
    aplicar(e, datos,
            {kPersona,
             {D, "PRO", "BURGOS"},
             {K, "COM_INI_EFEC", "S"},
             {K, "IVA_OBL_TKV", "S"},
             {K, "IVA_RG", "S"},
             {K, "MARCA_TKV", "N"}});
    // With these answers the two questions exclude each other by province: BURGOS asks the one
    // selected by true, VARNESIA the one selected by false.
    EXPECT_TRUE(e.v036.booPreguntar(true, *datos));
    EXPECT_FALSE(e.v036.booPreguntar(false, *datos));
    // Starts as true so that the false expected after the next call shows that the output is
    // written.
    bool cambiado = true;
    EXPECT_TRUE(e.v036.booNoGranEmpresa(*datos, "N", cambiado, true));
    EXPECT_FALSE(cambiado);
    EXPECT_EQ(Entorno::de(datos, K).Item("IVA_RG").toString(), "S");
    // With false as the last argument the call does change the data: both IVA_OBL_TKV and the
    // claimed regime go from "S" to "N". With true it succeeded but left them alone.
    EXPECT_TRUE(e.v036.booNoGranEmpresa(*datos, "N", cambiado, false));
    EXPECT_TRUE(cambiado);
    EXPECT_EQ(Entorno::de(datos, K).Item("IVA_OBL_TKV").toString(), "N");
    EXPECT_EQ(Entorno::de(datos, K).Item("IVA_RG").toString(), "N");

    e.poner(datos, D, "PRO", QStringLiteral("VARNESIA"));
    EXPECT_FALSE(e.v036.booPreguntar(true, *datos));
    EXPECT_TRUE(e.v036.booPreguntar(false, *datos));
    // The answer "S" is stored in PF_MIEMBRO and reported as a change.
    EXPECT_TRUE(e.v036.booMiembro(*datos, "S", cambiado, false));
    EXPECT_TRUE(cambiado);
    EXPECT_EQ(Entorno::de(datos, K).Item("PF_MIEMBRO").toString(), "S");
    // An "N" already stored is kept even though the call below passes "S": it succeeds, reports no
    // change and does not overwrite it.
    e.poner(datos, K, "PF_MIEMBRO", QStringLiteral("N"));
    EXPECT_TRUE(e.v036.booMiembro(*datos, "S", cambiado, false));  // the answer given
    EXPECT_FALSE(cambiado);
    EXPECT_EQ(Entorno::de(datos, K).Item("PF_MIEMBRO").toString(), "N");
    EXPECT_EQ(e.boxes->count(), 0);
}

}  // namespace
