// The exporters-register annex: yearly totals, the limit-date rule, the
// removal request and the date check.

#include "Secciones.h"

#include "corvane/forms/F_EXPORT.h"

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_EXPORT;

using Exportadores = PaginaSeccion;

TEST_F(Exportadores, TotalsFollowTheAmountsAndANilCurrentYearEmptiesTheLimitDate) {
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        p.poner(d, "DECLARACION", "LIM_A30_FECHA", "01-02-2026");
        // Only the previous year gets an amount, so its total reads 10 while the current year
        // stays nil and triggers the limit-date rule.
        p.poner(d, "DECLARACION", "EXP_EJ_ANT", core::Currency::fromUnits(10));
    });
    abrir<F_EXPORT>(datos, [&](F_EXPORT &f) {
        // Nothing in the current year: the limit date is emptied and locked.
        EXPECT_EQ(txt(f, 12)->Text(), "");
        EXPECT_FALSE(habilitado(txt(f, 12)));
        // The stored date goes from the screen's data on opening, not just from the box, with no
        // acceptance needed.
        EXPECT_EQ(en(*f.Datos, "LIM_A30_FECHA"), "");
        EXPECT_EQ(en(*f.Datos, "TOT_EJ_ANT"), "10");
        EXPECT_FALSE(habilitado(txt(f, 10)));
        EXPECT_FALSE(habilitado(txt(f, 11)));
        teclear(f, 1, "100");
        // Amounts are typed with a decimal comma. Boxes 1 and 3 both feed the total in box 11: 100
        // + 50,5 shows as 150,50, and a total above zero unlocks the limit date.
        teclear(f, 3, "50,5");
        EXPECT_EQ(txt(f, 11)->Text(), "150,50");
        EXPECT_TRUE(habilitado(txt(f, 12)));
        EXPECT_EQ(en(*f.Datos, "TOT_EJ_ACT"), "0");  // the edits wait for the acceptance
    });
}

TEST_F(Exportadores, TheRemovalRequestEmptiesAndLocksTheAmountsTheAccountTheDateAndTheTotals) {
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        // A current-year amount is needed here: with nil the date would already be empty on
        // opening and the removal would have nothing to clear.
        p.poner(d, "DECLARACION", "EXP_EJ_ACT", core::Currency::fromUnits(100));
        p.poner(d, "DECLARACION", "LIM_A30_FECHA", "01-02-2026");
        p.poner(d, "DECLARACION", "CODENT", "0049");
    });
    abrir<F_EXPORT>(datos, [&](F_EXPORT &f) {
        EXPECT_EQ(txt(f, 12)->Text(), "01-02-2026");
        chk(f, 1)->click();
        for (int i = 0; i <= 18; ++i) {
            // The two totals and the date have their own loop below; what remains of 0 to 18 is
            // sixteen boxes.
            if (i == 10 || i == 11 || i == 12) continue;
            EXPECT_EQ(txt(f, i)->Text(), "") << i;
            EXPECT_FALSE(habilitado(txt(f, i))) << i;
        }
        for (int i : {10, 11, 12}) {
            EXPECT_EQ(txt(f, i)->Text(), "") << i;
            EXPECT_FALSE(habilitado(txt(f, i))) << i;
        }
        EXPECT_FALSE(chk(f, 0)->isEnabled());
        // Taken back: the sixteen boxes and the register mark open again,
        // the totals stay locked.
        chk(f, 1)->click();
        EXPECT_TRUE(chk(f, 0)->isEnabled());
        // These are the ends of the two runs of boxes, 0 to 9 and 13 to 18, on either side of the
        // totals and the date.
        for (int i : {0, 9, 13, 18}) EXPECT_TRUE(habilitado(txt(f, i))) << i;
        EXPECT_FALSE(habilitado(txt(f, 10)));
    });
}

TEST_F(Exportadores, TheLimitDateKeepsOnlyTextsTheValidatorCanJudge) {
    struct Caso {
        const char *tecleado, *queda;
    } casos[] = {
        {"12345", ""}, {"12-345", ""}, {"123456", "123456"}, {"1234567", "1234567"}, {"01-02-2026", "01-02-2026"}};
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        // Without this amount the date box would be locked and emptied whatever was typed.
        p.poner(d, "DECLARACION", "EXP_EJ_ACT", core::Currency::fromUnits(100));
    });
    abrir<F_EXPORT>(datos, [&](F_EXPORT &f) {
        for (const Caso &c : casos) {
            teclear(f, 12, c.tecleado);
            EXPECT_EQ(txt(f, 12)->Text(), c.queda) << c.tecleado;
        }
    });
}

TEST_F(Exportadores, CancelAfterEditingSavesNothing) {
    auto datos = declaracion(kEmpresa);
    // The stored value is read before the screen opens, so the test compares against it and
    // assumes no particular starting amount.
    const QString antes = guardado("DATOS_DECLARACION_BIS", "EXP_EJ_ACT");
    auto f = abrir<F_EXPORT>(datos, [&](F_EXPORT &f) {
        teclear(f, 1, "100");
        cmd(f, 1)->click();
    });
    EXPECT_FALSE(f->DatosGrabados);
    EXPECT_EQ(guardado("DATOS_DECLARACION_BIS", "EXP_EJ_ACT"), antes);
}

}  // namespace
