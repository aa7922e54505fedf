// The three document classes over the built library database: the persons
// the main program assigns, the show operation, numbering, loading, saving,
// validation by screen name and the preparation for printing.
#include "Fixture.h"

#include "database/Engine.h"
#include "documents/clsRecurso.h"
#include "documents/clsRectificacion.h"
#include "documents/clsRequerimiento.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace documents;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using documents_test::DocumentRun;
using documents_test::LibraryFolder;
using testing_support::ScopedRecordingBoxes;

// These must match the strObjeto of the document kinds, because they serve as collection keys and
// are compared with it.
const QString kCont = QStringLiteral("CONTESTACION");
const QString kRecu = QStringLiteral("RECURSO");

// Writes through the object manager rather than into the collection, so the value goes through the
// same assignment as in the program. The document must already hold an object under the kind's
// name, as nuevoDocumento leaves it; the object is reached by pointer, so leer sees the change.
void poner(clsDocumento &doc, Coleccion &documento, const QString &propiedad, Variant valor) {
    auto objeto = documento.Item(doc.clase().tipo->strObjeto).as<Coleccion>();
    VARGLOBAL::objGestorObjetos->AsignarValor(doc.clase().tipo->strObjeto, propiedad, valor, *objeto);
}
// Reads the collection directly and turns the value into text, so a stored number 5 compares as
// "5" and an unset text as an empty string.
QString leer(clsDocumento &doc, Coleccion &documento, const QString &propiedad) {
    return documento.Item(doc.clase().tipo->strObjeto).as<Coleccion>()->Item(propiedad).toString();
}
// A Document collection holding a new object of the document's kind.
ColeccionPtr nuevoDocumento(clsDocumento &doc) {
    auto objeto = Coleccion::create();
    doc.booNuevo(*objeto);
    auto documento = Coleccion::create();
    // The key is the kind's object name, the same one that poner and leer look up; under any other
    // key they would not find the object.
    documento->Add(objeto, doc.clase().tipo->strObjeto);
    return documento;
}
// Fills the persons-screen part of a document with a valid taxpayer.
void contribuyenteValido(clsDocumento &doc, Coleccion &documento) {
    // Prefix and role together form the start of the property name: CONT_CON_ for a reply,
    // RECU_REC_ for an appeal. That lets one helper serve the three kinds.
    const QString p = doc.clase().tipo->strPrefijo + doc.clase().tipo->strRolContribuyente;
    // The check letter is right: 12345678 leaves remainder 14 when divided by 23, which stands for
    // Z. The validation cases spoil it by changing the letter to A.
    poner(doc, documento, p + "NIF", QStringLiteral("12345678Z"));
    poner(doc, documento, p + "NOM", QStringLiteral("Ane Etxeberria"));
    poner(doc, documento, p + "VIA", QStringLiteral("Kale Nagusia"));
    // Passed as a 32-bit integer rather than text, unlike its neighbours.
    poner(doc, documento, p + "CPO", int32_t(48001));
    poner(doc, documento, p + "MUN", QStringLiteral("Bilbao"));
    poner(doc, documento, p + "PRO", QStringLiteral("Bizkaia"));
}

// ---- Show operation ----

// What the main screen was given, and the state of the run while it was up.
struct Entrega {
    QString idioma, modelo;
    clsDocumento *clase = nullptr;
    ColeccionPtr contribuyente, representante;
    bool enCurso = false;
    // Starts at -1 so that a screen that was not shown, or was shown without a class, can be told
    // from a failed numbering, which leaves 0.
    int32_t secuencia = -1;
    int mostrada = 0;
};

// Stands in for the main screen and notes what it receives. The records live in an Entrega outside
// the screen, because the screen belongs to a unique_ptr and may be gone by the time the test
// reads them.
class PantallaGrabadora : public clsPantallaPrincipalDocumento {
public:
    explicit PantallaGrabadora(Entrega &e) : m_e(e) {}
    void setStrIdioma(const QString &v) override { m_e.idioma = v; }
    void setStrModelo(const QString &v) override { m_e.modelo = v; }
    void PasarClase(clsDocumento &d) override { m_e.clase = &d; }
    void PasarContribuyente(const ColeccionPtr &c) override { m_e.contribuyente = c; }
    void PasarRepresentante(const ColeccionPtr &c) override { m_e.representante = c; }
    // The state of the run and the document's number are sampled here, while the screen is up;
    // once the show operation returns the library is closed again and booEnCurso gives false.
    void Mostrar() override {
        ++m_e.mostrada;
        m_e.enCurso = PRINCIPAL::booEnCurso();
        m_e.secuencia = m_e.clase ? m_e.clase->lngSecuencia() : -1;
    }

private:
    // A reference, so the Entrega must outlive the screen; as a member of the test document it
    // does so during the show operation.
    Entrega &m_e;
};

class RequerimientoDePrueba : public clsRequerimiento {
public:
    Entrega entrega;

protected:
    // Replaces the factory so that the show operation runs its real steps but ends in the recorder
    // instead of opening a window.
    std::unique_ptr<clsPantallaPrincipalDocumento> crearPantallaPrincipal() override {
        return std::make_unique<PantallaGrabadora>(entrega);
    }
};

TEST(DocumentShow, OpensNumbersShowsAndAlwaysClosesTheLibrary) {
    ScopedRecordingBoxes boxes;
    LibraryFolder folder;
    // With 41 as the highest stored number, the new document has to be shown as 42.
    folder.execute(QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA) VALUES (41)"));
    RequerimientoDePrueba doc;
    doc.AsignarNIF(QStringLiteral("12345678Z"));
    doc.AsignarNombre(QStringLiteral("Ane"));
    // The language is given as a whole word and must reach the screen as the one-letter code "C"
    // checked below.
    doc.MostrarRequerimiento(QStringLiteral("Castellano"), QStringLiteral("036"), true);
    EXPECT_EQ(doc.entrega.mostrada, 1);
    EXPECT_TRUE(doc.entrega.enCurso);
    EXPECT_FALSE(PRINCIPAL::booEnCurso());
    EXPECT_EQ(doc.entrega.secuencia, 42);
    EXPECT_EQ(doc.entrega.idioma, QStringLiteral("C"));
    EXPECT_EQ(doc.entrega.modelo, QStringLiteral("036"));
    EXPECT_EQ(doc.entrega.clase, &doc);
    ASSERT_TRUE(doc.entrega.contribuyente);
    // Two fields were assigned, yet the record handed over has twelve: the show operation
    // completes it, and the ones not given, such as EMAIL, read as empty text.
    EXPECT_EQ(doc.entrega.contribuyente->Count(), 12);
    EXPECT_EQ(doc.entrega.contribuyente->Item("NOM").toString(), QStringLiteral("Ane"));
    EXPECT_EQ(doc.entrega.contribuyente->Item("EMAIL").toString(), QString());
    // No representative was assigned, so a null pointer is handed over, not a record full of
    // blanks.
    EXPECT_FALSE(doc.entrega.representante);
    EXPECT_EQ(boxes->count(), 0);
}

TEST(DocumentShow, FirstDocumentIsOneAndOnlyGivenPersonsAreHandedOver) {
    ScopedRecordingBoxes boxes;
    LibraryFolder folder;
    RequerimientoDePrueba doc;
    // The second argument true sends the value to the representative; without it the value goes to
    // the taxpayer, as in the previous test.
    doc.AsignarNIF(QStringLiteral("B1234567"), true);
    doc.MostrarRequerimiento(QStringLiteral("E"), QStringLiteral("036"), false);
    // An empty table has no highest number to add one to, and the numbering must then start at 1.
    EXPECT_EQ(doc.entrega.secuencia, 1);
    EXPECT_FALSE(doc.entrega.contribuyente);
    ASSERT_TRUE(doc.entrega.representante);
    EXPECT_EQ(doc.entrega.representante->Item("NIF").toString(), QStringLiteral("B1234567"));
}

TEST(DocumentShow, AFailedNumberingStillShowsTheScreenAndALibraryThatCannotOpenShowsNothing) {
    ScopedRecordingBoxes boxes;
    {
        // The inner block ends the first folder's life before the second one is created, so the
        // two set-ups do not overlap.
        LibraryFolder folder;
        folder.execute(QStringLiteral("DROP VIEW LISTA_REQUERIMIENTO"));
        folder.execute(QStringLiteral("DROP TABLE REQUERIMIENTO"));
        RequerimientoDePrueba doc;
        doc.MostrarRequerimiento(QStringLiteral("C"), QStringLiteral("036"), false);
        EXPECT_EQ(doc.entrega.mostrada, 1);
        // Zero and not -1: the screen was shown with its class, but the class had no number. The
        // first save must later find one, as the rectification test below checks.
        EXPECT_EQ(doc.entrega.secuencia, 0);
    }
    // Built with false, this folder gives a library that cannot be opened. The show operation must
    // then stop before creating any display and leave no run in progress.
    LibraryFolder sinBase(false);
    RequerimientoDePrueba doc;
    doc.MostrarRequerimiento(QStringLiteral("C"), QStringLiteral("036"), false);
    EXPECT_EQ(doc.entrega.mostrada, 0);
    EXPECT_FALSE(PRINCIPAL::booEnCurso());
}

TEST(DocumentPersons, AssignmentsGoToTheirRecordAndASecondValueIsRefused) {
    ScopedRecordingBoxes boxes;
    // No library folder or run is set up here: persons can be assigned before the library is
    // opened.
    clsRecurso doc;
    doc.AsignarNIF(QStringLiteral("12345678Z"));
    doc.AsignarNombre(QStringLiteral("Ane"), false);
    doc.AsignarNombre(QStringLiteral("Jon"), true);
    EXPECT_EQ(boxes->count(), 0);
    // Leaving out the flag means the taxpayer, whose name is already "Ane". The call must show a
    // box and keep the first value instead of overwriting it.
    doc.AsignarNombre(QStringLiteral("Miren"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("AsignarCampo"));
    EXPECT_EQ(doc.colContribuyente()->Item("NOM").toString(), QStringLiteral("Ane"));
    EXPECT_EQ(doc.colRepresentante()->Item("NOM").toString(), QStringLiteral("Jon"));
    // Just the assigned NIF and NOM are present at this stage; the twelve fields seen in the show
    // test are completed later.
    EXPECT_EQ(doc.colContribuyente()->Count(), 2);
}

// ---- Loading and saving ----

class Documents : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so the tests below can use
    // the open database without checking the run again.
    void SetUp() override { ASSERT_TRUE(run.started); }
    // Declared before the run on purpose: members are built in order and destroyed in reverse, so
    // the boxes are already recording while the run starts and still are while it ends.
    ScopedRecordingBoxes boxes;
    DocumentRun run;
};

TEST_F(Documents, TheFirstRowTakesTheNextFreeNumberEvenWhenAnotherWorkstationTookTheOneShown) {
    clsRequerimiento doc;
    doc.setLngSecuencia(1);  // the number shown when the screen opened
    // Takes number 1 after the document was shown with it, as a second user would between opening
    // the screen and saving.
    run.execute(QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF) VALUES (1, 'OTRO')"));
    auto documento = nuevoDocumento(doc);
    poner(doc, *documento, "CONT_CONC_IMP", QStringLiteral("036 CENSO"));
    // The fourth argument true asks for a new row and false for an update of the existing one; the
    // fifth makes a duplicate key pass in silence. With number 1 taken, the insert must move on to
    // 2 and write that back into the document.
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "CABECERA_REQUERIMIENTO", true, false));
    EXPECT_EQ(doc.lngSecuencia(), 2);
    EXPECT_EQ(boxes->count(), 0);
    // Columns are joined with a bar and a NULL reads as nothing, so "1|OTRO|" is the other user's
    // row, untouched and without a concept.
    EXPECT_EQ(run.rows("SELECT SECUENCIA, CON_NIF, CONCEPTO FROM REQUERIMIENTO ORDER BY 1"),
              QStringList({"1|OTRO|", "2||036 CENSO"}));
    // Later saves of the same document update its row.
    poner(doc, *documento, "CONT_CONC_IMP", QStringLiteral("037 CENSO"));
    // The update must use the number the insert settled on. Had the document kept 1, this would
    // change the other user's row.
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "CABECERA_REQUERIMIENTO", false, false));
    EXPECT_EQ(run.rows("SELECT CONCEPTO FROM REQUERIMIENTO WHERE SECUENCIA = 2"), QStringList({"037 CENSO"}));
}

TEST_F(Documents, ADocumentWhoseNumberingFailedIsStillStoredUnderANumber) {
    clsRectificacion doc;  // lngSecuencia 0: the show operation could not number it
    auto documento = nuevoDocumento(doc);
    // The insert may not rely on a number having been shown; starting from 0 and an empty table it
    // takes 1.
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "CABECERA_RECTIFICACION", true, false));
    EXPECT_EQ(doc.lngSecuencia(), 1);
    EXPECT_EQ(run.rows("SELECT SECUENCIA FROM RECTIFICACION"), QStringList({"1"}));
}

TEST_F(Documents, NumberingJoinsTheCallersTransactionAndGoesWithItsRollBack) {
    clsRecurso doc;
    doc.setLngSecuencia(1);
    auto documento = nuevoDocumento(doc);
    contribuyenteValido(doc, *documento);
    {
        // The transaction object goes out of scope without a commit, which rolls it back. The save
        // inside must therefore join it: a commit of its own would leave the row behind and fail
        // the last check.
        database::Database::Transaction transaccion(VARGLOBAL::objBD->Dtb());
        ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "RECURSO_REPOSICION", true, false));
    }
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_TRUE(run.rows("SELECT SECUENCIA FROM RECURSO").isEmpty());
}

TEST_F(Documents, TwoConnectionsNeverStoreTwoDocumentsUnderOneNumber) {
    // Both workstations opened a new appeal and were shown number 1.
    clsRecurso primero, segundo;
    primero.setLngSecuencia(1);
    segundo.setLngSecuencia(1);
    auto a = nuevoDocumento(primero);
    ASSERT_TRUE(primero.booMEM_BAS(*a, "C", "RECURSO_REPOSICION", true, false));
    // The second workstation writes through a connection of its own.
    auto otra = std::make_shared<database::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(otra->booConectar(run.databasePath(), false, false));
    auto principal = VARGLOBAL::objBD;
    // Documents write through this global, so swapping it sends the second save through the other
    // connection. The original pointer is kept in principal, which holds the first connection
    // alive meanwhile.
    VARGLOBAL::objBD = otra;
    auto b = nuevoDocumento(segundo);
    // The result is stored and checked later, so that the global connection is put back before an
    // assertion can end the test.
    const bool grabado = segundo.booMEM_BAS(*b, "C", "RECURSO_REPOSICION", true, false);
    VARGLOBAL::objBD = principal;
    otra->CerrarBD();
    EXPECT_TRUE(grabado);
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(primero.lngSecuencia(), 1);
    // Both were shown 1. The second insert meets the row stored by the first and takes 2 without
    // telling the user, as the empty box count confirms.
    EXPECT_EQ(segundo.lngSecuencia(), 2);
    EXPECT_EQ(run.rows("SELECT SECUENCIA FROM RECURSO ORDER BY 1"), QStringList({"1", "2"}));
}

TEST_F(Documents, SilentDuplicateCountsAsSavedAndClearsTheFirstTimeFlag) {
    clsRequerimiento doc;
    auto documento = nuevoDocumento(doc);
    contribuyenteValido(doc, *documento);
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true));
    // The flag is raised again because the first save may already have lowered it; only then does
    // the next check prove that the duplicate save clears it.
    doc.setBooPrimeraVez(true);
    EXPECT_TRUE(doc.booMEM_BAS(*documento, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true));
    EXPECT_FALSE(doc.booPrimeraVez());
    EXPECT_EQ(boxes->count(), 0);
    // The second insert added no row, so a taxpayer who files several documents is kept once in
    // PERSONAS.
    EXPECT_EQ(run.rows("SELECT NIF, NOMBRE FROM PERSONAS"), QStringList({"12345678Z|Ane Etxeberria"}));
}

TEST_F(Documents, AnUpdateThatFindsNoRowFailsWithABoxAndAMissingConnectionFails) {
    clsRequerimiento doc;
    // No row 7 exists, so the update has nothing to change. It must report that instead of
    // counting as a save or inserting the row.
    doc.setLngSecuencia(7);
    auto documento = nuevoDocumento(doc);
    EXPECT_FALSE(doc.booMEM_BAS(*documento, "C", "REQ_ALEGACION", false, false));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("No se encuentra la fila")));
    // A failed save leaves the first-time flag up, so the next attempt still counts as the first
    // one.
    EXPECT_TRUE(doc.booPrimeraVez());
    // An unknown connection name must fail even with duplicates silenced: the fifth argument does
    // not hide other errors.
    EXPECT_FALSE(doc.booMEM_BAS(*documento, "C", "NO_EXISTE", false, true));
    EXPECT_TRUE(doc.booPrimeraVez());
    EXPECT_TRUE(run.rows("SELECT * FROM REQUERIMIENTO").isEmpty());
}

TEST_F(Documents, AnUnstoredNumberFailsAtTheFirstConnectionWithOnlyItsNumberSet) {
    clsRequerimiento doc;
    doc.setLngSecuencia(5);
    // Starts empty; booBAS_MEM adds the object itself, so the caller need not prepare one.
    Coleccion documento;
    EXPECT_FALSE(doc.booBAS_MEM(documento));
    // The object is there although the load failed, so callers must go by the returned value and
    // not by whether the collection was filled.
    ASSERT_EQ(documento.Count(), 1);
    EXPECT_EQ(leer(doc, documento, "CONT_SECUENCIA"), QStringLiteral("5"));
    EXPECT_EQ(leer(doc, documento, "CONT_CON_NIF"), QString());
}

TEST_F(Documents, LoadingStopsWithSuccessBeforeAPersonWhoseNifIsBlank) {
    run.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B1234567', 'Gestoria')"));
    // The appellant's NIF consists of two blanks, which must count as no NIF at all. The
    // representative's NIF does have its row in PERSONAS.
    run.execute(QStringLiteral("INSERT INTO RECURSO (SECUENCIA, REC_NIF, REP_NIF) VALUES (3, '  ', 'B1234567')"));
    clsRecurso doc;
    doc.setLngSecuencia(3);
    Coleccion documento;
    EXPECT_TRUE(doc.booBAS_MEM(documento));
    // The representative's name stays empty although the row exists, because the load ended at the
    // appellant, who comes first. Changing the order of the connections would change this result.
    EXPECT_EQ(leer(doc, documento, "RECU_REP_NOM"), QString());
    // With the appellant's NIF stored but no person row the load fails there.
    run.execute(QStringLiteral("UPDATE RECURSO SET REC_NIF = '12345678Z' WHERE SECUENCIA = 3"));
    Coleccion otra;
    // A NIF that is present but matches no person is an error, unlike a blank one, which just ends
    // the load.
    EXPECT_FALSE(doc.booBAS_MEM(otra));
}

TEST_F(Documents, AWholeDocumentRoundTripsWithItsTextsExactly) {
    clsRequerimiento doc;
    auto documento = nuevoDocumento(doc);
    poner(doc, *documento, "CONT_CONC_IMP", QStringLiteral("036 CENSO"));
    poner(doc, *documento, "CONT_EJERCICIO", int32_t(2026));
    poner(doc, *documento, "CONT_PERIODO", QStringLiteral("3"));
    // The heading comes first because it inserts the row; the later saves with false are updates
    // and would fail without it.
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "CABECERA_REQUERIMIENTO", true, false));
    contribuyenteValido(doc, *documento);
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true));
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "CONTESTACION_REQUERIMIENTO", false, false));
    QString largo;
    while (largo.size() < 64990) largo += QStringLiteral("Peña d'Ordiales\r\n");
    // The repeated piece has 17 characters, so the loop stops at 3823 pieces, 64991 characters,
    // and one is cut off. Each piece has an ñ, which takes two bytes in UTF-8, so the text is
    // 68813 bytes long: below 65536 in characters but above it in bytes.
    largo = largo.left(64990);
    // Blanks around a stored text are trimmed by every load of the mapping;
    // what lies between them, line breaks at either end included, is kept.
    const QString breve = QStringLiteral("\r\nL'alegación  \"uno\"\r\n\r\n'; DROP TABLE PERSONAS; --\r\n");
    // The apostrophes, quotes and the piece that reads like an SQL statement have to be stored as
    // plain text; PERSONAS must still be there for the load below.
    poner(doc, *documento, "CONT_CON_ALEG", breve);
    poner(doc, *documento, "CONT_CON_DOC", largo);
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "REQ_ALEGACION", false, false));
    ASSERT_TRUE(doc.booMEM_BAS(*documento, "C", "REQ_DOCUMENTACION", false, false));
    EXPECT_EQ(boxes->count(), 0);

    // A new collection, so the values compared below come from the database and not from the
    // document that was just saved.
    Coleccion cargado;
    ASSERT_TRUE(doc.booBAS_MEM(cargado));
    EXPECT_EQ(leer(doc, cargado, "CONT_CON_ALEG"), breve);
    EXPECT_EQ(leer(doc, cargado, "CONT_CON_DOC"), largo);
    EXPECT_GT(leer(doc, cargado, "CONT_CON_DOC").toUtf8().size(), 65536);
    EXPECT_EQ(leer(doc, cargado, "CONT_CON_NOM"), QStringLiteral("Ane Etxeberria"));
    EXPECT_EQ(leer(doc, cargado, "CONT_EJERCICIO"), QStringLiteral("2026"));
    QString nif, nombre;
    // Both strings are filled through reference parameters, from the loaded document and not from
    // the object's own fields.
    doc.RecuperarDatosIdentificativos(cargado, nif, nombre);
    EXPECT_EQ(nif + "|" + nombre, QStringLiteral("12345678Z|Ane Etxeberria"));
    // Tratar: the period's description in the print language.
    doc.Tratar(cargado, "E");
    // Code "3" is the second quarter, so the code is not the quarter's number and the description
    // has to be looked up. The call with "C" then replaces the Basque text, so the same document
    // can be prepared again in another language.
    EXPECT_EQ(leer(doc, cargado, "CONT_PER_DES"), QStringLiteral("2. hiruhilekoa"));
    doc.Tratar(cargado, "C");
    EXPECT_EQ(leer(doc, cargado, "CONT_PER_DES"), QStringLiteral("2º trimestre"));
}

TEST_F(Documents, PrintPreparationOfPeriodsAndAppealMarks) {
    clsRecurso doc;
    auto documento = nuevoDocumento(doc);
    for (const QString &periodo : {QString(), QStringLiteral("99")}) {
        poner(doc, *documento, "RECU_PERIODO", periodo);
        // A leftover description is planted so the test can tell a cleared field from an untouched
        // one; an empty or unknown period must not print the previous text.
        poner(doc, *documento, "RECU_PER_DES", QStringLiteral("antes"));
        doc.Tratar(*documento, "C");
        EXPECT_EQ(leer(doc, *documento, "RECU_PER_DES"), QString()) << periodo.toStdString();
    }
    // Blanks and case are ignored, so " s " becomes X, while anything other than a lone S becomes
    // empty. That includes X itself: a mark prepared twice goes from S to X to nothing, so the
    // preparation must not be repeated over its own marks.
    const std::pair<const char *, const char *> casos[] = {{" s ", "X"}, {"S", "X"}, {"s", "X"}, {"N", ""},
                                                           {"", ""},     {"X", ""},  {"SI", ""}};
    for (const auto &[antes, despues] : casos) {
        for (const QString &marca : doc.clase().marcas) poner(doc, *documento, marca, QString::fromUtf8(antes));
        doc.Tratar(*documento, "C");
        for (const QString &marca : doc.clase().marcas)
            EXPECT_EQ(leer(doc, *documento, marca), QString::fromUtf8(despues)) << antes << " " << marca.toStdString();
    }
    // Fixes the number of marks, and also makes sure the loops above did not pass by running over
    // an empty list.
    EXPECT_EQ(doc.clase().marcas.size(), 11);
}

// ---- Validation by screen name ----

struct CasoValidacion {
    // The three values accepted are the object names; the test body builds a reply for anything
    // that is not an appeal or a rectification.
    const char *tipo;
    const char *pantalla;
    std::vector<std::pair<const char *, const char *>> datos;  // property, value over a valid document
    // Applied after the valid document is complete, so a case lists just what it changes; an empty
    // value blanks a field.
    bool valido;
    const char *texto;  // the box shown, "" none
};

// Takes the open run and the recording boxes from Documents, so each case starts with its own
// database and no boxes shown.
class Validation : public Documents, public ::testing::WithParamInterface<CasoValidacion> {};

TEST_P(Validation, RulesOfTheScreen) {
    const CasoValidacion &c = GetParam();
    std::unique_ptr<clsDocumento> doc;
    if (QString::fromUtf8(c.tipo) == u"RECURSO")
        doc = std::make_unique<clsRecurso>();
    else if (QString::fromUtf8(c.tipo) == u"RECTIFICACION")
        doc = std::make_unique<clsRectificacion>();
    else
        doc = std::make_unique<clsRequerimiento>();
    // The document is made fully valid first and spoiled afterwards. In the other order
    // contribuyenteValido would overwrite the values under test, such as a blanked NIF.
    auto documento = nuevoDocumento(*doc);
    contribuyenteValido(*doc, *documento);
    const QString p = doc->clase().tipo->strPrefijo;
    poner(*doc, *documento, p + "CONC_IMP", QStringLiteral("036 CENSO"));
    // The allegation field of an appeal lacks the role part: RECU_ALEGACION, against CONT_CON_ALEG
    // and RECT_CON_ALEG. Without this text the whole-document cases would end in the warning about
    // missing texts.
    poner(*doc, *documento, doc->clase().tipo->strObjeto == kRecu ? QStringLiteral("RECU_ALEGACION") : p + "CON_ALEG",
          QStringLiteral("Texto"));
    // An appeal is valid with exactly one contested act marked, so the base document marks one;
    // cases then remove it or add a second.
    if (doc->clase().tipo->strObjeto == kRecu) poner(*doc, *documento, "RECU_SANCION", QStringLiteral("S"));
    for (const auto &[propiedad, valor] : c.datos) {
        const QString nombre = QString::fromUtf8(propiedad);
        // The amount is a currency field, so its text is converted first; the other fields in the
        // cases take text as it is.
        if (nombre == u"RECU_IMP_GARAN")
            poner(*doc, *documento, nombre, core::Currency::fromUnits(QString::fromUtf8(valor).toLongLong()));
        else
            poner(*doc, *documento, nombre, QString::fromUtf8(valor));
    }
    auto objeto = documento->Item(doc->clase().tipo->strObjeto).as<Coleccion>();
    // Answers the warning about missing texts with No, which turns it into a failed validation.
    // Cases that show no question leave the answer unused.
    boxes->script({platform::Answer::No});
    EXPECT_EQ(doc->booValidar(*objeto, "C", nullptr, QString::fromUtf8(c.pantalla)), c.valido);
    if (*c.texto == 0) {
        EXPECT_EQ(boxes->count(), 0);
    } else {
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.texto));
        EXPECT_EQ(boxes->last().title, doc->clase().strTitulo("C"));
    }
}

// The screen name selects the rules. The NIF 12345678A fails on the persons screen but passes on
// the heading screen and for the whole document, whose name is empty. " 12345678z " equals the
// taxpayer's 12345678Z once trimmed and upper-cased, so it is refused for the representative. With
// RECU_SANCION blank there is no act marked, and with RECU_OTROS added there are two; both break
// the single-act rule. A mark counts as S or, in the whole document, as X, the form that Tratar
// leaves for printing.
INSTANTIATE_TEST_SUITE_P(
    ByScreenName, Validation,
    ::testing::Values(
        CasoValidacion{"REQUERIMIENTO", "F_REQ_PERSONAS", {}, true, ""},
        CasoValidacion{"REQUERIMIENTO",
                       "F_REQ_PERSONAS",
                       {{"CONT_CON_NIF", ""}},
                       false,
                       "Falta un dato obligatorio:\nNIF del contribuyente"},
        CasoValidacion{"REQUERIMIENTO",
                       "F_REQ_PERSONAS",
                       {{"CONT_CON_NIF", "12345678A"}},
                       false,
                       "El NIF no es correcto:\nNIF del contribuyente"},
        CasoValidacion{"REQUERIMIENTO",
                       "F_REQ_PERSONAS",
                       {{"CONT_CON_MUN", ""}},
                       false,
                       "Falta un dato obligatorio:\nMunicipio del contribuyente"},
        CasoValidacion{"REQUERIMIENTO",
                       "F_REQ_PERSONAS",
                       {{"CONT_REP_NOM", "Jon"}},
                       false,
                       "Falta un dato obligatorio:\nNIF del representante"},
        CasoValidacion{"RECTIFICACION",
                       "F_REC_PERSONAS",
                       {{"RECT_REP_NIF", " 12345678z "}},
                       false,
                       "El NIF del representante no puede ser el del contribuyente:\nNIF del representante"},
        CasoValidacion{"REQUERIMIENTO", "F_CAB_REQ", {{"CONT_CON_NIF", "12345678A"}}, true, ""},
        CasoValidacion{
            "REQUERIMIENTO", "F_CAB_REQ", {{"CONT_CONC_IMP", ""}}, false, "Falta un dato obligatorio:\nConcepto"},
        CasoValidacion{"RECTIFICACION",
                       "F_CAB_REC",
                       {{"RECT_CONC_IMP", ""}, {"RECT_CON_NOM", ""}},
                       false,
                       "Falta un dato obligatorio:\nConcepto"},
        // The whole document: obligatory fields, no NIF rules, the texts' warning.
        CasoValidacion{"REQUERIMIENTO", "", {{"CONT_CON_NIF", "12345678A"}}, true, ""},
        CasoValidacion{"REQUERIMIENTO",
                       "",
                       {{"CONT_CON_NOM", ""}},
                       false,
                       "Falta un dato obligatorio:\nApellidos y nombre del contribuyente"},
        CasoValidacion{"REQUERIMIENTO",
                       "",
                       {{"CONT_CON_ALEG", ""}},
                       false,
                       "No ha escrito alegaciones ni documentación. ¿Desea continuar?"},
        CasoValidacion{"REQUERIMIENTO", "", {{"CONT_CON_ALEG", ""}, {"CONT_CON_DOC", "Anexo"}}, true, ""},
        // The appeal's own rules.
        CasoValidacion{"RECURSO",
                       "F_RECU_PERSONAS",
                       {{"RECU_REC_CODENT", "2095"}, {"RECU_REC_NUMCTA", "1"}},
                       false,
                       "Los datos bancarios no son correctos:\nNúmero de cuenta"},
        CasoValidacion{"RECURSO", "F_RECU_PERSONAS", {{"RECU_SANCION", ""}}, true, ""},
        CasoValidacion{
            "RECURSO", "F_IDENTIFICACION", {{"RECU_SANCION", ""}}, false, "Debe marcar un único acto recurrido"},
        CasoValidacion{
            "RECURSO", "F_IDENTIFICACION", {{"RECU_OTROS", "S"}}, false, "Debe marcar un único acto recurrido"},
        CasoValidacion{"RECURSO",
                       "F_SOL_SUSPENSION",
                       {{"RECU_AVAL", "S"}},
                       false,
                       "Falta el importe de la garantía:\nImporte garantizado"},
        CasoValidacion{"RECURSO", "F_SOL_SUSPENSION", {{"RECU_AVAL", "S"}, {"RECU_IMP_GARAN", "1500"}}, true, ""},
        CasoValidacion{"RECURSO",
                       "",
                       {{"RECU_SANCION", "X"}, {"RECU_AVAL", "X"}},
                       false,
                       "Falta el importe de la garantía:\nImporte garantizado"},
        CasoValidacion{"RECURSO",
                       "",
                       {{"RECU_ALEGACION", ""}},
                       false,
                       "No ha escrito alegaciones ni documentación. ¿Desea continuar?"}));

TEST_F(Documents, AnsweringYesToTheTextsWarningLetsThePrintGoOn) {
    clsRectificacion doc;
    auto documento = nuevoDocumento(doc);
    contribuyenteValido(doc, *documento);
    poner(doc, *documento, "RECT_CONC_IMP", QStringLiteral("036 CENSO"));
    // The same warning that fails the validation cases lets it succeed when the user answers Yes,
    // so it is a question and not a rule.
    boxes->script({platform::Answer::Yes});
    EXPECT_TRUE(doc.booValidar(*documento->Item("RECTIFICACION").as<Coleccion>(), "E", nullptr, ""));
    ASSERT_EQ(boxes->count(), 1);
    // The validation ran with "E", so the box title has to be in Basque too.
    EXPECT_EQ(boxes->last().title, QStringLiteral("Zuzentze idazkia"));
}

TEST_F(Documents, AFailureFocusesTheBoundControlOfTheScreen) {
    // The persons screen binds txt_4 to the taxpayer's NIF.
    QDialog form;
    auto *nif = new QLineEdit(&form);
    // Controls are found by object name, made of the control name and the index of the binding:
    // txt and 4.
    nif->setObjectName(QStringLiteral("txt_4"));
    auto *otro = new QLineEdit(&form);
    otro->setObjectName(QStringLiteral("txt_5"));
    form.show();
    // Focus starts on the other field, so the final check can pass only if the validation moved
    // it.
    otro->setFocus();
    clsRequerimiento doc;
    auto documento = nuevoDocumento(doc);
    // A new document has an empty NIF, the first obligatory field of this screen, and this time a
    // form is passed so there is a control to focus.
    EXPECT_FALSE(doc.booValidar(*documento->Item(kCont).as<Coleccion>(), "C", &form, "F_REQ_PERSONAS"));
    QApplication::processEvents();
    // Asks the form for its focus widget and not the application, so the result does not depend on
    // the window being active.
    EXPECT_EQ(form.focusWidget(), nif);
}

// ---- Periods ----

TEST_F(Documents, YearlyQuarterlyAndMonthlyPeriodsNeverOverlap) {
    // The three selections of the period lists, by VALOR.
    const QStringList anual = run.rows("SELECT ORDEN FROM LISTA_PERIODOS WHERE VALOR = '0'");
    QStringList trimestral, mensual;
    for (const QString &fila : run.rows("SELECT ORDEN, VALOR FROM LISTA_PERIODOS ORDER BY ORDEN")) {
        const QString valor = fila.section(u'|', 1);
        // Counts the leading digits, so a value starting with a number is read up to its first
        // other character; with no digits the number is 0 and the row is not quarterly.
        int digitos = 0;
        while (digitos < valor.size() && valor[digitos].isDigit()) ++digitos;
        if (valor.left(digitos).toInt() > 0) trimestral << fila.section(u'|', 0, 0);
        bool numero = false;
        // Here the whole value must be a number, not just its start. A value such as "1T" would
        // thus land in both the quarterly and the monthly list, and that is the overlap the checks
        // below would catch.
        valor.trimmed().toDouble(&numero);
        if (!numero) mensual << fila.section(u'|', 0, 0);
    }
    EXPECT_EQ(anual.size(), 1);
    EXPECT_EQ(trimestral.size(), 4);
    EXPECT_EQ(mensual.size(), 12);
    // With 1 + 4 + 12 = 17 rows in the lists and 17 in the table, finding no shared ORDEN means
    // that no period is left out of the three selections.
    for (const QString &orden : anual + trimestral) EXPECT_FALSE(mensual.contains(orden)) << orden.toStdString();
    for (const QString &orden : anual) EXPECT_FALSE(trimestral.contains(orden));
    EXPECT_EQ(run.rows("SELECT COUNT(*) FROM LISTA_PERIODOS"), QStringList({"17"}));
    EXPECT_FALSE(run.rows("SELECT DISTINCT MODELO FROM MOD_EJ_PER ORDER BY 1").isEmpty());
    EXPECT_EQ(run.rows("SELECT DISTINCT MODELO FROM MOD_EJ_PER ORDER BY 1"), QStringList({"036", "037"}));
}

}  // namespace
