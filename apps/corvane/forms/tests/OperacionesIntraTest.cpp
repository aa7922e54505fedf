// The intra-community operations annex: the check-box rules, which hold for
// stored marks too, and the date check.

#include "Secciones.h"

#include "corvane/forms/F_OP_INTR.h"

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_OP_INTR;

using OperacionesIntra = PaginaSeccion;

// Row 20 starts with both marks stored, a state that clicking cannot produce because the first
// mark locks the other box. The remaining rows start clear and are driven by clicks.
TEST_F(OperacionesIntra, DestinationAndRevocationExcludeEachOtherInEveryRow) {
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        p.poner(d, "DECLARACION", "G_PAIS_20_DES", "S");
        p.poner(d, "DECLARACION", "G_PAIS_20_REV", "S");
    });
    abrir<F_OP_INTR>(datos, [](F_OP_INTR &f) {
        // Both stored: both locked from the load on.
        QCheckBox *des20 = chk(f, F_OP_INTR::intCasillaDestino(20)),
                  *rev20 = chk(f, F_OP_INTR::intCasillaRevocacion(20));
        EXPECT_FALSE(des20->isEnabled());
        EXPECT_FALSE(rev20->isEnabled());
        // Destination is ticked and cleared again before revocation is clicked: click() does
        // nothing on a disabled box, so the last check depends on the first mark having been
        // released.
        for (int nn : {1, 15, 24}) {
            QCheckBox *des = chk(f, F_OP_INTR::intCasillaDestino(nn)),
                      *rev = chk(f, F_OP_INTR::intCasillaRevocacion(nn));
            des->click();
            EXPECT_FALSE(rev->isEnabled()) << nn;
            des->click();
            EXPECT_TRUE(rev->isEnabled()) << nn;
            rev->click();
            EXPECT_FALSE(des->isEnabled()) << nn;
        }
        EXPECT_FALSE(habilitado(txt(f, 0)));  // a mark leaves the request date alone
    });
}

TEST_F(OperacionesIntra, ARequestOpensTheDateAndLocksTheOtherRequest) {
    // A date is stored without any request, so the field must show it and still be locked.
    auto datos = declaracion(kEmpresa, "DEC1",
                             [&](core::Coleccion &d) { p.poner(d, "DECLARACION", "FECHA_ROI", "01-02-2026"); });
    abrir<F_OP_INTR>(datos, [](F_OP_INTR &f) {
        EXPECT_FALSE(habilitado(txt(f, 0)));
        EXPECT_EQ(txt(f, 0)->Text(), "01-02-2026");  // shown, though locked
        chk(f, 32)->click();
        EXPECT_TRUE(habilitado(txt(f, 0)));
        EXPECT_FALSE(chk(f, 33)->isEnabled());
        // Withdrawing the request empties the date as well as locking it, so the stored 01-02-2026
        // does not come back.
        chk(f, 32)->click();
        EXPECT_EQ(txt(f, 0)->Text(), "");
        EXPECT_FALSE(habilitado(txt(f, 0)));
        EXPECT_TRUE(chk(f, 33)->isEnabled());
    });
    // A stored request opens the date at load.
    auto otra =
        declaracion(kEmpresa, "DEC2", [&](core::Coleccion &d) { p.poner(d, "DECLARACION", "IVA_BAJA_RINTRA", "S"); });
    // The stored mark alone, without a click, must open the date and lock box 32.
    abrir<F_OP_INTR>(otra, [](F_OP_INTR &f) {
        EXPECT_TRUE(habilitado(txt(f, 0)));
        EXPECT_FALSE(chk(f, 32)->isEnabled());
    });
}

TEST_F(OperacionesIntra, TheRequestDateKeepsOnlyTextsTheValidatorCanJudge) {
    struct Caso {
        // Digits decide, not length: "12-345" has six characters but five digits and is emptied
        // like "12345", while six or more digits stay as typed, even the odd seven.
        const char *tecleado, *queda;
    } casos[] = {
        {"12345", ""}, {"12-345", ""}, {"123456", "123456"}, {"1234567", "1234567"}, {"01-02-2026", "01-02-2026"}};
    // The stored request is what unlocks the date; without it the field could not be typed into.
    auto datos =
        declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) { p.poner(d, "DECLARACION", "IVA_ALTA_RINTRA", "S"); });
    abrir<F_OP_INTR>(datos, [&](F_OP_INTR &f) {
        for (const Caso &c : casos) {
            teclear(f, 0, c.tecleado);
            EXPECT_EQ(txt(f, 0)->Text(), c.queda) << c.tecleado;
        }
    });
}

}  // namespace
