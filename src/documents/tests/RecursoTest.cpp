// The appeal's own screens (contested act, suspension request) and the whole
// appeal through its real main screen.
#include "Fixture.h"

#include "documents/F_ALEG_DOCU.h"
#include "documents/F_PERSONAS.h"
#include "documents/F_RECURSO.h"
#include "documents/F_SOL_SUSPENSION.h"
#include "documents/PantallaCabecera.h"
#include "documents/clsRecurso.h"
#include "screens/ctlTextBox.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {

using namespace documents;
using core::Coleccion;
using documents_test::DocumentRun;
using testing_support::onNextModal;
using testing_support::ScopedRecordingBoxes;

// These helpers find controls by object name, the kind followed by its index. The first two use
// the result without a test, so an index the screen lacks ends in a null pointer and not in a
// failed expectation.
void pulsar(QWidget &d, int i) { d.findChild<QPushButton *>(QStringLiteral("cmd_%1").arg(i))->click(); }
void marcar(QWidget &d, int i) { d.findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(i))->setChecked(true); }
screens::ctlTextBox *caja(QWidget &d, int i) {
    return d.findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(i));
}

// Gives each test a started run, a document with its office and one concept, and a stored appeal.
// The recorder is declared before the run, so it is already there when the run starts and is
// destroyed after it.
class AppealScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so no test works without
        // the managers.
        ASSERT_TRUE(run.started);
        auto conceptos = Coleccion::create();
        conceptos->Add(QStringLiteral("036 DECLARACIÓN CENSAL"));
        doc.setColConceptos(conceptos);
        doc.setBooVariosModelos(true);
        doc.setStrOrgano(QStringLiteral("HACIENDA FORAL"));
        doc.setLngSecuencia(1);
        // The appeal's row, as its persons screen leaves it.
        run.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'Ane')");
        // The screens are opened with booAlta false and so work on a row that exists. Without this
        // one their saves would have nothing to change.
        run.execute("INSERT INTO RECURSO (SECUENCIA, REC_NIF) VALUES (1, '12345678Z')");
    }
    template <class F>
    void abrir(F &f) {
        // Language and mode are set before the document is handed over and the screen shown. The
        // pending events are then processed so that the controls are ready to be driven.
        f.strIdioma = QStringLiteral("C");
        f.booAlta = false;
        f.PasarClase(doc);
        f.show();
        QApplication::processEvents();
    }

    ScopedRecordingBoxes boxes;
    DocumentRun run;
    clsRecurso doc;
};

TEST_F(AppealScreens, TheContestedActNeedsExactlyOneKind) {
    F_IDENTIFICACION f;
    abrir(f);
    EXPECT_EQ(caja(f, 0)->Text(), QStringLiteral("HACIENDA FORAL"));
    EXPECT_FALSE(caja(f, 0)->Enabled());
    EXPECT_EQ(f.lista(0)->currentIndex(), 0);
    // Nothing is marked yet, and none is refused with the same message as the two marks tried
    // below.
    pulsar(f, 0);
    EXPECT_FALSE(f.booAceptar);
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Debe marcar un único acto recurrido"));
    marcar(f, 1);
    marcar(f, 5);
    boxes->clear();
    pulsar(f, 0);
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Debe marcar un único acto recurrido"));
    // Of the marks 1 and 5 only 5 is left, which is stored as SANCION = S while PROV_APRE gets N.
    f.findChild<QCheckBox *>(QStringLiteral("chk_1"))->setChecked(false);
    caja(f, 1)->setText(QStringLiteral("LIQ-2026-9"));
    pulsar(f, 0);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(run.rows("SELECT PROV_APRE, SANCION, ORGANO, NUM_LIQ, CONCEPTO FROM RECURSO"),
              QStringList({"N|S|HACIENDA FORAL|LIQ-2026-9|036 DECLARACIÓN CENSAL"}));
}

// The counterpart of the test above: there the document's office fills the box and locks it, here
// an empty one leaves it open and the typed text is stored.
TEST_F(AppealScreens, WithoutAnOfficeGivenTheOfficeIsTyped) {
    doc.setStrOrgano(QString());
    F_IDENTIFICACION f;
    abrir(f);
    EXPECT_TRUE(caja(f, 0)->Enabled());
    caja(f, 0)->setText(QStringLiteral("TRIBUNAL"));
    marcar(f, 6);
    pulsar(f, 0);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(run.rows("SELECT ORGANO, OTROS FROM RECURSO"), QStringList({"TRIBUNAL|S"}));
}

TEST_F(AppealScreens, AGuaranteeNeedsAnAmountAndCancelStoresNothing) {
    {
        F_SOL_SUSPENSION f;
        abrir(f);
        marcar(f, 1);
        marcar(f, 2);
        pulsar(f, 0);
        EXPECT_FALSE(f.booAceptar);
        // Two guarantees are marked, yet there is one message and it is about the amount, so
        // marking both is not an error in itself.
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, QStringLiteral("Falta el importe de la garantía:\nImporte garantizado"));
        // The box may hand the focus to a widget inside it. isAncestorOf is false for the widget
        // itself, hence the second condition.
        EXPECT_TRUE(f.findChild<QWidget *>(QStringLiteral("txt_0"))->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == caja(f, 0));
        pulsar(f, 1);
    }
    // The row reads as two empty columns. Accepting would have written N or S in AVAL, so
    // cancelling did not touch the row.
    EXPECT_EQ(run.rows("SELECT AVAL, IMP_GARAN FROM RECURSO"), QStringList({"|"}));
    F_SOL_SUSPENSION f;
    abrir(f);
    caja(f, 0)->setText(QStringLiteral("1500"));  // an amount alone is accepted
    pulsar(f, 0);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(run.rows("SELECT DEPOSITO, AVAL, IMP_GARAN FROM RECURSO"), QStringList({"N|N|1500"}));
}

TEST_F(AppealScreens, AWholeAppealThroughItsMainScreen) {
    // The fixture's rows go, because here the persons screen has to create the appeal that the
    // later screens complete.
    run.execute("DELETE FROM RECURSO");
    run.execute("DELETE FROM PERSONAS");
    auto persona = Coleccion::create();
    for (const auto &[k, v] : {std::pair{"NIF", "12345678Z"},
                               {"NOM", "Ane"},
                               {"VIA", "Kale Nagusia"},
                               {"CPO", "48001"},
                               {"MUN", "Bilbao"},
                               {"PRO", "Bizkaia"}})
        persona->Add(QString::fromUtf8(v), QString::fromUtf8(k));
    // Six keys are given and the remaining ones are added as blanks, so the screens find a full
    // person record.
    PRINCIPAL::CompletarPersona(*persona);
    F_RECURSO hub;
    hub.setStrIdioma(QStringLiteral("C"));
    hub.setStrModelo(QStringLiteral("036"));
    hub.PasarClase(doc);
    hub.PasarContribuyente(persona);
    hub.show();
    QApplication::processEvents();

    // The action is registered before the button is pressed: the modal screen runs inside Pulsar,
    // which returns after the screen has closed.
    onNextModal<F_PERSONAS>([](F_PERSONAS &f) { pulsar(f, 0); });
    hub.Pulsar(0);
    onNextModal<PantallaCabecera>([](PantallaCabecera &f) {
        marcar(f, 0);
        pulsar(f, 0);
    });
    hub.Pulsar(1);
    onNextModal<F_ALEG_DOCU>([](F_ALEG_DOCU &f) {
        f.findChild<QPlainTextEdit *>(QStringLiteral("txtMemo_0"))->setPlainText(QStringLiteral("No procede"));
        pulsar(f, 0);
    });
    hub.Pulsar(2);
    onNextModal<F_SOL_SUSPENSION>([](F_SOL_SUSPENSION &f) {
        marcar(f, 0);
        caja(f, 0)->setText(QStringLiteral("250"));
        pulsar(f, 0);
    });
    hub.Pulsar(4);
    EXPECT_EQ(boxes->count(), 0);
    // One row with number 1 holds the columns of four screens, so each later screen updated the
    // appeal and none replaced what the others had stored.
    EXPECT_EQ(run.rows("SELECT SECUENCIA, REC_NIF, LIQ_ING_DEV, ALEGACION, DEPOSITO, IMP_GARAN FROM RECURSO"),
              QStringList({"1|12345678Z|S|No procede|S|250"}));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(hub.boton(i)->isEnabled()) << i;
}

}  // namespace
