// The debug window (text and grid views, its check box) shown through the
// debug module, and the error list window.

#include "corvane/forms/F_DEBUG.h"
#include "corvane/forms/F_ERRORES.h"
#include "corvane/lib/B_Degub.h"

#include "core/Coleccion.h"
#include "corvane/lib/VarGlobal.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/ModalDialogs.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using corvane::forms::F_DEBUG;
using corvane::forms::F_ERRORES;
namespace B_Degub = corvane::B_Degub;

namespace {

// Checks what the debug window and the error list display for given collections. The debug tests
// go through the B_Degub module, which opens the window modally, so showAndRead registers its
// reader first, then triggers the window, and gets back a Seen copy of the contents. The fixture
// installs the viewer and switches debug mode on, both state of the module that outlives a test,
// and undoes them afterwards. The error list is filled directly with Inicializar and read line by
// line, with message boxes recorded instead of shown.
ColeccionPtr texts(std::initializer_list<const char *> items) {
    auto c = Coleccion::create();
    for (const char *i : items) c->Add(QString::fromUtf8(i));
    return c;
}

// Runs the check on the debug window once it is shown, then closes it.
struct Seen {
    QString caption, message, text;
    bool textVisible = false, gridVisible = false;
    QStringList rows;
};

// The reader must be registered before show() runs, because show() does not return until the modal
// window closes, and it is the reader that closes it. If debug mode is off no window comes, and
// the caption is set to a marker that tests can compare.
Seen showAndRead(const std::function<void()> &show, bool tick = false) {
    Seen seen;
    auto window = testing_support::onNextModal<F_DEBUG>([&](F_DEBUG &w) {
        seen.caption = w.windowTitle();
        seen.message = w.lblMensaje()->text();
        seen.textVisible = w.txtDebug()->isVisible();
        seen.gridVisible = w.grdDebug()->isVisible();
        seen.text = w.txtDebug()->toPlainText();
        for (int r = 0; r < w.grdDebug()->rowCount(); ++r) {
            QStringList cells;
            // A cell without an item reads as empty text, so a row always joins to three fields.
            for (int c = 0; c < 3; ++c) cells << (w.grdDebug()->item(r, c) ? w.grdDebug()->item(r, c)->text() : "");
            seen.rows << cells.join('|');
        }
        // Set on each run, ticked or not, before closing: a ticked box ends debug mode for the
        // calls that follow.
        w.chkDebug()->setChecked(tick);
        w.reject();
    });
    show();
    // A window that never came leaves no pending check behind.
    window.stop();
    if (!window.shown()) seen.caption = "<no window>";
    return seen;
}

class DebugWindow : public ::testing::Test {
protected:
    void SetUp() override {
        F_DEBUG::InstalarVisor();
        B_Degub::ActivarDepuracion(true);
    }
    // Mode and viewer belong to the module, not to the fixture, so they would carry over into
    // later tests.
    void TearDown() override {
        B_Degub::ActivarDepuracion(false);
        B_Degub::InstalarVisor({});
    }
};

}  // namespace

TEST_F(DebugWindow, StatementsShowInTheTextViewWithASeparatorBetweenThem) {
    const Seen three = showAndRead([] {
        B_Degub::MostrarTextosDepuracion("SQL", "Declarante: grabar", texts({"INSERT 1", "UPDATE 2", "DELETE 3"}), "C");
    });
    EXPECT_EQ(three.caption, "Ventana de depuración [SQL]");
    EXPECT_EQ(three.message, "Declarante: grabar");
    EXPECT_TRUE(three.textVisible);
    EXPECT_FALSE(three.gridVisible);
    // The view returns its line ends as a plain \n, while strSeparador() holds \r\n, hence the two
    // different expectations. Three statements get two separators, and a single one gets none.
    const QString sep = "\n" + QString(99, '-') + "\n";
    EXPECT_EQ(three.text, "INSERT 1" + sep + "UPDATE 2" + sep + "DELETE 3");
    EXPECT_EQ(F_DEBUG::strSeparador(), "\r\n" + QString(99, '-') + "\r\n");

    // A title of blanks counts as no title, so the caption has no brackets.
    const Seen one = showAndRead([] { B_Degub::MostrarTextosDepuracion("   ", "m", texts({"ONLY"}), "C"); });
    EXPECT_EQ(one.caption, "Ventana de depuración");
    EXPECT_EQ(one.text, "ONLY");
}

TEST_F(DebugWindow, RowsShowInTheGridUnderTheHeading) {
    auto items = Coleccion::create();
    // A row is a collection with the keys PROPIEDAD, DESCRIPCION and VALOR, which fill the three
    // columns in that order.
    for (auto [p, d, v] : {std::tuple{"NIF", "NIF del declarante", "11111111H"}, std::tuple{"NOM", "Nombre", "ANA"}}) {
        auto row = Coleccion::create();
        row->Add(QString(p), "PROPIEDAD");
        row->Add(QString(d), "DESCRIPCION");
        row->Add(QString(v), "VALOR");
        items->Add(row);
    }
    items->Add(QString("not a row"));  // left out
    const Seen seen =
        showAndRead([&] { B_Degub::MostrarDepuracion("DECLARANTE", "Datos del Declarante", items, "C", 2); });
    EXPECT_EQ(seen.caption, "Ventana de depuración [DECLARANTE]");
    EXPECT_TRUE(seen.gridVisible);
    EXPECT_FALSE(seen.textVisible);
    // The heading is row 0 of the table itself, so two items give three rows.
    EXPECT_EQ(seen.rows,
              QStringList({"Código|Descripción|Valor", "NIF|NIF del declarante|11111111H", "NOM|Nombre|ANA"}));
}

TEST_F(DebugWindow, AnObjectShowsOneRowPerPropertyInDefinitionOrder) {
    database::clsInterfazAlmacDAO36 reference;
    ASSERT_TRUE(reference.booConectar(
        (testing_support::carpetaPrograma(CORVANE_STAGE_DIR) + QStringLiteral("/CorvaR05.MDB")), false, true));
    corvane::VarGlobal::objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
    ASSERT_TRUE(corvane::VarGlobal::objGestorObjetos->booCargarGestorObjetos(reference));
    Coleccion declarante;
    ASSERT_TRUE(corvane::VarGlobal::objGestorObjetos->booCrearObjeto("DECLARANTE", declarante));
    corvane::VarGlobal::objGestorObjetos->booAsignarValor("DECLARANTE", "NIF", QString("11111111H"), declarante);
    Coleccion properties;
    corvane::VarGlobal::objGestorObjetos->ObtenerListaPropiedades("DECLARANTE", properties);

    const Seen seen =
        showAndRead([&] { B_Degub::MostrarObjetoDepuracion("Datos del Declarante", "DECLARANTE", declarante, "C"); });
    // The manager is global, so it is released before the ASSERT below, which can leave the test
    // early.
    corvane::VarGlobal::objGestorObjetos.reset();
    EXPECT_EQ(seen.caption, "Ventana de depuración [DECLARANTE]");
    EXPECT_EQ(seen.message, "Datos del Declarante");
    // One row for each property, plus the heading.
    ASSERT_EQ(seen.rows.size(), properties.Count() + 1);
    EXPECT_EQ(seen.rows.first(), "Código|Descripción|Valor");
    // Coleccion counts from 1 and the heading takes rows[0], so the same index fits both lists.
    for (int i = 1; i <= properties.Count(); ++i)
        EXPECT_TRUE(seen.rows[i].startsWith(properties.Item(i).toString() + "|")) << seen.rows[i].toStdString();
    EXPECT_TRUE(seen.rows.filter("11111111H").size() == 1);
}

TEST_F(DebugWindow, TheCheckBoxEndsDebugModeForTheRunAndOffShowsNothing) {
    showAndRead([] { B_Degub::MostrarTextosDepuracion("SQL", "m", texts({"A"}), "C"); }, false);
    EXPECT_TRUE(B_Degub::booDepuracion());
    // The tick takes effect after this window, which still comes up; the next call shows none.
    showAndRead([] { B_Degub::MostrarTextosDepuracion("SQL", "m", texts({"A"}), "C"); }, true);
    EXPECT_FALSE(B_Degub::booDepuracion());
    const Seen none = showAndRead([] { B_Degub::MostrarTextosDepuracion("SQL", "m", texts({"A"}), "C"); });
    EXPECT_EQ(none.caption, "<no window>");
}

TEST_F(DebugWindow, AnotherModeShowsAnEmptyGrid) {
    // Mode 3 brings up the grid with its heading alone, where mode 2 fills it.
    const Seen seen = showAndRead([] { B_Degub::MostrarDepuracion("T", "m", texts({"A"}), "C", 3); });
    EXPECT_TRUE(seen.gridVisible);
    EXPECT_EQ(seen.rows, QStringList({"Código|Descripción|Valor"}));
}

namespace {

// A group is read by position: two heading texts, then the collection of its records. The records
// themselves are read by key.
ColeccionPtr group(const char *a, const char *b, std::initializer_list<std::array<const char *, 3>> records) {
    auto g = Coleccion::create();
    g->Add(QString(a));
    g->Add(QString(b));
    auto rs = Coleccion::create();
    for (const auto &[cod, c1, c2] : records) {
        auto r = Coleccion::create();
        r->Add(QString(cod), "COD");
        r->Add(QString(c1), "CMP1");
        r->Add(QString(c2), "CMP2");
        rs->Add(r);
    }
    g->Add(rs);
    return g;
}

QStringList lines(F_ERRORES &w) {
    w.show();
    QStringList out;
    for (int i = 0; i < w.lstError()->count(); ++i) out << w.lstError()->item(i)->text();
    w.close();
    return out;
}

ColeccionPtr errorTexts() {
    auto m = Coleccion::create();
    for (auto [code, cas, eus] :
         {std::tuple{"10", "Incompatibles", "Bateraezinak"}, std::tuple{"11", "Obligatoria", "Derrigorrezkoa"}}) {
        auto r = Coleccion::create();
        r->Add(QString(cas), "DES_CAS");
        r->Add(QString(eus), "DES_EUS");
        // A record's code finds its text through the K_ prefix: COD "10" leads to "K_10".
        m->Add(r, QString("K_") + code);
    }
    return m;
}

}  // namespace

TEST(ErrorWindow, ListsEveryGroupButTheFirstWithItsRecords) {
    testing_support::ScopedRecordingBoxes boxes;
    auto groups = Coleccion::create();
    groups->Add(group("A", "a", {{"10", "X", "Y"}}));
    groups->Add(group("B", "b", {{"10", "IVA_RS", "IVA_RS_REN"}, {"11", "IRPF", ""}}));
    // A group without records gets no heading line either, so C is missing from the expected list
    // just as the first group is.
    groups->Add(group("C", "c", {}));
    groups->Add(group("D", "d", {{"11", "P", "Q"}}));
    F_ERRORES w;
    w.Inicializar(groups, errorTexts());
    // A line is three spaces, CMP1, a space, CMP2 and then the error text with nothing between
    // them. With CMP2 empty, the space after CMP1 remains: "   IRPF Obligatoria".
    EXPECT_EQ(lines(w), QStringList({" - B b - ", "   IVA_RS IVA_RS_RENIncompatibles", "   IRPF Obligatoria",
                                     " - D d - ", "   P QObligatoria"}));
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(w.findChild<QPushButton *>("cmd_0")->text(), "&Aceptar_");  // no screen definitions loaded

    F_ERRORES basque;
    // Set before Inicializar, so that the texts are taken from DES_EUS.
    basque.strIdioma = "E";
    auto two = Coleccion::create();
    two->Add(group("A", "a", {}));
    // Code 99 has no entry in errorTexts(). Its line is still listed, without a text, and one
    // error box comes up.
    two->Add(group("B", "b", {{"10", "X", "Y"}, {"99", "Z", ""}}));
    basque.Inicializar(two, errorTexts());
    EXPECT_EQ(lines(basque), QStringList({" - B b - ", "   X YBateraezinak", "   Z "}));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Mensaje de Error");
}
