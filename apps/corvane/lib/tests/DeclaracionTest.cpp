// The declaration record over copies of the staged databases: create, load,
// save and delete as one transaction, and the validation by screen name.

#include "EntornoPrograma.h"

#include "corvane/lib/clsDeclaracion.h"

using namespace corvane_test;
using corvane::clsDeclaracion;

namespace {

// The statements below take this NIF through %1 and the declarant object gets the same value, so
// the stored rows and the object in memory mean the same declarant.
constexpr const char *kNif = "B12345674";
// After a save as new, a declaration has one row in each of these tables. cuenta filters by NIF
// and NOMBRE_DECLARACION, so a table added here needs both columns; SOCIOS, keyed by NIF_DEC and
// NOMBRE_DEC, would not fit.
const QStringList kTablas = {"DECLARACIONES", "DATOS_DECLARACION", "DATOS_DECLARACION_BIS", "OPERACIONES_INTRA",
                             "CAMBIOS_DOMICILIO"};

// Googletest builds a new fixture for each test, so rows written by one test are not left for the
// next. Tests build a data set with nueva, change its declaration through declaracion, pass the
// set to clase and then look at the tables through e.otra and at the message boxes through
// e.cajas.
class Declaracion : public ::testing::Test {
protected:
    // Members are built before this body runs, so e can already take statements. The person and
    // declarant rows are stored first; the object in memory gets the NIF alone.
    Declaracion() {
        e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'ACME SA');"
                                        "INSERT INTO DECLARANTES (NIF) VALUES ('%1')")
                             .arg(kNif));
        declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(kNif));
    }
    // A new declaration of that name in a data set with the declarant.
    ColeccionPtr nueva(const char *nombre) {
        // Data sets made in one test share the same declarant object, while booNUEVA puts a
        // separate declaration in each. The check is EXPECT because ASSERT can't be used in a
        // function that returns a value.
        auto d = e.conjunto({{"DECLARANTE", declarante}});
        EXPECT_TRUE(clase.booNUEVA(*d));
        e.poner(*declaracion(*d), "DECLARACION", "NOMBRE_DECLARACION", QString(nombre));
        return d;
    }
    // The pointer leads to the object held by the set, not to a copy: what a test puts through it
    // is what the next save writes.
    static ColeccionPtr declaracion(const Coleccion &d) { return d.Item("DECLARACION").as<Coleccion>(); }
    // The count comes back as text, so callers compare with "1". The three values go in with one
    // arg call, which replaces them in a single pass, so a % inside a name would not be taken for
    // a placeholder.
    QString cuenta(const QString &tabla, const char *nombre) {
        return e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE NIF = '%2' AND NOMBRE_DECLARACION = '%3'")
                                 .arg(tabla, kNif, nombre));
    }

    EntornoPrograma e;
    clsDeclaracion clase;
    ColeccionPtr declarante;
};

}  // namespace

// nueva has already called booNUEVA once, so the call here is the second on the same set. It must
// return false with one box and leave the name PRIMERA in place.
TEST_F(Declaracion, NuevaNeverReplacesADeclarationTheDataSetHolds) {
    auto d = nueva("PRIMERA");
    EXPECT_FALSE(clase.booNUEVA(*d));
    ASSERT_EQ(e.cajas->count(), 1);
    EXPECT_EQ(e.cajas->last().title, "(Declaración) NUEVA");
    EXPECT_EQ(e.texto(*declaracion(*d), "NOMBRE_DECLARACION"), "PRIMERA");
    // The two items are DECLARANTE and DECLARACION; a third would mean that the refused call still
    // added something.
    EXPECT_EQ(d->Count(), 2);
}

TEST_F(Declaracion, SavedAsNewItIsLoadedByItsTrimmedUpperCaseName) {
    auto d = nueva("ALTA 2005");
    // MODELO is stored in DECLARACIONES and CODENT in DATOS_DECLARACION_BIS, so reading them back
    // shows that the load goes beyond the first table. The zeros of "037" and "0049" also show
    // that the values travel as text.
    e.poner(*declaracion(*d), "DECLARACION", "MODELO", QString("037"));
    e.poner(*declaracion(*d), "DECLARACION", "CODENT", QString("0049"));
    e.poner(*declaracion(*d), "DECLARACION", "G_PAIS_03", QString("S"));
    e.poner(*declaracion(*d), "DECLARACION", "DA_VIA_1", QString("MAYOR"));
    // The second argument true saves as new, which needs a name not stored yet; false updates rows
    // that must already exist.
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
    for (const QString &t : kTablas) EXPECT_EQ(cuenta(t, "ALTA 2005"), "1") << t.toStdString();

    Coleccion cargada;
    // "  alta 2005 " is trimmed and upper-cased to "ALTA 2005". The target set starts empty, so
    // the values checked below can only come from the database and not from the set that was
    // saved.
    ASSERT_TRUE(clase.booBAS_MEM(cargada, declarante, "  alta 2005 ")) << e.cajasTexto();
    EXPECT_EQ(cargada.Item("DECLARANTE").as<Coleccion>(), declarante);  // the caller's own object
    const auto c = declaracion(cargada);
    EXPECT_EQ(e.texto(*c, "NOMBRE_DECLARACION"), "ALTA 2005");
    EXPECT_EQ(e.texto(*c, "MODELO"), "037");
    EXPECT_EQ(e.texto(*c, "CODENT"), "0049");
    EXPECT_EQ(e.texto(*c, "G_PAIS_03"), "S");
    EXPECT_EQ(e.texto(*c, "DA_VIA_1"), "MAYOR");

    Coleccion vacia;
    // A blank name is not a failed search: the load returns true and leaves a declaration at its
    // defaults. A name that is not found returns false instead.
    EXPECT_TRUE(clase.booBAS_MEM(vacia, declarante, "   "));
    EXPECT_EQ(e.texto(*declaracion(vacia), "MODELO"), "036");  // at its default
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Declaracion, EachNameLoadsItsOwnDeclarationWhateverCaseItWasStoredIn) {
    // Written as an earlier version wrote them, in the case they were typed:
    // the database folds the case of ASCII letters only, so "Iñaki" and
    // "IÑAKI" are two declarations there, and each must open as itself.
    struct Guardada {
        const char *nombre, *modelo;
    };
    // The two spellings of the same name carry different models, 036 and 037, so opening the wrong
    // one would show in MODELO as well as in the name.
    const Guardada guardadas[] = {{"Iñaki", "036"}, {"IÑAKI", "037"}, {"Güeñes", "037"}, {"alta proba", "037"}};
    for (const Guardada &g : guardadas) {
        auto d = nueva(g.nombre);
        e.poner(*declaracion(*d), "DECLARACION", "MODELO", QString(g.modelo));
        ASSERT_TRUE(clase.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
    }
    struct Caso {
        const char *buscado, *cargada, *modelo;
    };
    // The table fixes an order of preference. "Iñaki" opens its exact spelling. " iñaki " has no
    // exact match and would equal "Iñaki" by ASCII folding, yet the upper-case "IÑAKI" must win.
    // "GÜEÑES" differs from "Güeñes" in letters the database does not fold, so it needs a
    // comparison that knows them.
    const Caso casos[] = {{"Iñaki", "Iñaki", "036"},   {"IÑAKI", "IÑAKI", "037"},
                          {" iñaki ", "IÑAKI", "037"}, {"GÜEÑES", "Güeñes", "037"},
                          {"güeñes", "Güeñes", "037"}, {"ALTA PROBA", "alta proba", "037"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.buscado);
        Coleccion d;
        ASSERT_TRUE(clase.booBAS_MEM(d, declarante, QString::fromUtf8(c.buscado))) << e.cajasTexto();
        // The record takes the stored spelling, not the one searched for; a later save or delete
        // depends on that to reach the right rows.
        EXPECT_EQ(e.texto(*declaracion(d), "NOMBRE_DECLARACION"), QString::fromUtf8(c.cargada));
        EXPECT_EQ(e.texto(*declaracion(d), "MODELO"), c.modelo);
    }
    // Loaded by its stored form, one of them deletes alone.
    Coleccion borrada;
    ASSERT_TRUE(clase.booBAS_MEM(borrada, declarante, QString::fromUtf8("GÜEÑES")));
    ASSERT_TRUE(clase.booELIMINAR(borrada, "C")) << e.cajasTexto();
    // With ASCII case folded, "alta proba" sorts before both names in I. Those two differ at the
    // second letter, where Ñ (U+00D1) comes before ñ (U+00F1).
    EXPECT_EQ(e.otra->filas(QStringLiteral("SELECT NOMBRE_DECLARACION FROM DATOS_DECLARACION WHERE NIF = '%1' "
                                           "ORDER BY 1")
                                .arg(kNif)),
              QStringList({"alta proba", QString::fromUtf8("IÑAKI"), QString::fromUtf8("Iñaki")}));
    Coleccion ninguna;
    // With its row gone the name is not found: the load returns false without a box and the
    // declaration keeps the searched name in upper case.
    EXPECT_FALSE(clase.booBAS_MEM(ninguna, declarante, QString::fromUtf8("Güeñes")));
    EXPECT_EQ(e.texto(*declaracion(ninguna), "NOMBRE_DECLARACION"), QString::fromUtf8("GÜEÑES"));
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Declaracion, LoadStopsAtTheFirstMissingRowKeepingWhatItRead) {
    // The row for DATOS_DECLARACION is left out on purpose, between two that exist. The CODENT
    // value 1234 is there to be noticed: a load that went on past the gap would bring it in.
    e.otra->ejecutar(
        QStringLiteral(
            "INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION, MODELO) VALUES ('%1', 'SOLA', '037');"
            "INSERT INTO DATOS_DECLARACION_BIS (NIF, NOMBRE_DECLARACION, CODENT) VALUES ('%1', 'SOLA', '1234')")
            .arg(kNif));
    Coleccion d;
    EXPECT_FALSE(clase.booBAS_MEM(d, declarante, "SOLA"));
    EXPECT_EQ(e.texto(*declaracion(d), "MODELO"), "037");
    EXPECT_EQ(e.texto(*declaracion(d), "CODENT"), "");  // not read after the missing main data
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Declaracion, AFailedSaveWritesNothingAndSaysWhyOnce) {
    auto guardada = nueva("GUARDADA");
    ASSERT_TRUE(clase.booMEM_BAS(*guardada, true, "C"));
    // SIN BIS has rows in two of the five tables, so an update can find its first rows and still
    // lack the later ones.
    e.otra->ejecutar(QStringLiteral("INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION) VALUES ('%1', 'SIN BIS');"
                                    "INSERT INTO DATOS_DECLARACION (NIF, NOMBRE_DECLARACION) VALUES ('%1', 'SIN BIS')")
                         .arg(kNif));
    struct Case {
        const char *name, *nombre;
        bool alta;
        int mensaje;
    };
    // Saving GUARDADA as new meets the stored name and gives message 2. The other two are updates
    // with rows missing, in part or altogether, and both give message 9.
    const Case cases[] = {
        {"stored already", "GUARDADA", true, 2},
        {"annex rows missing", "SIN BIS", false, 9},
        {"deleted elsewhere", "BORRADA", false, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The snapshot is taken before the data set is built, so the comparison below covers nueva
        // as well as the save. For SIN BIS it would reveal an updated MODELO that was not rolled
        // back.
        const QStringList antes = e.otra->contenido();
        e.cajas->clear();
        auto d = nueva(c.nombre);
        e.poner(*declaracion(*d), "DECLARACION", "MODELO", QString("037"));
        EXPECT_FALSE(clase.booMEM_BAS(*d, c.alta, "C"));
        EXPECT_EQ(e.otra->contenido(), antes);
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        EXPECT_EQ(e.cajas->last().title, "Orbeldia");
        EXPECT_EQ(e.cajas->last().text, e.mensaje(c.mensaje));
    }
}

TEST_F(Declaracion, DeleteLeavesNoRowOfTheDeclaration) {
    auto d = nueva("BAJA");
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, "C"));
    auto otra = nueva("OTRA");
    ASSERT_TRUE(clase.booMEM_BAS(*otra, true, "C"));
    // The dependent tables name their keys differently: NIF_DEC with NOMBRE_DEC, DEC_NIF with
    // DEC_NOMBRE, or NIF with NOMBRE_DECLARACION. SOCIOS also gets a row for OTRA, to show that
    // the delete compares the name and not just the NIF.
    e.otra->ejecutar(
        QStringLiteral(
            "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('12345678Z', '%1', 'BAJA'), ('12345678Z', '%1', "
            "'OTRA');"
            "INSERT INTO PARTICIPES (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('12345678Z', '%1', 'BAJA');"
            "INSERT INTO ENT_REG_AT_REN (DEC_NIF, DEC_NOMBRE, ENT_NIF) VALUES ('%1', 'BAJA', '12345678Z');"
            "INSERT INTO AE_FUERA_TKV (DEC_NIF, DEC_NOMBRE, EPIGRAFE) VALUES ('%1', 'BAJA', '165940');"
            "INSERT INTO DATOS_GRABADOS (NIF, NOMBRE_DECLARACION, [INDEX], DES_CAS, DES_EUS, ORDEN, GRABADOS) SELECT "
            "'%1', 'BAJA', [INDEX], DES_CAS, DES_EUS, ORDEN, 'S' FROM DATOS_GRABADOS WHERE NIF = '';")
            .arg(kNif));
    ASSERT_TRUE(clase.booELIMINAR(*d, "C")) << e.cajasTexto();
    QStringList restos;
    // The whole content is searched instead of a list of tables, so rows left in a table not named
    // here are found too. The separator before the name ties the match to the start of a value.
    for (const QString &fila : e.otra->contenido())
        if (fila.contains("|BAJA|") || fila.contains("|BAJA") || fila.contains(":BAJA|")) restos << fila;
    EXPECT_TRUE(restos.isEmpty()) << restos.join("\n").toStdString();
    for (const QString &t : kTablas) EXPECT_EQ(cuenta(t, "OTRA"), "1") << t.toStdString();
    EXPECT_EQ(e.otra->valor("SELECT COUNT(*) FROM SOCIOS"), "1");

    // Deleting what is already gone is no error.
    EXPECT_TRUE(clase.booELIMINAR(*d, "C")) << e.cajasTexto();
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

// "F_CAUSA" fails and "f_causa" passes, so the case of the name counts. A name without a
// validator, the empty one included, is accepted without a box.
TEST_F(Declaracion, ValidationChoosesTheValidatorByTheExactScreenName) {
    struct Case {
        const char *pantalla;
        bool valida;
    };
    // A declaration at its defaults answers no cause and holds no activity.
    const Case cases[] = {{"F_CAUSA", false},  {"F_DEC_037", false}, {"F_IVA1", true},        {"F_RETEN", true},
                          {"F_OTR_IMP", true}, {"f_causa", true},    {"F_DESCONOCIDA", true}, {"", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pantalla);
        e.cajas->clear();
        auto d = nueva("VALIDAR");
        // "ANTES" is a marker: a valid screen must leave it untouched and a failed one must
        // replace it.
        QString propiedad = "ANTES";
        QString aux;
        EXPECT_EQ(clase.booValidar(*d, propiedad, "C", c.pantalla, aux), c.valida);
        if (c.valida) {
            EXPECT_EQ(propiedad, "ANTES");
            EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        } else {
            EXPECT_NE(propiedad, "ANTES");
            ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
            EXPECT_EQ(e.cajas->last().title, "Orbeldia");
        }
    }
}

TEST_F(Declaracion, SavesAndDeletesShowTheirStatementsInDebugMode) {
    corvane::B_Degub::ActivarDepuracion(true);
    auto d = nueva("DEPURAR");
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, "C"));
    ASSERT_TRUE(clase.booELIMINAR(*d, "C"));
    ASSERT_EQ(e.depuraciones.size(), 2u);
    EXPECT_EQ(e.depuraciones[0].titulo, "SQL");
    EXPECT_EQ(e.depuraciones[0].mensaje, "SQL para grabar la declaración");
    // A save as new adds a row to each of the five tables in kTablas, which matches the five
    // statements shown.
    EXPECT_EQ(e.depuraciones[0].textos.size(), 5);
    EXPECT_EQ(e.depuraciones[1].mensaje, "SQL para borrar la declaración");
    // Three texts stand for a delete that clears more than three tables, so this number does not
    // follow the length of kTablas.
    EXPECT_EQ(e.depuraciones[1].textos.size(), 3);
}
