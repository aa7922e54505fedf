// The corporate-tax page's exemption rules and the income-tax page's
// read-only state and confirmation.

#include "Secciones.h"

#include "corvane/forms/F_IRPF.h"
#include "corvane/forms/F_SOC.h"
#include "corvane/lib/Corva_MAIN_Registros.h"

#include <QGroupBox>

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_IRPF;
using corvane::forms::F_SOC;

using Sociedades = PaginaSeccion;

// Whether a control is enabled and what it holds are checked apart, because a greyed box could
// still carry its stored "S". In the table the first two kinds follow the exempt answer alone, the
// third also needs the "F" declarant, and SOC_REG_ESP follows the "F" declarant whatever the
// answer: in the third case, not exempt, it alone stays enabled and keeps "S".
TEST_F(Sociedades, TheExemptionKindsFollowTheExemptAnswerAndTheKindOfDeclarant) {
    struct Caso {
        const char *nif, *tipoG;
        bool exenta;
        // enabled / value in memory of SOC_EX_TOT, SOC_EX_PAR1, SOC_EX_PAR2, SOC_REG_ESP
        bool habilitadas[4];
        const char *valores[4];
    } casos[] = {
        {kAsociacion, "F", true, {true, true, true, true}, {"S", "S", "S", "S"}},
        {kEmpresa, "", true, {true, true, false, false}, {"S", "S", "", ""}},
        {kAsociacion, "F", false, {false, false, false, true}, {"", "", "", "S"}},
        {kEmpresa, "", false, {false, false, false, false}, {"", "", "", ""}},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(n);
        // Each case needs a declaration name of its own, SOC0 to SOC3. Two cases share each NIF,
        // and declaracion() ignores the adjustments when that name is already stored, so a reused
        // name would load the earlier case's answers.
        const QString nombre = QStringLiteral("SOC%1").arg(n++);
        auto datos = declaracion(
            c.nif, nombre,
            [&](core::Coleccion &d) {
                // Stored with every kind ticked: the pass at load decides.
                for (const char *b : {"SOC_EX_TOT", "SOC_EX_PAR1", "SOC_EX_PAR2", "SOC_REG_ESP"})
                    p.poner(d, "DECLARACION", b, "S");
                p.poner(d, "DECLARACION", "SOC_ENT_EXN", c.exenta ? "S" : "N");
            },
            c.tipoG);
        abrir<F_SOC>(datos, [&](F_SOC &f) {
            // The order here must match props and both arrays of the case, since one index reads
            // all four.
            QWidget *controles[4] = {chk(f, 0), chk(f, 1), chk(f, 2), sino(f, 3)};
            const char *props[4] = {"SOC_EX_TOT", "SOC_EX_PAR1", "SOC_EX_PAR2", "SOC_REG_ESP"};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(habilitado(controles[i]), c.habilitadas[i]) << props[i];
                // This reads the page's own data in memory, where a cleared property is an empty
                // string; the database writes an unanswered one as "_".
                EXPECT_EQ(en(*f.Datos, props[i]), QString(c.valores[i])) << props[i];
            }
            // Ticking an exemption kind runs no rule.
            if (c.habilitadas[0]) {
                p.boxes->clear();
                chk(f, 0)->click();
                EXPECT_EQ(en(*f.Datos, "SOC_EX_TOT"), QString(c.valores[0]));
            }
        });
    }
}

// Here the clearing comes from a user's answer, not from the load. Clicking the half already
// ticked takes the pair from "S" back to "_", and the rule then unticks the box, greys it and
// empties its property at once, without Accept.
TEST_F(Sociedades, TakingBackTheExemptAnswerEmptiesTheTickedKinds) {
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        p.poner(d, "DECLARACION", "SOC_ENT_EXN", "S");
        p.poner(d, "DECLARACION", "SOC_EX_TOT", "S");
    });
    abrir<F_SOC>(datos, [](F_SOC &f) {
        EXPECT_TRUE(chk(f, 0)->isChecked());
        sino(f, 2)->si()->click();  // cleared: unanswered
        EXPECT_EQ(sino(f, 2)->Text(), "_");
        EXPECT_FALSE(chk(f, 0)->isChecked());
        EXPECT_FALSE(chk(f, 0)->isEnabled());
        EXPECT_EQ(en(*f.Datos, "SOC_EX_TOT"), "");
    });
}

// The load pass clears the stored "S" because this declarant is no "F" entity, and Accept then
// writes "_" over it. SOC_OBL_DEC is stored beside it to show that an answer outside the rule
// survives the same save.
TEST_F(Sociedades, ACompanysStoredRenunciationIsSavedUnanswered) {
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        p.poner(d, "DECLARACION", "SOC_REG_ESP", "S");
        p.poner(d, "DECLARACION", "SOC_OBL_DEC", "S");
    });
    auto f = abrir<F_SOC>(datos, [](F_SOC &f) {
        EXPECT_EQ(sino(f, 3)->Text(), "_");
        EXPECT_FALSE(habilitado(sino(f, 3)));
        cmd(f, 0)->click();
    });
    // Must hold before the stored values are read: without a save they would still be the ones the
    // test put there.
    ASSERT_TRUE(f->DatosGrabados) << cajas();
    EXPECT_EQ(guardado("DATOS_DECLARACION", "SOC_REG_ESP"), "_");
    EXPECT_EQ(guardado("DATOS_DECLARACION", "SOC_OBL_DEC"), "S");
}

class Irpf : public PaginaSeccion {
protected:
    // Marks the sections as saved for one declaration of kPersona, without opening their pages.
    void grabar(std::initializer_list<int16_t> secciones, const char *nombre = "DEC1") {
        for (int16_t s : secciones) corvane::Corva_MAIN::GrabarDatos(s, kPersona, nombre);
    }
    // Whether the page opens editable: its boxes frame and Accept enabled.
    bool editable(const char *nombre = "DEC1") {
        // Both states are copied out while the page is shown, as abrir() cancels it afterwards.
        // They must agree, so a false result means that frame and Accept are both disabled, while
        // Cancel has to stay enabled in either state.
        bool marco = false, aceptar = false;
        auto datos = declaracion(kPersona, nombre);
        abrir<F_IRPF>(datos, [&](F_IRPF &f) {
            marco = w<QGroupBox>(f, "fra_1")->isEnabled();
            aceptar = cmd(f, 0)->isEnabled();
            EXPECT_TRUE(cmd(f, 1)->isEnabled());
        });
        EXPECT_EQ(marco, aceptar);
        return marco && aceptar;
    }
};

// The steps build on each other, each grabar() adding to the sections already saved for DEC1.
// Section 13 counts as earlier than this page's section 2, so the order is not that of the
// numbers: with 0, 1 and 13 saved the page is still editable, and saving 2 closes it.
TEST_F(Irpf, ReadOnlyOnceItsSectionAndEveryEarlierOneAreSaved) {
    declaracion(kPersona, "DEC1");
    declaracion(kPersona, "DEC2");
    // Every section of the other declaration saved changes nothing here.
    grabar({0, 1, 13, 2}, "DEC2");
    grabar({0});
    EXPECT_TRUE(editable());  // an earlier section unsaved
    grabar({1, 13});
    EXPECT_TRUE(editable());  // the section itself is the first unsaved
    grabar({2});
    EXPECT_FALSE(editable());  // all saved
    EXPECT_FALSE(editable("DEC2"));
    // A later section unsaved keeps it read-only.
    p.ejecutar(
        "INSERT INTO DATOS_GRABADOS (NIF, NOMBRE_DECLARACION, [INDEX], DES_CAS, DES_EUS, ORDEN, GRABADOS)"
        " VALUES ('', '', 3, 'IVA', 'BEZ', 4, 'N')");
    EXPECT_FALSE(editable());
}

TEST_F(Irpf, NoToTheConfirmationSavesNothingAndYesSaves) {
    auto datos = declaracion(kPersona);
    // One answer for each click on Accept: the first gets No, the second Yes. The final count of 2
    // shows that no other box appeared.
    p.boxes->script({platform::Answer::No, platform::Answer::Yes});
    auto f = abrir<F_IRPF>(datos, [this](F_IRPF &f) {
        sino(f, 3)->si()->click();
        chk(f, 0)->click();
        cmd(f, 0)->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.DatosGrabados);
        // Read from the database while the page is still open, so it proves that No left the
        // stored row alone.
        EXPECT_EQ(guardado("DATOS_DECLARACION", "IRPF_OBL_PF", "DEC1", kPersona), "_");
        // Guards last() against an empty list. A failure leaves only these steps, so the second
        // Accept is never clicked and the check after the page closes fails too.
        ASSERT_GE(p.boxes->count(), 1);
        EXPECT_EQ(p.boxes->last().buttons, platform::Buttons::YesNo);
        EXPECT_EQ(p.boxes->last().title, f.windowTitle());
        cmd(f, 0)->click();
    });
    ASSERT_TRUE(f->DatosGrabados) << cajas();
    EXPECT_EQ(p.boxes->count(), 2) << cajas();
    EXPECT_EQ(guardado("DATOS_DECLARACION", "IRPF_OBL_PF", "DEC1", kPersona), "S");
    EXPECT_EQ(guardado("DATOS_DECLARACION", "IRPF_EDMS_OPC", "DEC1", kPersona), "S");
}

}  // namespace
