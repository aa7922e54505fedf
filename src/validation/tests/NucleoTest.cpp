// The core of the managers over a small reference database of our own:
// box tests, the obligatory-field engine by modality, clearing a field,
// the amount check, the section test, the tax-year test and the two rule
// engines over symmetric and one-way tables.
#include "validation/tests/Entorno.h"

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;
using namespace validation_test;

namespace {

// Fixes the object name at DECLARACION; a row for another object has to go through filaPropiedad
// directly.
QString fila(const char *campo, int orden, const char *tipo, const char *obl, const char *def, const char *tag,
             int partida, const char *tipoDato, const char *modalidad) {
    return filaPropiedad("DECLARACION", campo, orden, tipo, obl, def, tag, partida, tipoDato, modalidad);
}

// Joins the object row, the four error codes that the expected lists below use, and the property
// rows. The order comes from ++n, so moving a line changes which obligatory property is reported
// first: SIN_MOD has 1, MOD6 has 2, MOD7 has 3.
QString filasNucleo() {
    QString s = filaObjeto("DECLARACION", 1) + filasErrores({1, 10, 11, 60});
    int n = 0;
    // These three rows alone carry "S" as their obligatory flag and differ only in modality, so
    // the obligatory-field test sees no other property.
    s += fila("SIN_MOD", ++n, "STR", "S", "", "", 0, "TEXTO", "");
    s += fila("MOD6", ++n, "STR", "S", "", "", 0, "TEXTO", "6");
    s += fila("MOD7", ++n, "STR", "S", "", "", 0, "TEXTO", "7");
    // The numbers 7, 8 and 0 come back in the texts of the obligatory engine: SI with TICK gives
    // "(7,8)" and SI with OTRA gives "(7,0)". Changing them here breaks those expected entries.
    s += fila("SI", ++n, "STR", "N", "_", "¿", 7, "MARCA", "");
    s += fila("TICK", ++n, "STR", "N", "N", "X", 8, "MARCA", "");
    s += fila("OTRA", ++n, "STR", "N", "_", "¿", 0, "MARCA", "");
    s += fila("FECHA", ++n, "STR", "N", "", "", 9, "FECHA", "");
    s += fila("PORC", ++n, "CUR", "N", "0", "", 10, "PORCENTAJE", "");
    s += fila("NUMERO", ++n, "LNG", "N", "0", "", 11, "ENTERO", "");
    // booValidarImporte receives the shared stem EXP_EJ and reports the full name, so both
    // suffixed properties must exist.
    s += fila("EXP_EJ_ACT", ++n, "CUR", "N", "0", "", 12, "IMPORTE", "");
    s += fila("EXP_EJ_ANT", ++n, "CUR", "N", "0", "", 13, "IMPORTE", "");
    return s;
}

// Exposes the building blocks the validators use.
class Gestor036 : public validation::clsGestorValidar036 {
public:
    using clsGestorValidar036::AgregarALista;
    using clsGestorValidar036::booCamposObligatorios;
    using clsGestorValidar036::booColeccionSinRellenar;
    using clsGestorValidar036::booFechaEjercicioActual;
    using clsGestorValidar036::booIncompatibilidades;
    using clsGestorValidar036::booObligatorias;
    using clsGestorValidar036::booValidarImporte;
    using clsGestorValidar036::QuitarDeLista;
    using clsGestorValidar036::VaciarCampo;
};

// Each test gets a new fixture, so tables, tax year and messages do not carry over. Members are
// built in the order declared: ref must precede entorno, which takes its path, and entorno must
// precede decl, which it creates.
class Nucleo : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running on a manager that was not
        // initialised.
        ASSERT_TRUE(g.booInicializar(entorno.def.objetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
        // Drops the messages recorded during initialisation, so the counts asserted below refer to
        // the test's own calls.
        entorno.boxes->clear();
    }
    ReferenciaPrueba ref{filasNucleo()};
    Entorno entorno{ref.ruta()};
    Gestor036 g;
    ColeccionPtr decl = entorno.objeto("DECLARACION");
    // Writes to the object decl points to at that moment; a test that reassigns decl redirects the
    // later calls.
    void poner(const char *p, const Variant &v) { entorno.poner(*decl, "DECLARACION", p, v); }
};

}  // namespace

// "s" and " S" satisfy none of the box tests, so neither case nor blanks are evened out. The empty
// test does look past blanks: three spaces count as empty, while "_" is unanswered but not empty.
TEST_F(Nucleo, PruebasDeCasillaComparanElTextoEntero) {
    struct Caso {
        const char *valor;
        bool afirmativa, negativa, sinContestar, vacio;
    };
    const Caso casos[] = {{"S", true, false, false, false},   {"s", false, false, false, false},
                          {" S", false, false, false, false}, {"N", false, true, false, false},
                          {"_", false, false, true, false},   {"   ", false, false, false, true}};
    for (const Caso &c : casos) {
        poner("SI", QString::fromLatin1(c.valor));
        EXPECT_EQ(g.booCasillaAfirmativa("SI", *decl), c.afirmativa) << c.valor;
        EXPECT_EQ(g.booCasillaNegativa("SI", *decl), c.negativa) << c.valor;
        EXPECT_EQ(g.booCasillaSinContestar("SI", *decl), c.sinContestar) << c.valor;
        EXPECT_EQ(g.booCampoVacio("SI", *decl), c.vacio) << c.valor;
    }
    EXPECT_EQ(entorno.boxes->count(), 0);
    // A box the object value lacks: no mark, and empty.
    decl->Remove("SI");
    // With OTRA at "S", a lookup that slid to another box would show up as an affirmative SI.
    poner("OTRA", QStringLiteral("S"));
    EXPECT_FALSE(g.booCasillaAfirmativa("SI", *decl));
    EXPECT_FALSE(g.booCasillaNegativa("SI", *decl));
    EXPECT_FALSE(g.booCasillaSinContestar("SI", *decl));
    EXPECT_TRUE(g.booCampoVacio("SI", *decl));
}

// A null esperado means nothing is missing. For "036" with SIN_MOD filled, MOD6 is the first gap
// and the single entry; once MOD6 is filled too the check passes, although MOD7 is still empty.
TEST_F(Nucleo, CamposObligatoriosSoloElPrimeroYPorModalidad) {
    struct Caso {
        const char *modelo;
        const char *lleno;
        const char *esperado;
    };
    const Caso casos[] = {
        {"", "", "SIN_MOD"},         // two missing: only the first in definition order
        {"036", "SIN_MOD", "MOD6"},  // modality 6 counts for form 036 ...
        {"037", "SIN_MOD", "MOD7"},  // ... and 7 for form 037, skipping MOD6
        {"", "SIN_MOD", nullptr},    // without a form only properties without modality count
        {"036", "SIN_MOD,MOD6", nullptr},
    };
    for (const Caso &c : casos) {
        // A new object for each case, since values filled for an earlier one would hide the gaps
        // of the next.
        decl = entorno.objeto("DECLARACION");
        // SkipEmptyParts turns an empty text into no fields at all; without it the split would
        // yield one empty property name.
        for (const QString &p : QString::fromLatin1(c.lleno).split(',', Qt::SkipEmptyParts))
            poner(p.toLatin1(), QStringLiteral("x"));
        auto lista = entorno.lista();
        // The check returns true exactly when no entry is due, hence the negated pointer.
        EXPECT_EQ(g.booCamposObligatorios("DECLARACION", *decl, *lista, QString::fromLatin1(c.modelo)), !c.esperado);
        std::vector<Entrada> esperado;
        if (c.esperado) esperado.push_back({1, "DECLARACION", QString::fromLatin1(c.esperado)});
        EXPECT_EQ(entradas(*lista), esperado) << c.modelo << " " << c.lleno;
    }
}

// The values expected after clearing equal the defaults in filasNucleo: "_" for SI but "N" for
// TICK, though both are MARCA, an empty text for the date and zero for the numbers.
TEST_F(Nucleo, VaciarCampoPorTipoYMarca) {
    auto datos = Coleccion::create();
    // decl goes into datos before its values are set, and the results are read through decl, so
    // both must reach the same object.
    datos->Add(decl, "DECLARACION");
    poner("SI", QStringLiteral("S"));
    poner("TICK", QStringLiteral("X"));
    poner("FECHA", QStringLiteral("01-01-2005"));
    poner("PORC", Currency::fromUnits(5));
    poner("NUMERO", int32_t(3));
    for (const char *c : {"SI", "TICK", "FECHA", "PORC", "NUMERO"}) g.VaciarCampo(c, *datos);
    EXPECT_EQ(decl->Item("SI").toString(), "_");
    EXPECT_EQ(decl->Item("TICK").toString(), "N");
    EXPECT_EQ(decl->Item("FECHA").toString(), "");
    EXPECT_TRUE(decl->Item("PORC").toCurrency().isZero());
    EXPECT_EQ(decl->Item("NUMERO").toLong(), 0);
}

TEST_F(Nucleo, ImporteHastaElLimite) {
    struct Caso {
        int64_t actual, anterior;
        const char *campo;
    };
    // Scaled amounts count ten-thousandths: 9'999'999'999'900 is 999,999,999.99 and passes,
    // 10'000'000'000'000 is 1,000,000,000.00 and does not. When both amounts are too large, the
    // last case expects one entry, for EXP_EJ_ACT.
    const Caso casos[] = {{9'999'999'999'900, 9'999'999'999'900, nullptr},
                          {10'000'000'000'000, 0, "EXP_EJ_ACT"},
                          {0, 10'000'000'000'000, "EXP_EJ_ANT"},
                          {10'000'000'000'000, 10'000'000'000'000, "EXP_EJ_ACT"}};
    auto datos = Coleccion::create();
    datos->Add(decl, "DECLARACION");
    for (const Caso &c : casos) {
        // Both amounts are rewritten in each pass because the cases share decl.
        poner("EXP_EJ_ACT", Currency::fromScaled(c.actual));
        poner("EXP_EJ_ANT", Currency::fromScaled(c.anterior));
        auto lista = entorno.lista();
        EXPECT_EQ(g.booValidarImporte("EXP_EJ", *datos, *lista), !c.campo);
        std::vector<Entrada> esperado;
        if (c.campo) esperado.push_back({60, "DECLARACION", c.campo});
        EXPECT_EQ(entradas(*lista), esperado);
    }
}

TEST_F(Nucleo, SeccionSinRellenarYSusListas) {
    Coleccion lista;
    // Starts as true to show that the call itself resets it. An empty list counts as an unfilled
    // section, not as a failure.
    bool fallo = true;
    EXPECT_TRUE(g.booColeccionSinRellenar(lista, *decl, fallo));
    EXPECT_FALSE(fallo);
    for (const char *c : {"SI", "TICK", "FECHA", "PORC", "NUMERO"}) g.AgregarALista(lista, c);
    // Adding a name twice leaves one entry, so the count stays at 5.
    g.AgregarALista(lista, "SI");
    EXPECT_EQ(lista.Count(), 5);
    // An object as created counts as unfilled, although TICK has "N" and the numbers have zero as
    // defaults.
    EXPECT_TRUE(g.booColeccionSinRellenar(lista, *decl, fallo));
    struct Caso {
        const char *campo;
        Variant valor;
    };
    // Each value alone is enough to make the section filled. "N" is an answer for SI, whose
    // default is "_", and the smallest amount, 0.0001, already counts.
    const Caso respuestas[] = {{"SI", QStringLiteral("N")},
                               {"TICK", QStringLiteral("X")},
                               {"FECHA", QStringLiteral("1-1-2005")},
                               {"PORC", Currency::fromScaled(1)},
                               {"NUMERO", int32_t(1)}};
    for (const Caso &c : respuestas) {
        // A new object per answer, so that one filled field decides the result.
        ColeccionPtr d = entorno.objeto("DECLARACION");
        entorno.poner(*d, "DECLARACION", c.campo, c.valor);
        EXPECT_FALSE(g.booColeccionSinRellenar(lista, *d, fallo)) << c.campo;
        EXPECT_FALSE(fallo);
    }
    // Removing an unknown name, or the same name again, has no effect: three calls take the count
    // from 5 to 4.
    g.QuitarDeLista(lista, "NOESTA");
    g.QuitarDeLista(lista, "SI");
    g.QuitarDeLista(lista, "SI");
    EXPECT_EQ(lista.Count(), 4);
    g.AgregarALista(lista, "SI");
    g.QuitarDeLista(lista, "SI");
    EXPECT_EQ(lista.Count(), 4);
}

// A false result has two meanings, a filled section or one that could not be examined, so callers
// must read fallo to tell them apart.
TEST_F(Nucleo, SeccionQueNoSePuedeComprobarNoPasaYLoDice) {
    Coleccion lista;
    lista.Add(Coleccion::create());  // an entry that is no box name
    bool fallo = false;
    EXPECT_FALSE(g.booColeccionSinRellenar(lista, *decl, fallo));
    EXPECT_TRUE(fallo);
    // ASSERT rather than EXPECT, because last() needs at least one recorded message.
    ASSERT_GE(entorno.boxes->count(), 1);
    EXPECT_EQ(entorno.boxes->last().title, "Coleccion sin rellenar");
}

// The table relies on 2005 being the tax year at the start. A date of 2006 passes only with the
// second argument true, which admits later years but not 2004. A two-digit year is refused in both
// modes.
TEST_F(Nucleo, FechaDelEjercicio) {
    struct Caso {
        const char *fecha;
        bool exacto, posterior;
    };
    const Caso casos[] = {{"15-03-2005", true, true}, {"15-03-2006", false, true},   {"31-12-2004", false, false},
                          {"15-03-05", false, false}, {"no es fecha", false, false}, {"", false, false}};
    for (const Caso &c : casos) {
        EXPECT_EQ(g.booFechaEjercicioActual(c.fecha), c.exacto) << c.fecha;
        EXPECT_EQ(g.booFechaEjercicioActual(c.fecha, true), c.posterior) << c.fecha;
    }
    // Changing the year takes effect on the next call: the date refused above as an exact match
    // now passes.
    g.intEjercicio(2006);
    EXPECT_TRUE(g.booFechaEjercicioActual("15-03-2006"));
}

// One missing key is enough for a false result and a single message, even though the other table
// is there.
TEST_F(Nucleo, EstablecerTablasTomaCadaClaveQueExiste) {
    g.colTablas->Add(Coleccion::create(), "KTI_036");
    EXPECT_FALSE(g.booEstablecerTablas("KTI_036", "KTO_036"));
    ASSERT_EQ(entorno.boxes->count(), 1);
    EXPECT_EQ(entorno.boxes->last().title, "Establecer Tablas Validaciones");
    g.colTablas->Add(Coleccion::create(), "KTO_036");
    EXPECT_TRUE(g.booEstablecerTablas("KTI_036", "KTO_036"));
}

namespace {
// A relation table: the declared boxes, each with its related boxes.
ColeccionPtr tabla(std::initializer_list<std::pair<const char *, std::initializer_list<const char *>>> filas) {
    auto t = Coleccion::create();
    auto relacion = Coleccion::create();
    t->Add(relacion, "RELACION");
    for (const auto &[casilla, relacionadas] : filas) {
        relacion->Add(casilla, casilla);
        auto item = Coleccion::create();
        for (const char *r : relacionadas) item->Add(r, r);
        t->Add(item, casilla);
    }
    return t;
}
}  // namespace

TEST_F(Nucleo, MotoresSobreTablasSimetricasYDeUnSentido) {
    g.colTablas->Add(tabla({{"SI", {"OTRA"}}, {"OTRA", {"SI"}}}), "SIMETRICA");
    // NOESTA is not a property of the object, and no expected entry names it: the engines pass
    // over such a related box.
    g.colTablas->Add(tabla({{"SI", {"OTRA", "TICK", "NOESTA"}}, {"OTRA", {}}}), "UN_SENTIDO");
    g.colTablas->Add(tabla({}), "VACIA");
    // The incompatibility table is "tabla"; the obligatory one the same, except
    // that the symmetric table is only used for incompatibilities.
    struct Caso {
        const char *tabla;
        const char *si, *otra, *tick;
        std::vector<Entrada> inc, obl;
    };
    // With SI at "S", a related box at "S" is an incompatibility, and one at "N" or "_" is a
    // missing companion. In the first UN_SENTIDO case OTRA therefore gives code 10 and TICK gives
    // code 11. A symmetric table reports the pair once from each side.
    const std::vector<Caso> casos = {
        {"SIMETRICA",
         "S",
         "S",
         "N",
         {{10, "DECLARACION", "SI", "", "OTRA"}, {10, "DECLARACION", "OTRA", "", "SI"}},
         {}},
        {"UN_SENTIDO",
         "S",
         "S",
         "N",
         {{10, "DECLARACION", "SI", "", "OTRA"}},
         {{11, "DECLARACION", "SI", "", "TICK", "(7,8)"}}},
        {"UN_SENTIDO", "S", "_", "X", {}, {{11, "DECLARACION", "SI", "", "OTRA", "(7,0)"}}},
        {"UN_SENTIDO", "S", "", "S", {{10, "DECLARACION", "SI", "", "TICK"}}, {}},  // an empty or "S" companion passes
        {"SIMETRICA", "N", "S", "N", {}, {}},                                       // "N" and "_" never trigger a rule
        {"SIMETRICA", "_", "S", "N", {}, {}},
        {"NINGUNA", "S", "S", "N", {}, {}},  // a table that was not found: no rules
    };
    for (const Caso &c : casos) {
        const QString t = QString::fromLatin1(c.tabla);
        // The result is ignored because NINGUNA is not found. If the SIMETRICA table of the case
        // before stayed in force, "S" with "S" would give two entries, so a failed lookup must
        // leave no rules behind.
        g.booEstablecerTablas(t, t == "SIMETRICA" ? QStringLiteral("VACIA") : t);
        poner("SI", QString::fromLatin1(c.si));
        poner("OTRA", QString::fromLatin1(c.otra));
        poner("TICK", QString::fromLatin1(c.tick));
        // Separate lists keep the entries of each engine apart for the comparison.
        auto inc = entorno.lista();
        auto obl = entorno.lista();
        EXPECT_EQ(g.booIncompatibilidades(*decl, *inc, "DECLARACION"), c.inc.empty());
        EXPECT_EQ(g.booObligatorias(*decl, *obl, "DECLARACION"), c.obl.empty());
        EXPECT_EQ(entradas(*inc), c.inc) << c.tabla << c.si << c.otra << c.tick;
        EXPECT_EQ(entradas(*obl), c.obl) << c.tabla << c.si << c.otra << c.tick;
    }
}

// Errors are looked for in the third item of each member, a collection of entries; the first two
// items are mere fillers here.
TEST_F(Nucleo, ExistenErrores) {
    Coleccion vacia;
    EXPECT_FALSE(g.booExistenErrores(vacia));
    Coleccion miembros;
    auto sinEntradas = Coleccion::create();
    sinEntradas->Add(1);
    sinEntradas->Add(2);
    sinEntradas->Add(Coleccion::create());
    miembros.Add(sinEntradas);
    EXPECT_FALSE(g.booExistenErrores(miembros));
    auto conEntradas = Coleccion::create();
    auto una = Coleccion::create();
    una->Add(1);
    conEntradas->Add(1);
    conEntradas->Add(2);
    conEntradas->Add(una);
    // The member without entries stays in first place, so the search has to go on past it.
    miembros.Add(conEntradas);
    EXPECT_TRUE(g.booExistenErrores(miembros));
    Coleccion rota;
    rota.Add(Coleccion::create());  // no third item: counts as holding errors
    EXPECT_TRUE(g.booExistenErrores(rota));
    // A third item that is not a collection cannot be examined either.
    Coleccion sinColeccion;
    auto textos = Coleccion::create();
    for (const char *t : {"uno", "dos", "tres"}) textos->Add(QString::fromLatin1(t));
    sinColeccion.Add(textos);
    EXPECT_TRUE(g.booExistenErrores(sinColeccion));
}
