// The main screens of the documents, driven offscreen with their real
// sub-screens (persons, free text, list) over the built library database.
#include "Fixture.h"

#include "documents/F_ALEG_DOCU.h"
#include "documents/F_LISTA.h"
#include "documents/F_PERSONAS.h"
#include "documents/F_RECURSO.h"
#include "documents/F_REQUER.h"
#include "documents/PantallaCabecera.h"
#include "documents/clsRecurso.h"
#include "documents/clsRequerimiento.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace {

using namespace documents;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using documents_test::DocumentRun;
using testing_support::onNextModal;
using testing_support::ScopedRecordingBoxes;
using A = PantallaPrincipal::Accion;

// Finds the button by its object name, "cmd_0" for 0, and clicks it. The screen must own a button
// of that name, as the result of the search is used unchecked. The slots run before click()
// returns, and a disabled button ignores the click.
void pulsar(QDialog &d, int i) { d.findChild<QPushButton *>(QStringLiteral("cmd_%1").arg(i))->click(); }

// Builds the taxpayer record that abrir() hands to the hub. Add takes the value first and the key
// second. The NIF given here is the one the tests later look for in CON_NIF and REC_NIF.
ColeccionPtr persona() {
    auto p = Coleccion::create();
    p->Add(QStringLiteral("12345678Z"), QStringLiteral("NIF"));
    p->Add(QStringLiteral("Ane Etxeberria"), QStringLiteral("NOM"));
    p->Add(QStringLiteral("Kale Nagusia"), QStringLiteral("VIA"));
    p->Add(QStringLiteral("48001"), QStringLiteral("CPO"));
    p->Add(QStringLiteral("Bilbao"), QStringLiteral("MUN"));
    p->Add(QStringLiteral("Bizkaia"), QStringLiteral("PRO"));
    PRINCIPAL::CompletarPersona(*p);
    return p;
}

// A hub whose data screens (header, contested act, suspension) are stood in
// by a save of their connection, accepted or not as the test says, and
// whose printing is recorded.
template <class Base>
class Hub : public Base {
public:
    // When false, booMostrarDatos returns before it touches the database, as a cancelled screen
    // would.
    bool aceptarDatos = true;
    // Filled before aceptarDatos is looked at, so declined screens are listed too, in the order
    // they were asked for.
    QList<A> datosMostrados;
    int impresiones = 0;
    // Borrowed from the test and set by PasarClase, which must run before a data screen is asked
    // for. The tests declare the document before the hub, so it outlives the hub.
    clsDocumento *documento = nullptr;
    QString concepto = QStringLiteral("036 CENSO");

    void PasarClase(clsDocumento &d) override {
        documento = &d;
        Base::PasarClase(d);
    }

protected:
    // Saves a new object through the connection that belongs to the action and returns the result
    // of that save, so a save that fails counts as a screen not accepted.
    bool booMostrarDatos(A accion) override {
        datosMostrados << accion;
        if (!aceptarDatos) return false;
        const ClaseDocumento &c = documento->clase();
        auto objeto = Coleccion::create();
        documento->booNuevo(*objeto);
        Coleccion doc;
        doc.Add(objeto, c.tipo->strObjeto);
        Variant v = concepto;
        VARGLOBAL::objGestorObjetos->AsignarValor(c.tipo->strObjeto, c.strPropiedad("CONC_IMP"), v, *objeto);
        // Only the contested act sets the sanction flag. The appeal test finds it again as 'S' in
        // the SANCION column.
        if (accion == A::Identificacion) {
            Variant s = QStringLiteral("S");
            VARGLOBAL::objGestorObjetos->AsignarValor(c.tipo->strObjeto, "RECU_SANCION", s, *objeto);
        }
        // The header uses the first connection of the document's own class. Any action other than
        // the two named here falls through to RECURSO_SOLICITUD, which is how the suspension gets
        // its connection.
        const QString conexion = accion == A::Cabecera         ? c.conexiones[0]
                                 : accion == A::Identificacion ? QStringLiteral("RECURSO_IDENTIFICACION")
                                                               : QStringLiteral("RECURSO_SOLICITUD");
        // booAlta() is read at the moment of saving: true while the document is still new, false
        // once an earlier screen has been stored.
        return documento->booMEM_BAS(doc, this->strIdioma, conexion, this->booAlta(), false);
    }
    // Does not call the base, so a test learns from the count alone whether the hub got as far as
    // printing.
    void ImprimirDocumento(Coleccion &) override { ++impresiones; }
};

// Holds what the hub tests share. GoogleTest builds a new fixture for each test, so neither rows
// nor recorded boxes pass from one test to the next.
class MainScreens : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // library that did not start.
    void SetUp() override { ASSERT_TRUE(run.started); }

    template <class H>
    void abrir(H &hub, clsDocumento &doc, bool conPersona = true) {
        // Language and model go in before the document, and the taxpayer before the hub is shown,
        // so the first state the tests read already has all of them.
        hub.setStrIdioma(QStringLiteral("C"));
        hub.setStrModelo(QStringLiteral("036"));
        hub.PasarClase(doc);
        if (conPersona) hub.PasarContribuyente(persona());
        hub.show();
        // Runs the events queued by show() before a test reads buttons or captions.
        QApplication::processEvents();
    }
    // Returns the indexes of the enabled buttons among the first ones, in rising order, so one
    // comparison checks the open and the closed buttons together. The reply is asked for 7 buttons
    // and the appeal for 8.
    static QList<int> abiertos(PantallaPrincipal &hub, int botones) {
        QList<int> out;
        for (int i = 0; i < botones; ++i)
            if (hub.boton(i)->isEnabled()) out << i;
        return out;
    }
    // Only arms a handler for the next persons screen. It must be called before the Pulsar that
    // opens the screen, because a modal screen holds that call until it is closed.
    static void aceptarPersonas() {
        onNextModal<F_PERSONAS>([](F_PERSONAS &f) { pulsar(f, 0); });
    }
    // Arms the next free text screen in the same way. The text and the flag are captured by value
    // because the handler runs after this function has returned.
    static void escribir(const QString &texto, bool aceptar = true) {
        onNextModal<F_ALEG_DOCU>([texto, aceptar](F_ALEG_DOCU &f) {
            f.findChild<QPlainTextEdit *>(QStringLiteral("txtMemo_0"))->setPlainText(texto);
            if (aceptar) pulsar(f, 0);
        });
    }

    // Declared before the run, so it is built first and destroyed last: boxes are recorded while
    // the library starts and while it closes.
    ScopedRecordingBoxes boxes;
    DocumentRun run;
};

TEST_F(MainScreens, AReplyGoesFromHeaderThroughPersonsToTextsAndPrints) {
    clsRequerimiento doc;
    doc.setLngSecuencia(1);
    Hub<F_REQUER> hub;
    abrir(hub, doc);
    // For a reply that is not stored yet, the header (0) and the list (6) are open, but persons
    // (1) and printing (4) are not.
    EXPECT_EQ(abiertos(hub, 7), (QList<int>{0, 5, 6}));

    hub.Pulsar(hub.intBoton(A::Cabecera));
    // The header save has created the row, so the document is no longer new and the persons button
    // opens.
    EXPECT_FALSE(hub.booAlta());
    EXPECT_EQ(abiertos(hub, 7), (QList<int>{0, 1, 5, 6}));

    aceptarPersonas();
    hub.Pulsar(hub.intBoton(A::Personas));
    // The real persons screen has stored the taxpayer, and that opens the texts (2 and 3) and
    // printing (4).
    EXPECT_EQ(abiertos(hub, 7), (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    escribir(QStringLiteral("Primera alegación"));
    hub.Pulsar(hub.intBoton(A::Alegacion));
    QString mostrado;
    // Reads the text on a second opening and leaves by button 1 instead of accepting, so the row
    // checked below still comes from the first visit.
    onNextModal<F_ALEG_DOCU>([&](F_ALEG_DOCU &f) {
        mostrado = f.findChild<QPlainTextEdit *>(QStringLiteral("txtMemo_0"))->toPlainText();
        pulsar(f, 1);
    });
    hub.Pulsar(hub.intBoton(A::Alegacion));
    EXPECT_EQ(mostrado, QStringLiteral("Primera alegación"));

    hub.Pulsar(hub.intBoton(A::Imprimir));
    EXPECT_EQ(hub.impresiones, 1);
    EXPECT_EQ(boxes->count(), 0);
    // One row gathers all three steps: the concept from the header save, the NIF from the persons
    // screen and the text from the free text screen. Separate inserts would show up here as more
    // rows.
    EXPECT_EQ(run.rows("SELECT SECUENCIA, CON_NIF, CONCEPTO, ALEGACION FROM REQUERIMIENTO"),
              QStringList({"1|12345678Z|036 CENSO|Primera alegación"}));
}

TEST_F(MainScreens, CancelledScreensAndClosingChangeNothing) {
    clsRequerimiento doc;
    doc.setLngSecuencia(1);
    Hub<F_REQUER> hub;
    abrir(hub, doc);
    // The header is asked for and declined, so the hub must stay as it was when it opened: still
    // new, with the same three buttons.
    hub.aceptarDatos = false;
    hub.Pulsar(hub.intBoton(A::Cabecera));
    EXPECT_TRUE(hub.booAlta());
    EXPECT_EQ(abiertos(hub, 7), (QList<int>{0, 5, 6}));
    // Disabled buttons do nothing.
    hub.Pulsar(hub.intBoton(A::Personas));
    hub.Pulsar(hub.intBoton(A::Imprimir));
    EXPECT_EQ(hub.impresiones, 0);
    // Leaving has to close the hub without a question, which the count of boxes at the end
    // confirms.
    hub.Pulsar(hub.intBoton(A::Salir));
    EXPECT_FALSE(hub.isVisible());
    EXPECT_TRUE(run.rows("SELECT * FROM REQUERIMIENTO").isEmpty());
    EXPECT_TRUE(run.rows("SELECT * FROM PERSONAS").isEmpty());
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(MainScreens, AnAppealGoesFromPersonsThroughActTextsAndSuspension) {
    clsRecurso doc;
    doc.setLngSecuencia(1);
    Hub<F_RECURSO> hub;
    abrir(hub, doc);
    // The appeal starts with persons, not with a header: button 0 is the persons screen here, 6
    // leaves and 7 is the list.
    EXPECT_EQ(abiertos(hub, 8), (QList<int>{0, 6, 7}));
    aceptarPersonas();
    hub.Pulsar(hub.intBoton(A::Personas));
    // The persons screen is the real one, so its own save creates the row before any data screen
    // has been shown.
    EXPECT_FALSE(hub.booAlta());
    EXPECT_EQ(abiertos(hub, 8), (QList<int>{0, 1, 6, 7}));
    hub.Pulsar(hub.intBoton(A::Identificacion));
    // Storing the contested act opens the rest at once, printing (5) included.
    EXPECT_EQ(abiertos(hub, 8), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    escribir(QStringLiteral("Documento 1\nDocumento 2"));
    hub.Pulsar(hub.intBoton(A::Documentacion));
    hub.Pulsar(hub.intBoton(A::Suspension));
    // Persons and documentation are missing from this list because they went through their real
    // screens, not through booMostrarDatos.
    EXPECT_EQ(hub.datosMostrados, (QList<A>{A::Identificacion, A::Suspension}));
    // The documentation alone is enough to print without a question.
    hub.Pulsar(hub.intBoton(A::Imprimir));
    EXPECT_EQ(hub.impresiones, 1);
    EXPECT_EQ(boxes->count(), 0);
    // The 'S' from the contested act is still there after the suspension save, which does not set
    // it. The line break typed as "\n" is stored as "\r\n".
    EXPECT_EQ(run.rows("SELECT SECUENCIA, REC_NIF, SANCION, DOCUMENTACION FROM RECURSO"),
              QStringList({"1|12345678Z|S|Documento 1\r\nDocumento 2"}));
}

TEST_F(MainScreens, AStoredDocumentReopensFromTheListByItsNumber) {
    run.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'Ane Etxeberria')");
    // The stored number is 4 and the document below starts at 5, so a change to 4 can only come
    // from the list.
    run.execute(
        "INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF, CONCEPTO, ALEGACION) "
        "VALUES (4, '12345678Z', '036 CENSO', 'Guardada')");
    clsRequerimiento doc;
    doc.setLngSecuencia(5);
    Hub<F_REQUER> hub;
    abrir(hub, doc);
    // Leaving the list without a choice changes nothing.
    onNextModal<F_LISTA>([](F_LISTA &f) { pulsar(f, 3); });
    hub.Pulsar(hub.intBoton(A::Lista));
    EXPECT_EQ(doc.lngSecuencia(), 5);
    EXPECT_TRUE(hub.booAlta());
    // The table holds the single stored row, so cell (0, 0) stands for number 4. The row is made
    // current before button 2 takes it.
    onNextModal<F_LISTA>([](F_LISTA &f) {
        f.grdLista()->setCurrentCell(0, 0);
        pulsar(f, 2);
    });
    hub.Pulsar(hub.intBoton(A::Lista));
    EXPECT_EQ(doc.lngSecuencia(), 4);
    EXPECT_FALSE(doc.booPrimeraVez());
    EXPECT_FALSE(hub.booAlta());
    // The reopened reply has all its buttons open straight away, without another visit to the
    // header or persons screens.
    EXPECT_EQ(abiertos(hub, 7), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QString mostrado;
    onNextModal<F_ALEG_DOCU>(
        [&](F_ALEG_DOCU &f) { mostrado = f.findChild<QPlainTextEdit *>(QStringLiteral("txtMemo_0"))->toPlainText(); });
    hub.Pulsar(hub.intBoton(A::Alegacion));
    EXPECT_EQ(mostrado, QStringLiteral("Guardada"));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(MainScreens, PrintingADocumentThatCannotBeLoadedSaysSo) {
    clsRequerimiento doc;
    doc.setLngSecuencia(9);
    Hub<F_REQUER> hub;
    abrir(hub, doc);
    // Inserted after the hub is open, so the list must read the table when it is shown to offer
    // this row.
    run.execute("INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF) VALUES (3, '12345678Z')");
    onNextModal<F_LISTA>([](F_LISTA &f) {
        f.grdLista()->setCurrentCell(0, 0);
        pulsar(f, 2);
    });
    hub.Pulsar(hub.intBoton(A::Lista));
    // Fatal, because the rest only means something if number 3 was really taken from the list.
    ASSERT_EQ(doc.lngSecuencia(), 3);
    // The row goes while the hub still has it loaded and its print button open. Printing must then
    // stop with one box and no print.
    run.execute("DELETE FROM REQUERIMIENTO");
    hub.Pulsar(hub.intBoton(A::Imprimir));
    EXPECT_EQ(hub.impresiones, 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Contestación a Requerimiento"));
}

TEST_F(MainScreens, CaptionsComeFromTheScreenDefinitionInTheLanguage) {
    clsRecurso doc;
    // The plain screen is enough because no sub-screen is opened. abrir() is not used, as it would
    // set the language to "C".
    F_RECURSO hub;
    hub.setStrIdioma(QStringLiteral("E"));
    hub.PasarClase(doc);
    hub.show();
    QApplication::processEvents();
    EXPECT_EQ(hub.windowTitle(), QStringLiteral("Berraztertzeko errekurtsoa"));
    EXPECT_EQ(hub.findChild<QLabel *>(QStringLiteral("lbl_4"))->text(), QStringLiteral("Etendura eskaera"));
    // The ampersand is part of the text: Qt uses it to mark the shortcut letter of a button.
    EXPECT_EQ(hub.boton(6)->text(), QStringLiteral("&Irten"));
}

}  // namespace

namespace {

TEST_F(MainScreens, TheHeaderButtonOpensTheRealHeaderScreen) {
    clsRequerimiento doc;
    doc.setLngSecuencia(1);
    // The only concept on offer. The handler that accepts chooses nothing, so the concept in the
    // final row shows that the header screen took it from this list.
    auto conceptos = Coleccion::create();
    conceptos->Add(QStringLiteral("037 DECLARACIÓN CENSAL SIMPLIFICADA"));
    doc.setColConceptos(conceptos);
    doc.setBooVariosModelos(true);
    // Without the Hub template, booMostrarDatos is the screen's own, so the button opens a real
    // PantallaCabecera.
    F_REQUER hub;
    abrir(hub, doc);
    // Button 1 leaves the header without saving, so the document stays new and persons stays
    // closed. The second visit accepts with button 0.
    onNextModal<PantallaCabecera>([](PantallaCabecera &f) { pulsar(f, 1); });
    hub.Pulsar(0);
    EXPECT_TRUE(hub.booAlta());
    EXPECT_FALSE(hub.boton(1)->isEnabled());
    onNextModal<PantallaCabecera>([](PantallaCabecera &f) { pulsar(f, 0); });
    hub.Pulsar(0);
    EXPECT_FALSE(hub.booAlta());
    EXPECT_TRUE(hub.boton(1)->isEnabled());
    EXPECT_EQ(run.rows("SELECT SECUENCIA, CONCEPTO FROM REQUERIMIENTO"),
              QStringList({"1|037 DECLARACIÓN CENSAL SIMPLIFICADA"}));
}

}  // namespace

namespace {

// Uses no fixture, because the show operation itself has to start the library and close it again:
// booEnCurso() is true while the hub is up and false after the call.
TEST(DocumentShowReal, TheShowOperationRunsTheRealMainScreenAndClosesTheLibrary) {
    ScopedRecordingBoxes boxes;
    documents_test::LibraryFolder folder;
    clsRecurso doc;
    doc.AsignarNIF(QStringLiteral("12345678Z"));
    QString titulo;
    bool enCurso = false;
    // Capturing by reference is sound here because the handler runs inside MostrarRecurso, while
    // these locals are alive. It must press the leave button, or that call would not return.
    onNextModal<PantallaPrincipal>([&](PantallaPrincipal &hub) {
        titulo = hub.windowTitle();
        enCurso = PRINCIPAL::booEnCurso();
        hub.Pulsar(hub.intBoton(A::Salir));
    });
    doc.MostrarRecurso(QStringLiteral("C"), QStringLiteral("036"), false);
    EXPECT_TRUE(enCurso);
    EXPECT_EQ(titulo, QStringLiteral("Recurso de Reposición"));
    // The test sets no number, so 1 is what the show operation gives the document over a fresh
    // library folder.
    EXPECT_EQ(doc.lngSecuencia(), 1);
    EXPECT_FALSE(PRINCIPAL::booEnCurso());
    EXPECT_EQ(boxes->count(), 0);
}

}  // namespace

namespace {

// The reply's and the appeal's two picture buttons say what they do, in the
// screen's language, and the print button shows no floppy disk.
TEST_F(MainScreens, ThePictureButtonsHaveTooltipsInTheLanguage) {
    struct Caso {
        const char *tipo, *idioma, *imprimir, *lista;
    };
    for (const Caso &c : {Caso{"REQUERIMIENTO", "C", "Imprimir", "Documentos guardados"},
                          Caso{"REQUERIMIENTO", "E", "Inprimatu", "Gordetako dokumentuak"},
                          Caso{"RECURSO", "C", "Imprimir", "Documentos guardados"},
                          Caso{"RECURSO", "E", "Inprimatu", "Gordetako dokumentuak"}}) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.idioma);
        // Built from the kind alone, with no document passed, so the tooltips must come from the
        // kind and the language.
        PantallaPrincipal hub(QString::fromLatin1(c.tipo));
        hub.setStrIdioma(QString::fromLatin1(c.idioma));
        hub.show();
        QApplication::processEvents();
        const bool recurso = QLatin1String(c.tipo) == "RECURSO";
        // The appeal has one more button ahead of these two, which moves them from 4 and 6 to 5
        // and 7.
        QPushButton *imprimir = hub.boton(recurso ? 5 : 4);
        QPushButton *lista = hub.boton(recurso ? 7 : 6);
        EXPECT_EQ(imprimir->toolTip(), QString::fromUtf8(c.imprimir));
        EXPECT_EQ(lista->toolTip(), QString::fromUtf8(c.lista));
        // The button carries a picture and no caption, so the tooltip is its only wording.
        EXPECT_TRUE(imprimir->text().isEmpty());
        EXPECT_FALSE(imprimir->icon().isNull());
        // Both icons are drawn at 16 by 16 and compared as images, because QImage compares the
        // pixels, whereas two icon objects cannot be compared by what they show.
        const QImage dibujo = imprimir->icon().pixmap(16, 16).toImage();
        const QImage disquete = hub.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16, 16).toImage();
        EXPECT_NE(dibujo, disquete);
        hub.close();
    }
}

}  // namespace
