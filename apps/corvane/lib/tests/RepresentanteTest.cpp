// The representative record over copies of the staged databases.

#include "EntornoPrograma.h"

#include "corvane/lib/clsRepresentante.h"

using namespace corvane_test;
using corvane::clsRepresentante;

namespace {

// Runs the representative class against a working database and checks the rows, the in-memory
// marks and the message boxes it leaves. A representation lives in three places: a REPRESENTANTES
// row, a PERSONAS row and the REP_LEGAL mark of the declarant, so the tests compare them together.
// The fixture stores one declarant, and datos() pairs it with a new representative for each save.
// SQL run through e.otra arranges rows behind the class's back and reads the result afterwards.
constexpr const char *kDeclarante = "B12345674";
constexpr const char *kRepresentante = "12345678Z";

class Representante : public ::testing::Test {
protected:
    Representante() {
        // The single arg() call fills both places of %1. The stored mark starts as 'N', so an 'S'
        // read later can only come from a save.
        e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'ACME SA');"
                                        "INSERT INTO DECLARANTES (NIF, REP_LEGAL) VALUES ('%1', 'N')")
                             .arg(kDeclarante));
        declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(kDeclarante));
        e.poner(*declarante, "DECLARANTE", "NOM", QString("ACME SA"));
    }
    // Replaces the representante member on each call, and the delete and print steps use that
    // latest one. The declarant is the same object every time, so a REP_LEGAL left by an earlier
    // save stays in it until a test sets it again.
    ColeccionPtr datos(const char *nif, const char *nombre) {
        representante = e.objeto("REPRESENTANTE");
        e.poner(*representante, "REPRESENTANTE", "NIF", QString(nif));
        e.poner(*representante, "REPRESENTANTE", "NOM", QString(nombre));
        e.poner(*representante, "REPRESENTANTE", "TITULO", QString("ADMINISTRADORA"));
        return e.conjunto({{"DECLARANTE", declarante}, {"REPRESENTANTE", representante}});
    }
    // Reads the mark stored in the database; the tests read the in-memory one from declarante, as
    // either could change without the other.
    QString repLegal() {
        return e.otra->valor(QStringLiteral("SELECT REP_LEGAL FROM DECLARANTES WHERE NIF = '%1'").arg(kDeclarante));
    }

    EntornoPrograma e;
    clsRepresentante clase;
    ColeccionPtr declarante;
    ColeccionPtr representante;
};

}  // namespace

TEST_F(Representante, SavedWithTheDeclarantsMarkAndLoadedByTheDeclarant) {
    auto d = datos(kRepresentante, "ANA PEREZ");
    // The two flags are those the failure cases below call alta and altaPersona: here both the
    // relation and the person are new. The test never sets REP_LEGAL itself, so the save must put
    // the 'S' in the object as well as in the row.
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, true, "C")) << e.cajasTexto();
    EXPECT_EQ(e.texto(*declarante, "REP_LEGAL"), "S");
    EXPECT_EQ(repLegal(), "S");

    auto cargado = Coleccion::create();
    ASSERT_TRUE(clase.booBAS_MEM(cargado, declarante)) << e.cajasTexto();
    EXPECT_EQ(e.texto(*cargado, "NIF"), kRepresentante);
    EXPECT_EQ(e.texto(*cargado, "NOM"), "ANA PEREZ");
    EXPECT_EQ(e.texto(*cargado, "TITULO"), "ADMINISTRADORA");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Representante, LoadWithoutARelationRowGivesNewValuesAndWithoutAPersonRowKeepsTheRelation) {
    auto vacio = Coleccion::create();
    // With no relation row the load returns false, yet it still fills the collection with as many
    // items as a new REPRESENTANTE object. A caller can't take false to mean an empty collection.
    EXPECT_FALSE(clase.booBAS_MEM(vacio, declarante));
    EXPECT_EQ(vacio->Count(), e.objeto("REPRESENTANTE")->Count());

    // Only the relation is inserted, with no PERSONAS row for its NIF. The load returns false
    // again but keeps TITULO and NIF from the relation, and neither result opens a box.
    e.otra->ejecutar(QStringLiteral("INSERT INTO REPRESENTANTES (NIF_DEC, NIF, TITULO) VALUES ('%1', '%2', 'TUTOR')")
                         .arg(kDeclarante, kRepresentante));
    auto sinPersona = Coleccion::create();
    EXPECT_FALSE(clase.booBAS_MEM(sinPersona, declarante));
    EXPECT_EQ(e.texto(*sinPersona, "TITULO"), "TUTOR");
    EXPECT_EQ(e.texto(*sinPersona, "NIF"), kRepresentante);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Representante, AFailedSaveWritesNothingAndGivesTheMarkBack) {
    e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'ANA PEREZ')").arg(kRepresentante));
    struct Case {
        const char *name;
        bool alta, altaPersona;
        const char *antes;  // the declarant SQL run first, or none
        QString title, text;
    };
    // The cases share one database and run in order. The person inserted above makes the first
    // fail on altaPersona, and lets the other two pass false for it. The case that deletes the
    // declarants comes last because nothing puts them back.
    const Case cases[] = {
        {"person exists", true, true, nullptr, "Orbeldia", e.mensaje(8)},
        {"relation missing", false, false, nullptr, "Orbeldia", e.mensaje(9)},
        {"declarant deleted elsewhere", true, false, "DELETE FROM DECLARANTES", "Orbeldia", e.mensaje(9)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.antes) e.otra->ejecutar(c.antes);
        // Taken after the case's own SQL, so the comparison covers only what the save does.
        const QStringList antes = e.otra->contenido();
        e.cajas->clear();
        auto d = datos(kRepresentante, "OTRO NOMBRE");
        // Sets the value that must be given back: a save turns the mark to 'S', so finding 'N'
        // after the failure shows that it was restored in memory too.
        e.poner(*declarante, "DECLARANTE", "REP_LEGAL", QString("N"));
        EXPECT_FALSE(clase.booMEM_BAS(*d, c.alta, c.altaPersona, "C"));
        EXPECT_EQ(e.otra->contenido(), antes);
        EXPECT_EQ(e.texto(*declarante, "REP_LEGAL"), "N");
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        EXPECT_EQ(e.cajas->last().title, c.title);
        EXPECT_EQ(e.cajas->last().text, c.text);
    }
}

TEST_F(Representante, ASecondRepresentationIsRefusedByTheDatabaseAccessBox) {
    auto d = datos(kRepresentante, "ANA PEREZ");
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, true, "C"));
    const QStringList antes = e.otra->contenido();
    e.cajas->clear();
    // The same declarant gets a different person while its first relation row exists. The person
    // is new, so the equal contents below also prove that no PERSONAS row for A58818501 stays
    // behind.
    auto otra = datos("A58818501", "OTRA SA");
    e.poner(*declarante, "DECLARANTE", "REP_LEGAL", QString("S"));
    EXPECT_FALSE(clase.booMEM_BAS(*otra, true, true, "C"));
    EXPECT_EQ(e.otra->contenido(), antes);
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Error de grabación en Base de Datos ");
}

TEST_F(Representante, DeleteKeepsAPersonUsedElsewhereAndClearsTheMark) {
    // Each statement makes the representative's NIF, put in for %1, appear in one more place that
    // must keep the person alive. The final nullptr is the opposite case, where the person must go
    // too.
    const char *otros[] = {
        "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('A58818501', '%1')",  // a second declarant's
        "INSERT INTO DECLARANTES (NIF) VALUES ('%1')",
        "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('%1', 'A58818501', 'D1')",
        "INSERT INTO PARTICIPES (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('%1', 'A58818501', 'D1')",
        "INSERT INTO ENT_REG_AT_REN (DEC_NIF, DEC_NOMBRE, ENT_NIF) VALUES ('A58818501', 'D1', '%1')",
        nullptr,
    };
    for (const char *otro : otros) {
        SCOPED_TRACE(otro ? otro : "used nowhere else");
        // Each round starts again with only the fixture's declarant, otherwise a use left by the
        // round before would keep the person and hide a missed check.
        e.otra->ejecutar(
            "DELETE FROM REPRESENTANTES; DELETE FROM PERSONAS WHERE NIF <> 'B12345674';"
            "DELETE FROM DECLARANTES WHERE NIF <> 'B12345674'; DELETE FROM SOCIOS; DELETE FROM PARTICIPES;"
            "DELETE FROM ENT_REG_AT_REN");
        auto d = datos(kRepresentante, "ANA PEREZ");
        ASSERT_TRUE(clase.booMEM_BAS(*d, true, true, "C")) << e.cajasTexto();
        if (otro) e.otra->ejecutar(QString::fromUtf8(otro).arg(kRepresentante));

        // The object carries 'N' into the delete, while the row still holds the 'S' of the save
        // just made; reading 'N' afterwards shows that the delete wrote it.
        e.poner(*declarante, "DECLARANTE", "REP_LEGAL", QString("N"));
        EXPECT_TRUE(clase.booELIMINAR(representante, declarante, "C")) << e.cajasTexto();
        EXPECT_EQ(repLegal(), "N");
        // Counts by declarant, because in the first case the relation of A58818501 must survive.
        EXPECT_EQ(
            e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM REPRESENTANTES WHERE NIF_DEC = '%1'").arg(kDeclarante)),
            "0");
        EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '%1'").arg(kRepresentante)),
                  otro ? "1" : "0");
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Representante, DebugWindowValidationAndPrintRecord) {
    // Must come before the save, since both the save and the delete are expected to record their
    // SQL, one entry each with three texts.
    corvane::B_Degub::ActivarDepuracion(true);
    auto d = datos(kRepresentante, "ANA PEREZ");
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, true, "C"));
    e.poner(*declarante, "DECLARANTE", "REP_LEGAL", QString("N"));
    ASSERT_TRUE(clase.booELIMINAR(representante, declarante, "C"));
    ASSERT_EQ(e.depuraciones.size(), 2u);
    EXPECT_EQ(e.depuraciones[0].mensaje, "SQL para grabar el Representante");
    ASSERT_EQ(e.depuraciones[0].textos.size(), 3);
    EXPECT_TRUE(e.depuraciones[0].textos[0].startsWith("UPDATE"));
    EXPECT_EQ(e.depuraciones[1].mensaje, "SQL para borrar el Representante");
    EXPECT_EQ(e.depuraciones[1].textos.size(), 3);

    // A marker value, to show that validation overwrites it with the property at fault when the
    // representative is blank.
    QString propiedad = "ANTES";
    auto incompleto = e.conjunto({{"DECLARANTE", declarante}, {"REPRESENTANTE", e.objeto("REPRESENTANTE")}});
    EXPECT_FALSE(clase.booValidar(*incompleto, propiedad, "C"));
    EXPECT_NE(propiedad, "ANTES");
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Orbeldia");

    Coleccion registros;
    // The rows were deleted above, so the record can only come from the object in memory. Its
    // fields are read back by name from the R11 layout, and trimmed so that padding does not
    // matter.
    ASSERT_TRUE(clase.booMEM_IMP(*representante, registros));
    ASSERT_EQ(registros.Count(), 1);
    files::clsProcesadorFicheros &f = *G::objProcesadorFicheros;
    const QString r11 = registros.Item(1).toString();
    EXPECT_EQ(f.strFTO_ExtraerCampo(r11, "TIPO_REG", {}, 0, "R11"), "R11");
    EXPECT_EQ(f.strFTO_ExtraerCampo(r11, "NIF", {}, 0, "R11").trimmed(), kRepresentante);
    EXPECT_EQ(f.strFTO_ExtraerCampo(r11, "TITULO", {}, 0, "R11").trimmed(), "ADMINISTRADORA");
}
