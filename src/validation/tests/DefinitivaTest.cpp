// The final check of whole form-036 declarations: its three outcomes, the
// order in which sections are reported, the internet causes, the annexes
// and their shares, and the state it keeps between runs.
#include "validation/tests/Declaraciones.h"

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using namespace validation_test;

namespace {

// A partner or participant as the cases write it. The default "N" lets a partner be given by the
// share alone, as in {pct(60)}; registros() writes the second value only for participants.
struct Registro {
    Currency cuota;
    const char *ejerce = "N";
};

// Changes to a valid declaration of the holder and the outcome expected from them. The cases use
// designated initialisers, so each states only what differs from the defaults. The default outcome
// is a refusal without a section, hence a valid case has to say .correcta = true, and a refusal
// lists its entries or its section.
struct Caso {
    const char *nombre;
    Titular titular;
    Valores declaracion;
    Valores declarante = {};
    std::vector<Registro> socios = {};
    std::vector<Registro> participes = {};
    bool internet = false;
    int32_t epigrafe = 165100;
    // Outcome: the answer, the section reported (-1 none) and the entries.
    bool correcta = false;
    // The cases show the numbering: 1 income tax, 3 company tax, 4 withholdings, 6 non-residents;
    // the tests further down add 2 for VAT.
    int seccion = -1;
    // Compared whole and in order, so an additional entry or a changed order of the rules fails
    // the case. Left empty, it demands that no entry was added.
    std::vector<Entrada> entradas = {};
};

// GoogleTest finds this by argument lookup and shows the case name in its messages instead of the
// bytes of the structure.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre; }

// Takes ten-thousandths, so 389999 is 38.9999. The argument type picks the overload: a plain
// literal such as 60 is an int and means whole units, which is why the cases near the limits cast
// to int64_t. Without the cast, pct(600000) would be a share of 600000 and not of 60.
Currency pct(int64_t diezmilesimas) { return Currency::fromScaled(diezmilesimas); }
Currency pct(int unidades) { return Currency::fromUnits(unidades); }

// GoogleTest builds a new fixture for each test, so the managers start fresh every time. State
// kept from one check to the next can therefore only be seen by calling validar() several times
// inside one test, as the later tests do.
class Definitiva : public ::testing::Test {
protected:
    // cargarEpigrafes() uses ASSERT, and a fatal failure during SetUp makes GoogleTest skip the
    // test body, so no check runs without its epigraphs.
    void SetUp() override { cargarEpigrafes(e); }

    // Builds the collection of records the final check takes beside the declaration. Each record
    // starts from the defaults of its object and is added without a key, in the order of the list;
    // an empty list gives an empty collection, not a null one.
    ColeccionPtr registros(const char *objeto, const std::vector<Registro> &lista) {
        auto c = Coleccion::create();
        for (const Registro &r : lista) {
            ColeccionPtr o = e.objeto(objeto);
            e.poner(*o, objeto, "CUOTA_PAR", r.cuota);
            // Only the participant gets this answer; for partners the value in Registro is
            // ignored.
            if (QString(objeto) == "PARTICIPE") e.poner(*o, objeto, "EJER_EFEC", QString::fromLatin1(r.ejerce));
            c->Add(o);
        }
        return c;
    }

    struct Resultado {
        bool correcta;
        int seccion;
        int mensaje;
        std::vector<Entrada> entradas;
    };
    // Runs the check on the fixture's own manager and verifies what has to hold for any outcome,
    // so the tests compare only what is particular to them. The declaration is passed by reference
    // and can be checked again after a change.
    Resultado validar(const ColeccionPtr &d, const Coleccion &socios, const Coleccion &participes,
                      bool internet = false) {
        auto lista = e.lista();
        // The initial -1 serves as a marker: if it is still there afterwards, no section was
        // reported.
        int16_t mensaje = -1, seccion = -1;
        // Starts as true so that the expectation below proves the check sets it to false; starting
        // from false would prove nothing.
        bool listaErr = true;
        const bool ok = e.v036.booValidarDeclaracionDefinitiva(*d, mensaje, socios, participes, *lista, listaErr,
                                                               seccion, internet, *mensajes);
        // Holds for valid and refused declarations alike, and also when a step fails at run time.
        EXPECT_FALSE(listaErr);
        // Without a section reported the caller's values stay; with one, its message.
        EXPECT_EQ(mensaje, seccion < 1 ? -1 : seccion + 15);
        // A refusal has to give a reason: either a section or at least one entry, otherwise the
        // user would have nothing to correct. For instance, section 1 goes with message 16 and may
        // leave the list empty.
        if (!ok && seccion < 1) {
            EXPECT_FALSE(entradas(*lista).empty());
        }
        return {ok, seccion, mensaje, entradas(*lista)};
    }
    // For declarations without records: the same empty collection serves as partners and as
    // participants.
    Resultado validar(const ColeccionPtr &d, bool internet = false) {
        Coleccion vacia;
        return validar(d, vacia, vacia, internet);
    }
    // The changes are written after the base values and replace them: {"COM_INI_EFEC", "N"} undoes
    // the "S" that declaracion036() sets. Both lists hold text only, so the numeric epigraph has
    // to be set separately.
    ColeccionPtr declaracion(Titular t, const Valores &decl, const Valores &declarante = {}) {
        ColeccionPtr d = declaracion036(e, t);
        ponerTextos(e, d, "DECLARACION", decl);
        ponerTextos(e, d, "DECLARANTE", declarante);
        return d;
    }

    // Declared before the message manager because members are built in this order: the recorder of
    // message boxes inside the environment already exists when the messages are loaded.
    Entorno e{rutaReferencia()};
    std::unique_ptr<messages::clsGestorMensajes> mensajes = gestorMensajes();
};

// A class of its own, so that the TEST_F tests can use Definitiva without needing a parameter.
class DefinitivaCasos : public Definitiva, public ::testing::WithParamInterface<Caso> {};

// Runs one row of the table below. The three results are compared with EXPECT, so a failing case
// shows its answer, section and entries together.
TEST_P(DefinitivaCasos, Resultado) {
    const Caso &c = GetParam();
    ColeccionPtr d = declaracion(c.titular, c.declaracion, c.declarante);
    // Replaces the epigraph 165100 of the base declaration; it is passed as a number, not as text
    // like the other boxes.
    e.poner(d, "DECLARACION", "EPI_COD", c.epigrafe);
    // The collections of records are temporaries that live until this call ends, and Resultado
    // keeps only copies of the entries, so nothing refers to them afterwards.
    const Resultado r = validar(d, *registros("SOCIO", c.socios), *registros("PARTICIPE", c.participes), c.internet);
    EXPECT_EQ(r.correcta, c.correcta);
    EXPECT_EQ(r.seccion, c.seccion);
    EXPECT_EQ(r.entradas, c.entradas);
    // Errors in the data belong in the list or in the section number; a message box would mean
    // that a step failed at run time.
    EXPECT_EQ(e.boxes->count(), 0);
}

const QString D = "DECLARACION";
// Changes the cause from a registration with effective start to a request for a NIF. For a company
// this brings in the partners: without the mark in ANEXO_1 entry 80 is expected, and with the mark
// the shares are examined.
const Valores kSolicitaNif = {{"COM_INI_EFEC", "N"}, {"SOL_NIF", "S"}};
const Valores kMarcaSocios = {{"COM_INI_EFEC", "N"}, {"SOL_NIF", "S"}, {"ANEXO_1", "X"}};
const Valores kMarcaParticipes = {{"ANEXO_2", "X"}};
// Meets both rules for participants: the shares add up to 100, and one of the two answers "S",
// which is enough to avoid entry 84.
const std::vector<Registro> kDosQueEjercen = {{pct(50), "S"}, {pct(50), "N"}};

// Shares must add up to between 99 and 101, limits included: 60 + 39 and 60 + 41 pass, while 60 +
// 38.9999 = 98.9999 and 60 + 41.0001 = 101.0001 give entry 81. A negative share is refused even if
// the sum fits, as in 150 - 50 = 100. A single participant gives only 83, although its share of 30
// and its "N" would otherwise give 81 and 84. With epigraph 186110 entry 84 is not asked for. An
// entry from the declarant comes before a section: with a wrong TEL, the answer in NR_OBL is not
// reported.
INSTANTIATE_TEST_SUITE_P(
    Declaraciones, DefinitivaCasos,
    ::testing::Values(
        // The four holders, valid.
        Caso{.nombre = "persona fisica", .titular = Titular::PersonaFisica, .declaracion = {}, .correcta = true},
        Caso{.nombre = "sociedad", .titular = Titular::Sociedad, .declaracion = {}, .correcta = true},
        Caso{.nombre = "comunidad de bienes con sus participes",
             .titular = Titular::ComunidadBienes,
             .declaracion = kMarcaParticipes,
             .participes = kDosQueEjercen,
             .correcta = true},
        Caso{.nombre = "no residente con actividades fuera",
             .titular = Titular::NoResidente,
             .declaracion = {{"ANEXO_4", "X"}},
             .correcta = true},

        // Declarant, causes and general data are all validated.
        Caso{.nombre = "errores del declarante, las causas y los datos generales sin seccion",
             .titular = Titular::Sociedad,
             .declaracion = {{"COM_INI_EFEC", "N"}, {"GRAN_EMP", "_"}, {"IRPF_EDMS_OPC", "S"}},
             .declarante = {{"NIF", "A48000013"}},
             .entradas = {{7, "DECLARANTE", "NIF", "A48000013"}, {37, D, "SOL_ALT_CEN"}, {71, D, "GRAN_EMP"}}},

        // Internet causes.
        Caso{.nombre = "internet: NIF solicitado",
             .titular = Titular::PersonaFisica,
             .declaracion = {{"SOL_NIF", "S"}},
             .internet = true,
             .entradas = {{89, D, "SOL_NIF"}}},
        Caso{.nombre = "internet: NIF solicitado y cese por disolucion: un solo error en la causa",
             .titular = Titular::PersonaFisica,
             .declaracion =
                 {{"SOL_NIF", "S"}, {"CESE", "S"}, {"CESE_FECHA", "30/06/2005"}, {"CESE_CAUSA", " extinción"}},
             .internet = true,
             .entradas = {{89, D, "CESE_CAUSA"}}},
        Caso{.nombre = "internet: exportador sin alta en el registro",
             .titular = Titular::PersonaFisica,
             .declaracion = {{"SOL_REG_EXP", "S"},
                             {"IVA_ALTA_REXP", "N"},
                             {"IVA_BAJA_REXP", "S"},
                             {"ANEXO_3", "X"},
                             {"MOD_FECHA", "01/03/2005"}},
             .internet = true,
             .correcta = true},
        Caso{.nombre = "sin internet no hay error 89",
             .titular = Titular::PersonaFisica,
             .declaracion = {{"SOL_NIF", "S"}, {"COM_CAM_DOM", "S"}, {"ANEXO_6", "X"}, {"MOD_FECHA", "01/03/2005"}},
             .correcta = true},

        // Sections that do not apply but hold answers.
        Caso{.nombre = "IRPF que no procede con respuestas",
             .titular = Titular::Sociedad,
             .declaracion = {{"IRPF_EDMS_OPC", "S"}},
             .seccion = 1},
        Caso{.nombre = "sociedades que no proceden con respuestas",
             .titular = Titular::PersonaFisica,
             .declaracion = {{"SOC_OBL_DEC", "N"}},
             .seccion = 3},
        Caso{.nombre = "sociedades que proceden: su pantalla se valida",
             .titular = Titular::Sociedad,
             .declaracion = {{"SOC_ENT_EXN", "S"}, {"SOC_EX_TOT", "N"}, {"SOC_EX_PAR1", "N"}, {"SOC_EX_PAR2", "N"}},
             .entradas = {{68, D, "SOC_ENT_EXN"}}},
        Caso{.nombre = "retenciones que no proceden con respuestas",
             .titular = Titular::PersonaFisica,
             .declaracion =
                 {{"COM_INI_EFEC", "N"}, {"SOL_ALT_CEN", "S"}, {"PER_SOC", "S"}, {"ANEXO_4", "X"}, {"RIC_RACT", "N"}},
             .seccion = 4},
        Caso{.nombre = "no residentes que no proceden con respuestas",
             .titular = Titular::Sociedad,
             .declaracion = {{"NR_OBL", "S"}},
             .seccion = 6},
        Caso{.nombre = "un error del declarante impide informar de una seccion",
             .titular = Titular::Sociedad,
             .declaracion = {{"NR_OBL", "S"}},
             .declarante = {{"TEL", "12"}},
             .entradas = {{30, "DECLARANTE", "TEL", "12"}}},

        // Partners.
        Caso{.nombre = "socios sin marca de anexo",
             .titular = Titular::Sociedad,
             .declaracion = kSolicitaNif,
             .entradas = {{80, D, "ANEXO_1"}}},
        Caso{.nombre = "socios marcados sin registros",
             .titular = Titular::Sociedad,
             .declaracion = kMarcaSocios,
             .entradas = {{81, "SOCIO", "CUOTA_PAR"}}},
        Caso{.nombre = "cuotas de socios de 99",
             .titular = Titular::Sociedad,
             .declaracion = kMarcaSocios,
             .socios = {{pct(60)}, {pct(39)}},
             .correcta = true},
        Caso{.nombre = "cuotas de socios de 101",
             .titular = Titular::Sociedad,
             .declaracion = kMarcaSocios,
             .socios = {{pct(60)}, {pct(41)}},
             .correcta = true},
        Caso{.nombre = "cuotas de socios de 98,9999",
             .titular = Titular::Sociedad,
             .declaracion = kMarcaSocios,
             .socios = {{pct(int64_t(600000))}, {pct(int64_t(389999))}},
             .entradas = {{81, "SOCIO", "CUOTA_PAR"}}},
        Caso{.nombre = "cuotas de socios de 101,0001",
             .titular = Titular::Sociedad,
             .declaracion = kMarcaSocios,
             .socios = {{pct(int64_t(600000))}, {pct(int64_t(410001))}},
             .entradas = {{81, "SOCIO", "CUOTA_PAR"}}},
        Caso{.nombre = "una cuota negativa no compensa la suma",
             .titular = Titular::Sociedad,
             .declaracion = kMarcaSocios,
             .socios = {{pct(150)}, {pct(-50)}},
             .entradas = {{81, "SOCIO", "CUOTA_PAR"}}},

        // Participants.
        Caso{.nombre = "participes sin marca de anexo",
             .titular = Titular::ComunidadBienes,
             .declaracion = {},
             .participes = kDosQueEjercen,
             .entradas = {{82, D, "ANEXO_2"}}},
        Caso{.nombre = "un solo participe: ni cuotas ni actividad",
             .titular = Titular::ComunidadBienes,
             .declaracion = kMarcaParticipes,
             .participes = {{pct(30), "N"}},
             .entradas = {{83, D, "ANEXO_2"}}},
        Caso{.nombre = "participes de 60 y 30 sin actividad",
             .titular = Titular::ComunidadBienes,
             .declaracion = kMarcaParticipes,
             .participes = {{pct(60), "N"}, {pct(30), "_"}},
             .entradas = {{81, "PARTICIPE", "CUOTA_PAR"}, {84, "PARTICIPE", "EJER_EFEC"}}},
        Caso{.nombre = "participes de 60 y 30 con un epigrafe 1861",
             .titular = Titular::ComunidadBienes,
             .declaracion = kMarcaParticipes,
             .participes = {{pct(60), "N"}, {pct(30), "N"}},
             .epigrafe = 186110,
             .entradas = {{81, "PARTICIPE", "CUOTA_PAR"}}},
        Caso{.nombre = "participes sin actividad y epigrafe 0",
             .titular = Titular::ComunidadBienes,
             .declaracion = kMarcaParticipes,
             .participes = {{pct(50), "N"}, {pct(50), "N"}},
             .epigrafe = 0,
             .entradas = {{84, "PARTICIPE", "EJER_EFEC"}}},
        Caso{.nombre = "cuotas negativas de participes",
             .titular = Titular::ComunidadBienes,
             .declaracion = kMarcaParticipes,
             .participes = {{pct(120), "S"}, {pct(-20), "N"}},
             .entradas = {{81, "PARTICIPE", "CUOTA_PAR"}}},

        // Annexes of the causes.
        Caso{.nombre = "exportador sin anexo 3",
             .titular = Titular::PersonaFisica,
             .declaracion = {{"SOL_REG_EXP", "S"}, {"MOD_FECHA", "01/03/2005"}},
             .entradas = {{85, D, "IVA_ALTA_REXP"}}},
        Caso{.nombre = "actividades fuera sin anexo 4",
             .titular = Titular::NoResidente,
             .declaracion = {},
             .entradas = {{86, D, "ANEXO_4"}}},
        Caso{.nombre = "operaciones intracomunitarias sin anexo 5",
             .titular = Titular::PersonaFisica,
             .declaracion = {{"SOL_REG_OP_INTRA", "S"}, {"MOD_FECHA", "01/03/2005"}},
             .entradas = {{87, D, "ANEXO_5"}}},
        Caso{.nombre = "cambio de domicilio sin anexo 6",
             .titular = Titular::PersonaFisica,
             .declaracion = {{"COM_CAM_DOM", "S"}, {"MOD_FECHA", "01/03/2005"}},
             .entradas = {{88, D, "ANEXO_6"}}}));

// Income tax and VAT both do not apply and both hold answers.
const Valores kIRPFyIVASinProceder = {{"COM_INI_EFEC", "N"}, {"SOL_NIF", "S"}, {"IRPF_EDMS_OPC", "S"}, {"IVA_RG", "S"}};

// Follows the dialogue with the caller: the check stops at the first section that does not apply
// but holds answers, the caller clears it, and the check is run again. Here it gives 1, then 2,
// then a valid declaration.
TEST_F(Definitiva, LasSeccionesSeInformanUnaTrasOtra) {
    ColeccionPtr d = declaracion(Titular::PersonaFisica, kIRPFyIVASinProceder);
    // As in the other tests where VAT must not apply, this replaces the 165100 of the base
    // declaration.
    e.poner(d, "DECLARACION", "EPI_COD", int32_t(186110));
    Resultado r = validar(d);
    EXPECT_FALSE(r.correcta);
    EXPECT_EQ(r.seccion, 1);
    // A section is reported through its number and message alone, not through the list.
    EXPECT_TRUE(r.entradas.empty());
    // Nothing is cleared until the caller chooses it.
    EXPECT_EQ(texto(e, d, "DECLARACION", "IRPF_EDMS_OPC"), "S");

    // Takes the same number the check reported and changes the declaration in place, so the next
    // run sees it cleared.
    e.v036.DejarSinRellenarColeccion(1, *d);
    r = validar(d);
    EXPECT_EQ(r.seccion, 2);
    // Section 2 plus 15.
    EXPECT_EQ(r.mensaje, 17);

    e.v036.DejarSinRellenarColeccion(2, *d);
    r = validar(d);
    EXPECT_TRUE(r.correcta);
    // The earlier 2 is not carried over, because each validar() call starts again from -1.
    EXPECT_EQ(r.seccion, -1);
    EXPECT_EQ(e.boxes->count(), 0);
}

// The exporters register's boxes count as VAT answers only while the register is not requested.
// The manager adjusts its list of VAT boxes for this, so the test repeats the check on one manager
// to show that no adjustment outlasts its declaration.
TEST_F(Definitiva, LosRegistrosSolicitadosNoCuentanComoRespuestasDelIVA) {
    // VAT does not apply; only the exporters register's boxes are answered.
    ColeccionPtr d = declaracion(Titular::PersonaFisica, {{"COM_INI_EFEC", "N"},
                                                          {"SOL_NIF", "S"},
                                                          {"IVA_ALTA_REXP", "S"},
                                                          {"IVA_BAJA_REXP", "N"},
                                                          {"ANEXO_3", "X"},
                                                          {"MOD_FECHA", "01/03/2005"}});
    e.poner(d, "DECLARACION", "EPI_COD", int32_t(186110));
    // The answer follows the declaration's request however often it changes.
    for (const char *exportador : {"S", "N", "S", "N", "N", "S"}) {
        // Only the request changes between rounds; the register's boxes keep their "S" and "N".
        // What differs is therefore whether those two answers belong to the register or to VAT.
        e.poner(d, "DECLARACION", "SOL_REG_EXP", QString::fromLatin1(exportador));
        const Resultado r = validar(d);
        // With "S" the boxes are the register's and nothing is reported; with "N" they are left as
        // answers of a VAT section that does not apply, hence section 2.
        EXPECT_EQ(r.seccion, QString(exportador) == "S" ? -1 : 2) << exportador;
        EXPECT_EQ(r.correcta, QString(exportador) == "S") << exportador;
    }
    // The last check requested the register: clearing VAT keeps its boxes.
    e.v036.DejarSinRellenarColeccion(2, *d);
    // SOL_REG_EXP is still "S" in this declaration, so its box is outside the group that is
    // cleared.
    EXPECT_EQ(texto(e, d, "DECLARACION", "IVA_ALTA_REXP"), "S");
}

// Shows the VAT list the final check adjusts.
class Gestor036 : public validation::clsGestorValidar036 {
public:
    using clsGestorValidar036::colCamposIVA;
};

// Looks at the list itself, where the previous test saw only the outcome. A box added twice, or
// removed once too often, could go unnoticed in the answers and still spoil later checks.
TEST_F(Definitiva, CadaRegistroEstaUnaVezComoMuchoEnLaListaDelIVA) {
    // A manager of its own is needed because only the derived class exposes the list; it shares
    // the object definitions of the environment.
    Gestor036 g;
    ASSERT_TRUE(g.booInicializar(e.def.objetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
    ColeccionPtr d = declaracion(
        Titular::PersonaFisica,
        {{"COM_INI_EFEC", "N"}, {"SOL_NIF", "S"}, {"ANEXO_3", "X"}, {"ANEXO_5", "X"}, {"MOD_FECHA", "01/03/2005"}});
    e.poner(d, "DECLARACION", "EPI_COD", int32_t(186110));
    // Counts the appearances instead of asking for presence, since a duplicate is just what has to
    // be detected.
    const auto veces = [&](const char *casilla) {
        int n = 0;
        for (const core::Variant &v : *g.colCamposIVA) n += v.toString() == casilla;
        return n;
    };
    Coleccion vacia;
    // The sequence holds both repetitions: "S", "S" would show a second removal and "N", "N" a
    // second addition.
    for (const char *pedido : {"S", "N", "S", "S", "N", "N", "S"}) {
        e.poner(d, "DECLARACION", "SOL_REG_EXP", QString::fromLatin1(pedido));
        // Both registers are requested or dropped together, so all four boxes move in the same
        // round.
        e.poner(d, "DECLARACION", "SOL_ALT_OP_INTR", QString::fromLatin1(pedido));
        auto lista = e.lista();
        int16_t mensaje = -1, seccion = -1;
        bool listaErr = false;
        // Valid in all rounds: annexes 3 and 5 and MOD_FECHA are already filled in for the
        // requests, and no VAT box is answered that could be reported.
        EXPECT_TRUE(
            g.booValidarDeclaracionDefinitiva(*d, mensaje, vacia, vacia, *lista, listaErr, seccion, false, *mensajes))
            << pedido;
        // Requested registers take their boxes out of the list; otherwise each box is there
        // exactly once.
        const int esperado = QString(pedido) == "S" ? 0 : 1;
        for (const char *c : {"IVA_ALTA_REXP", "IVA_BAJA_REXP", "IVA_ALTA_RINTRA", "IVA_BAJA_RINTRA"})
            EXPECT_EQ(veces(c), esperado) << c << " " << pedido;
        // The list has 21 other boxes, so the total is 21 when requested and 25 when not. This
        // also catches the loss of a box that is not counted by name; the 21 has to change if the
        // list gains or loses a fixed box.
        EXPECT_EQ(g.colCamposIVA->Count(), 21 + 4 * esperado);
    }
}

// The clearing must go by the declaration it receives. If it used the list as the check of the
// first one left it, the exporter box of the second would be taken for a register box and kept.
TEST_F(Definitiva, UnaDeclaracionNuevaNoHeredaElEstadoDeLaAnterior) {
    // A declaration that requests the exporters register is checked ...
    ColeccionPtr a = declaracion(Titular::PersonaFisica, {{"COM_INI_EFEC", "N"},
                                                          {"SOL_NIF", "S"},
                                                          {"SOL_REG_EXP", "S"},
                                                          {"IVA_ALTA_REXP", "S"},
                                                          {"ANEXO_3", "X"},
                                                          {"MOD_FECHA", "01/03/2005"}});
    e.poner(a, "DECLARACION", "EPI_COD", int32_t(186110));
    EXPECT_TRUE(validar(a).correcta);
    // ... then another, which does not, has its VAT section cleared: its
    // exporter boxes are answers of a section that does not apply.
    ColeccionPtr b =
        declaracion(Titular::PersonaFisica, {{"COM_INI_EFEC", "N"}, {"SOL_NIF", "S"}, {"IVA_ALTA_REXP", "S"}});
    e.poner(b, "DECLARACION", "EPI_COD", int32_t(186110));
    // Called with no check of this declaration before it, which is the point: a check would have
    // adjusted the list already and hidden any inherited state.
    e.v036.DejarSinRellenarColeccion(2, *b);
    // The underscore is the unanswered value of a box, so cleared means back to its default and
    // not empty.
    EXPECT_EQ(texto(e, b, "DECLARACION", "IVA_ALTA_REXP"), "_");
    // Had the "S" survived, this run would report section 2, as in the test of the requested
    // registers.
    EXPECT_TRUE(validar(b).correcta);
}

// With its object in place this declaration would give section 1, like the company with income-tax
// answers in the table. The -1 therefore shows that a failure comes before the report of a
// section, so the caller is not invited to clear answers that could not be read.
TEST_F(Definitiva, UnFalloEnTiempoDeEjecucionNoInformaDeUnaSeccion) {
    // The declaration object is missing: every step that needs it fails.
    ColeccionPtr d = declaracion(Titular::Sociedad, {{"IRPF_EDMS_OPC", "S"}});
    // Removed only after the values are set, since setting them needs the object.
    d->Remove("DECLARACION");
    const Resultado r = validar(d);
    EXPECT_FALSE(r.correcta);
    EXPECT_EQ(r.seccion, -1);
    EXPECT_FALSE(r.entradas.empty());
    // At least one box, without fixing how many, because that depends on how many steps use the
    // object.
    EXPECT_GT(e.boxes->count(), 0);
}

// A record that cannot be read must not pass as a share of zero or be skipped. The declaration
// itself is complete, so the entry can come only from the partners.
TEST_F(Definitiva, UnRegistroIlegibleFallaLasCuotas) {
    ColeccionPtr d = declaracion(Titular::Sociedad, kMarcaSocios);
    Coleccion socios;
    // A text where a collection of values is expected, so reading its share fails at run time.
    socios.Add(QStringLiteral("no es un socio"));
    Coleccion participes;
    const Resultado r = validar(d, socios, participes);
    EXPECT_FALSE(r.correcta);
    // The same entry as a wrong sum: the user is sent to the shares, and the message box tells of
    // the failure.
    EXPECT_EQ(r.entradas, std::vector<Entrada>({{81, "SOCIO", "CUOTA_PAR"}}));
    // Has to be ASSERT because the next line reads the last box, which must exist.
    ASSERT_EQ(e.boxes->count(), 1);
    EXPECT_EQ(e.boxes->last().title, "Validar Declaración definitiva");
}

}  // namespace
