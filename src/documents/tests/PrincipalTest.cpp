// The document run and the shared services, over a copy of the built
// library database.
#include "Fixture.h"

#include "documents/KMG_FOR.h"
#include "messages/clsGestorMensajes.h"

#include <QFileInfo>

namespace {

using namespace documents;
using documents_test::DocumentRun;
using documents_test::LibraryFolder;
using testing_support::ScopedRecordingBoxes;

// True when the six shared manager pointers are all empty, so one manager left behind by a failed
// start or by Finalizar is enough to make it false.
bool noManager() {
    using namespace VARGLOBAL;
    return !objBD && !objGestorMensajes && !objGestorPantallas && !objGestorObjetos && !objGestorConexSQL &&
           !objProcesadorImpresion;
}

// The database file is held by no one: an exclusive open succeeds.
bool databaseFree(const LibraryFolder &folder) {
    // A connection that is still open makes the exclusive open throw, and the catch turns that
    // into false. The result therefore tells whether a finished or failed run really let go of the
    // file. The open is closed at once so that the check does not hold the file itself.
    try {
        database::Database::OpenDatabase(folder.databasePath(), true, false)->Close();
        return true;
    } catch (...) {
        return false;
    }
}

TEST(DocumentRunTest, StartsWithEveryManagerAndEndsWithNone) {
    ScopedRecordingBoxes boxes;
    LibraryFolder folder;
    // An assertion and not an expectation, because the lines below dereference the message
    // manager.
    ASSERT_TRUE(PRINCIPAL::Inicializar(false, QStringLiteral("036")));
    EXPECT_TRUE(VARGLOBAL::objBD && VARGLOBAL::objGestorMensajes && VARGLOBAL::objGestorPantallas &&
                VARGLOBAL::objGestorObjetos && VARGLOBAL::objGestorConexSQL);
    EXPECT_EQ(boxes->count(), 0);
    // The "CON" group is loaded whole at the start.
    EXPECT_GT(VARGLOBAL::objGestorMensajes->tablaGlobal().lngCantidadTextos(), 0);
    // A second start while the run is open is refused and leaves it whole.
    auto bd = VARGLOBAL::objBD;
    EXPECT_FALSE(PRINCIPAL::Inicializar(false));
    // The same pointer as before the refused call proves that the open database was neither closed
    // nor replaced.
    EXPECT_EQ(VARGLOBAL::objBD, bd);
    // The local copy shares ownership of the database object. It has to go before Finalizar, or it
    // could keep the object alive and make the exclusive open below fail for a reason that lies in
    // the test.
    bd.reset();
    PRINCIPAL::Finalizar();
    EXPECT_TRUE(noManager());
    EXPECT_TRUE(databaseFree(folder));
    PRINCIPAL::Finalizar();  // twice is harmless
    EXPECT_TRUE(noManager());
    // The next run builds everything anew.
    EXPECT_TRUE(PRINCIPAL::Inicializar(false));
}

// The folder is built without its database. The start has to ask the user, take Cancel as the end
// of the attempt and leave the shared state as if it had never been called.
TEST(DocumentRunTest, MissingDatabaseOffersRetryAndCreatesNothingElse) {
    ScopedRecordingBoxes boxes;
    LibraryFolder folder(false);
    // The answer is queued before the call because the box is raised inside Inicializar. A count
    // of one afterwards shows that Cancel ends the attempts and that no second message follows.
    boxes->script({platform::Answer::Cancel});
    EXPECT_FALSE(PRINCIPAL::Inicializar(false));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Base de Datos"));
    EXPECT_EQ(boxes->last().buttons, platform::Buttons::RetryCancel);
    EXPECT_TRUE(noManager());
    EXPECT_FALSE(PRINCIPAL::booEnCurso());
}

// Here the database is present and the printing layouts are not, so the start fails on something
// other than the database. The exclusive open then shows that no connection stayed behind.
TEST(DocumentRunTest, MissingLayoutsFailAndLeaveNothingOpen) {
    ScopedRecordingBoxes boxes;
    LibraryFolder folder(true, false);
    EXPECT_FALSE(PRINCIPAL::Inicializar(true));
    EXPECT_TRUE(noManager());
    EXPECT_TRUE(databaseFree(folder));
    // A later start with the layouts in place succeeds.
    QFile::copy(documents_test::stagedFile(QStringLiteral("_DA/_PRN/DEF_IMP_DA.TXT")),
                folder.path() + QStringLiteral("/_DA/_PRN/DEF_IMP_DA.TXT"));
    // The same folder and process are used again, so this also shows that the failed start left no
    // state that blocks a new one.
    EXPECT_TRUE(PRINCIPAL::Inicializar(false));
}

// Each case gives a text, the greatest number of lines, the width of a line and what must come
// back as lines and as rest. The limit counts lines and the width counts characters.
TEST(TextoAColeccion, CutsAtBreaksBlanksAndWidth) {
    ScopedRecordingBoxes boxes;
    struct Case {
        const char *text;
        int limit, width;
        QStringList lines;
        const char *rest;
    };
    const QString cr = QString(QChar(13)), lf = QString(QChar(10));
    // In the first case ten characters would end inside "ghi", so the cut moves back to just after
    // the blank and the line keeps it: "abc def " has eight characters. The second has no blank to
    // cut at and is split at the width, 5 + 5 + 2. A carriage return, a line feed and the pair of
    // both each count as one break.
    const Case cases[] = {
        {"abc def ghi jkl", 5, 10, {"abc def ", "ghi jkl"}, ""},
        {"abcdefghijkl", 5, 5, {"abcde", "fghij", "kl"}, ""},
        {"ab\rcd", 5, 10, {"ab", "cd"}, ""},
        {"ab\ncd", 5, 10, {"ab", "cd"}, ""},
        {"ab\r\ncd", 5, 10, {"ab", "cd"}, ""},
        // A text ending with a line break gives one more, empty, line.
        {"ab\r\n", 5, 10, {"ab", ""}, ""},
        // An empty line inside the text stays.
        {"ab\r\n\r\ncd", 5, 10, {"ab", "", "cd"}, ""},
        // The limit leaves the rest, trimmed, with its breaks.
        {"one\r\ntwo\r\nthree  ", 2, 10, {"one", "two"}, "three  \r"},
        // Blanks alone (callers pass no such text) are one line of blanks.
        {"   ", 5, 10, {"   "}, ""},
    };
    for (const Case &c : cases) {
        core::Coleccion lines;
        // A starting value that no case expects shows that the rest is written even when the whole
        // text fitted, where it must become empty.
        QString rest = QStringLiteral("untouched");
        PRINCIPAL::TextoAColeccion(lines, QString::fromLatin1(c.text), c.limit, c.width, rest);
        QStringList got;
        for (const auto &l : lines) got << l.toString();
        EXPECT_EQ(got, c.lines) << c.text;
        // In the case that reaches the limit, the expected rest ends with a carriage return that
        // the input does not have, so a caller that goes on with the rest must allow for it.
        EXPECT_EQ(rest, vb::Trim(QString::fromLatin1(c.rest))) << c.text;
    }
    EXPECT_EQ(boxes->count(), 0);
}

// Three conversions run over the same texts: two give the number and the third the text to show,
// in which zero becomes an empty text. Text that is not a number gives 0 without a message.
TEST(KMG_FOR, WholeNumbersOfTexts) {
    ScopedRecordingBoxes boxes;
    struct Case {
        const char *text;
        int32_t value;
        const char *shown;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 2147483648 is one more than
    // the largest signed 32-bit number and comes back as 0.
    const Case cases[] = {{"", 0, ""},     {"abc", 0, ""},  {"2147483648", 0, ""}, {" 12 ", 12, "12"},
                          {"2.5", 2, "2"}, {"3.5", 4, "4"}, {"-7", -7, "-7"},      {"0", 0, ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(KMG_FOR::lngBAS_VAL(QString::fromLatin1(c.text)), c.value) << c.text;
        EXPECT_EQ(KMG_FOR::lngPAN_VAL(QString::fromLatin1(c.text)), double(c.value)) << c.text;
        EXPECT_EQ(KMG_FOR::strLongBAS_PAN(QString::fromLatin1(c.text)), QString::fromLatin1(c.shown)) << c.text;
    }
    // Only the number beyond 32 bits is a run-time error, shown with its title.
    ASSERT_EQ(boxes->count(), 3);
    // The loop calls lngBAS_VAL first for each text, so the first of the three boxes carries its
    // name. The other two come from the other conversions of the same text.
    EXPECT_EQ(boxes->boxes()[0].title, QStringLiteral("Funciones generales de conversión de formatos:lngBAS_VAL"));
}

TEST(Services, PersonLookUpTakesTheNifAsAValue) {
    ScopedRecordingBoxes boxes;
    DocumentRun run;
    ASSERT_TRUE(run.started);
    // The doubled quote is the SQL way to write one quote inside a literal, so the stored NIF is
    // O'BRIEN.
    run.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('O''BRIEN', 'X')"));
    EXPECT_TRUE(PRINCIPAL::booExistePersona(QStringLiteral("O'BRIEN")));
    // The beginning of a stored NIF is not a match, and the lone quote must not break the
    // statement: an SQL error would fail the count of boxes at the end.
    EXPECT_FALSE(PRINCIPAL::booExistePersona(QStringLiteral("O'")));
    // Joined into the statement as text, this value would make the condition true for the stored
    // row. Passed as a value it is compared whole and finds nobody.
    EXPECT_FALSE(PRINCIPAL::booExistePersona(QStringLiteral("' OR '1'='1")));
    EXPECT_EQ(boxes->count(), 0);
}

TEST(Services, PeriodDescriptionByLanguageAndOrder) {
    ScopedRecordingBoxes boxes;
    DocumentRun run;
    ASSERT_TRUE(run.started);
    // The copied database may bring its own periods. They are removed so that 3 is the one period
    // known and the look-up of 4 must fail.
    run.execute(QStringLiteral("DELETE FROM LISTA_PERIODOS"));
    run.execute(QStringLiteral("INSERT INTO LISTA_PERIODOS VALUES (3, '3', 'Tercer trimestre', '3. hiruhilekoa')"));
    // "E" selects the last column of the row. The lower-case "e" below gives the other
    // description, so the language is compared with regard to case.
    EXPECT_EQ(PRINCIPAL::strDescripcionPeriodo(QStringLiteral("3"), QStringLiteral("E")),
              QStringLiteral("3. hiruhilekoa"));
    EXPECT_EQ(PRINCIPAL::strDescripcionPeriodo(QStringLiteral("3"), QStringLiteral("e")),
              QStringLiteral("Tercer trimestre"));
    // The number is taken from the start of the text: "3x" is looked up as 3, and so is the longer
    // text further down, whose tail is dropped.
    EXPECT_EQ(PRINCIPAL::strDescripcionPeriodo(QStringLiteral("3x"), QStringLiteral("C")),
              QStringLiteral("Tercer trimestre"));
    // An unknown period gives an empty text and no message, so a caller has to test the result
    // itself.
    EXPECT_EQ(PRINCIPAL::strDescripcionPeriodo(QStringLiteral("4"), QStringLiteral("C")), QString());
    EXPECT_EQ(PRINCIPAL::strDescripcionPeriodo(QStringLiteral("3' OR 1=1"), QStringLiteral("C")),
              QStringLiteral("Tercer trimestre"));
    EXPECT_EQ(boxes->count(), 0);
}

// No document run is started here: both helpers work on their arguments without the shared
// managers.
TEST(Services, PersonRecordsAreCompletedAndModelsExtracted) {
    core::Coleccion persona;
    persona.Add(QStringLiteral("1"), QStringLiteral("NIF"));
    persona.Add(QStringLiteral("Ane"), QStringLiteral("NOM"));
    PRINCIPAL::CompletarPersona(persona);
    // Two keys were given and twelve are there afterwards, so ten were added. The loop below
    // checks that the added ones are blank, and the lines before it that the given ones kept their
    // values.
    ASSERT_EQ(persona.Count(), 12);
    EXPECT_EQ(persona.Item("NIF").toString(), QStringLiteral("1"));
    EXPECT_EQ(persona.Item("NOM").toString(), QStringLiteral("Ane"));
    for (const QString &k : clavesPersona())
        if (k != u"NIF" && k != u"NOM") {
            EXPECT_EQ(persona.Item(k).toString(), QString()) << k.toStdString();
        }

    // The argument is changed too: the call trims the caller's own text, which is why a variable
    // is passed and checked afterwards.
    QString texto = QStringLiteral("  Modelo 036 ");
    EXPECT_EQ(PRINCIPAL::strObtenerModelo(texto), QStringLiteral("036"));
    EXPECT_EQ(texto, QStringLiteral("Modelo 036"));
    texto = QStringLiteral("IVA");
    EXPECT_EQ(PRINCIPAL::strObtenerModelo(texto), QString());
}

// Builds a list with one record of five keys, the form in which the validation rules report an
// error. OBJ is deliberately an object other than the one the callers pass on, so a field label
// found later can only come from the caller's object.
core::ColeccionPtr errorList(int code, const QString &type, const QString &field) {
    auto list = core::Coleccion::create();
    auto e = core::Coleccion::create();
    e->Add(code, QStringLiteral("COD"));
    e->Add(QStringLiteral("OTRO"), QStringLiteral("OBJ"));
    e->Add(field, QStringLiteral("CMP1"));
    e->Add(QString(), QStringLiteral("CMP2"));
    e->Add(type, QStringLiteral("TIP"));
    list->Add(e);
    return list;
}

TEST(Services, FirstErrorShownWithTheFieldOfTheCallersObject) {
    ScopedRecordingBoxes boxes;
    DocumentRun run;
    ASSERT_TRUE(run.started);
    const core::ColeccionPtr erroresPtr = errorList(2, QStringLiteral("GRV"), QStringLiteral("CONT_CON_NIF"));
    core::Coleccion &errores = *erroresPtr;
    // A value that must be overwritten: the call hands back the name of the field in error so that
    // a screen can move the focus there.
    QString campo = QStringLiteral("x");
    bool respuesta = false;
    PRINCIPAL::MostrarError(errores, QStringLiteral("CONTESTACION"), QStringLiteral("C"), QStringLiteral("Título"),
                            campo, false, respuesta);
    ASSERT_EQ(boxes->count(), 1);
    // The text of the message comes first and the label of the field follows after a line break.
    // The label is that of CONT_CON_NIF in CONTESTACION, not in the object named in the record.
    EXPECT_EQ(boxes->last().text, QStringLiteral("El NIF no es correcto:\nNIF del contribuyente"));
    EXPECT_EQ(boxes->last().title, QStringLiteral("Título"));
    EXPECT_EQ(boxes->last().icon, platform::Icon::Information);
    EXPECT_EQ(campo, QStringLiteral("CONT_CON_NIF"));

    // A warning asked as a question; No keeps the caller's answer.
    core::ColeccionPtr avisoPtr = errorList(1, QStringLiteral("AVI"), QString());
    for (auto [answer, expected] : {std::pair{platform::Answer::No, false}, std::pair{platform::Answer::Yes, true}}) {
        boxes->script({answer});
        // Set back for each pass so that true can only come from the Yes just given.
        respuesta = false;
        PRINCIPAL::MostrarError(*avisoPtr, QStringLiteral("CONTESTACION"), QStringLiteral("E"), QStringLiteral("T"),
                                campo, true, respuesta);
        EXPECT_EQ(respuesta, expected);
        EXPECT_EQ(boxes->last().buttons, platform::Buttons::YesNo);
        EXPECT_EQ(boxes->last().icon, platform::Icon::Question);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Ez duzu alegaziorik ez agiririk idatzi. Jarraitu nahi duzu?"));
        // This record names no field, so the name left by the earlier call has to be cleared. No
        // label is added to the text either.
        EXPECT_EQ(campo, QString());
    }
    // An empty list shows nothing.
    core::Coleccion vacia;
    // The list of boxes is not cleared in this test and already holds the earlier ones, so the
    // check compares counts instead of expecting zero.
    const int before = boxes->count();
    PRINCIPAL::MostrarError(vacia, QStringLiteral("CONTESTACION"), QStringLiteral("C"), QStringLiteral("T"), campo,
                            false, respuesta);
    EXPECT_EQ(boxes->count(), before);
}

// The order of the saves matters: update before the row exists, insert, update, then insert again.
// In booGrabarConexion the last but one argument chooses INSERT or UPDATE and the last one
// silences the message about a duplicate.
TEST(Services, SavingAConnection) {
    ScopedRecordingBoxes boxes;
    DocumentRun run;
    ASSERT_TRUE(run.started);
    documents_test::TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    core::Coleccion documento;
    auto objeto = core::Coleccion::create();
    doc.booNuevo(*objeto);
    documento.Add(objeto, QStringLiteral("CONTESTACION"));
    // The number is set on the document object and then carried into the collection that is saved.
    // The query at the end finds 5 in the table.
    doc.lngSecuencia = 5;
    doc.ponerSecuencia(documento);
    const QString conexion = QStringLiteral("CONTESTACION_REQUERIMIENTO");
    // An UPDATE of a document not stored yet writes nothing: not a save.
    EXPECT_FALSE(PRINCIPAL::booGrabarConexion(documento, QStringLiteral("C"), conexion, false, false));
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_TRUE(PRINCIPAL::booGrabarConexion(documento, QStringLiteral("C"), conexion, true, false));
    // The same call that failed above now succeeds, because the INSERT in between has created the
    // row.
    EXPECT_TRUE(PRINCIPAL::booGrabarConexion(documento, QStringLiteral("C"), conexion, false, false));
    // A second INSERT of the same number: message "CLS" 1 titled "QRT"...
    boxes->clear();
    EXPECT_FALSE(PRINCIPAL::booGrabarConexion(documento, QStringLiteral("C"), conexion, true, false));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("QRT"));
    EXPECT_EQ(boxes->last().text, QStringLiteral("Ya existe un documento con ese número."));
    // ... and silent, no message and written.
    EXPECT_TRUE(PRINCIPAL::booGrabarConexion(documento, QStringLiteral("C"), conexion, true, true));
    EXPECT_EQ(boxes->count(), 1);
    // After two successful inserts of number 5 there is still one row, so the silent save wrote
    // over the stored document and did not add a second.
    EXPECT_EQ(run.rows(QStringLiteral("SELECT SECUENCIA FROM REQUERIMIENTO")), QStringList{QStringLiteral("5")});
}

}  // namespace
