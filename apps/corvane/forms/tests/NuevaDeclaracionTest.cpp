// The new-declaration dialog offscreen over copies of the staged databases:
// opened as the declaration list opens it, typed into and accepted, and the
// working copy read back with plain SQL.

#include "corvane/forms/F_NEW_DEC.h"

#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

using namespace corvane_test;
using corvane::forms::F_NEW_DEC;

namespace {

// Both carry a valid check character: 12345678 mod 23 is 14, which stands for Z, and 1234567 sums
// to 14 + 12 = 26, which gives the control digit 4. The tests rely on the dialog taking the first
// for a person and the second for a company.
constexpr const char *kPersona = "12345678Z";
constexpr const char *kEmpresa = "B12345674";

// Each test builds its own program environment, with both declarants already on record. A test
// hands its typing to abrir, which blocks until the dialog is closed; the outcome is then read
// from booAceptar, from the message boxes collected in e.cajas, and from the DECLARACIONES rows
// seen through the connection e.otra.
class NuevaDeclaracion : public ::testing::Test {
protected:
    NuevaDeclaracion() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        // One arg call fills %1 in both statements, so each NIF exists as a person and as a
        // declarant before any dialog opens.
        for (const char *nif : {kPersona, kEmpresa})
            e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'TITULAR');"
                                            "INSERT INTO DECLARANTES (NIF) VALUES ('%1')")
                                 .arg(nif));
        // Boxes raised during set-up are dropped here, so the counts in the tests start from zero.
        e.cajas->clear();
    }
    // The destructor body runs before the members are destroyed, so the screen manager is released
    // while e still exists.
    ~NuevaDeclaracion() override { G::objGestorPantallas.reset(); }

    // Opens the dialog as the declaration list does and runs the steps once
    // it is shown; a dialog they leave open is cancelled.
    void abrir(F_NEW_DEC &f, const char *nif, const std::function<void(F_NEW_DEC &)> &pasos,
               const QString &idioma = "C") {
        auto declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(nif));
        e.poner(*declarante, "DECLARANTE", "NOM", QStringLiteral("TITULAR"));
        // Language, declarant and remaining data must be in place before MostrarModal, which does
        // not return until the dialog closes.
        f.strIdioma = idioma;
        f.Datos->Add(declarante, "DECLARANTE");
        f.Datos->Add(e.objeto("OTROSDATOS"), "OTROSDATOS");
        // The hook has to be registered before the modal call below, because nothing after that
        // call runs while the dialog is open.
        testing_support::onModal(&f, [&pasos](F_NEW_DEC &f) {
            pasos(f);
            // Without this click, steps that leave the dialog open would keep MostrarModal from
            // ever returning. It also means that f.isVisible() is false after abrir, so tests note
            // visibility inside their steps.
            if (f.isVisible()) f.cmd(1)->click();
        });
        f.MostrarModal();
    }
    // Sends real key events to the inner line edit instead of setting its text, so whatever the
    // dialog does on typing takes part in the test.
    static void teclear(F_NEW_DEC &f, const QString &texto) {
        QLineEdit *caja = f.txt(0)->inner();
        caja->setFocus();
        QTest::keyClicks(caja, texto);
    }
    // Each row comes back as one string with its columns joined by a bar, and the ORDER BY makes
    // the list comparable whatever the insertion order.
    QStringList filas() {
        return e.otra->filas(
            "SELECT NIF, NOMBRE_DECLARACION, MODELO, EJERCICIO, FECHA, HORA FROM DECLARACIONES "
            "ORDER BY NIF, NOMBRE_DECLARACION");
    }

    EntornoPrograma e;
};

}  // namespace

TEST_F(NuevaDeclaracion, TheNameIsStoredTrimmedInUpperCaseWithTheChosenModel) {
    struct Caso {
        const char *tecleado;
        bool modelo037;
        const char *guardado, *modelo;
    };
    // The first case covers outer blanks, lower case and the ticked box; the second leaves the box
    // alone and so gets 036. The names differ because both cases store into the same database for
    // the same declarant.
    const Caso casos[] = {{"  Alta 2005 ", true, "ALTA 2005", "037"}, {"Baja", false, "BAJA", "036"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        F_NEW_DEC f;
        abrir(f, kPersona, [&](F_NEW_DEC &f) {
            EXPECT_FALSE(f.fra(1)->isHidden());
            EXPECT_FALSE(f.chk(0)->isChecked());
            teclear(f, c.tecleado);
            if (c.modelo037) f.chk(0)->click();
            f.cmd(0)->click();
        });
        EXPECT_TRUE(f.booAceptar);
        // The same flag is read as a C++ member and through Qt's property system, so both ways of
        // reaching it must agree.
        EXPECT_TRUE(f.property("booAceptar").toBool());
        EXPECT_EQ(e.texto(*f.Datos->Item("DECLARACION").as<Coleccion>(), "NOMBRE_DECLARACION"), c.guardado);
        // COLLATE BINARY makes the match case-sensitive whatever the column declares: a row stored
        // as "Alta 2005" would not be found, and the model comparison would fail.
        EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT MODELO FROM DECLARACIONES WHERE NIF = '%1' AND "
                                               "NOMBRE_DECLARACION = '%2' COLLATE BINARY")
                                    .arg(kPersona, c.guardado)),
                  c.modelo);
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(NuevaDeclaracion, TaxYearDateAndTimeDoNotDependOnTheWorkstation) {
    // A default-constructed QLocale is a copy of the current default, kept here to be put back
    // after the dialog.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    F_NEW_DEC f;
    // Single-digit month, day, hour, minute and second show whether zeros are padded. The clock
    // says 2024 while the expected row says 2005, so the tax year must not come from the clock.
    f.datAhora = [] { return QDateTime(QDate(2024, 5, 3), QTime(9, 7, 5)); };
    abrir(f, kPersona, [&](F_NEW_DEC &f) {
        teclear(f, "ALTA");
        f.cmd(0)->click();
    });
    // Restored before the ASSERT below, which leaves the test on failure and would otherwise pass
    // the US locale on to later tests.
    QLocale::setDefault(antes);
    ASSERT_TRUE(f.booAceptar) << e.cajasTexto();
    EXPECT_EQ(filas(), QStringList({QStringLiteral("%1|ALTA|036|2005|2024-05-03|09:07:05").arg(kPersona)}));
}

TEST_F(NuevaDeclaracion, ANameOfBlanksIsAskedForAgainAndNothingIsStored) {
    F_NEW_DEC f;
    bool abierto = false;
    abrir(f, kPersona, [&](F_NEW_DEC &f) {
        teclear(f, "   ");
        f.cmd(0)->click();
        // Read here because abrir cancels a dialog that is still open once the steps end.
        abierto = f.isVisible();
    });
    EXPECT_TRUE(abierto);
    // ASSERT rather than EXPECT, since last() needs a box to be there.
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().text, corvane::Corva_MAIN::strObtenerMensaje("PAN", 18, "C"));
    EXPECT_EQ(e.cajas->last().title, QString::fromUtf8("Nueva declaración"));
    EXPECT_FALSE(f.booAceptar);
    EXPECT_TRUE(filas().isEmpty());
}

TEST_F(NuevaDeclaracion, ANameAlreadyUsedByTheDeclarantIsRefusedAndTheDialogCloses) {
    // A new dialog enters the same name each time: round 0 stores it, round 1 meets the stored row
    // and is refused. Both rounds close the dialog, so only booAceptar tells them apart.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        F_NEW_DEC f;
        bool cerrado = false;
        abrir(f, kPersona, [&](F_NEW_DEC &f) {
            teclear(f, "ALTA 2005");
            f.cmd(0)->click();
            cerrado = !f.isVisible();
        });
        EXPECT_TRUE(cerrado);
        EXPECT_EQ(f.booAceptar, vez == 0);
    }
    // One box over both rounds: the first acceptance must be silent and the refusal must speak
    // once.
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().text, e.mensaje(2));
    EXPECT_EQ(e.cajas->last().title, "Orbeldia");
    EXPECT_EQ(filas().size(), 1);
    // Another declarant may use the same name.
    F_NEW_DEC otra;
    abrir(otra, kEmpresa, [&](F_NEW_DEC &f) {
        teclear(f, "ALTA 2005");
        f.cmd(0)->click();
    });
    EXPECT_TRUE(otra.booAceptar);
}

TEST_F(NuevaDeclaracion, ACompanyIsOfferedNoForm037AndTheDialogIsShorter) {
    F_NEW_DEC persona;
    int alto = 0, botones = 0;
    // Measures the person's layout as the reference, so the company's is checked by difference and
    // not by absolute sizes. These steps press no button; abrir cancels the dialog, which is why a
    // single row is expected at the end.
    abrir(persona, kPersona, [&](F_NEW_DEC &f) {
        alto = f.height();
        botones = f.cmd(0)->y();
    });
    F_NEW_DEC f;
    abrir(f, kEmpresa, [&](F_NEW_DEC &f) {
        EXPECT_TRUE(f.fra(1)->isHidden());
        EXPECT_EQ(f.height(), alto - 56);
        // Both buttons must move up by the same 56 pixels the dialog loses, or they would no
        // longer sit at the same distance from its bottom edge.
        EXPECT_EQ(f.cmd(0)->y(), botones - 56);
        EXPECT_EQ(f.cmd(1)->y(), botones - 56);
        EXPECT_EQ(f.findChild<QLabel *>("lblDat_0")->text(), QStringLiteral("%1  TITULAR").arg(kEmpresa));
        teclear(f, "ALTA");
        f.cmd(0)->click();
    });
    EXPECT_TRUE(f.booAceptar);
    ASSERT_EQ(filas().size(), 1);
    // Only the start of the row is compared, because this test leaves the clock unfixed and the
    // date and time vary.
    EXPECT_TRUE(filas().first().startsWith(QStringLiteral("%1|ALTA|036|2005|").arg(kEmpresa)));
}

TEST_F(NuevaDeclaracion, EnterMovesOnAndCancelStoresNothing) {
    F_NEW_DEC f;
    bool abierto = false;
    QWidget *foco = nullptr;
    abrir(f, kPersona, [&](F_NEW_DEC &f) {
        // Keyboard focus is reported for the active window, so the dialog is activated before
        // typing and before the focus is read.
        f.activateWindow();
        teclear(f, "ALTA");
        QTest::keyClick(f.txt(0)->inner(), Qt::Key_Return);
        abierto = f.isVisible();
        // Taken before the cancel click, as closing the dialog changes the focus.
        foco = QApplication::focusWidget();
        f.cmd(1)->click();
    });
    EXPECT_TRUE(abierto);
    EXPECT_NE(foco, f.txt(0)->inner());
    EXPECT_FALSE(f.booAceptar);
    EXPECT_TRUE(filas().isEmpty());
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(NuevaDeclaracion, BasqueCaptions) {
    F_NEW_DEC f;
    abrir(
        f, kPersona,
        [&](F_NEW_DEC &f) {
            EXPECT_EQ(f.windowTitle(), "Aitorpen berria");
            EXPECT_EQ(f.cmd(0)->text(), "&Onartu");
            // Goes through every label the dialog owns, and reports the object name of one whose
            // caption ends in an underscore.
            for (QLabel *l : f.findChildren<QLabel *>())
                EXPECT_FALSE(l->text().endsWith('_')) << l->objectName().toStdString();
            EXPECT_FALSE(f.chk(0)->text().endsWith('_'));
        },
        "E");
}
