// The causes screen offscreen over copies of the staged databases, with the
// main window's field-enabling rules over the installed relation tables.

#include "corvane/forms/F_CAUSA.h"
#include "corvane/forms/Mdi.h"

#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace corvane_test;
namespace F = corvane::forms;

namespace {

// Fixture for the causes screen. Set-up goes from the screen manager to the relation tables to the
// main window, and a declarant is stored last. Tests build a declaration with declaracion(), show
// it with abrir() and read properties back with valor(). Message boxes are recorded in e.cajas,
// which also gives the scripted answers.
class Causas : public ::testing::Test {
protected:
    Causas() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        const QString programa = G::strCarpetaPrograma();
        // The relation tables are loaded with the program folder pointing at the staged files. The
        // former folder is put back straight afterwards, so the rest of the test runs with the
        // usual one.
        G::setCarpetaPrograma(stagedFile(""));
        EXPECT_TRUE(corvane::Corva_MAIN::booCargarTablasRelaciones());
        G::setCarpetaPrograma(programa);
        mdi = std::make_unique<F::Mdi>();
        e.otra->ejecutar(
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
        // Boxes raised during set-up are dropped, so the counts in the tests start from zero.
        e.cajas->clear();
    }
    ~Causas() override {
        // The main window goes before the screen manager, the reverse of the order in which they
        // were made. The environment e is declared before mdi and so outlives both.
        mdi.reset();
        G::objGestorPantallas.reset();
    }
    // A stored declaration of a natural person.
    ColeccionPtr declaracion(const QString &nombre, std::vector<std::pair<const char *, const char *>> valores = {}) {
        // The declarant is filled in first because booNUEVA receives the whole set and adds the
        // DECLARACION object that is taken out of it just below.
        auto d = e.conjunto({{"DECLARANTE", e.objeto("DECLARANTE")}});
        auto declarante = d->Item("DECLARANTE").as<Coleccion>();
        e.poner(*declarante, "DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        e.poner(*declarante, "DECLARANTE", "NOM", QStringLiteral("GARCIA LOPEZ JUAN"));
        e.poner(*declarante, "DECLARANTE", "PRO", QStringLiteral("VARNESIA"));
        e.poner(*declarante, "DECLARANTE", "RES_ESP", QStringLiteral("S"));
        corvane::clsDeclaracion clase;
        EXPECT_TRUE(clase.booNUEVA(*d));
        auto dec = d->Item("DECLARACION").as<Coleccion>();
        e.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", nombre);
        e.poner(*dec, "DECLARACION", "EPI_COD", int32_t(165100));
        // The caller's values go in last, so they win over the defaults above, and before
        // booMEM_BAS, so they are stored as well.
        for (const auto &[p, v] : valores) e.poner(*dec, "DECLARACION", p, QString::fromUtf8(v));
        EXPECT_TRUE(clase.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
        // Added only after the save: abrir() needs the object in the set, but the stored
        // declaration is made from the other two.
        d->Add(Variant(e.objeto("OTROSDATOS")), "OTROSDATOS");
        return d;
    }
    std::unique_ptr<F::F_CAUSA> abrir(const ColeccionPtr &d, const QString &idioma = "C") {
        auto f = std::make_unique<F::F_CAUSA>();
        // The form must have its three objects and its language before show(), since the tests
        // look at the loaded screen as soon as this returns.
        for (const char *k : {"DECLARANTE", "DECLARACION", "OTROSDATOS"}) f->Datos->Add(d->Item(k), k);
        f->strIdioma = idioma;
        f->show();
        QApplication::processEvents();
        return f;
    }
    static QString valor(F::F_CAUSA &f, const char *p) { return EntornoPrograma::texto(f.Datos, "DECLARACION", p); }

    EntornoPrograma e;
    std::unique_ptr<F::Mdi> mdi;
};

}  // namespace

TEST_F(Causas, LoadsInBothLanguagesWithoutABoxAndAsksNothing) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        e.cajas->clear();
        // Three causes are already marked S. Loading them ticks boxes that ask or change things
        // when a user ticks them, so the test proves that loading sets off no question.
        auto f = abrir(declaracion(QStringLiteral("CARGA %1").arg(idioma),
                                   {{"SOL_ALT_CEN", "S"}, {"CESE", "S"}, {"COM_CAM_DOM", "S"}}),
                       idioma);
        EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        EXPECT_EQ(f->findChild<QLabel *>("lblDat_2")->text(), QStringLiteral("CARGA %1").arg(idioma));
        // A trailing underscore marks a caption still carrying its design-time text, so its
        // absence shows that the caption was loaded for this language.
        EXPECT_FALSE(f->chk(0)->text().endsWith('_'));
        EXPECT_TRUE(f->chk(0)->isChecked());
        EXPECT_FALSE(f->chk(24)->isVisibleTo(f.get()));
    }
}

TEST_F(Causas, TheDeclarationKeyRoundTripsThroughItsLabel) {
    // The name holds a tag, an ampersand and an entity, which a label could take for rich text or
    // a shortcut key. Since the name is the declaration's key, one altered character on reading
    // back would point to another declaration.
    const QString nombre = "ALTA <B>&AMP; 2005";
    auto f = abrir(declaracion(nombre));
    EXPECT_EQ(f->findChild<QLabel *>("lblDat_2")->text(), nombre);
    f->chk(14)->setChecked(true);  // the page rules read the screen back
    EXPECT_EQ(valor(*f, "NOMBRE_DECLARACION"), nombre);
}

TEST_F(Causas, AStoredStandardCauseInBasqueShowsTheFirstOptionInSpanish) {
    const QString eus = G::objGestorMensajes->strMensaje("PAN", 59, "E");
    // Stored after the fact, as another program version wrote it.
    auto d = declaracion("CESE EUS", {{"CESE", "S"}, {"CESE_FECHA", "30/06/2005"}});
    // The blanks around the text and the lower case show that the stored cause is matched to the
    // standard one regardless of both.
    e.poner(*d->Item("DECLARACION").as<Coleccion>(), "DECLARACION", "CESE_CAUSA", " " + eus.toLower() + " ");
    auto g = abrir(d);
    EXPECT_TRUE(g->optCausa(0)->isChecked());
    // The screen is in Spanish, so the box shows the Spanish wording of message 59 although the
    // Basque one was stored. A standard cause also locks the free-text box.
    EXPECT_EQ(g->txt(4)->Text(), G::objGestorMensajes->strMensaje("PAN", 59, "C"));
    EXPECT_FALSE(g->txt(4)->isEnabled());
}

TEST_F(Causas, DateBoxesKeepOnlySixDigitsOrLonger) {
    struct Caso {
        const char *tecleado, *queda;
    };
    // "ABCDEF" is long enough but has no digits, so it is emptied like the five-digit text;
    // "010105" has exactly six digits and stays.
    const Caso casos[] = {{"12345", ""}, {"ABCDEF", ""}, {"010105", "010105"}};
    auto f = abrir(declaracion("FECHAS", {{"COM_INI_EFEC", "S"}}));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        f->txt(1)->setText(c.tecleado);
        // setText() moves no focus, so the leave rule has to be called by hand.
        f->SalirDeCaja(1);
        // Only empty or not empty is compared, which leaves the format of a kept date open.
        EXPECT_EQ(valor(*f, "INI_FECHA").isEmpty(), QString(c.queda).isEmpty());
        if (!QString(c.queda).isEmpty()) {
            EXPECT_FALSE(f->txt(1)->Text().isEmpty());
        }
    }
}

TEST_F(Causas, SavedCausesWithALaterSectionPendingOpenReadOnly) {
    auto d = declaracion("GUARDADA", {{"COM_INI_EFEC", "S"}, {"INI_FECHA", "01/03/2005"}});
    // Called once declaracion() has stored the row, and before opening, because the screen decides
    // on loading whether it is read-only.
    corvane::Corva_MAIN::GrabarDatos(0, "12345678Z", "GUARDADA");
    auto f = abrir(d);
    EXPECT_FALSE(f->findChild<QPushButton *>("cmd_0")->isEnabled());
    for (int m = 2; m <= 4; ++m) EXPECT_FALSE(f->fra(m)->isEnabled());
    // Read-only still leaves one button working, so the user can get out of the screen.
    EXPECT_TRUE(f->findChild<QPushButton *>("cmd_1")->isEnabled());
}

TEST_F(Causas, AcceptanceAsksBeforeSavingAndNoKeepsTheScreen) {
    auto f = abrir(declaracion("ACEPTAR", {{"COM_INI_EFEC", "S"}, {"INI_FECHA", "01/03/2005"}}));
    // The scripted answer must be in place before Aceptar() asks. After No the screen stays
    // visible and DatosGrabados stays null, which tells the caller that nothing was saved.
    e.cajas->script({platform::Answer::No});
    f->Aceptar();
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().text, G::objGestorMensajes->strMensaje("PAN", 23, "C"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->DatosGrabados, nullptr);
    e.cajas->script({platform::Answer::Yes});
    f->Aceptar();
    EXPECT_FALSE(f->isVisible()) << e.cajasTexto();
    // What is handed back is the screen's own data object, the same pointer and not a second
    // collection.
    EXPECT_EQ(f->DatosGrabados, f->Datos);
    EXPECT_TRUE(f->booAceptado());
}

// A company's NIF carries the code of its province after the letter: one
// carrying the territory's code, as the province list gives it, is at home
// and is not asked whether it moves its tax domicile in.
TEST_F(Causas, OnlyACompanyFromOutsideTheTerritoryIsAskedWhetherItMovesIn) {
    // A company's NIF: the letter, seven digits and their control digit.
    const auto nifSociedad = [](const QString &digitos) {
        // Control digit of a company NIF: digits at even positions, counting from 0, are doubled
        // and the two figures of the result added; the others count as they are. For 1234567 that
        // is 2+2+6+4+1+6+5 = 26, so the control digit is 10 - 6 = 4.
        int suma = 0;
        for (int i = 0; i < 7; ++i) {
            const int d = digitos[i].digitValue();
            suma += i % 2 ? d : (2 * d) / 10 + (2 * d) % 10;
        }
        // The outer remainder turns 10 into 0 when the sum is a multiple of ten, keeping the
        // control to one digit.
        return QStringLiteral("B") + digitos + QString::number((10 - suma % 10) % 10);
    };
    const struct {
        const char *provincia;
        bool preguntada;
    } casos[] = {{"VARNESIA", false}, {"MADRID", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.provincia);
        const QString codigo = Conexion(e.rutaReferencia())
                                   .valor(QStringLiteral("SELECT CODIGO FROM LISTA_PROVINCIAS WHERE TXT_CAS = '%1'")
                                              .arg(QString::fromLatin1(c.provincia)));
        // The two digits of the code and the five of "12345" make the seven that nifSociedad
        // reads; a shorter code would send it past the end of the text.
        ASSERT_EQ(codigo.size(), 2);
        auto d = declaracion(QStringLiteral("CESE ") + QString::fromLatin1(c.provincia));
        // The NIF is changed only in memory, after the declaration was stored under the natural
        // person, so the screen sees a company without another declarant row being needed.
        e.poner(*d->Item("DECLARANTE").as<Coleccion>(), "DECLARANTE", "NIF",
                nifSociedad(codigo + QStringLiteral("12345")));
        auto f = abrir(d);
        e.cajas->clear();
        e.cajas->script({platform::Answer::No});
        // Ticking the box is what may ask the question. The boxes were cleared and the answer
        // scripted just before, so the count covers this tick alone.
        f->chk(23)->setChecked(true);
        EXPECT_EQ(e.cajas->count(), c.preguntada ? 1 : 0) << e.cajasTexto();
        // The count is checked again because a failed EXPECT does not stop the test, and last()
        // needs a box to return.
        if (c.preguntada && e.cajas->count()) {
            EXPECT_EQ(e.cajas->last().text, G::objGestorMensajes->strMensaje("PAN", 51, "C"));
        }
    }
}

TEST_F(Causas, PageRulesForANaturalPersonWithAFinalNif) {
    auto f = abrir(declaracion("REGLAS", {{"COM_INI_EFEC", "S"}, {"INI_FECHA", "01/03/2005"}}));
    // None of these was given a value by the test: opening the screen for a person whose NIF is
    // final sets them to N.
    for (const char *p : {"SOL_NIF", "SOL_NIF_EXTR", "SOL_NIF_RS", "SOL_NIF_DOM", "MOD_SOC"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(valor(*f, p), "N");
    }
    EXPECT_FALSE(f->chk(6)->isEnabled());
    EXPECT_FALSE(f->chk(16)->isEnabled());
    EXPECT_FALSE(f->chk(21)->isEnabled());  // MOD_REL only for joint ownerships and the like
    // The modification date follows the last modification box.
    f->chk(14)->setChecked(true);
    f->chk(18)->setChecked(true);
    EXPECT_TRUE(f->txt(2)->isEnabled());
    f->txt(2)->setText("01/04/2005");
    // With box 18 still ticked the date must survive; only when the second box goes off as well is
    // it emptied and locked.
    f->chk(14)->setChecked(false);
    EXPECT_FALSE(f->txt(2)->Text().isEmpty());
    f->chk(18)->setChecked(false);
    EXPECT_TRUE(f->txt(2)->Text().isEmpty());
    EXPECT_FALSE(f->txt(2)->isEnabled());
    // Cessation of a person: the other cause, its box focused and enabled.
    f->chk(23)->setChecked(true);
    EXPECT_TRUE(f->optCausa(1)->isChecked());
    EXPECT_FALSE(f->optCausa(0)->isEnabled());
    EXPECT_TRUE(f->txt(4)->isEnabled());
    // Unticking takes back everything the tick did: neither cause stays chosen and the option is
    // locked again.
    f->chk(23)->setChecked(false);
    EXPECT_FALSE(f->optCausa(0)->isChecked() || f->optCausa(1)->isChecked());
    EXPECT_FALSE(f->optCausa(1)->isEnabled());
    // Covers the whole walk, box 23 included: a natural person is not asked the domicile question
    // that a company from outside gets.
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}
