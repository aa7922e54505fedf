// Which sections and annexes apply to whole declarations of the four kinds
// of holder, the answering of the sections that apply, the clearing of a
// section and the dissolution test of the cessation cause.
#include "validation/tests/Declaraciones.h"

using core::Coleccion;
using core::ColeccionPtr;
using namespace validation_test;

namespace {

// The nine tests in member order, by the letter a case uses for each:
// annexes 1 (partners), 2 (participants) and 4 (outside activities), then
// the sections R income tax, V VAT, S company tax, O other taxes,
// N non-residents, T withholdings.
const char *const kLetras = "1 2 4 R V S O N T";

// One declaration and the tests expected to hold for it. The fixture for the holder supplies every
// box that the case does not name, so a result depends on those defaults as well as on the values
// listed.
struct Caso {
    const char *nombre;
    Titular titular;
    Valores declaracion;  // boxes of the declaration, over the fixture's
    Valores declarante;
    int32_t epigrafe;
    // Letters of kLetras joined by single blanks and in that same order. The comparison is on the
    // whole text, so "V R" would fail where "R V" passes.
    const char *aplican;
};

// The table has no name generator, so GoogleTest numbers its cases. This text is what tells them
// apart in a failure, and it may therefore contain blanks.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre; }

// The boxes the tests read, all left unanswered.
const Valores kSinContestar = {{"COM_INI_EFEC", "_"}, {"COM_INI_PREV", "_"}, {"SOL_NIF", "_"},   {"SOL_ALT_CEN", "_"},
                               {"MOD_SOC", "_"},      {"MOD_RETEN", "_"},    {"MOD_IVA", "_"},   {"MOD_RENTA", "_"},
                               {"MOD_REL", "_"},      {"PER_SOC", "_"},      {"MARCA_TKV", "_"}, {"GRAN_EMP", "_"}};

class Aplicabilidad : public ::testing::TestWithParam<Caso> {
protected:
    Entorno e{rutaReferencia()};
};

TEST_P(Aplicabilidad, SeccionesYAnexos) {
    const Caso &c = GetParam();
    ColeccionPtr d = declaracion036(e, c.titular);
    // The case's values are written after the fixture's, so they win. The epigraph goes in
    // separately because it is a number and not a text.
    ponerTextos(e, d, "DECLARACION", c.declaracion);
    ponerTextos(e, d, "DECLARANTE", c.declarante);
    e.poner(d, "DECLARACION", "EPI_COD", c.epigrafe);
    auto &v = e.v036;
    // The position in this array ties a result to its letter. A test added or moved here needs the
    // same change in kLetras: the loop below runs over the letters, and one letter too many would
    // read past the end of the array.
    const bool resultados[] = {
        v.booRellenarSocios(*d),         v.booRellenarParticipes(*d),   v.booRellenarActFuera(*d),
        v.booRellenarIRPF(*d),           v.booRellenarIVA(*d),          v.booRellenarSociedades(*d),
        v.booRellenarOtrosImpuestos(*d), v.booRellenarNoResidentes(*d), v.booRellenarRetenciones(*d)};
    const QStringList letras = QString::fromLatin1(kLetras).split(' ');
    QStringList aplican;
    for (int i = 0; i < letras.size(); ++i)
        if (resultados[i]) aplican << letras[i];
    EXPECT_EQ(aplican.join(' '), QString::fromLatin1(c.aplican));
    EXPECT_EQ(e.boxes->count(), 0);
}

// Neighbouring rows differ by little, which shows what each box decides. A person starting an
// activity gets "R V O T"; epigraph 442000, or one beginning with 1861, takes away R, and a
// domicile in MADRID takes away R and V. A company in MADRID keeps V and S while GRAN_EMP is
// unanswered and loses both when it is "N". A community of property that only requests its NIF
// gets "2 O T", and adding MOD_RENTA does not bring R back.
INSTANTIATE_TEST_SUITE_P(
    Declaraciones, Aplicabilidad,
    ::testing::Values(
        Caso{"persona que inicia su actividad", Titular::PersonaFisica, {}, {}, 165100, "R V O T"},
        Caso{"persona que solicita el alta en el censo",
             Titular::PersonaFisica,
             {{"COM_INI_EFEC", "N"}, {"SOL_ALT_CEN", "S"}},
             {},
             165100,
             "R V"},
        Caso{"persona con el epigrafe 442000", Titular::PersonaFisica, {}, {}, 442000, "V O T"},
        Caso{"epigrafe que empieza por 1861", Titular::PersonaFisica, {}, {}, 186110, "V O T"},
        Caso{"persona con domicilio fuera del territorio",
             Titular::PersonaFisica,
             {},
             {{"PRO", "MADRID"}},
             165100,
             "O T"},
        Caso{"persona sin residencia contestada", Titular::PersonaFisica, {}, {{"RES_ESP", "_"}}, 165100, "R V O T"},
        Caso{"sociedad con todas las casillas sin contestar", Titular::Sociedad, kSinContestar, {}, 165100, "S O T"},
        Caso{"sociedad que solo comunica el inicio previo",
             Titular::Sociedad,
             {{"COM_INI_EFEC", "N"}, {"COM_INI_PREV", "S"}},
             {},
             165100,
             "V S T"},
        Caso{"sociedad fuera con gran empresa sin contestar",
             Titular::Sociedad,
             {{"GRAN_EMP", "_"}},
             {{"PRO", "MADRID"}},
             165100,
             "V S O T"},
        Caso{"sociedad fuera que no es gran empresa",
             Titular::Sociedad,
             {{"GRAN_EMP", "N"}},
             {{"PRO", "MADRID"}},
             165100,
             "O T"},
        Caso{"sociedad que solicita el NIF",
             Titular::Sociedad,
             {{"COM_INI_EFEC", "N"}, {"SOL_NIF", "S"}},
             {},
             165100,
             "1 S O T"},
        Caso{"comunidad de bienes que solo solicita el NIF",
             Titular::ComunidadBienes,
             {{"COM_INI_EFEC", "N"}, {"SOL_NIF", "S"}},
             {},
             165100,
             "2 O T"},
        Caso{"comunidad de bienes que solicita el NIF y modifica la renta",
             Titular::ComunidadBienes,
             {{"COM_INI_EFEC", "N"}, {"SOL_NIF", "S"}, {"MOD_RENTA", "S"}},
             {},
             165100,
             "2 O T"},
        Caso{"comunidad de bienes que inicia su actividad", Titular::ComunidadBienes, {}, {}, 165100, "2 R V O T"},
        Caso{"no residente que no es gran empresa", Titular::NoResidente, {}, {}, 165100, "4 O N T"},
        Caso{"actividades fuera por pertenecer a una sociedad",
             Titular::PersonaFisica,
             {{"PER_SOC", "S"}, {"MARCA_TKV", "S"}},
             {},
             165100,
             "4 R V O T"}));

// GoogleTest builds a new fixture for each test, so the message boxes counted in one test do not
// include those of another.
class Seccion : public ::testing::Test {
protected:
    Entorno e{rutaReferencia()};
    QString valor(const ColeccionPtr &d, const char *casilla) { return texto(e, d, "DECLARACION", casilla); }
    // The values of the boxes, joined by blanks.
    QString valores(const ColeccionPtr &d, std::initializer_list<const char *> casillas) {
        // The values keep the order of the names passed in, so each expected text is read position
        // by position against its list of boxes.
        QStringList out;
        for (const char *c : casillas) out << valor(d, c);
        return out.join(' ');
    }
};

TEST_F(Seccion, CompletarContestaNoSoloEnLasSeccionesQueProceden) {
    ColeccionPtr d = declaracion036(e, Titular::Sociedad);
    // IVA_OBL_TKV starts as "S" to show that an answer already given survives. The other two start
    // as "_" so that the later check proves they were left alone, whatever the fixture holds.
    ponerTextos(e, d, "DECLARACION", {{"IVA_OBL_TKV", "S"}, {"IRPF_OBL_PF", "_"}, {"IVA_SI_PROR", "_"}});
    e.v036.CompletarDeclaracion(*d);
    EXPECT_EQ(valores(d, {"IVA_OBL_TKV", "IVA_ALTA_REXP", "IVA_BAJA_REXP", "IVA_ALTA_RINTRA", "IVA_BAJA_RINTRA",
                          "IVA_OPC_PROR"}),
              "S N N N N N");
    // Company tax, withholdings and other taxes apply to this company, so their unanswered boxes
    // turn from "_" into "N".
    EXPECT_EQ(valores(d, {"SOC_ENT_EXN", "SOC_OBL_DEC", "SOC_PAG_FRAC"}), "N N N");
    EXPECT_EQ(valores(d, {"RIC_RTI_IC", "RIC_RACT", "RIC_CB_RE", "RIC_OR_RCM", "RIC_RAR", "RIC_ACCPAR"}),
              "N N N N N N");
    EXPECT_EQ(valores(d, {"OI_ESP", "OI_VEN", "OI_PRIM", "OI_AE"}), "N N N N");
    // Not a non-resident; income tax and the other VAT boxes are never answered:
    // an unanswered VAT regime is still there for the VAT screen to refuse.
    EXPECT_EQ(valores(d, {"NR_RGA", "NR_PF", "IRPF_OBL_PF", "IVA_SI_PROR"}), "_ _ _ _");
    EXPECT_EQ(valores(d, {"IVA_RG", "IVA_REQ", "IVA_AGP", "IVA_RS", "IVA_INC_MBG", "IVA_INC_AV", "IVA_OP_ND"}),
              "_ _ _ _ _ _ _");
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST_F(Seccion, CompletarContestaLasPreguntasDeUnNoResidente) {
    ColeccionPtr d = declaracion036(e, Titular::NoResidente);
    // One tick box and one question are marked beforehand, so both groups show a kept "S" beside
    // the boxes that end as "N".
    ponerTextos(e, d, "DECLARACION", {{"NR_ACT2", "S"}, {"NR_OBL", "S"}});
    e.v036.CompletarDeclaracion(*d);
    // The kinds of establishment are tick boxes, kept as marked; the questions
    // left unanswered become "N".
    EXPECT_EQ(valores(d, {"NR_RG", "NR_ACT1", "NR_ACT2"}), "N N S");
    EXPECT_EQ(valores(d, {"NR_RGA", "NR_OBL", "NR_PF"}), "N S N");
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST_F(Seccion, CompletarVaciaLasCasillasDeLasSeccionesQueNoProceden) {
    ColeccionPtr d = declaracion036(e, Titular::PersonaFisica);
    ponerTextos(e, d, "DECLARACION",
                {{"COM_INI_EFEC", "N"},
                 {"SOL_ALT_CEN", "S"},
                 {"SOC_OBL_DEC", "S"},
                 {"SOC_PAG_FRAC", "S"},
                 {"RIC_RACT", "S"},
                 {"RIC_RAR", "S"}});
    e.v036.CompletarDeclaracion(*d);
    // Emptying does not reach every box: SOC_OBL_DEC and RIC_RACT go back to "_", while
    // SOC_PAG_FRAC and RIC_RAR keep their "S".
    EXPECT_EQ(valores(d, {"SOC_OBL_DEC", "SOC_PAG_FRAC", "RIC_RACT", "RIC_RAR"}), "_ S _ S");
}

TEST_F(Seccion, CompletarNoTocaUnaSeccionCuyaAplicacionNoSePudoDecidir) {
    ColeccionPtr d = declaracion036(e, Titular::Sociedad);
    // The marked box reveals a wrong clearing, which would turn it into "_". The unanswered boxes
    // reveal a wrong completion, which would turn them into "N". Both have to stay as they were.
    ponerTextos(e, d, "DECLARACION", {{"SOC_OBL_DEC", "S"}});
    d->Remove("DECLARANTE");  // the domicile rules cannot be evaluated
    e.v036.CompletarDeclaracion(*d);
    EXPECT_EQ(valores(d, {"SOC_OBL_DEC", "SOC_ENT_EXN", "IVA_ALTA_REXP"}), "S _ _");
    // Withholdings read only the declaration: they still apply and are answered.
    EXPECT_EQ(valor(d, "RIC_RACT"), "N");
    // The failed evaluations are announced in message boxes, unlike in the tests above. Their
    // number is left open.
    EXPECT_GT(e.boxes->count(), 0);
}

TEST_F(Seccion, DejarSinRellenarVaciaLaSeccionElegida) {
    ColeccionPtr d = declaracion036(e, Titular::PersonaFisica);
    ponerTextos(e, d, "DECLARACION", {{"IRPF_EDMS_OPC", "S"}, {"IRPF_OBL_PF", "S"}, {"NR_RG", "S"}, {"OI_ESP", "N"}});
    // Section 1 is income tax. Its tick box goes to "N" and its yes/no box to "_", while the boxes
    // of the other sections keep their values.
    e.v036.DejarSinRellenarColeccion(1, *d);
    EXPECT_EQ(valores(d, {"IRPF_EDMS_OPC", "IRPF_OBL_PF", "NR_RG", "OI_ESP"}), "N _ S N");
    // Valid section numbers include 1 and 6, so 0 and 7 test both edges. A number outside the
    // range changes nothing and, as the last check shows, raises no message box.
    for (int16_t fuera : {0, 7, -1}) e.v036.DejarSinRellenarColeccion(fuera, *d);
    EXPECT_EQ(valores(d, {"NR_RG", "OI_ESP"}), "S N");
    e.v036.DejarSinRellenarColeccion(6, *d);
    e.v036.DejarSinRellenarColeccion(5, *d);
    // A tick box is emptied to "N", a yes/no box to "_".
    EXPECT_EQ(valores(d, {"NR_RG", "OI_ESP"}), "N _");
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST_F(Seccion, DejarSinRellenarElIVAGuardaLosRegistrosQueLaDeclaracionSolicita) {
    // Builds a new declaration on each call with every register box answered, so a "_" afterwards
    // can only come from the clearing. The two arguments are the requests that decide which
    // registers are kept.
    const auto conIVA = [&](const char *exportador, const char *intra) {
        ColeccionPtr d = declaracion036(e, Titular::Sociedad);
        ponerTextos(e, d, "DECLARACION",
                    {{"SOL_REG_EXP", exportador},
                     {"SOL_REG_OP_INTRA", intra},
                     {"IVA_ALTA_REXP", "S"},
                     {"IVA_BAJA_REXP", "N"},
                     {"IVA_ALTA_RINTRA", "S"},
                     {"IVA_BAJA_RINTRA", "N"},
                     {"IVA_RG", "S"}});
        return d;
    };
    // IVA_RG closes the list as a control: no request protects it, so it must end as "_" in all
    // three declarations.
    const std::initializer_list<const char *> registros = {"IVA_ALTA_REXP", "IVA_BAJA_REXP", "IVA_ALTA_RINTRA",
                                                           "IVA_BAJA_RINTRA", "IVA_RG"};
    ColeccionPtr exportador = conIVA("S", "N");
    // Section 2 is VAT. A request for the exporters' register keeps both its boxes, registration
    // and removal, with the values they had: "S N". The pair for the other register is emptied,
    // and the third declaration shows the reverse.
    e.v036.DejarSinRellenarColeccion(2, *exportador);
    EXPECT_EQ(valores(exportador, registros), "S N _ _ _");

    // A declaration cleared afterwards is cleared by its own causes, not
    // by those of the declaration before it.
    ColeccionPtr ninguno = conIVA("N", "N");
    e.v036.DejarSinRellenarColeccion(2, *ninguno);
    EXPECT_EQ(valores(ninguno, registros), "_ _ _ _ _");

    ColeccionPtr intra = conIVA("N", "S");
    e.v036.DejarSinRellenarColeccion(2, *intra);
    EXPECT_EQ(valores(intra, registros), "_ _ S N _");
}

// A cause counts as dissolution when, trimmed and without regard to case, it matches one of the
// accepted words, of which a Spanish and a Basque one are tried. The cause handed back is trimmed
// but keeps its own case: "  extinción " returns as "extinción".
TEST_F(Seccion, CeseDisolucion) {
    auto mensajes = gestorMensajes();
    struct Caso {
        const char *causa;
        bool disolucion;
        const char *devuelta;
    };
    const Caso casos[] = {{"", false, ""},
                          {"   ", false, ""},
                          {"EXTINCIÓN", true, "EXTINCIÓN"},
                          {"  extinción ", true, "extinción"},
                          {" Iraungipena  ", true, "Iraungipena"},
                          {"VENTA DEL NEGOCIO", false, "VENTA DEL NEGOCIO"}};
    for (const Caso &c : casos) {
        ColeccionPtr d = declaracion036(e, Titular::Sociedad);
        ponerTextos(e, d, "DECLARACION", {{"CESE", "S"}, {"CESE_CAUSA", c.causa}});
        // A starting text that no case expects. It proves that the cause is written even when the
        // answer is false, since a blank cause must replace it with an empty text.
        QString causa = "sin tocar";
        EXPECT_EQ(e.v036.booCeseDisolucion(*d, *mensajes, causa), c.disolucion) << c.causa;
        // The literals contain accented letters, so they are read as UTF-8. Reading them as
        // Latin-1 would split "Ó" into two characters and the comparison would fail.
        EXPECT_EQ(causa, QString::fromUtf8(c.devuelta)) << c.causa;
        // The form without the third argument must give the same answer, for callers that do not
        // need the cause.
        EXPECT_EQ(e.v036.booCeseDisolucion(*d, *mensajes), c.disolucion) << c.causa;
    }
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST_F(Seccion, CeseSinCausaNoLeeMensajes) {
    auto mensajes = gestorMensajes();
    ColeccionPtr d = declaracion036(e, Titular::Sociedad);
    EXPECT_FALSE(e.v036.booCeseDisolucion(*d, *mensajes));
    // The order matters here. The cache has to be checked while the cause is still empty, because
    // the next call fills it and the count would no longer show that nothing was read.
    EXPECT_EQ(mensajes->lngCantidadCache(), 0);
    ponerTextos(e, d, "DECLARACION", {{"CESE_CAUSA", "OTRA"}});
    EXPECT_FALSE(e.v036.booCeseDisolucion(*d, *mensajes));
    // A cause that matches neither message forces both to be read, hence two entries in the cache.
    EXPECT_EQ(mensajes->lngCantidadCache(), 2);
}

TEST_F(Seccion, UnaReglaQueNoSePuedeEvaluarSeDaPorCumplida) {
    ColeccionPtr d = declaracion036(e, Titular::Sociedad);
    d->Remove("DECLARACION");
    // With the declaration gone, these four sections answer false, but the partners' annex answers
    // true. A caller cannot tell such an answer from a real one by the result alone; the message
    // boxes are the only sign.
    EXPECT_FALSE(e.v036.booRellenarSociedades(*d));
    EXPECT_FALSE(e.v036.booRellenarRetenciones(*d));
    EXPECT_FALSE(e.v036.booRellenarOtrosImpuestos(*d));
    EXPECT_FALSE(e.v036.booRellenarIRPF(*d));
    EXPECT_TRUE(e.v036.booRellenarSocios(*d));
    QStringList titulos;
    // Keeps the first appearance of each title, so repeated boxes from one rule count once and the
    // expected list follows the order of the calls above. The income tax call adds no title of its
    // own.
    for (const auto &b : e.boxes->boxes())
        if (!titulos.contains(b.title)) titulos << b.title;
    EXPECT_EQ(titulos, QStringList({"Rellenar Sociedades", "Rellenar Retenciones", "Rellenar Otros impuestos",
                                    "Rellenar Socios"}));
}

}  // namespace
