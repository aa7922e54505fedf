// The entity-kind dialog of a tax-number request: the letters of every
// option, one choice over both columns, none at open, and the two ways out.

#include "Secciones.h"

#include "corvane/forms/F_SOL_NIF.h"
#include "testing/ModalDialogs.h"

#include <QRadioButton>

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_SOL_NIF;

using SolicitudNif = PaginaSeccion;

// Shows the dialog as the declarant screen does and runs the steps.
std::unique_ptr<F_SOL_NIF> mostrar(const std::function<void(F_SOL_NIF &)> &pasos, const QString &idioma = "C") {
    auto f = std::make_unique<F_SOL_NIF>();
    f->strIdioma = idioma;
    // The steps must be registered before MostrarModal, which does not return until the dialog is
    // closed. The dialog is handed back afterwards so that tests can read the choice it kept.
    testing_support::onModal(f.get(), pasos);
    f->MostrarModal();
    return f;
}

QRadioButton *opcion(QWidget &f, int i) { return f.findChild<QRadioButton *>(QStringLiteral("opt_%1").arg(i)); }

TEST_F(SolicitudNif, EveryOptionGivesItsLetters) {
    // Row i belongs to opt_i: the kind's letter, then the subkind's. Only the five "G" rows have a
    // second letter, which is what tells them apart.
    const char *letras[12][2] = {{"A", ""}, {"B", ""},  {"G", "U"}, {"N", ""}, {"E", ""},  {"G", "C"},
                                 {"H", ""}, {"G", "O"}, {"Q", ""},  {"F", ""}, {"G", "A"}, {"G", "F"}};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // A new dialog for each option, so no letters can be left over from the choice before.
        const auto f = mostrar([i](F_SOL_NIF &d) {
            opcion(d, i)->click();
            d.findChild<QPushButton *>("cmd_0")->click();
        });
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->booAceptar);
        EXPECT_EQ(f->strTipoEntidad, letras[i][0]);
        EXPECT_EQ(f->strSubTipoEntidad, letras[i][1]);
        // The letters must also be readable by name through Qt's property system, not just as a
        // C++ member.
        EXPECT_EQ(f->property("strTipoEntidad").toString(), letras[i][0]);
    }
    EXPECT_TRUE(p.boxes->boxes().isEmpty());
}

TEST_F(SolicitudNif, NoneIsChosenAtOpenAndOneChoiceClearsTheOtherColumn) {
    mostrar([](F_SOL_NIF &d) {
        for (int i = 0; i < 12; ++i) EXPECT_FALSE(opcion(d, i)->isChecked()) << i;
        EXPECT_EQ(d.windowTitle(), "Solicitud de NIF");
        EXPECT_EQ(opcion(d, 9)->text(), "Cooperativa");
        // Options 1 and 10 stand in different columns. Qt makes radio buttons exclusive only
        // within one parent or button group, so this checks that the choice spans both.
        opcion(d, 1)->click();
        opcion(d, 10)->click();
        EXPECT_FALSE(opcion(d, 1)->isChecked());
        EXPECT_TRUE(opcion(d, 10)->isChecked());
    });
}

// Accept without a choice shows one box, in the dialog's language, and keeps the dialog open. An
// option is then picked before closing, to show that a choice alone does not count as accepting:
// callers have to look at booAceptar.
TEST_F(SolicitudNif, AcceptWithoutAKindSaysSoAndStaysThenTheCloseBoxLeavesWithout) {
    const auto f = mostrar(
        [this](F_SOL_NIF &d) {
            d.findChild<QPushButton *>("cmd_0")->click();
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(p.boxes->boxes().size(), 1);
            EXPECT_EQ(p.boxes->boxes()[0].text, "Erakunde mota bat hautatu behar duzu.");
            EXPECT_EQ(p.boxes->boxes()[0].title, "IFZ eskaera");
            EXPECT_FALSE(d.booAceptar);
            opcion(d, 0)->click();
            d.close();
        },
        "E");
    EXPECT_FALSE(f->booAceptar);
    EXPECT_FALSE(f->property("booAceptar").toBool());
}

// The reverse of the letters table, run on a dialog that is never shown: MEM_PAN ticks the option
// from the two members, which must be set first. "G" needs a known second letter, so "G" with "Z"
// selects nothing, while "B" ignores its "U" and still selects option 1. An index of -1 equals no
// i, so all twelve must be unticked.
TEST_F(SolicitudNif, KnownLettersSelectTheirOptionAndOthersNone) {
    struct Caso {
        const char *tipo, *subtipo;
        int indice;
    } casos[] = {{"Q", "", 8}, {"G", "F", 11}, {"G", "C", 5}, {"G", "Z", -1}, {"X", "", -1}, {"B", "U", 1}};
    for (const Caso &c : casos) {
        F_SOL_NIF d;
        d.strTipoEntidad = c.tipo;
        d.strSubTipoEntidad = c.subtipo;
        d.MEM_PAN();
        for (int i = 0; i < 12; ++i) EXPECT_EQ(opcion(d, i)->isChecked(), i == c.indice) << c.tipo << c.subtipo << i;
    }
}

}  // namespace
