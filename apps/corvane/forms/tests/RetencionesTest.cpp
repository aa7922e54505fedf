// The section-screen frame on the withholdings and other-taxes pages:
// captions and box numbers from the installed tables, the rule refresh,
// Enter as Tab, saving without validation, Cancel.

#include "Secciones.h"

#include "corvane/forms/F_OTR_IMP.h"
#include "corvane/forms/F_RETEN.h"

#include <QLabel>

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_OTR_IMP;
using corvane::forms::F_RETEN;

using Retenciones = PaginaSeccion;

// The withholdings page counting the rule refreshes that do run.
class RetencionesContadas : public F_RETEN {
public:
    int pasadas = 0;

protected:
    void ControlesEntreMarcas() override {
        if (!booCargando) ++pasadas;
        F_RETEN::ControlesEntreMarcas();
    }
};

// The withholdings page focusing a property as a failed validation does.
class RetencionesEnfocadas : public F_RETEN {
public:
    using F_RETEN::Enfocar;
};

TEST_F(Retenciones, AFailedPropertyThisPageDoesNotShowGetsNoFocusAndNoBox) {
    auto datos = declaracion(kEmpresa);
    abrir<RetencionesEnfocadas>(datos, [&](RetencionesEnfocadas &f) {
        f.Enfocar(QStringLiteral("IVA_FECHA_INI_ES"));  // a box of the VAT page
        EXPECT_EQ(p.boxes->count(), 0) << cajas();
        QWidget *antes = f.focusWidget();
        f.Enfocar(QStringLiteral("RIC_RAR"));
        ASSERT_TRUE(f.focusWidget());
        EXPECT_NE(f.focusWidget(), antes);
        EXPECT_TRUE(f.focusWidget() == sino(f, 4) || sino(f, 4)->isAncestorOf(f.focusWidget()));
        EXPECT_EQ(p.boxes->count(), 0) << cajas();
        cmd(f, 1)->click();
    });
}

TEST_F(Retenciones, OnlyTheLoadAndTheUsersAnswersRunTheRefresh) {
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        for (const char *b : {"RIC_RTI_IC", "RIC_RACT", "RIC_CB_RE"}) p.poner(d, "DECLARACION", b, "S");
    });
    abrir<RetencionesContadas>(datos, [](RetencionesContadas &f) {
        EXPECT_EQ(f.pasadas, 1);  // after the filling at load, whose changes run none
        sino(f, 4)->no()->click();
        EXPECT_EQ(f.pasadas, 2);  // one per answer, the refilling included
        sino(f, 4)->no()->click();
        EXPECT_EQ(f.pasadas, 3);
    });
}

TEST_F(Retenciones, AYesSavedFromTheFirstQuestionReachesTheWorkingDatabase) {
    auto datos = declaracion(kEmpresa);
    auto f = abrir<F_RETEN>(datos, [](F_RETEN &f) {
        EXPECT_EQ(f.windowTitle(), "Retenciones e ingresos a cuenta");
        EXPECT_EQ(w<QLabel>(f, "lblPartida_0")->text(), "184");  // the property's box number
        EXPECT_EQ(w<QLabel>(f, "lblDat_0")->text(), "B12345674  TITULAR B12345674");
        EXPECT_EQ(sino(f, 0)->Text(), "_");
        sino(f, 0)->si()->click();
        cmd(f, 0)->click();
    });
    EXPECT_FALSE(quedoAbierta);
    ASSERT_TRUE(f->DatosGrabados);
    EXPECT_EQ(f->DatosGrabados.get(), f->Datos.get());
    EXPECT_EQ(guardado("DATOS_DECLARACION", "RIC_RTI_IC"), "S");
    EXPECT_EQ(guardado("DATOS_DECLARACION", "RIC_RACT"), "_");  // unanswered is saved as it stands
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
}

TEST_F(Retenciones, CancelLeavesEveryRowAsItWasAndHandsBackNothing) {
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) { p.poner(d, "DECLARACION", "RIC_RAR", "N"); });
    const QString antes = p.valor("SELECT group_concat(RIC_RTI_IC || RIC_RAR) FROM DATOS_DECLARACION");
    auto f = abrir<F_RETEN>(datos, [](F_RETEN &f) {
        EXPECT_EQ(sino(f, 4)->Text(), "N");
        sino(f, 0)->si()->click();
        sino(f, 4)->si()->click();
        cmd(f, 1)->click();
    });
    EXPECT_FALSE(quedoAbierta);
    EXPECT_FALSE(f->DatosGrabados);
    EXPECT_EQ(p.valor("SELECT group_concat(RIC_RTI_IC || RIC_RAR) FROM DATOS_DECLARACION"), antes);
}

TEST_F(Retenciones, BasqueCaptionsAndYesNoLanguage) {
    auto datos = declaracion(kEmpresa);
    abrir<F_RETEN>(
        datos,
        [](F_RETEN &f) {
            EXPECT_EQ(f.windowTitle(), "Atxikipenak eta konturako sarrerak");
            EXPECT_EQ(cmd(f, 1)->text(), "&Utzi");
            EXPECT_EQ(sino(f, 0)->strIdioma(), "E");
        },
        "E");
}

TEST_F(Retenciones, EnterMovesTheFocusAsTab) {
    auto datos = declaracion(kEmpresa);
    abrir<F_RETEN>(datos, [](F_RETEN &f) {
        f.activateWindow();
        sino(f, 0)->si()->setFocus();
        QApplication::processEvents();
        QWidget *antes = QApplication::focusWidget();
        ASSERT_NE(antes, nullptr);
        QTest::keyClick(antes, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), antes);
        EXPECT_TRUE(f.isVisible());  // Enter never accepts the page
    });
    EXPECT_TRUE(quedoAbierta);
}

TEST_F(Retenciones, AFailedCopyOfTheScreenStopsTheAcceptanceAndSavesNothing) {
    // A page whose bound control is gone cannot be read back: the stored
    // declaration must not be written over what the user typed.
    auto datos = declaracion(kEmpresa);
    auto f = abrir<F_RETEN>(datos, [this](F_RETEN &f) {
        sino(f, 0)->si()->click();
        delete sino(f, 5);
        p.boxes->clear();
        cmd(f, 0)->click();
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_TRUE(quedoAbierta);
    EXPECT_FALSE(f->DatosGrabados);
    EXPECT_EQ(guardado("DATOS_DECLARACION", "RIC_RTI_IC"), "_");
    EXPECT_GE(p.boxes->count(), 1);
}

TEST_F(Retenciones, OtherTaxesSavesItsAnswersAndTheHeadingRulesWithoutValidation) {
    auto datos = declaracion(kEmpresa);
    auto f = abrir<F_OTR_IMP>(datos, [](F_OTR_IMP &f) {
        EXPECT_EQ(f.windowTitle(), "Otros impuestos");
        sino(f, 3)->no()->click();
        EXPECT_EQ(sino(f, 0)->Text(), "_");  // no answer changes another box
        cmd(f, 0)->click();
    });
    ASSERT_TRUE(f->DatosGrabados);
    EXPECT_EQ(guardado("DATOS_DECLARACION", "OI_AE"), "N");
    EXPECT_EQ(guardado("DATOS_DECLARACION", "OI_ESP"), "_");
}

}  // namespace
