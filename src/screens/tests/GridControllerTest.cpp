/*
 * Checks how a controller fills a QTableWidget from database rows, with the tables built from SQL
 * text for each test. The fixture's constructor hands that SQL to LoadedScreens, SetUp opens the
 * connections and places the widgets on a form, and initialise() declares columns and buttons
 * before Inicializar binds them. A test then calls CargarGrid with its sort fields and reads the
 * outcome in the cell texts, the values in Datos and the recorded message boxes. Derived fixtures
 * change the data, or the tables that describe it, by passing other SQL to the same constructor.
 */
#include "database/clsGestorConexSQL.h"
#include "objects/clsgestorObjetos.h"
#include "device/LinePrinter.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"
#include "screens/tests/ScreenTables.h"
#include "testing/RecordingMessageBoxes.h"

#include <QStringList>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using screens::clsControladorGrid;
using screens_test::formatRow;
using screens_test::LoadedScreens;
using screens_test::objectRow;
using testing_support::ScopedRecordingBoxes;

namespace {

// The text in people is appended last, so it can insert the persons and also update the mapping,
// screen and object rows written before it. INTERFACES_PAN gets rows but no CREATE statement, so
// that table has to exist before this text runs.
QString listFixture(const QString &people) {
    QString sql = QStringLiteral(
        "CREATE TABLE INTERFACES_BAS (CONEXION TEXT COLLATE NOCASE, TABLA TEXT COLLATE NOCASE,"
        " CAMPO TEXT COLLATE NOCASE, CLAVE TEXT, OBJETO TEXT COLLATE NOCASE, PROPIEDAD TEXT COLLATE NOCASE,"
        " TIPO_BAS TEXT);"
        "CREATE TABLE DECLARANTES (NIF TEXT COLLATE NOCASE, NOMBRE TEXT COLLATE NOCASE, HIJOS INTEGER, CUOTA REAL);"
        "INSERT INTO INTERFACES_BAS VALUES ('LISTA_DECLARANTES', 'DECLARANTES', 'NIF', 'S', 'LST01_ITEM', 'NIF', "
        "'TXT'),"
        " ('LISTA_DECLARANTES', 'DECLARANTES', 'NOMBRE', 'N', 'LST01_ITEM', 'NOMBRE', 'TXT'),"
        " ('LISTA_DECLARANTES', 'DECLARANTES', 'HIJOS', 'N', 'LST01_ITEM', 'HIJOS', 'NUM'),"
        " ('LISTA_DECLARANTES', 'DECLARANTES', 'CUOTA', 'N', 'LST01_ITEM', 'CUOTA', 'NUM');"
        "INSERT INTO INTERFACES_PAN VALUES ('LST01_ITEM', 'LST01_ITEM', 'NIF', 'grd', 1, 'TEXTBOX', '', ''),"
        " ('LST01_ITEM', 'LST01_ITEM', 'NOMBRE', 'grd', 2, 'TEXTBOX', '', ''),"
        " ('LST01_ITEM', 'LST01_ITEM', 'HIJOS', 'grd', 3, 'TEXTBOX', 'NUM', ''),"
        " ('LST01_ITEM', 'LST01_ITEM', 'CUOTA', 'grd', 4, 'TEXTBOX', 'IMP', '');");
    // The names NUM and IMP are the ones that the screen rows of HIJOS and CUOTA refer to;
    // renaming one side alone would leave a column with an undefined format.
    sql += formatRow("NUM", "NUMERO", "S", "S", "", "", "", "S") + formatRow("IMP", "IMPORTE", "S", "S");
    // The properties are numbered in the same order as the grid's columns. A loaded row holds them
    // in another order, by field name, which is the one that selection fields count in.
    sql += objectRow("LST01_ITEM", 1, "NIF", "STR", 9) + objectRow("LST01_ITEM", 2, "NOMBRE", "STR", 20) +
           objectRow("LST01_ITEM", 3, "HIJOS", "LNG", 2) + objectRow("LST01_ITEM", 4, "CUOTA", "CUR", 8, 2);
    return sql + people;
}

// The persons are inserted out of NIF order, so a sorted load shows that the sort was applied. Two
// of them have 2 in HIJOS, which gives a search by number two candidates, and the amount 0 covers
// the cell that stays blank. The doubled apostrophe is SQL's way of writing O'NEIL.
const char *kPeople =
    "INSERT INTO DECLARANTES VALUES ('X2222222L', 'EMPRESA DOS', 2, 1234.5), ('X1111111L', 'EMPRESA UNO', 10, 0),"
    " ('X3333333L', 'O''NEIL', 2, -10.25);";

// Holds one controller, its form and its database for a single test. The controller is not yet
// initialised when the test body starts.
class GridController : public ::testing::Test {
protected:
    // Derived fixtures pass their own SQL through this parameter; the tables are filled while the
    // members are constructed, before SetUp runs.
    explicit GridController(const QString &people = QString::fromUtf8(kPeople)) : screens(listFixture(people)) {}
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can take loaded
        // tables and open connections for granted.
        ASSERT_TRUE(screens.loaded());
        ASSERT_TRUE(screens.objectsLoaded());
        ASSERT_TRUE(sql.booCargarConexiones(screens.access()));
        // The form is the parent of the grid and the buttons and deletes them with itself, so the
        // raw pointer stays valid for the whole test.
        grid = new QTableWidget(0, 4, &form);
        grid->setObjectName("grd");
        for (int i = 1; i <= 2; ++i) {
            auto *b = new QPushButton(&form);
            // The names become Cmd_1 and Cmd_2, matching the pairs ("Cmd", 1) and ("Cmd", 2) that
            // initialise() registers.
            b->setObjectName(QString("Cmd_%1").arg(i));
        }
        // Drops whatever was recorded during loading, so a test's box count starts from zero.
        boxes->clear();
    }
    // Kept apart from SetUp so that a test can add conditions or selection fields before
    // Inicializar runs. Columns and dependent controls are declared first because Inicializar is
    // the call that applies them to the form.
    void initialise() {
        controller.AddControlDependiente("Cmd", 1);
        controller.AddControlDependiente("Cmd", 2);
        controller.AddControlDependiente("Cmd", 7);  // not on the form: skipped
        // Columns are numbered from 1, one more than Qt's index: the width 1350 given to column 1
        // is read back from index 0, and the width 0 of column 3 hides index 2. Column 4 is left
        // undeclared and still shows its values.
        controller.AddColumna(1, 1350, 4);
        controller.AddColumna(2, 3000, 1);
        controller.AddColumna(3, 0, 7);
        controller.Inicializar(&screens.manager(), &sql, &screens.access(), &screens.objetos(), &form,
                               "LISTA_DECLARANTES", "LST01_ITEM", "C", grid);
    }
    // Gives one string per grid row. A cell without an item reads as empty text, so a blank row of
    // four columns becomes "|||".
    QStringList rows() const {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : "");
            out << cells.join('|');
        }
        return out;
    }
    // True when both buttons are enabled. The lookups are dereferenced at once, so SetUp must have
    // created the buttons.
    bool commandsEnabled() const {
        return form.findChild<QPushButton *>("Cmd_1")->isEnabled() &&
               form.findChild<QPushButton *>("Cmd_2")->isEnabled();
    }
    // Builds the collection of sort fields that CargarGrid takes; an empty list asks for no
    // particular order.
    static ColeccionPtr order(std::initializer_list<const char *> fields) {
        auto c = Coleccion::create();
        for (const char *f : fields) c->Add(QString(f));
        return c;
    }

    // Declared first, so recording is already on while the screens load and is still on when the
    // later members are destroyed.
    ScopedRecordingBoxes boxes;
    LoadedScreens screens;
    database::clsGestorConexSQL sql;
    QWidget form;
    QTableWidget *grid = nullptr;
    clsControladorGrid controller;
};

}  // namespace

// Follows one load from the declared columns to the cell texts, then repeats it with another
// language and a condition.
TEST_F(GridController, LoadsRowsThroughTheBindings) {
    initialise();
    EXPECT_EQ(clsControladorGrid::ColWidth(grid, 0), 1350);
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_EQ(clsControladorGrid::ColAlignment(grid, 1), 1);
    ColeccionPtr byNif = order({"NIF"});
    controller.CargarGrid(*byNif);
    // The formats show in the texts: 1234.5 becomes "1.234,50", -10.25 becomes "-10,25", and the
    // amount 0 gives an empty cell.
    EXPECT_EQ(rows(), (QStringList{"X1111111L|EMPRESA UNO|10|", "X2222222L|EMPRESA DOS|2|1.234,50",
                                   "X3333333L|O'NEIL|2|-10,25"}));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "NOMBRE es");
    EXPECT_EQ(controller.lngFilas(), 3);
    EXPECT_EQ(controller.lngFilaSeleccionada(), 1) << "without selection values, row 1";
    EXPECT_TRUE(commandsEnabled());
    // The 4 passed to AddColumna for this column comes out as horizontal centring. The mask
    // removes the vertical bits, which would otherwise break the comparison.
    EXPECT_EQ(grid->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(boxes->count(), 0);

    // Basque headings; a second load replaces Datos and keeps the old one intact.
    ColeccionPtr before = controller.Datos;
    controller.strIdioma = "E";
    controller.AddCondicionConsulta("NIF", "=", QString("X2222222L"), "NIF");
    controller.CargarGrid(*byNif);
    EXPECT_EQ(rows(), QStringList{"X2222222L|EMPRESA DOS|2|1.234,50"});
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "NOMBRE eu");
    EXPECT_EQ(before->Count(), 3);
    // Datos keeps the amount as a Currency and not as the displayed text. Its scaled form counts
    // ten-thousandths: 1234.5 * 10000 = 12345000.
    EXPECT_EQ(controller.Datos->Item(1).as<Coleccion>()->Item("CUOTA"), Variant(core::Currency::fromScaled(12345000)));
}

TEST_F(GridController, ConditionsAreCompletedAndQuoted) {
    // Neither condition names its database field, the optional fourth argument, and both are added
    // before Inicializar, which can then complete them from the mapping.
    controller.AddCondicionConsulta("NOMBRE", "=", QString("O'NEIL"));
    controller.AddCondicionConsulta("HIJOS", "=", int32_t(2));
    initialise();
    Coleccion none;
    controller.CargarGrid(none);
    EXPECT_EQ(rows(), QStringList{"X3333333L|O'NEIL|2|-10,25"}) << "the apostrophe reaches SQL quoted";
    EXPECT_EQ(boxes->count(), 0);

    // HIJOS = 2 stays in force, so two persons remain: X2222222L and X3333333L.
    controller.RemoveCondicionConsulta("NOMBRE");
    controller.CargarGrid(none);
    EXPECT_EQ(controller.lngFilas(), 2);

    // An operator outside the mapping's set, or a field of no table, gives no
    // statement: the list loads empty.
    controller.AddCondicionConsulta("NIF", "= 'x' OR 1=1 --", QString("X"), "NIF");
    controller.CargarGrid(none);
    EXPECT_EQ(controller.lngFilas(), 0);
    EXPECT_GE(boxes->count(), 1);
    controller.RemoveCondicionConsulta("NIF");
    // This time the operator is valid and the fourth argument is not a field name. It must not
    // reach the statement as an expression, or the OR would let rows through.
    controller.AddCondicionConsulta("NIF", "=", QString("X"), "NIF = NIF OR 1");
    controller.CargarGrid(none);
    // lngFilas counts data rows and gives 0, although the grid itself keeps one blank row and
    // reports row 1 as selected.
    EXPECT_EQ(controller.lngFilas(), 0);
    EXPECT_EQ(rows(), QStringList{"|||"}) << "one blank row";
    EXPECT_FALSE(commandsEnabled());
    EXPECT_EQ(controller.lngFilaSeleccionada(), 1);
}

// A loaded row's object value holds its properties in the order the
// mapping writes its fields (by field name: CUOTA, HIJOS, NIF, NOMBRE).
TEST_F(GridController, ReselectsTheNamedRow) {
    // Position 3 in the order CUOTA, HIJOS, NIF, NOMBRE is NIF, so the selection values are
    // compared with the NIF.
    controller.AddCampoSeleccion(3);
    initialise();
    ColeccionPtr byNif = order({"NIF"});
    struct Case {
        std::vector<Variant> values;
        int selected;
    } cases[] = {
        {{QString("X3333333L")}, 3},
        {{QString("x3333333l")}, 1},  // texts compare with case
        {{QString("X2222222L"), QString("extra")}, 1},
        {{}, 1},
    };
    for (const auto &c : cases) {
        // Values accumulate with each ADD, so a case would otherwise inherit those of the case
        // before it.
        controller.ValoresSeleccion_RESET();
        for (const Variant &v : c.values) controller.ValoresSeleccion_ADD(v);
        controller.CargarGrid(*byNif);
        EXPECT_EQ(controller.lngFilaSeleccionada(), c.selected);
        // selectedRows() reports a row only if all its columns are selected, so a single selected
        // cell would give 0.
        EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1) << "the whole row";
    }
}

TEST_F(GridController, SelectionByNumberFindsTheFirstMatchAndNeverAText) {
    // A second controller on the same grid, with no columns or buttons declared. Its selection
    // field is position 2, HIJOS.
    clsControladorGrid byChildren;
    byChildren.AddCampoSeleccion(2);
    byChildren.Inicializar(&screens.manager(), &sql, &screens.access(), &screens.objetos(), &form, "LISTA_DECLARANTES",
                           "LST01_ITEM", "C", grid);
    ColeccionPtr byNif = order({"NIF"});
    // Sorted by NIF the children are 10, 2, 2, so rows 2 and 3 both match and the earlier one
    // wins.
    byChildren.ValoresSeleccion_ADD(int32_t(2));
    byChildren.CargarGrid(*byNif);
    EXPECT_EQ(byChildren.lngFilaSeleccionada(), 2) << "first of two matches";
    byChildren.ValoresSeleccion_RESET();
    // The text "2" is not equal to the number 2, so nothing matches and the selection goes back to
    // row 1.
    byChildren.ValoresSeleccion_ADD(QString("2"));
    byChildren.CargarGrid(*byNif);
    EXPECT_EQ(byChildren.lngFilaSeleccionada(), 1);
}

namespace {

// Adds Z000 to Z059, padded to three digits so that text order equals number order. The three X
// persons sort before them, which puts Z plus n at row n + 4.
QString manyPeople() {
    QString sql = QString::fromUtf8(kPeople);
    for (int i = 0; i < 60; ++i)
        sql += QString("INSERT INTO DECLARANTES VALUES ('Z%1', 'N', 0, 0);").arg(i, 3, 10, QChar('0'));
    return sql;
}

class GridManyRows : public GridController {
protected:
    GridManyRows() : GridController(manyPeople()) {}
};

}  // namespace

// Uses the second argument of CargarGrid, which is true when the top row may move to show the
// match.
TEST_F(GridManyRows, TopRowFollowsAMatchOutOfView) {
    controller.AddCampoSeleccion(3);
    initialise();
    // The grid must be much lower than its 63 rows and visible, or no row would lie out of view
    // and rowAt(0) would have no real layout to report.
    grid->resize(300, 150);
    form.resize(320, 170);
    form.show();
    ColeccionPtr byNif = order({"NIF"});
    controller.ValoresSeleccion_ADD(QString("X2222222L"));
    controller.CargarGrid(*byNif, true);
    EXPECT_EQ(grid->rowAt(0), 0) << "a visible match leaves the top row alone";
    controller.ValoresSeleccion_RESET();
    controller.ValoresSeleccion_ADD(QString("Z030"));
    controller.CargarGrid(*byNif, true);
    // Z030 is row 30 + 4 = 34, counted from 1; Qt's rowAt below gives the same row as 33.
    EXPECT_EQ(controller.lngFilaSeleccionada(), 34);
    // Lets pending layout and scroll events finish before the top row is read.
    QApplication::processEvents();
    EXPECT_EQ(grid->rowAt(0), 33) << "the match becomes the top row";
    controller.ValoresSeleccion_RESET();
    controller.ValoresSeleccion_ADD(QString("Z055"));
    // With false the selection still moves, to row 55 + 4 = 59; the top row is not checked.
    controller.CargarGrid(*byNif, false);
    EXPECT_EQ(controller.lngFilaSeleccionada(), 59);
}

namespace {

// A row whose value the mapping cannot convert: a property of a memory
// type the object manager does not handle.
class GridWithBadRow : public GridController {
protected:
    // The UPDATE comes after the object rows in the fixture's SQL, so it replaces the type CUR
    // that CUOTA was given there.
    GridWithBadRow()
        : GridController(
              "INSERT INTO DECLARANTES VALUES ('X1111111L', 'UNO', 1, 1);"
              "UPDATE OBJETOS SET TIPO = 'DBL' WHERE CAMPO = 'CUOTA';") {}
};

}  // namespace

// The single row fails, so the list counts as empty and its buttons are disabled, as after a query
// without results.
TEST_F(GridWithBadRow, ARowThatFailsConversionIsNotListed) {
    initialise();
    Coleccion none;
    controller.CargarGrid(none);
    EXPECT_EQ(controller.lngFilas(), 0);
    EXPECT_FALSE(commandsEnabled());
    EXPECT_GE(boxes->count(), 1);
}

namespace {

// The middle row holds a number that its 32-bit property cannot take.
class GridWithOverflowingRow : public GridController {
protected:
    // 99999999999 exceeds 2147483647, the largest signed 32-bit number. Good rows stand on both
    // sides of it, so the test can see whether the load goes on after a failure.
    GridWithOverflowingRow()
        : GridController(
              "INSERT INTO DECLARANTES VALUES ('X1111111L', 'UNO', 1, 1), ('X2222222L', 'DOS', 99999999999, 2),"
              " ('X3333333L', 'TRES', 3, 3);"
              "UPDATE OBJETOS SET NUM = '12' WHERE CAMPO = 'HIJOS';") {}
};

}  // namespace

TEST_F(GridWithOverflowingRow, ARowWithANumberBeyondItsTypeIsLeftOutNotListedAsZero) {
    initialise();
    ColeccionPtr byNif = order({"NIF"});
    controller.CargarGrid(*byNif);
    // Fatal, because the next lines read items 1 and 2. X3333333L moves up to position 2, leaving
    // no gap in Datos or in the grid.
    ASSERT_EQ(controller.lngFilas(), 2);
    EXPECT_EQ(controller.Datos->Item(1).as<Coleccion>()->Item("NIF").toString(), "X1111111L");
    EXPECT_EQ(controller.Datos->Item(2).as<Coleccion>()->Item("NIF").toString(), "X3333333L");
    EXPECT_EQ(rows(), (QStringList{"X1111111L|UNO|1|1,00", "X3333333L|TRES|3|3,00"})) << "data row k shows item k";
    EXPECT_TRUE(commandsEnabled());
    // One failed row gives one box, and its title names the conversion that refused the number.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "(long) BAS -> MEM");
}

TEST_F(GridController, AConditionWithItsFieldKeepsIt) {
    // Unlike the conditions that Inicializar completes, this one already brings its field.
    // Inicializar reports it with one box, yet the condition still filters: 10 children leaves
    // X1111111L alone.
    controller.AddCondicionConsulta("HIJOS", "=", int32_t(10), "HIJOS");
    initialise();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Inicialización del Grid ...");
    Coleccion none;
    controller.CargarGrid(none);
    ASSERT_EQ(controller.lngFilas(), 1);
    EXPECT_EQ(controller.Datos->Item(1).as<Coleccion>()->Item("NIF").toString(), "X1111111L");
}

// The list item's screen interface is missing: one box, and the grid still
// holds one row per item (blank) and its headings.
TEST_F(GridController, AMissingScreenInterfaceStillGivesRowsAndHeadings) {
    initialise();
    // Removed after Inicializar, so the binding succeeds and it is the load that finds the
    // interface gone.
    screens.manager().Interfaces->Remove("LST01_ITEM");
    ColeccionPtr none = order({});
    controller.CargarGrid(*none);
    EXPECT_EQ(controller.lngFilas(), 3);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "NOMBRE es");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Cargar Grid");
}

// The load lets pending window events run after each row; a second load
// started from one of them (a repeated refresh) must not mix its rows into
// the first one's: the grid and Datos end with one load's rows.
TEST_F(GridController, AReloadStartedDuringALoadDoesNotMixTheRows) {
    initialise();
    ColeccionPtr byNif = order({"NIF"});
    bool nested = false;
    // A zero timer fires when events are next processed, which happens inside the outer
    // CargarGrid. The lambda refers to local variables, so it has to run before the test body
    // ends.
    QTimer::singleShot(0, &form, [&] {
        nested = true;
        controller.CargarGrid(*byNif);
    });
    controller.CargarGrid(*byNif);
    // No events are processed between the load and this line, so a true value proves that the
    // second load ran inside the first. Without it the test could pass with two loads in sequence.
    ASSERT_TRUE(nested);
    EXPECT_EQ(controller.lngFilas(), 3);
    EXPECT_EQ(rows(), (QStringList{"X1111111L|EMPRESA UNO|10|", "X2222222L|EMPRESA DOS|2|1.234,50",
                                   "X3333333L|O'NEIL|2|-10,25"}));
    EXPECT_EQ(boxes->count(), 0);
}

namespace {

// The amount column's binding names a format that was never defined.
class GridWithUndefinedFormat : public GridController {
protected:
    // Only NUM and IMP are defined as formats, so NINGUNO finds nothing. The UPDATE follows the
    // persons in the same text.
    GridWithUndefinedFormat()
        : GridController(QString::fromUtf8(kPeople) +
                         "UPDATE INTERFACES_PAN SET FORMATO = 'NINGUNO' WHERE PROPIEDAD = 'CUOTA';") {}
};

}  // namespace

// Reading the binding fails the same way on every row, so every row shows
// its box, and the other columns still fill.
TEST_F(GridWithUndefinedFormat, EachRowShowsTheBindingsBox) {
    initialise();
    ColeccionPtr byNif = order({"NIF"});
    controller.CargarGrid(*byNif);
    EXPECT_EQ(controller.lngFilas(), 3);
    // One box for each of the three rows, in contrast to a missing screen interface, which gives
    // one box for the whole load.
    EXPECT_EQ(boxes->count(), 3);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), "X1111111L");
    EXPECT_EQ(grid->item(2, 1)->text(), "O'NEIL");
}
