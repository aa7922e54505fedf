// The epigraph store, its reader, the epigraph check and the regime flags
// of the declared epigraph; and the code-list lookups.
#include "validation/clsEpigrafes.h"
#include "validation/tests/Entorno.h"

using core::Coleccion;
using core::ColeccionPtr;
using namespace validation_test;

namespace {

// A row of "LISTA_EPIGRAFES" as the database access delivers it.
ColeccionPtr filaEpigrafe(const QString &codigo, const QString &pan = {}, const QString &flags = "000000") {
    // The cells carry no keys, so their order is the contract: code, screen number and four
    // descriptions in positions 1 to 6, then the flags from position 7. Each description gets its
    // own prefix, which lets a test tell from the text which cell it came from.
    auto f = Coleccion::create();
    for (const QString &t : {codigo, pan, "C" + codigo, "E" + codigo, "CL" + codigo, "EL" + codigo}) f->Add(t);
    // "1", "0" or " " (null) for each of the six flags.
    for (QChar c : flags) f->Add(c == '1' ? QStringLiteral("True") : c == '0' ? QStringLiteral("False") : QString());
    return f;
}

// Appends to the collection passed in and returns the same one, so a second call on it would add
// to the earlier rows.
Coleccion &filas(Coleccion &rows, std::initializer_list<ColeccionPtr> lista) {
    for (const auto &f : lista) rows.Add(f);
    return rows;
}

// Positions in a Coleccion run from 1 to Count() inclusive. The keys come out by position, so
// comparing the result with a list also checks the order.
QStringList claves(const Coleccion &c) {
    QStringList out;
    for (int i = 1; i <= c.Count(); ++i) out << c.KeyAt(i);
    return out;
}

// GoogleTest builds a new fixture for each test, so the table sets, the boxes and the rows do not
// carry over from one test to the next.
class Epigrafes : public ::testing::Test {
protected:
    Entorno e{rutaReferencia()};
    Coleccion rows;
};

}  // namespace

TEST_F(Epigrafes, AlmacenPorSeccionesYCodigos) {
    // Rows ending in 00000 open a section and the rows after them fill it. The flags "10 001"
    // become True, False, blank, False, False, True.
    filas(rows, {filaEpigrafe("100000"), filaEpigrafe("101100", "011", "10 001"), filaEpigrafe("101200"),
                 filaEpigrafe("300000"), filaEpigrafe("301100")});
    EXPECT_TRUE(e.v036.booAlmacenarEpigrafes(rows));
    EXPECT_EQ(e.boxes->count(), 0);
    auto almacen = e.v036.colTablas->Item("EPIGRAFES").as<Coleccion>();
    // The section key comes from the leading digit: 100000 gives SEC_1 and 300000 gives SEC_3. The
    // header row itself is not listed among the codes of its section.
    EXPECT_EQ(claves(*almacen), QStringList({"SEC_1", "SEC_3"}));
    auto sec1 = almacen->Item("SEC_1").as<Coleccion>();
    EXPECT_EQ(claves(*sec1), QStringList({"NUM", "DESC", "DESE", "LISTA"}));
    EXPECT_EQ(sec1->Item("DESC").toString(), "CL100000");
    EXPECT_EQ(claves(*sec1->Item("LISTA").as<Coleccion>()), QStringList({"101100", "101200"}));
    auto r = sec1->Item("LISTA").as<Coleccion>()->Item("101100").as<Coleccion>();
    EXPECT_EQ(claves(*r), QStringList({"NUM", "NUM_PAN", "CDES_LARGA", "CDES_CORTA", "EDES_LARGA", "EDES_CORTA",
                                       "IVA_SIM", "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "PROPIO", "EXENTO_IVA"}));
    QStringList flags;
    // The flags follow the six texts, hence 7 to 12. True is stored as "X", while False and a null
    // cell both end up as an empty string.
    for (int i = 7; i <= 12; ++i) flags << r->Item(i).toString();
    EXPECT_EQ(flags, QStringList({"X", "", "", "", "", "X"}));
    // A blank screen number falls back to the code itself; 101100 above keeps its own "011".
    EXPECT_EQ(sec1->Item("LISTA").as<Coleccion>()->Item("101200").as<Coleccion>()->Item("NUM_PAN").toString(),
              "101200");

    // Found by code although section 2 is missing (a gap in the numbering).
    validation::clsEpigrafes lector;
    lector.colEpigrafes(almacen);
    ASSERT_TRUE(lector.booPropiedadesEpigrafe(301100));
    EXPECT_EQ(lector.strDescripcion(), "C301100");
    ASSERT_TRUE(lector.booPropiedadesEpigrafe(101100));
    EXPECT_EQ(lector.strEpiPan(), "011");
    EXPECT_TRUE(lector.booIvaSimplificado());
    EXPECT_TRUE(lector.booExentoIva());
    EXPECT_FALSE(lector.booIvaAgricultura());
    // Zero, a negative number, two codes whose section does not exist, and 101300, whose section
    // exists but does not list it. A miss returns false and shows no box.
    for (int32_t n : {0, -101100, 201100, 999999, 101300}) EXPECT_FALSE(lector.booPropiedadesEpigrafe(n)) << n;
    EXPECT_EQ(lector.strEpiPan(), "011");  // values of the last epigraph found stay
    // The language is compared with its case: "e" still gives the C text, and just the capital "E"
    // switches to the E text.
    lector.strIdioma = "e";
    ASSERT_TRUE(lector.booPropiedadesEpigrafe(101200));
    EXPECT_EQ(lector.strDescripcion(), "C101200");
    lector.strIdioma = "E";
    ASSERT_TRUE(lector.booPropiedadesEpigrafe(101200));
    EXPECT_EQ(lector.strDescripcion(), "E101200");
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST_F(Epigrafes, FilasQueNoSePuedenGuardar) {
    // The first 101100 is refused because no header has been read yet, even though section 1 opens
    // on the next row. The 102000 after the repeated header is not stored either, but adds no box
    // of its own.
    filas(rows, {filaEpigrafe("101100"), filaEpigrafe("100000"), filaEpigrafe("101200"), filaEpigrafe("101200", "X"),
                 filaEpigrafe("100000"), filaEpigrafe("102000")});
    EXPECT_FALSE(e.v036.booAlmacenarEpigrafes(rows));
    // Row before any header, duplicate code, duplicate section: one box each.
    EXPECT_EQ(e.boxes->count(), 3);
    for (const auto &b : e.boxes->boxes()) EXPECT_EQ(b.title, "Almacenar epígrafes");
    auto almacen = e.v036.colTablas->Item("EPIGRAFES").as<Coleccion>();
    auto lista = almacen->Item("SEC_1").as<Coleccion>()->Item("LISTA").as<Coleccion>();
    EXPECT_EQ(claves(*lista), QStringList({"101200"}));
    // The repeated row carried "X" as its screen number, so finding the code here shows that the
    // first row was kept.
    EXPECT_EQ(lista->Item("101200").as<Coleccion>()->Item("NUM_PAN").toString(), "101200");
    // A second build finds everything there already.
    e.boxes->clear();
    EXPECT_FALSE(e.v036.booAlmacenarEpigrafes(rows));
}

TEST_F(Epigrafes, SinFilas) {
    // No rows counts as a failure, yet the "EPIGRAFES" entry is still created. A false result
    // therefore does not mean that the table set was left untouched.
    EXPECT_FALSE(e.v036.booAlmacenarEpigrafes(rows));
    EXPECT_TRUE(e.v036.colTablas->Contains("EPIGRAFES"));
}

TEST_F(Epigrafes, ValidarEpigrafeYDefinirTipo) {
    filas(rows, {filaEpigrafe("100000"), filaEpigrafe("101100", "", "111011")});
    ASSERT_TRUE(e.v036.booAlmacenarEpigrafes(rows));
    ASSERT_TRUE(e.v037.booAlmacenarEpigrafes(rows));
    // A marker text, to show that a failed check leaves the description as the caller had it.
    QString des = "sin tocar";
    EXPECT_FALSE(e.v036.booValidarEpigrafe("", des));
    EXPECT_FALSE(e.v036.booValidarEpigrafe("999999", des));
    EXPECT_EQ(des, "sin tocar");
    EXPECT_EQ(e.boxes->count(), 0);
    // A code that is not a number is reported in a box, unlike an empty or unknown code, which
    // just fails.
    EXPECT_FALSE(e.v036.booValidarEpigrafe("10A100", des));
    ASSERT_EQ(e.boxes->count(), 1);
    EXPECT_EQ(e.boxes->last().title, "booValidarEpigrafe");
    // Blanks around the code are ignored.
    EXPECT_TRUE(e.v036.booValidarEpigrafe(" 101100 ", des));
    EXPECT_EQ(des, "C101100");

    auto decl = e.objeto("DECLARACION");
    // Each flag starts as the opposite of what the epigraph holds ("111011": the fourth is off,
    // the others on), so the later call has to write every one of them, com included.
    bool sim = false, agr = false, mod = false, com = true, exento = false;
    EXPECT_TRUE(e.v036.booDefinirTipo(*decl, sim, agr, mod, com, exento));  // no epigraph: flags as given
    EXPECT_TRUE(com);
    EXPECT_FALSE(sim);
    e.poner(*decl, "DECLARACION", "EPI_COD", int32_t(101100));
    EXPECT_TRUE(e.v036.booDefinirTipo(*decl, sim, agr, mod, com, exento));
    EXPECT_TRUE(sim && agr && mod && !com && exento);
    bool s7 = false, a7 = false, m7 = false, c7 = true;
    // The v037 variant takes four flags and has no output for the VAT exemption.
    EXPECT_TRUE(e.v037.booDefinirTipo(*decl, s7, a7, m7, c7));
    EXPECT_TRUE(s7 && a7 && m7 && !c7);
}

namespace {
// A code list: rows keyed "K_" + code.
Coleccion &lista(Coleccion &l, std::initializer_list<std::tuple<const char *, const char *, const char *>> filas) {
    // The descriptions go through fromUtf8 because some hold accented letters; the codes are plain
    // ASCII.
    for (const auto &[cod, cas, eus] : filas) {
        auto f = Coleccion::create();
        f->Add(cod, "CODIGO");
        f->Add(QString::fromUtf8(cas), "DES_CAS");
        f->Add(QString::fromUtf8(eus), "DES_EUS");
        l.Add(f, QStringLiteral("K_") + cod);
    }
    return l;
}
}  // namespace

TEST_F(Epigrafes, ListasDeCodigos) {
    Coleccion siglas;
    lista(siglas, {{"CL", "CALLE", "KALEA"}});
    EXPECT_TRUE(e.v036.booValidarSiglas(siglas, "CL"));
    // The abbreviation must match exactly, so a leading blank is enough to miss.
    EXPECT_FALSE(e.v036.booValidarSiglas(siglas, " CL"));
    EXPECT_FALSE(e.v037.booValidarSiglas(siglas, "AV"));

    // Codes with a gap (no "K_2") and out of order.
    Coleccion provincias;
    lista(provincias, {{"48", "VARNESIA", "VARNESIA"}, {"1", "ÁLAVA", "ARABA"}, {"3", "ALICANTE", "ALACANT"}});
    bool ok = false;
    int32_t cod = 0;
    // Two results: the return value tells whether the lookup could run, and ok whether the name
    // was found. The code comes from the matching row, so the missing 2 and the order of the rows
    // do not matter.
    EXPECT_TRUE(e.v036.booValidarProvincia(provincias, "ALICANTE", ok, "C", cod));
    EXPECT_TRUE(ok);
    EXPECT_EQ(cod, 3);
    EXPECT_TRUE(e.v037.booValidarProvincia(provincias, "ARABA", ok, "E", cod));
    EXPECT_TRUE(ok);
    EXPECT_EQ(cod, 1);
    // The name is looked up only in the column of the language asked for: "ÁLAVA" exists in
    // DES_CAS but not in DES_EUS, so the call succeeds with ok false.
    EXPECT_TRUE(e.v036.booValidarProvincia(provincias, "ÁLAVA", ok, "E", cod));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(e.v036.booValidarProvincia(provincias, "alicante", ok, "C", cod));
    EXPECT_FALSE(ok);
    // An unknown language is a failure of the call itself, not a name that was not found.
    EXPECT_FALSE(e.v036.booValidarProvincia(provincias, "ALICANTE", ok, "X", cod));

    Coleccion paises;
    lista(paises, {{"4", "AFGANISTÁN", "AFGANISTAN"}, {"724", "ESPAÑA", "ESPAINIA"}, {"233", "ESTONIA", "ESTONIA"}});
    // Countries match by the beginning of the name, and the first match in list order wins. An
    // empty text begins every name, so it gives the first row, 4.
    EXPECT_TRUE(e.v036.booValidarPais(paises, "", ok, "C", cod));
    EXPECT_TRUE(ok);
    EXPECT_EQ(cod, 4);
    // Both ESPAÑA and ESTONIA begin with "ES"; 724 wins because its row comes earlier, although
    // 233 is the lower code.
    EXPECT_TRUE(e.v036.booValidarPais(paises, "ES", ok, "C", cod));
    EXPECT_EQ(cod, 724);
    EXPECT_TRUE(e.v036.booValidarPais(paises, "ESPAI", ok, "E", cod));
    EXPECT_EQ(cod, 724);
    EXPECT_TRUE(e.v036.booValidarPais(paises, "FRANCIA", ok, "C", cod));
    EXPECT_FALSE(ok);
    EXPECT_EQ(e.boxes->count(), 0);
}
