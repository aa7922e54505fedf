// The persons screen, offscreen, over the library database of a run.
#include "Fixture.h"

#include "documents/F_PERSONAS.h"
#include "platform/Desktop.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace documents;
using documents_test::DocumentRun;
using documents_test::TestDocumento;
using documents_test::whileShown;
using testing_support::ScopedRecordingBoxes;

// Only the NIF and the name vary. The fixed address lets a test recognise the stored row by its
// postcode, 48001.
core::ColeccionPtr persona(const QString &nif, const QString &nombre) {
    auto p = core::Coleccion::create();
    p->Add(nif, QStringLiteral("NIF"));
    p->Add(nombre, QStringLiteral("NOM"));
    p->Add(QStringLiteral("Kale Nagusia"), QStringLiteral("VIA"));
    p->Add(QStringLiteral("48001"), QStringLiteral("CPO"));
    p->Add(QStringLiteral("Bilbao"), QStringLiteral("MUN"));
    p->Add(QStringLiteral("Bizkaia"), QStringLiteral("PRO"));
    PRINCIPAL::CompletarPersona(*p);
    return p;
}

// Keeps the recorded boxes and the library run for the tests of the persons screen, new for each
// test, with helpers that reach the controls by object name.
class PersonsScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.started); }

    // Finds the box "txt_" plus the index, or null if there is none. Boxes 0 to 3 are the bank
    // account, 4 and 5 the taxpayer's NIF and name, and those from 14 on belong to the
    // representative.
    screens::ctlTextBox *field(F_PERSONAS &f, int i) {
        return f.findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(i));
    }
    // The click runs the whole validation and saving before it returns, so the result can be read
    // on the next line.
    void accept(F_PERSONAS &f) { f.findChild<QPushButton *>(QStringLiteral("cmd_0"))->click(); }
    // Sets up the screen as the main screens do.
    void open(F_PERSONAS &f, TestDocumento &doc, bool alta, core::ColeccionPtr contribuyente,
              core::ColeccionPtr representante = core::Coleccion::create()) {
        // The language is used when the screen is shown. A test may therefore still change it
        // after open(), as long as it does so before showing the screen.
        f.strIdioma = QStringLiteral("C");
        f.booAlta = alta;
        f.PasarClase(&doc, doc.tipo.strTipo);
        f.colRecurrente = std::move(contribuyente);
        f.colRepresentante = std::move(representante);
    }

    // Comes before the run so that it is already recording when the library starts and is still
    // there when it closes.
    ScopedRecordingBoxes boxes;
    DocumentRun run;
};

TEST_F(PersonsScreen, ReplyWithoutRepresentativeWritesTwoRows) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Ane")));
    bool disabled = false;
    whileShown(f, [&] {
        // The taxpayer was passed with a NIF, so box 4 must be locked. This is read before
        // accepting, while the screen is still up.
        disabled = !field(f, 4)->Enabled();
        accept(f);
    });
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(f.booAceptar);
    // The person is saved before the document row that refers to it. With an empty representative
    // there is no save for one, which leaves two connections.
    EXPECT_EQ(doc.conexionesGrabadas,
              (QStringList{QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"), QStringLiteral("CONTESTACION_REQUERIMIENTO")}));
    EXPECT_EQ(run.rows(QStringLiteral("SELECT NIF, NOMBRE, CPOSTAL FROM PERSONAS")),
              QStringList{QStringLiteral("12345678Z|Ane|48001")});
    // Nothing follows the last bar because REP_NIF stays empty without a representative.
    EXPECT_EQ(run.rows(QStringLiteral("SELECT SECUENCIA, CON_NIF, REP_NIF FROM REQUERIMIENTO")),
              QStringList{QStringLiteral("1|12345678Z|")});
    EXPECT_FALSE(doc.booPrimeraVez());
    EXPECT_EQ(boxes->count(), 0);

    // A second opening shows what was stored, not the records passed, and
    // the passed taxpayer stays locked.
    F_PERSONAS again;
    // A different person is passed on purpose: if the screen used the record and not the database,
    // it would show 87654321X.
    open(again, doc, false, persona(QStringLiteral("87654321X"), QStringLiteral("Otro")));
    QString nif, nombre;
    // This time the screen is only looked at, not accepted, so booAceptar must stay false.
    whileShown(again, [&] {
        nif = field(again, 4)->Text();
        nombre = field(again, 5)->Text();
        disabled = !field(again, 4)->Enabled();
    });
    EXPECT_EQ(nif, QStringLiteral("12345678Z"));
    EXPECT_EQ(nombre, QStringLiteral("Ane"));
    EXPECT_TRUE(disabled);
    EXPECT_FALSE(again.booAceptar);
}

TEST_F(PersonsScreen, KnownNifsAreUpdatedAndOneNifIsOneRow) {
    // The NIF is already known under another name, so the save has to update this row instead of
    // adding a second one.
    run.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'Viejo')"));
    TestDocumento doc(QStringLiteral("RECTIFICACION"));
    doc.validarSiempre = true;
    F_PERSONAS f;
    // Taxpayer and representative are the same person, so the one NIF is saved twice within a
    // single accept.
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Nuevo")),
         persona(QStringLiteral("12345678Z"), QStringLiteral("Nuevo")));
    whileShown(f, [&] { accept(f); });
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(run.rows(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS")),
              QStringList{QStringLiteral("12345678Z|Nuevo")});
    // Three saves were made, for the taxpayer, the representative and the document, yet PERSONAS
    // still has one row.
    EXPECT_EQ(doc.conexionesGrabadas.size(), 3);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(PersonsScreen, AFailedDocumentRowLeavesNoPersonRow) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    // Makes the last of the three saves fail, after both persons have been through theirs.
    doc.conexionQueFalla = QStringLiteral("CONTESTACION_REQUERIMIENTO");
    F_PERSONAS f;
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Ane")),
         persona(QStringLiteral("87654321X"), QStringLiteral("Jon")));
    whileShown(f, [&] { accept(f); });
    EXPECT_FALSE(f.booAceptar);
    // The failing save is counted too. Three entries prove that both persons were tried first, so
    // the empty table below means their rows were taken back and not that they were never written.
    EXPECT_EQ(doc.conexionesGrabadas.size(), 3);
    EXPECT_TRUE(run.rows(QStringLiteral("SELECT NIF FROM PERSONAS")).isEmpty());
    // Nothing was stored: the passed persons are still the ones to show.
    EXPECT_TRUE(doc.booPrimeraVez());
}

TEST_F(PersonsScreen, DuplicateDocumentIsReportedAndTheScreenStaysOpen) {
    // Takes number 1, the one the test document uses, so inserting the new document must collide
    // with it.
    run.execute(QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA) VALUES (1)"));
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Ane")));
    // From here on this local hides the fixture's open(), so the screen has to be set up before
    // it.
    bool open = false;
    whileShown(f, [&] {
        accept(f);
        // Read inside the callback, right after the accept, because that is when the screen must
        // still be up.
        open = f.isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_FALSE(f.booAceptar);
    // Fatal, because last() is only meaningful once a box has been recorded.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("QRT"));
    EXPECT_EQ(boxes->last().text, QStringLiteral("Ya existe un documento con ese número."));
    // The taxpayer's row must not remain either when the document itself is refused.
    EXPECT_TRUE(run.rows(QStringLiteral("SELECT NIF FROM PERSONAS")).isEmpty());
}

TEST_F(PersonsScreen, ValidationFailureShowsTheFieldAndSavesNothing) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, core::Coleccion::create());
    whileShown(f, [&] {
        // Nothing was passed, so the NIF box can be written to. Only the name is left out, which
        // makes it the field that the message has to mention.
        field(f, 4)->setText(QStringLiteral("12345678Z"));
        accept(f);
    });
    EXPECT_FALSE(f.booAceptar);
    // Zero saves shows that validation comes before the first write, so there is nothing to undo.
    EXPECT_EQ(doc.saves, 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Falta un dato obligatorio:\nApellidos y nombre del contribuyente"));
}

TEST_F(PersonsScreen, LayoutByKindAndCaptions) {
    TestDocumento recurso(QStringLiteral("RECURSO")), contestacion(QStringLiteral("REQUERIMIENTO"));
    // Here a is the appeal and r the reply. Both are measured so that their difference can be
    // checked instead of fixed sizes.
    F_PERSONAS a, r;
    open(a, recurso, true, core::Coleccion::create());
    open(r, contestacion, true, core::Coleccion::create());
    a.strIdioma = QStringLiteral("E");
    bool bankShown = false, bankHidden = true;
    int heightA = 0, heightR = 0, frameA = 0, frameR = 0;
    QString title, frame;
    whileShown(a, [&] {
        // The first and the last of the four bank boxes are checked for the row.
        bankShown = field(a, 0)->isVisible() && field(a, 3)->isVisible();
        heightA = a.height();
        frameA = a.findChild<QGroupBox *>(QStringLiteral("fra_2"))->y();
        title = a.windowTitle();
        frame = a.findChild<QGroupBox *>(QStringLiteral("fra_1"))->title();
    });
    whileShown(r, [&] {
        bankHidden = !field(r, 0)->isVisible();
        heightR = r.height();
        frameR = r.findChild<QGroupBox *>(QStringLiteral("fra_2"))->y();
    });
    EXPECT_TRUE(bankShown);
    EXPECT_TRUE(bankHidden);
    // Without the bank row the reply's form is shorter, and its second frame stands higher, by the
    // same px(450). Changing one without the other would leave a gap or cut off the frame.
    EXPECT_EQ(heightA - heightR, px(450));
    EXPECT_EQ(frameA - frameR, px(450));
    EXPECT_EQ(title, QStringLiteral("Berraztertzeko errekurtsoa: pertsonak"));
    EXPECT_EQ(frame, QStringLiteral("Errekurtsogilea"));
}

TEST_F(PersonsScreen, NifFieldsAreNormalisedOnLeavingAndKeysDoNotClose) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, core::Coleccion::create());
    QString nif, nombre;
    bool stillOpen = false;
    whileShown(f, [&] {
        // Blanks are dropped, the letter is raised and the number is filled with a zero to eight
        // digits: " 1234567z " becomes "01234567Z". The name next to it goes through the same
        // event and must stay "ane".
        field(f, 4)->setText(QStringLiteral(" 1234567z "));
        field(f, 5)->setText(QStringLiteral("ane"));
        for (int i : {4, 5}) {
            // Sent straight to the inner box, so the test does not depend on the window having the
            // real focus. sendEvent delivers at once and does not take ownership, so the event can
            // live on the stack.
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(field(f, i)->inner(), &out);
        }
        nif = field(f, 4)->Text();
        nombre = field(f, 5)->Text();
        // By default a QDialog closes on Escape and presses its default button on Return. Neither
        // may happen from inside a text box.
        for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(field(f, 5)->inner(), &press);
        }
        stillOpen = f.isVisible();
    });
    EXPECT_EQ(nif, QStringLiteral("01234567Z"));
    EXPECT_EQ(nombre, QStringLiteral("ane"));
    EXPECT_TRUE(stillOpen);
}

TEST_F(PersonsScreen, EnterMovesToTheNextField) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, core::Coleccion::create());
    QWidget *before = nullptr, *after = nullptr;
    whileShown(f, [&] {
        f.activateWindow();
        // Focus needs an active window. If it never becomes active, before stays null and the
        // fatal check below fails the test.
        if (!QTest::qWaitForWindowActive(&f)) return;
        field(f, 5)->inner()->setFocus();
        before = QApplication::focusWidget();
        // Carries the text "\r" as a real Enter key does, and goes to the name box, from which the
        // focus must move to box 6.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(field(f, 5)->inner(), &enter);
        after = QApplication::focusWidget();
    });
    ASSERT_EQ(before, field(f, 5)->inner());
    EXPECT_NE(after, before);
    EXPECT_EQ(after, field(f, 6)->inner());
}

TEST_F(PersonsScreen, AnUnknownKindBindsNothing) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    // The document is a valid reply, but the kind passed is in lower case. The screen goes by the
    // string it is given and tells case apart, so nothing is bound and accepting neither saves nor
    // closes with success.
    f.PasarClase(&doc, QStringLiteral("requerimiento"));
    whileShown(f, [&] { accept(f); });
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(doc.saves, 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Recurso de reposición_"));
}

}  // namespace

namespace {

// The name of the control that has the focus: a text box's, for its inner box.
QString focusName() {
    // The focus sits on the editor inside a ctlTextBox, so the name that identifies the box is its
    // parent's. Buttons hold the focus themselves and give their own name, and "(none)" marks a
    // lost focus in the recorded lists.
    QWidget *w = QApplication::focusWidget();
    if (!w) return QStringLiteral("(none)");
    if (auto *box = qobject_cast<screens::ctlTextBox *>(w->parentWidget())) return box->objectName();
    return w->objectName();
}

// Turns box numbers into object names, {4, 24} into "txt_4" and "txt_24", so the expected orders
// can be written as numbers.
QStringList names(std::initializer_list<int> boxes) {
    QStringList out;
    for (int i : boxes) out << QStringLiteral("txt_%1").arg(i);
    return out;
}

}  // namespace

// The boxes are met as they are read, row by row, in both languages and for
// both kinds of persons screen; the focus starts in the NIF.
TEST_F(PersonsScreen, TabFollowsTheReadingOrderFromTheNif) {
    // The numbers do not follow the reading order: 24 comes after 7 and 25 after 8, and 26 and 27
    // do the same for the representative. A box added to the screen needs its place here as well
    // as in the tab order.
    const QStringList contribuyente = names({4, 5, 6, 7, 24, 8, 25, 9, 10, 11, 12, 13});
    const QStringList banco = names({0, 1, 2, 3});
    const QStringList representante = names({14, 15, 16, 17, 26, 18, 27, 19, 20, 21, 22, 23});
    const QStringList botones = {QStringLiteral("cmd_0"), QStringLiteral("cmd_1")};
    for (const char *tipo : {"REQUERIMIENTO", "RECURSO"}) {
        for (const char *idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(tipo) + " " + idioma);
            TestDocumento doc(QString::fromLatin1(tipo));
            F_PERSONAS f;
            open(f, doc, true, core::Coleccion::create());
            f.strIdioma = QString::fromLatin1(idioma);
            QStringList visto;
            whileShown(f, [&] {
                // If the window does not become active nothing is recorded, and the comparison
                // fails instead of passing on an empty walk.
                if (!QTest::qWaitForWindowActive(&f)) return;
                visto << focusName();
                // Walks until the focus is back at its start. The size check lets the first step
                // happen, when front and back are still the same entry. The limit of 40 is above
                // the longest round, the appeal's 12 + 4 + 12 + 2 = 30 stops, and ends a walk that
                // never returns.
                for (int i = 0; i < 40 && (visto.size() < 2 || visto.back() != visto.front()); ++i) {
                    platform::focusNextControl();
                    visto << focusName();
                }
                f.reject();
            });
            // The closing "txt_4" is the start met again, which proves that the order is a ring.
            // Only the appeal has the bank boxes, between the two persons.
            const QStringList esperado = contribuyente + (QLatin1String(tipo) == "RECURSO" ? banco : QStringList()) +
                                         representante + botones + QStringList{QStringLiteral("txt_4")};
            EXPECT_EQ(visto, esperado);
        }
    }
}

// A NIF the main program gave cannot be changed: the focus starts in the
// first box that can.
TEST_F(PersonsScreen, AGivenNifLeavesTheFocusToTheName) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Ane")));
    QString primero;
    whileShown(f, [&] {
        // Read before anything else moves the focus. With an inactive window the string stays
        // empty and the check fails.
        if (QTest::qWaitForWindowActive(&f)) primero = focusName();
        f.reject();
    });
    EXPECT_EQ(primero, QStringLiteral("txt_5"));
}

// Ctrl+A selects the whole text in every box, a full NIF box among them;
// after "El NIF no es correcto" the NIF is there to be typed over.
TEST_F(PersonsScreen, SelectAllWorksAndAWrongNifCanBeTypedOver) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, core::Coleccion::create());
    QStringList seleccion;
    QString tras;
    QString foco;
    whileShown(f, [&] {
        if (!QTest::qWaitForWindowActive(&f)) return;
        for (int i : {4, 5, 9, 13}) {
            field(f, i)->inner()->setFocus();
            // Nine characters fill the NIF box. The letter is wrong: 12345678 leaves 14 when
            // divided by 23, which stands for Z and not A.
            field(f, i)->setText(i == 4 ? QStringLiteral("12345678A") : QStringLiteral("48001"));
            // Puts the cursor inside the text with nothing selected, so the selection read
            // afterwards can only come from Ctrl+A and not from the box getting the focus.
            field(f, i)->inner()->setCursorPosition(2);
            field(f, i)->inner()->deselect();
            QTest::keyClick(field(f, i)->inner(), Qt::Key_A, Qt::ControlModifier);
            seleccion << field(f, i)->inner()->selectedText();
        }
        // The name has to be filled, or the missing name could be reported in place of the wrong
        // NIF.
        field(f, 5)->setText(QStringLiteral("Ane"));
        // Accepted with the focus still in the NIF box (as its shortcut
        // does): the box keeps the focus.
        field(f, 4)->inner()->setFocus();
        accept(f);
        foco = focusName();
        // Typed into whichever control has the focus, as a user would. The box is already full, so
        // the new NIF comes out whole only if the old one was left selected.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12345678Z"));
        tras = field(f, 4)->Text();
        f.reject();
    });
    EXPECT_EQ(seleccion, (QStringList{QStringLiteral("12345678A"), QStringLiteral("48001"), QStringLiteral("48001"),
                                      QStringLiteral("48001")}));
    // More than one box is allowed, but the last must be the one about the NIF.
    ASSERT_GE(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("El NIF no es correcto")))
        << boxes->last().text.toStdString();
    EXPECT_EQ(foco, QStringLiteral("txt_4"));
    EXPECT_EQ(tras, QStringLiteral("12345678Z"));
}

// The appeal's four bank boxes stand under one label: each says what it
// holds when the pointer rests on it.
TEST_F(PersonsScreen, EachBankBoxOfTheAppealSaysWhatItHolds) {
    // One row per language, with the tips in the order of boxes 0 to 3.
    const struct {
        const char *idioma;
        QStringList tips;
    } casos[] = {{"C", {"Entidad", "Sucursal", "Dígitos de control", "Número de cuenta"}},
                 {"E", {"Entitatea", "Sukurtsala", "Kontrol digituak", "Kontu zenbakia"}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        TestDocumento doc(QStringLiteral("RECURSO"));
        F_PERSONAS f;
        open(f, doc, true, core::Coleccion::create());
        f.strIdioma = QString::fromLatin1(c.idioma);
        // Shown without a modal loop, so the queued events are run by hand before the boxes are
        // checked for being visible.
        f.show();
        QApplication::processEvents();
        QStringList tips;
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(field(f, i)->isVisible()) << i;
            // The tip is read from the inner editor because that is the widget under the pointer.
            tips << field(f, i)->inner()->toolTip();
        }
        EXPECT_EQ(tips, c.tips);
        f.reject();
    }
}
