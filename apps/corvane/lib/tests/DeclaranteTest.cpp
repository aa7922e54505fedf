// The declarant record over copies of the staged databases: load, save and
// delete as one transaction, validation and the print record "R05".

#include "EntornoPrograma.h"

#include "corvane/lib/clsDeclarante.h"
#include "database/EngineMessages.h"
#include <algorithm>

using namespace corvane_test;
using corvane::clsDeclarante;

namespace {

constexpr const char *kNif = "B12345674";

// A declarant is spread over two rows with the same NIF: the name in PERSONAS and the rest in
// DECLARANTES. The helpers can store both or just the person, which gives the tests the
// half-present state that loads and saves must notice. datos builds the object in memory, clase
// moves it to or from the tables, and e.otra and e.cajas show what was stored and what the user
// was told.
class Declarante : public ::testing::Test {
protected:
    // Used alone, this leaves a person who is not a declarant: a load finds the name but fails at
    // the next table.
    void guardarPersona(const char *nif, const char *nombre) {
        e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', '%2')").arg(nif, nombre));
    }
    void guardarDeclarante(const char *nif, const char *nombre) {
        guardarPersona(nif, nombre);
        // RES_ESP is the value the load test reads back from DECLARANTES, as NOM is the one it
        // reads from PERSONAS.
        e.otra->ejecutar(
            QStringLiteral("INSERT INTO DECLARANTES (NIF, REP_LEGAL, OTR_DAT, RES_ESP) VALUES ('%1', 'N', 'N', 'S')")
                .arg(nif));
    }
    // A data set holding a declarant of that NIF and name.
    ColeccionPtr datos(const char *nif, const char *nombre) {
        // The object is kept in valores as well as in the set, so a test can change it and save
        // the same set again. Another call points valores to a new object, and the earlier set is
        // no longer reached through it.
        valores = e.objeto("DECLARANTE");
        e.poner(*valores, "DECLARANTE", "NIF", QString(nif));
        e.poner(*valores, "DECLARANTE", "NOM", QString(nombre));
        return e.conjunto({{"DECLARANTE", valores}});
    }
    // The name is read from the table, not from the object, so it tells what is stored at the
    // moment of the call.
    QString nombreGuardado(const char *nif) {
        return e.otra->valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(nif));
    }

    EntornoPrograma e;
    clsDeclarante clase;
    ColeccionPtr valores;
};

}  // namespace

TEST_F(Declarante, LoadFindsTheTrimmedUpperCaseNifAndStopsAtTheFirstMissingRow) {
    guardarDeclarante(kNif, "ACME SA");
    guardarPersona("A58818501", "SOLO PERSONA");

    auto v = e.objeto("DECLARANTE");
    // The same object is loaded again and again in this test. This value must be gone after the
    // first load, which shows that a load clears what the object held.
    e.poner(*v, "DECLARANTE", "NOM", QString("ANTES"));
    // A blank NIF counts as success and gives a declarant at its defaults, unlike a NIF that is
    // not stored.
    EXPECT_TRUE(clase.booBAS_MEM(v, "   "));
    EXPECT_EQ(e.texto(*v, "NOM"), "");
    EXPECT_EQ(e.texto(*v, "REP_LEGAL"), "N");  // at its default

    // " b12345674 " is trimmed and upper-cased to "B12345674", and the object ends up with that
    // form.
    EXPECT_TRUE(clase.booBAS_MEM(v, " b12345674 "));
    EXPECT_EQ(e.texto(*v, "NIF"), "B12345674");
    EXPECT_EQ(e.texto(*v, "NOM"), "ACME SA");
    EXPECT_EQ(e.texto(*v, "RES_ESP"), "S");

    // False does not mean an empty object: the name from PERSONAS stays although the DECLARANTES
    // row was not found.
    EXPECT_FALSE(clase.booBAS_MEM(v, "A58818501"));  // person row, no declarant row
    EXPECT_EQ(e.texto(*v, "NOM"), "SOLO PERSONA");
    // There is no person row either, so the name left by the previous load must be cleared and not
    // kept.
    EXPECT_FALSE(clase.booBAS_MEM(v, "Z9999999Z"));
    EXPECT_EQ(e.texto(*v, "NOM"), "");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Declarante, ANewDeclarantIsSavedAndAnExistingOneUpdated) {
    auto d = datos(kNif, "ACME SA");
    // The first flag says that the declarant is new and the second that the person is. They are
    // separate because a person can already be stored in another role.
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, true, "C")) << e.cajasTexto();
    EXPECT_EQ(nombreGuardado(kNif), "ACME SA");
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '%1'").arg(kNif)), "1");

    // d holds this same object, so the second save sees the new name without building another set.
    // With both flags false it updates the two rows.
    e.poner(*valores, "DECLARANTE", "NOM", QString("ACME NUEVA SA"));
    ASSERT_TRUE(clase.booMEM_BAS(*d, false, false, "C")) << e.cajasTexto();
    EXPECT_EQ(nombreGuardado(kNif), "ACME NUEVA SA");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Declarante, AFailedSaveWritesNothingAndSaysWhyOnce) {
    // Three states are ready for the cases: kNif has both rows, A58818501 has the person alone and
    // Z9999999Z has nothing.
    guardarDeclarante(kNif, "ACME SA");
    guardarPersona("A58818501", "SOLO PERSONA");
    struct Case {
        const char *name, *nif;
        bool alta, altaPersona;
        const char *trigger;  // a failure of the declarant statement injected in the copy
        QString title, text;
    };
    // The person is written before the declarant. For "declarant exists" the person update
    // succeeds and the insert then meets the stored row, giving message 3. For "declarant deleted
    // elsewhere" the person is found but the declarant update has no row, giving message 9. In
    // both, the first write must be undone.
    const Case cases[] = {
        {"declarant exists", kNif, true, false, nullptr, "Orbeldia", e.mensaje(3)},
        {"person exists", "A58818501", true, true, nullptr, "Orbeldia", e.mensaje(8)},
        {"declarant deleted elsewhere", "A58818501", false, false, nullptr, "Orbeldia", e.mensaje(9)},
        {"person deleted elsewhere", "Z9999999Z", false, false, nullptr, "Orbeldia", e.mensaje(9)},
        {"other failure",
         "A58818501",
         true,
         false,
         "CREATE TRIGGER FALLO BEFORE INSERT ON DECLARANTES BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
         "Error de grabación en Base de Datos ",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger goes in before the snapshot and stays in the copy afterwards, so this case
        // has to be the last: a later insert of a declarant would fail because of it.
        if (c.trigger) e.otra->ejecutar(c.trigger);
        const QStringList antes = e.otra->contenido();
        e.cajas->clear();
        // The name differs from the stored ones, so a person update that was not undone changes
        // the content compared below.
        auto d = datos(c.nif, "NOMBRE CAMBIADO");
        EXPECT_FALSE(clase.booMEM_BAS(*d, c.alta, c.altaPersona, "C"));
        // In SQLite, RAISE(ABORT) undoes the statement that failed but not the earlier ones of the
        // transaction. In the trigger case the changed person name therefore goes back only if the
        // save rolls back.
        EXPECT_EQ(e.otra->contenido(), antes);
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        EXPECT_EQ(e.cajas->last().title, c.title);
        // The trigger case leaves its text empty because the box carries the engine's own detail;
        // that one is checked by fragments below.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(e.cajas->last().text, c.text);
        }
        // The engine's detail in the box; the statement only in the debug window.
        if (c.trigger) {
            EXPECT_TRUE(e.cajas->last().text.contains("disco lleno")) << e.cajasTexto();
        }
        if (c.trigger) {
            EXPECT_FALSE(e.cajas->last().text.contains("INSERT INTO")) << e.cajasTexto();
        }
    }
}

TEST_F(Declarante, DeleteKeepsAPersonUsedByAnotherRoleAndLeavesNothingOfTheDeclarant) {
    // Each statement ties the declarant's NIF to another role, in the column NIF or ENT_NIF. The
    // final null is the control case, in which nobody else uses the person.
    const char *otros[] = {
        "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('A58818501', '%1')",
        "INSERT INTO PARTICIPES (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('%1', 'A58818501', 'D1')",
        "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('%1', 'A58818501', 'D1')",
        "INSERT INTO ENT_REG_AT_REN (DEC_NIF, DEC_NOMBRE, ENT_NIF) VALUES ('A58818501', 'D1', '%1')",
        nullptr,
    };
    for (const char *otro : otros) {
        SCOPED_TRACE(otro ? otro : "used nowhere else");
        // Each role gets its own environment, so a row from an earlier case can't be what keeps
        // the person. clase is not handed this environment, yet its effects are checked here: it
        // reaches the databases through shared program state.
        EntornoPrograma local;
        local.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'ACME SA');"
                                            "INSERT INTO DECLARANTES (NIF) VALUES ('%1')")
                                 .arg(kNif));
        if (otro) local.otra->ejecutar(QString::fromUtf8(otro).arg(kNif));
        auto v = local.objeto("DECLARANTE");
        local.poner(*v, "DECLARANTE", "NIF", QString(kNif));
        EXPECT_TRUE(clase.booELIMINAR(v, "C")) << local.cajasTexto();
        EXPECT_EQ(local.otra->valor(QStringLiteral("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '%1'").arg(kNif)),
                  "0");
        // The declarant row goes in the five cases, but the person row stays when another role
        // refers to it and goes in the control case.
        EXPECT_EQ(local.otra->valor(QStringLiteral("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '%1'").arg(kNif)),
                  otro ? "1" : "0");
        EXPECT_EQ(local.cajas->count(), 0) << local.cajasTexto();
    }
}

TEST_F(Declarante, DeletingADeclarantRemovesItsDeclarationsRepresentativeAndCensusData) {
    // The dependent rows are divided between ALTA and BAJA, so removing the data of a single
    // declaration would leave some behind. The NIF is written out here instead of taken from kNif,
    // and the search below relies on both being equal.
    e.otra->ejecutar(QStringLiteral(
        "INSERT INTO PERSONAS (NIF, NOM) VALUES ('B12345674', 'ACME SA'), ('12345678Z', 'SOCIA'), ('A58818501', "
        "'REPR');"
        "INSERT INTO DECLARANTES (NIF) VALUES ('B12345674');"
        "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('B12345674', 'A58818501');"
        "INSERT INTO OTROS_DATOS_CENSALES (NIF) VALUES ('B12345674');"
        "INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION) VALUES ('B12345674', 'ALTA'), ('B12345674', 'BAJA');"
        "INSERT INTO DATOS_DECLARACION (NIF, NOMBRE_DECLARACION) VALUES ('B12345674', 'ALTA'), ('B12345674', 'BAJA');"
        "INSERT INTO DATOS_DECLARACION_BIS (NIF, NOMBRE_DECLARACION) VALUES ('B12345674', 'ALTA');"
        "INSERT INTO OPERACIONES_INTRA (NIF, NOMBRE_DECLARACION) VALUES ('B12345674', 'ALTA');"
        "INSERT INTO CAMBIOS_DOMICILIO (NIF, NOMBRE_DECLARACION) VALUES ('B12345674', 'ALTA');"
        "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('12345678Z', 'B12345674', 'ALTA');"
        "INSERT INTO PARTICIPES (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('12345678Z', 'B12345674', 'BAJA');"
        "INSERT INTO ENT_REG_AT_REN (DEC_NIF, DEC_NOMBRE, ENT_NIF) VALUES ('B12345674', 'ALTA', '12345678Z');"
        "INSERT INTO AE_FUERA_TKV (DEC_NIF, DEC_NOMBRE, EPIGRAFE) VALUES ('B12345674', 'ALTA', '165940');"
        // Another declarant's declaration of the same name stays.
        "INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION) VALUES ('A58818501', 'ALTA');"
        "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('12345678Z', 'A58818501', 'ALTA');"));
    auto v = e.objeto("DECLARANTE");
    e.poner(*v, "DECLARANTE", "NIF", QString(kNif));
    ASSERT_TRUE(clase.booELIMINAR(v, "C")) << e.cajasTexto();

    QStringList restos;
    // Searching for the NIF in the whole content finds leftovers under whatever column name they
    // use: NIF, NIF_DEC or DEC_NIF.
    for (const QString &fila : e.otra->contenido())
        if (fila.contains(kNif)) restos << fila;
    EXPECT_TRUE(restos.isEmpty()) << restos.join("\n").toStdString();
    // The partner and the representative keep their person rows; the declarant's own goes, since
    // no other role uses it.
    EXPECT_EQ(e.otra->filas("SELECT NIF FROM PERSONAS ORDER BY NIF"), (QStringList{"12345678Z", "A58818501"}));
    // The remaining row belongs to the other declarant's ALTA, so the delete must compare the NIF
    // together with the name of the declaration.
    EXPECT_EQ(e.otra->filas("SELECT NIF_DEC FROM SOCIOS"), QStringList{"A58818501"});
}

TEST_F(Declarante, SavesAndDeletesShowTheirStatementsFirstOnlyInDebugMode) {
    auto d = datos(kNif, "ACME SA");
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, true, "C"));
    // This save comes before debug mode is switched on and must report nothing.
    EXPECT_TRUE(e.depuraciones.empty());

    corvane::B_Degub::ActivarDepuracion(true);
    QString nombreAlMostrar;
    // This viewer replaces the one in use so that it can read the stored name while the statements
    // are being shown. It still adds to e.depuraciones, which the checks below need. It refers to
    // local variables of this test, so it may be called only while the test runs.
    corvane::B_Degub::InstalarVisor(
        [&](const QString &titulo, const QString &mensaje, const ColeccionPtr &items, const QString &, short) {
            nombreAlMostrar = nombreGuardado(kNif);
            e.depuraciones.push_back({titulo, mensaje, EntornoPrograma::textos(*items)});
        });
    e.poner(*valores, "DECLARANTE", "NOM", QString("ACME NUEVA SA"));
    ASSERT_TRUE(clase.booMEM_BAS(*d, false, false, "C"));
    ASSERT_EQ(e.depuraciones.size(), 1u);
    EXPECT_EQ(e.depuraciones[0].titulo, "SQL");
    EXPECT_EQ(e.depuraciones[0].mensaje, "SQL para grabar el Declarante");
    ASSERT_EQ(e.depuraciones[0].textos.size(), 2);
    // The order of the texts is the order of writing: first the person, then the declarant.
    EXPECT_TRUE(e.depuraciones[0].textos[0].startsWith("UPDATE")) << e.depuraciones[0].textos[0].toStdString();
    EXPECT_TRUE(e.depuraciones[0].textos[0].contains("PERSONAS"));
    EXPECT_TRUE(e.depuraciones[0].textos[1].contains("DECLARANTES"));
    EXPECT_EQ(nombreAlMostrar, "ACME SA");  // shown before anything ran

    ASSERT_TRUE(clase.booELIMINAR(valores, "C"));
    ASSERT_EQ(e.depuraciones.size(), 2u);
    EXPECT_EQ(e.depuraciones[1].mensaje, "SQL para borrar el Declarante");
    EXPECT_EQ(e.depuraciones[1].textos.size(), 2);
    // The name could still be read when the delete was shown, so its statements too are shown
    // before they run; afterwards the person row would be gone.
    EXPECT_EQ(nombreAlMostrar, "ACME NUEVA SA");
}

TEST_F(Declarante, ValidationShowsTheFirstErrorAndHandsItsPropertyBack) {
    auto d = datos("B12345674", "ACME SA");
    QString propiedad = "ANTES";
    // A declarant without its address fails the obligatory-field rule.
    EXPECT_FALSE(clase.booValidar(*d, propiedad, "C", false, false));
    // One box is expected even if several fields are lacking, because validation stops at the
    // first error.
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Orbeldia");
    EXPECT_EQ(e.cajas->last().icon, platform::Icon::Warning);
    EXPECT_NE(propiedad, "ANTES");
}

TEST_F(Declarante, PrintRecordCarriesTheEntityKindAndHidesARequestKey) {
    struct Case {
        const char *nif, *tipoG, *solTipo, *solSubtipo, *tipoEntidad;
    };
    // The first letter of the NIF decides the kind, except for G, where TIPO_G does. "E12345674"
    // gives C; "G12345674" gives S with TIPO_G C, and O with U or O. For "SOLIC0004" the letter
    // comes from SOL_NIF_TIPO, so E gives C again. The C of TIPO_G and the C of the result are
    // different codes.
    const Case cases[] = {
        {"12345678Z", "", "", "", ""},    // natural person
        {"E12345674", "", "", "", "C"},   // joint ownership
        {"G12345674", "C", "", "", "S"},  // civil company
        {"G12345674", "U", "", "", "O"},  // temporary business association
        {"G12345674", "O", "", "", "O"},  // other association
        {"SOLIC0004", "", "E", "", "C"},  // a NIF request of a joint ownership
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nif + std::string(" ") + c.tipoG);
        auto d = datos(c.nif, "NOMBRE");
        e.poner(*valores, "DECLARANTE", "TIPO_G", QString(c.tipoG));
        e.poner(*valores, "DECLARANTE", "SOL_NIF_TIPO", QString(c.solTipo));
        e.poner(*valores, "DECLARANTE", "SOL_NIF_SUBTIPO", QString(c.solSubtipo));
        Coleccion registros;
        // A record is already in the list, to show that the new one is added after it. Positions
        // count from 1, so the new record is Item(2).
        registros.Add(QString("ANTERIOR"));
        ASSERT_TRUE(clase.booMEM_IMP(*d, registros)) << e.cajasTexto();
        ASSERT_EQ(registros.Count(), 2);
        EXPECT_EQ(registros.Item(1).toString(), "ANTERIOR");
        // Building the record also writes the kind into the declarant object, so booMEM_IMP
        // changes its input.
        EXPECT_EQ(e.texto(*valores, "TIPO_ENTIDAD"), c.tipoEntidad);
        // The object keeps "SOLIC0004"; the key is left blank in the printed record alone.
        EXPECT_EQ(e.texto(*valores, "NIF"), c.nif);

        const QString r05 = registros.Item(2).toString();
        EXPECT_EQ(G::objProcesadorFicheros->strFTO_ExtraerCampo(r05, "TIPO_REG", {}, 0, "R05"), "R05");
        // The values are trimmed before comparing because a field taken from the record can carry
        // padding.
        EXPECT_EQ(G::objProcesadorFicheros->strFTO_ExtraerCampo(r05, "TIPO_ENTIDAD", {}, 0, "R05").trimmed(),
                  c.tipoEntidad);
        EXPECT_EQ(G::objProcesadorFicheros->strFTO_ExtraerCampo(r05, "NIF", {}, 0, "R05").trimmed(),
                  QString(c.nif).startsWith("SOLIC") ? QString() : QString(c.nif));
        EXPECT_EQ(G::objProcesadorFicheros->strFTO_ExtraerCampo(r05, "NOM", {}, 0, "R05").trimmed(), "NOMBRE");
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Declarante, APrintRecordThatCannotBeBuiltIsNotAppended) {
    // Without the format "R05" the record has no layout to be built from. The call must then
    // return false with the list as it was, so no half-made record reaches the print.
    G::objProcesadorFicheros->booBorrarFormato("R05");
    auto d = datos(kNif, "ACME SA");
    Coleccion registros;
    registros.Add(QString("ANTERIOR"));
    EXPECT_FALSE(clase.booMEM_IMP(*d, registros));
    EXPECT_EQ(EntornoPrograma::textos(registros), QStringList{"ANTERIOR"});
    EXPECT_GE(e.cajas->count(), 1);
}

// A save that the engine refuses: the box tells the condition in the user's
// language with the engine's detail; the statement goes to the debug window.
TEST_F(Declarante, AFailedSaveTellsTheConditionAndShowsItsStatementOnlyInTheDebugWindow) {
    auto d = datos(kNif, "ACME SA");
    // The first save succeeds while the tables are complete, so the second one can fail for no
    // other reason than the dropped table.
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, true, "E"));
    database::setEngineMessageLanguage("E");
    // Failed statements are now passed to the debug window, with the same language code as the
    // engine's messages.
    corvane::B_Degub::RecibirSentenciasFallidas("E");
    corvane::B_Degub::ActivarDepuracion(true);
    // PERSONAS remains, so the update of the person can run and the failing statement is the one
    // on DECLARANTES.
    e.otra->ejecutar("DROP TABLE DECLARANTES");
    e.depuraciones.clear();
    e.cajas->clear();

    e.poner(*valores, "DECLARANTE", "NOM", QString("ACME NUEVA SA"));
    const bool saved = clase.booMEM_BAS(*d, false, false, "E");
    // The language and the viewer are global, so they are put back before the checks: a failed
    // ASSERT leaves the test at once and would carry them into later tests. The result is kept in
    // saved for that reason.
    database::setEngineMessageLanguage("C");
    database::setFailedStatementViewer(nullptr);
    EXPECT_FALSE(saved);
    const auto &boxes = e.cajas->boxes();
    const auto box = std::find_if(boxes.begin(), boxes.end(),
                                  [](const auto &b) { return b.title == "Error de grabación en Base de Datos "; });
    ASSERT_NE(box, boxes.end()) << e.cajasTexto();
    EXPECT_TRUE(box->text.startsWith(database::engineConditionText(database::EngineCondition::MissingTable, "E")))
        << box->text.toStdString();
    EXPECT_TRUE(box->text.contains("no such table: DECLARANTES")) << box->text.toStdString();
    EXPECT_FALSE(box->text.contains("UPDATE")) << box->text.toStdString();
    // With debug mode on, the save also shows its ordinary statements, so the entry is looked up
    // by its message and not by its position.
    const auto shown = std::find_if(e.depuraciones.begin(), e.depuraciones.end(), [](const auto &dep) {
        return dep.mensaje == "Error de grabación en Base de Datos ";
    });
    ASSERT_NE(shown, e.depuraciones.end());
    EXPECT_EQ(shown->titulo, "SQL");
    // The window gets the one statement that failed, not the pair that makes up the save.
    ASSERT_EQ(shown->textos.size(), 1);
    EXPECT_TRUE(shown->textos[0].startsWith("UPDATE")) << shown->textos[0].toStdString();
    EXPECT_TRUE(shown->textos[0].contains("DECLARANTES"));
}
