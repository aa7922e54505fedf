// The persons screen, offscreen, over the library database of a run.
#include "Fixture.h"

#include "documents/F_PERSONAS.h"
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

class PersonsScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.started); }

    screens::ctlTextBox *field(F_PERSONAS &f, int i) { return f.findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(i)); }
    void accept(F_PERSONAS &f) { f.findChild<QPushButton *>(QStringLiteral("cmd_0"))->click(); }
    // Sets up the screen as the main screens do.
    void open(F_PERSONAS &f, TestDocumento &doc, bool alta, core::ColeccionPtr contribuyente,
              core::ColeccionPtr representante = core::Coleccion::create()) {
        f.strIdioma = QStringLiteral("C");
        f.booAlta = alta;
        f.PasarClase(&doc, doc.tipo.strTipo);
        f.colRecurrente = std::move(contribuyente);
        f.colRepresentante = std::move(representante);
    }

    ScopedRecordingBoxes boxes;
    DocumentRun run;
};

TEST_F(PersonsScreen, ReplyWithoutRepresentativeWritesTwoRows) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Ane")));
    bool disabled = false;
    whileShown(f, [&] {
        disabled = !field(f, 4)->Enabled();
        accept(f);
    });
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(doc.conexionesGrabadas,
              (QStringList{QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"), QStringLiteral("CONTESTACION_REQUERIMIENTO")}));
    EXPECT_EQ(run.rows(QStringLiteral("SELECT NIF, NOMBRE, CPOSTAL FROM PERSONAS")),
              QStringList{QStringLiteral("12345678Z|Ane|48001")});
    EXPECT_EQ(run.rows(QStringLiteral("SELECT SECUENCIA, CON_NIF, REP_NIF FROM REQUERIMIENTO")),
              QStringList{QStringLiteral("1|12345678Z|")});
    EXPECT_FALSE(doc.booPrimeraVez());
    EXPECT_EQ(boxes->count(), 0);

    // A second opening shows what was stored, not the records passed, and
    // the passed taxpayer stays locked.
    F_PERSONAS again;
    open(again, doc, false, persona(QStringLiteral("87654321X"), QStringLiteral("Otro")));
    QString nif, nombre;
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
    run.execute(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'Viejo')"));
    TestDocumento doc(QStringLiteral("RECTIFICACION"));
    doc.validarSiempre = true;
    F_PERSONAS f;
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Nuevo")),
         persona(QStringLiteral("12345678Z"), QStringLiteral("Nuevo")));
    whileShown(f, [&] { accept(f); });
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(run.rows(QStringLiteral("SELECT NIF, NOMBRE FROM PERSONAS")), QStringList{QStringLiteral("12345678Z|Nuevo")});
    EXPECT_EQ(doc.conexionesGrabadas.size(), 3);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(PersonsScreen, AFailedDocumentRowLeavesNoPersonRow) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    doc.conexionQueFalla = QStringLiteral("CONTESTACION_REQUERIMIENTO");
    F_PERSONAS f;
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Ane")),
         persona(QStringLiteral("87654321X"), QStringLiteral("Jon")));
    whileShown(f, [&] { accept(f); });
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(doc.conexionesGrabadas.size(), 3);
    EXPECT_TRUE(run.rows(QStringLiteral("SELECT NIF FROM PERSONAS")).isEmpty());
    // Nothing was stored: the passed persons are still the ones to show.
    EXPECT_TRUE(doc.booPrimeraVez());
}

TEST_F(PersonsScreen, DuplicateDocumentIsReportedAndTheScreenStaysOpen) {
    run.execute(QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA) VALUES (1)"));
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, persona(QStringLiteral("12345678Z"), QStringLiteral("Ane")));
    bool open = false;
    whileShown(f, [&] {
        accept(f);
        open = f.isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_FALSE(f.booAceptar);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("QRT"));
    EXPECT_EQ(boxes->last().text, QStringLiteral("Ya existe un documento con ese número."));
    EXPECT_TRUE(run.rows(QStringLiteral("SELECT NIF FROM PERSONAS")).isEmpty());
}

TEST_F(PersonsScreen, ValidationFailureShowsTheFieldAndSavesNothing) {
    TestDocumento doc(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS f;
    open(f, doc, true, core::Coleccion::create());
    whileShown(f, [&] {
        field(f, 4)->setText(QStringLiteral("12345678Z"));
        accept(f);
    });
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(doc.saves, 0);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Falta un dato obligatorio:\nApellidos y nombre del contribuyente"));
}

TEST_F(PersonsScreen, LayoutByKindAndCaptions) {
    TestDocumento recurso(QStringLiteral("RECURSO")), contestacion(QStringLiteral("REQUERIMIENTO"));
    F_PERSONAS a, r;
    open(a, recurso, true, core::Coleccion::create());
    open(r, contestacion, true, core::Coleccion::create());
    a.strIdioma = QStringLiteral("E");
    bool bankShown = false, bankHidden = true;
    int heightA = 0, heightR = 0, frameA = 0, frameR = 0;
    QString title, frame;
    whileShown(a, [&] {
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
    EXPECT_EQ(heightA - heightR, pixeles(450));
    EXPECT_EQ(frameA - frameR, pixeles(450));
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
        field(f, 4)->setText(QStringLiteral(" 1234567z "));
        field(f, 5)->setText(QStringLiteral("ane"));
        for (int i : {4, 5}) {
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(field(f, i)->inner(), &out);
        }
        nif = field(f, 4)->Text();
        nombre = field(f, 5)->Text();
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
        if (!QTest::qWaitForWindowActive(&f)) return;
        field(f, 5)->inner()->setFocus();
        before = QApplication::focusWidget();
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
    f.PasarClase(&doc, QStringLiteral("requerimiento"));
    whileShown(f, [&] { accept(f); });
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(doc.saves, 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Recurso de reposición_"));
}

}  // namespace
