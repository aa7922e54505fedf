// The change-of-address annex: the typed-code tests of the old addresses
// and the new addresses taken from the declarant's data.

#include "Secciones.h"

#include "corvane/forms/F_CAMBIO_DOM.h"

#include <QGroupBox>
#include <QLineEdit>

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_CAMBIO_DOM;

using CambioDomicilio = PaginaSeccion;

// Types codes into both old address blocks, in both languages, and checks what the box keeps. A
// four-digit postal code gains its leading zero, "8001" giving "08001"; an unknown code leaves the
// box empty; a province typed as a name in small letters with blanks is replaced by the listed
// form.
TEST_F(CambioDomicilio, OldPostalCodesStreetTypesAndProvincesAreTestedAsTyped) {
    struct Caso {
        int desplazamiento;  // within an old block
        const char *tecleado, *queda;
    } casos[] = {
        {9, "8001", "08001"},  {9, "00000", ""}, {9, "0", ""},  {9, "A123", ""},
        {9, "12345", "12345"}, {0, "CL", "CL"},  {0, "ZZ", ""}, {7, " varnasca ", "VARNESIA"},
        {7, "XYZ", ""},
    };
    for (const char *idioma : {"C", "E"}) {
        // The language goes into the declaration name, so the two rounds work on separate
        // declarations.
        auto datos = declaracion(kEmpresa, QStringLiteral("DEC_%1").arg(idioma));
        abrir<F_CAMBIO_DOM>(
            datos,
            [&](F_CAMBIO_DOM &f) {
                // Block 1 starts at box 0 and block 2 at box 22, so the postal code, offset 9, is
                // box 9 and box 31.
                for (int base : {0, 22})
                    for (const Caso &c : casos) {
                        teclear(f, base + c.desplazamiento, c.tecleado);
                        EXPECT_EQ(txt(f, base + c.desplazamiento)->Text(), c.queda)
                            << idioma << " " << base + c.desplazamiento << " " << c.tecleado;
                    }
                // The boxes keep the last case typed at their offset: "12345" for the postal code,
                // and nothing for the province, since "XYZ" was refused. The data must agree with
                // the boxes.
                EXPECT_EQ(en(*f.Datos, "DA_CPO_1"), "12345");
                EXPECT_EQ(en(*f.Datos, "DA_PRO_2"), "");
            },
            QString::fromLatin1(idioma));
    }
}

// With DOM_SOC_OBL at "S" the new office of address 1 is copied from the declarant, with "N" from
// the PJTE fields of the other data. The two sources hold different streets and codes, so a mix-up
// shows.
TEST_F(CambioDomicilio, TheNewRegisteredOfficeComesFromTheDeclarantOrFromTheOtherCensusData) {
    for (const char *obligado : {"S", "N"}) {
        SCOPED_TRACE(obligado);
        auto datos = declaracion(kEmpresa, QStringLiteral("DEC_%1").arg(obligado));
        auto declarante = datos->Item("DECLARANTE").as<core::Coleccion>();
        auto otros = datos->Item("OTROSDATOS").as<core::Coleccion>();
        p.poner(*declarante, "DECLARANTE", "VIA", "MAYOR");
        p.poner(*declarante, "DECLARANTE", "CPO", "20001");
        p.poner(*otros, "OTROSDATOS", "DOM_SOC_OBL", obligado);
        p.poner(*otros, "OTROSDATOS", "PJTE_VIA", "INDUSTRIA");
        p.poner(*otros, "OTROSDATOS", "PJTE_CPO", "20500");
        abrir<F_CAMBIO_DOM>(datos, [&](F_CAMBIO_DOM &f) {
            EXPECT_TRUE(w<QGroupBox>(f, "fra_0")->isEnabled());
            EXPECT_FALSE(habilitado(txt(f, 12)));  // new boxes take no input
            w<QPushButton>(f, "cmdL_4")->click();
            const bool comoFiscal = QLatin1String(obligado) == u"S";
            EXPECT_EQ(txt(f, 12)->Text(), comoFiscal ? "MAYOR" : "INDUSTRIA");
            EXPECT_EQ(en(*f.Datos, "DN_CPO_1"), comoFiscal ? "20001" : "20500");
            // Address 2 takes the declarant's street in both rounds, whatever DOM_SOC_OBL says.
            w<QPushButton>(f, "cmdL_5")->click();
            EXPECT_EQ(en(*f.Datos, "DN_VIA_2"), "MAYOR");
        });
    }
}

// A new address, which the user cannot type nor scroll, shows the start
// of a street name too long for its box, as a box the user has left does:
// the one loaded with the screen and the one its button fills.
TEST_F(CambioDomicilio, ANewStreetNameTooLongForItsBoxShowsItsStart) {
    const QString via = QStringLiteral("AVENIDA DEL LEHENDAKARI SABINO ARANA");
    auto datos = declaracion(kEmpresa, QStringLiteral("DEC_LARGA"));
    p.poner(*datos->Item("DECLARANTE").as<core::Coleccion>(), "DECLARANTE", "VIA", via);
    p.poner(*datos->Item("OTROSDATOS").as<core::Coleccion>(), "OTROSDATOS", "DOM_SOC_OBL", "S");
    // Preset before the screen opens, so box 34 is filled by loading and box 12 by the button: two
    // separate paths to the same result.
    p.poner(*datos->Item("DECLARACION").as<core::Coleccion>(), "DECLARACION", "DN_VIA_2", via);
    abrir<F_CAMBIO_DOM>(datos, [&](F_CAMBIO_DOM &f) {
        w<QPushButton>(f, "cmdL_4")->click();
        for (int caja : {12, 34}) {  // the new street of address 1 and 2
            SCOPED_TRACE(caja);
            QLineEdit *e = txt(f, caja)->inner();
            EXPECT_FALSE(habilitado(txt(f, caja)));
            ASSERT_EQ(e->text(), via);
            // A precondition: if the name fitted, the cursor check below would prove nothing about
            // what is visible. The width depends on the font in use.
            ASSERT_GT(e->fontMetrics().horizontalAdvance(via), e->width()) << "the name is longer than its box";
            // QLineEdit scrolls to keep its cursor in view and setText leaves the cursor at the
            // end, so position 0 is what brings the start of the name into sight.
            EXPECT_EQ(e->cursorPosition(), 0) << "the box shows the end of the name";
        }
    });
}

// The counterpart of the company cases above: the same group fra_0 that is enabled for kEmpresa
// must be disabled for kPersona, while fra_2 stays open to both kinds of change.
TEST_F(CambioDomicilio, ANaturalPersonHasNoRegisteredOfficeToChange) {
    auto datos = declaracion(kPersona);
    abrir<F_CAMBIO_DOM>(datos, [](F_CAMBIO_DOM &f) {
        EXPECT_FALSE(w<QGroupBox>(f, "fra_0")->isEnabled());
        EXPECT_TRUE(w<QGroupBox>(f, "fra_2")->isEnabled());
        EXPECT_FALSE(chk(f, 0)->isVisible());
    });
}

}  // namespace
