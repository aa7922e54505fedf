// The validation rules over object values of the library's own objects.
#include "Fixture.h"

namespace {

using namespace documents;
using core::Coleccion;
using core::Variant;
using documents_test::DocumentRun;
using testing_support::ScopedRecordingBoxes;

// The rules work on collections of object values and need no screen. A failing rule returns false
// and appends a record to errores, and most of them also report a field through prop.
class Rules : public ::testing::Test {
protected:
    // The helpers below dereference the object manager, which exists only once the run has
    // started.
    void SetUp() override { ASSERT_TRUE(run.started); }

    core::ColeccionPtr nuevo(const QString &objeto) {
        auto valores = Coleccion::create();
        VARGLOBAL::objGestorObjetos->booCrearObjeto(objeto, *valores);
        return valores;
    }
    void poner(const QString &objeto, Coleccion &valores, const QString &propiedad, Variant valor) {
        VARGLOBAL::objGestorObjetos->AsignarValor(objeto, propiedad, valor, valores);
    }
    // A reply with a complete, valid taxpayer.
    core::ColeccionPtr contestacion() {
        auto v = nuevo(QStringLiteral("CONTESTACION"));
        const QString o = QStringLiteral("CONTESTACION");
        poner(o, *v, QStringLiteral("CONT_CON_NIF"), QStringLiteral("12345678Z"));
        poner(o, *v, QStringLiteral("CONT_CON_NOM"), QStringLiteral("Ane"));
        poner(o, *v, QStringLiteral("CONT_CON_VIA"), QStringLiteral("Kale Nagusia"));
        // The postal code is a number, so its empty state is 0 and not an empty text. The tests of
        // mandatory fields rely on this.
        poner(o, *v, QStringLiteral("CONT_CON_CPO"), int32_t(48001));
        poner(o, *v, QStringLiteral("CONT_CON_MUN"), QStringLiteral("Bilbao"));
        poner(o, *v, QStringLiteral("CONT_CON_PRO"), QStringLiteral("Bizkaia"));
        return v;
    }
    // The single record a failing rule appended: COD, CMP1, TIP.
    static QString record(const Coleccion &errores) {
        // With none or several records the text gives their count, so a comparison with an
        // expected record fails with a readable reason and does not read an item that is not
        // there.
        if (errores.Count() != 1) return QStringLiteral("%1 records").arg(errores.Count());
        const auto e = errores.Item(1).as<Coleccion>();
        return QStringLiteral("%1 %2 %3")
            .arg(e->Item("COD").toString(), e->Item("CMP1").toString(), e->Item("TIP").toString());
    }

    ScopedRecordingBoxes boxes;
    DocumentRun run;
    clsValidaciones reglas;
    Coleccion errores;
    // A value that is no property name: finding it unchanged proves that a rule did not touch the
    // caller's field.
    QString prop = QStringLiteral("antes");
};

// Readers use the keys by name, but their order is fixed here as well. KeyAt counts from 1, hence
// the shift in the loop.
TEST_F(Rules, RecordHoldsItsFiveKeysInOrder) {
    auto v = contestacion();
    poner(QStringLiteral("CONTESTACION"), *v, QStringLiteral("CONT_CON_NOM"), QString());
    EXPECT_FALSE(
        reglas.booCampoObligatorio(QStringLiteral("CONTESTACION"), QStringLiteral("CONT_CON_NOM"), *v, errores));
    const auto e = errores.Item(1).as<Coleccion>();
    const QStringList keys = {"COD", "OBJ", "CMP1", "CMP2", "TIP"};
    ASSERT_EQ(e->Count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e->KeyAt(i + 1), keys[i]);
    EXPECT_EQ(e->Item("COD").type(), core::VarType::Long);
    EXPECT_EQ(e->Item("OBJ").toString(), QStringLiteral("CONTESTACION"));
}

TEST_F(Rules, MandatoryFieldsOfAScreenInDefinitionOrder) {
    auto v = contestacion();
    EXPECT_TRUE(reglas.booCamposObligatorios(QStringLiteral("CONTESTACION"), prop, QStringLiteral("f_req_personas "),
                                             *v, errores));
    EXPECT_EQ(prop, QStringLiteral("antes"));
    // Two mandatory fields are emptied so that the order can be seen: the check stops at the
    // first, CONT_CON_CPO, and does not report CONT_CON_PRO.
    poner(QStringLiteral("CONTESTACION"), *v, QStringLiteral("CONT_CON_CPO"), int32_t(0));
    poner(QStringLiteral("CONTESTACION"), *v, QStringLiteral("CONT_CON_PRO"), QString());
    // Another screen's name leaves these properties out.
    EXPECT_TRUE(
        reglas.booCamposObligatorios(QStringLiteral("CONTESTACION"), prop, QStringLiteral("F_OTRA"), *v, errores));
    // With no screen name the rule is not narrowed to one screen, so the empty fields that F_OTRA
    // left out are now found.
    EXPECT_FALSE(reglas.booCamposObligatorios(QStringLiteral("CONTESTACION"), prop, QString(), *v, errores));
    EXPECT_EQ(record(errores), QStringLiteral("1 CONT_CON_CPO GRV"));
    EXPECT_EQ(prop, QStringLiteral("CONT_CON_CPO"));
    // Not mandatory: an empty representative's name passes.
    errores.Clear();
    EXPECT_TRUE(
        reglas.booCampoObligatorio(QStringLiteral("CONTESTACION"), QStringLiteral("CONT_REP_NOM"), *v, errores));
    EXPECT_EQ(errores.Count(), 0);
}

TEST_F(Rules, Nifs) {
    auto v = contestacion();
    const QString o = QStringLiteral("CONTESTACION");
    // The last argument chooses the person: true checks the taxpayer's NIF, false the
    // representative's. A blank one is accepted for the representative, who is optional, and is an
    // error for the taxpayer.
    EXPECT_TRUE(reglas.booNIF_Correcto(o, prop, *v, errores, true));
    EXPECT_TRUE(reglas.booNIF_Correcto(o, prop, *v, errores, false));  // blank representative
    // The letter of a NIF follows from the number modulo 23. 12345678 leaves 14, which stands for
    // Z, so the A is wrong.
    poner(o, *v, QStringLiteral("CONT_REP_NIF"), QStringLiteral("12345678A"));
    EXPECT_FALSE(reglas.booNIF_Correcto(o, prop, *v, errores, false));
    EXPECT_EQ(record(errores), QStringLiteral("2 CONT_REP_NIF GRV"));
    errores.Clear();
    poner(o, *v, QStringLiteral("CONT_CON_NIF"), QString());
    EXPECT_FALSE(reglas.booNIF_Correcto(o, prop, *v, errores, true));
    EXPECT_EQ(record(errores), QStringLiteral("2 CONT_CON_NIF GRV"));
}

TEST_F(Rules, Representative) {
    const QString o = QStringLiteral("RECTIFICACION");
    struct Case {
        const char *nif, *nom, *via;
        int cpo;
        const char *tel, *esc;
        const char *expected;  // "" passes
        const char *focus;
    };
    // A given NIF makes the other data mandatory, and the first gap is reported: first the name,
    // then, with name and street filled, the postal code. Without a NIF, a telephone is enough to
    // demand one, while a lone value in RECT_REP_ESC is let through.
    const Case cases[] = {
        // The taxpayer's own NIF, apart from case and blanks: code 6, focus untouched.
        {" 12345678z ", "", "", 0, "", "", "6 RECT_REP_NIF GRV", "antes"},
        {"87654321X", "", "", 0, "", "", "1 RECT_REP_NOM GRV", "RECT_REP_NOM"},
        {"87654321X", "Jon", "Kalea", 0, "", "", "1 RECT_REP_CPO GRV", "RECT_REP_CPO"},
        {"", "", "", 0, "", "B", "", "antes"},
        {"", "", "", 0, "944000000", "", "1 RECT_REP_NIF GRV", "RECT_REP_NIF"},
        {"", "", "", 0, "", "", "", "antes"},
    };
    for (const Case &c : cases) {
        auto v = nuevo(o);
        poner(o, *v, QStringLiteral("RECT_CON_NIF"), QStringLiteral("12345678Z"));
        poner(o, *v, QStringLiteral("RECT_REP_NIF"), QString::fromLatin1(c.nif));
        poner(o, *v, QStringLiteral("RECT_REP_NOM"), QString::fromLatin1(c.nom));
        poner(o, *v, QStringLiteral("RECT_REP_VIA"), QString::fromLatin1(c.via));
        poner(o, *v, QStringLiteral("RECT_REP_CPO"), int32_t(c.cpo));
        poner(o, *v, QStringLiteral("RECT_REP_TEL"), QString::fromLatin1(c.tel));
        poner(o, *v, QStringLiteral("RECT_REP_ESC"), QString::fromLatin1(c.esc));
        // Both members are shared by the rows of the table. Without resetting them a record or a
        // field name from one row would count in the next.
        errores.Clear();
        prop = QStringLiteral("antes");
        const bool ok = reglas.booDatosRepresentanteCorrectos(o, prop, *v, errores);
        // The expected text is empty for a row that must pass, so its first character is the
        // terminating zero.
        EXPECT_EQ(ok, *c.expected == 0) << c.nif << c.tel;
        EXPECT_EQ(ok ? QString() : record(errores), QString::fromLatin1(c.expected)) << c.nif << c.tel;
        EXPECT_EQ(prop, QString::fromLatin1(c.focus)) << c.nif << c.tel;
    }
}

TEST_F(Rules, ContestedActsAndGuarantees) {
    const QString o = QStringLiteral("RECURSO");
    const char *acts[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                          "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS"};
    struct Case {
        const char *marks;  // one character a act, "." for empty
        bool passes;
    };
    // Position matters as well as number. The first act together with the fourth passes, the first
    // with the third does not, and the fourth alone does. Capital S and X both count as marks,
    // while a small s does not.
    const Case cases[] = {{"S..X...", true}, {"S.S....", false}, {".......", false},
                          {"...X...", true}, {"X.X....", false}, {"s......", false}};
    for (const Case &c : cases) {
        auto v = nuevo(o);
        for (int i = 0; i < 7; ++i)
            if (c.marks[i] != '.') poner(o, *v, QString::fromLatin1(acts[i]), QString(QChar(c.marks[i])));
        errores.Clear();
        EXPECT_EQ(reglas.booActoRecurrido(prop, *v, errores), c.passes) << c.marks;
        EXPECT_EQ(errores.Count(), c.passes ? 0 : 1) << c.marks;
        if (!c.passes) {
            // The two blanks enclose an empty CMP1: the rule is about the group of acts and names
            // no single field.
            EXPECT_EQ(record(errores), QStringLiteral("4  GRV"));
        }
    }
    auto v = nuevo(o);
    errores.Clear();
    EXPECT_TRUE(reglas.booGarantia(prop, *v, errores));  // nothing marked, amount 0
    // The mark calls for an amount: with the amount at 0 the rule fails and names it, and with 100
    // the same mark passes.
    poner(o, *v, QStringLiteral("RECU_AVAL"), QStringLiteral("X"));
    EXPECT_FALSE(reglas.booGarantia(prop, *v, errores));
    EXPECT_EQ(record(errores), QStringLiteral("5 RECU_IMP_GARAN GRV"));
    poner(o, *v, QStringLiteral("RECU_IMP_GARAN"), core::Currency::fromUnits(100));
    errores.Clear();
    EXPECT_TRUE(reglas.booGarantia(prop, *v, errores));
}

TEST_F(Rules, BankAccountAndTexts) {
    const QString o = QStringLiteral("RECURSO");
    auto v = nuevo(o);
    EXPECT_TRUE(reglas.booDatosBancarios_Correctos(o, prop, *v, errores));
    // An account left empty passes and so does one filled with zeros, so zeros count as not given.
    // Changing one part to 1 makes it an account that is checked and refused.
    for (const char *p : {"RECU_REC_CODENT", "RECU_REC_CODSUC", "RECU_REC_DIGCON", "RECU_REC_NUMCTA"})
        poner(o, *v, QString::fromLatin1(p), QStringLiteral("0000"));
    EXPECT_TRUE(reglas.booDatosBancarios_Correctos(o, prop, *v, errores));
    poner(o, *v, QStringLiteral("RECU_REC_NUMCTA"), QStringLiteral("1"));
    EXPECT_FALSE(reglas.booDatosBancarios_Correctos(o, prop, *v, errores));
    EXPECT_EQ(record(errores), QStringLiteral("3 RECU_REC_NUMCTA GRV"));

    errores.Clear();
    EXPECT_FALSE(reglas.booAlegDocRellenas(o, prop, *v, errores));
    EXPECT_EQ(record(errores), QStringLiteral("1  AVI"));
    // The record names no field, but prop does. A screen that wants to place the focus after this
    // warning has to take it from prop.
    EXPECT_EQ(prop, QStringLiteral("RECU_ALEGACION"));
    // A document alone is enough: the allegation is still empty and the warning no longer comes.
    poner(o, *v, QStringLiteral("RECU_DOC"), QStringLiteral("Factura"));
    errores.Clear();
    EXPECT_TRUE(reglas.booAlegDocRellenas(o, prop, *v, errores));
    // The rules in this test report through the collection and the return value and leave showing
    // a message to the caller.
    EXPECT_EQ(boxes->count(), 0);
}

}  // namespace
