/*
 * Prints a list from rows held in memory and compares the page line by line with the expected
 * text. add() builds a row through the object manager and puts it in datos, print() passes those
 * rows and the grid to ImprimirFlexGrid, and listed() returns what the recording printer received.
 * The grid supplies column widths and alignments and not the data, so a column is shown or hidden
 * by its width. SetUp must bind the controller before the first print.
 */
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"
#include "device/tests/RecordingLinePrinter.h"
#include "screens/tests/ScreenTables.h"
#include "testing/RecordingMessageBoxes.h"

#include <QStringList>
#include <QTableWidget>
#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;
using screens::clsControladorGrid;
using screens_test::formatRow;
using screens_test::LoadedScreens;
using screens_test::objectRow;
using testing_support::ScopedRecordingBoxes;

namespace {

// The amount column names the format IMP, which the formatRow call in the screens member defines.
const char *kListScreen =
    "INSERT INTO INTERFACES_PAN VALUES ('LST_ITEM', 'LST_ITEM', 'NIF', 'grd', 1, 'TEXTBOX', '', ''),"
    " ('LST_ITEM', 'LST_ITEM', 'NOMBRE', 'grd', 2, 'TEXTBOX', '', ''),"
    " ('LST_ITEM', 'LST_ITEM', 'CUOTA', 'grd', 3, 'TEXTBOX', 'IMP', '');";

// Leaves datos empty at the start, so a test that adds nothing prints a list without rows.
class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(screens.loaded());
        ASSERT_TRUE(screens.objectsLoaded());
        // A known application title lets the tests check that printing restores it and that a job
        // without titles is named after it.
        platform::setApplicationTitle("Corvane");
        // Unlike a grid built with its size, this one starts without columns, so they must exist
        // before Inicializar sets their widths.
        grid.setColumnCount(3);
        controller.AddColumna(1, 1350, 4);
        controller.AddColumna(2, 3000, 1);
        // The width 0 hides the amount column; a test that needs it visible widens it first.
        controller.AddColumna(3, 0, 7);
        // No connection, no database and no list name are given: the rows never come from a query
        // in these tests.
        controller.Inicializar(&screens.manager(), nullptr, nullptr, &screens.objetos(), &form, "", "LST_ITEM", "C",
                               &grid);
        boxes->clear();
    }
    // Takes the amount in ten-thousandths, so -2345000 stands for -234,50. Each call creates its
    // own collection, because datos keeps the row itself and a reused one would change the rows
    // added before.
    void add(const char *nif, const char *name, int64_t scaledAmount) {
        auto v = Coleccion::create();
        // Creates the object's properties first, so that the assignments below have something to
        // fill.
        screens.objetos().booCrearObjeto("LST_ITEM", *v);
        screens.objetos().booAsignarValor("LST_ITEM", "NIF", QString(nif), *v);
        screens.objetos().booAsignarValor("LST_ITEM", "NOMBRE", QString::fromUtf8(name), *v);
        screens.objetos().booAsignarValor("LST_ITEM", "CUOTA", Currency::fromScaled(scaledAmount), *v);
        datos.Add(v);
    }
    // What the listing printed, line by line, with trailing blanks cut.
    QStringList listed() const {
        // Fields are padded to their width when printed. Cutting the blanks at the end keeps the
        // expected lines readable, and leaves that padding unchecked.
        QStringList lines = printer->lines();
        for (QString &l : lines)
            while (l.endsWith(u' ')) l.chop(1);
        return lines;
    }
    // The names in totals are the properties to add up; leaving them out prints no totals.
    void print(const char *title, const char *title2, std::initializer_list<const char *> totals = {}) {
        Coleccion t;
        for (const char *n : totals) t.Add(QString(n));
        controller.ImprimirFlexGrid(title, title2, &grid, datos, screens.objetos(), "LST_ITEM", "C", t, true);
    }

    ScopedRecordingBoxes boxes;
    // The last argument of each objectRow is the heading that appears over the column.
    LoadedScreens screens{QString::fromUtf8(kListScreen) + formatRow("IMP", "IMPORTE", "S", "S") +
                          objectRow("LST_ITEM", 1, "NIF", "STR", 9, 0, "NIF") +
                          objectRow("LST_ITEM", 2, "NOMBRE", "STR", 20, 0, "Nombre") +
                          objectRow("LST_ITEM", 3, "CUOTA", "CUR", 10, 2, "Cuota")};
    device_test::ScopedRecordingLinePrinter printer;
    QWidget form;
    QTableWidget grid;
    clsControladorGrid controller;
    Coleccion datos;
};

}  // namespace

TEST_F(Listing, TheWorkedExample) {
    add("X1111111L", "EMPRESA UNO", 0);
    add("X2222222L", "EMPRESA DOS", 0);
    print("Lista", "");
    // The rule has 41 characters: 9 + 1 for the NIF, 20 + 1 for the name and 10 more. The title is
    // printed in capitals and centred on it, (41 - 5) / 2 = 18 blanks. The heading NIF is centred
    // in its field like the column, the name starts at the left.
    EXPECT_EQ(listed().join(u'\n').toStdString(), (QStringList{
                                                      "-----------------------------------------",
                                                      "",
                                                      "                  LISTA",
                                                      "",
                                                      "         NIF    Nombre",
                                                      "-----------------------------------------",
                                                      "",
                                                      "   1. X1111111L EMPRESA UNO",
                                                      "   2. X2222222L EMPRESA DOS",
                                                  }
                                                       .join(u'\n')
                                                       .toStdString()));
    // The seven lines down to the blank one under the headings are bold, the two rows are not.
    EXPECT_EQ(printer->bold(), (QList<bool>{true, true, true, true, true, true, true, false, false}));
    // The job name keeps the title as it was given, without the capitals of the printed line.
    EXPECT_EQ(printer->documentName, "Lista");
    EXPECT_EQ(printer->orientation, 2);
    EXPECT_EQ(printer->points, 7);
    EXPECT_EQ(printer->endedDocuments(), 1);
    EXPECT_EQ(platform::applicationTitle(), "Corvane") << "the title is restored";
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Listing, NoRowsSecondTitleAlone) {
    // A total is requested on purpose, to show that an empty list leaves it out.
    print("", "Segundo", {"CUOTA"});
    EXPECT_EQ(listed().join(u'\n').toStdString(), (QStringList{
                                                      "-----------------------------------------",
                                                      "",
                                                      "         NIF    Nombre",
                                                      "-----------------------------------------",
                                                      "",
                                                  }
                                                       .join(u'\n')
                                                       .toStdString()))
        << "no title without a first one; no totals without rows";
    // With an empty first title the job is named after the second, even though that title is not
    // printed.
    EXPECT_EQ(printer->documentName, "Segundo");
    EXPECT_EQ(printer->endedDocuments(), 1);
}

TEST_F(Listing, TotalsWideCellsAndCutTexts) {
    // Index 2 is the column declared as number 3, since this call counts from 0 as Qt does.
    clsControladorGrid::setColWidth(&grid, 2, 1500);  // show the amount column, right-aligned
    add("X1111111L", "UNA EMPRESA DE NOMBRE LARGO", 123456789000);
    add("X2222222L", "DOS", -2345000);
    // " cuota " and "CUOTA" name the same property, so blanks around a name and its case do not
    // matter. NOMBRE holds text and adds nothing.
    print("Una lista con un título que no cabe en la regla de la hoja", "Dos", {" cuota ", "NOMBRE", "CUOTA"});
    // The amount "12.345.678,90" is wider than its field of 10 and widens the
    // column for every line; the name is cut to its field by the display text.
    const QString rule(10 + 21 + 14 + 10, u'-');
    // The amount takes 13 characters plus a blank, which makes the rule 10 + 21 + 14 + 10 = 55,
    // and the long title is cut at 55. The rows add up to 12.345.678,90 - 234,50 = 12.345.444,40,
    // and counting them twice gives 24.690.888,80.
    EXPECT_EQ(listed().join(u'\n').toStdString(), (QStringList{
                                                      rule,
                                                      "",
                                                      "UNA LISTA CON UN TÍTULO QUE NO CABE EN LA REGLA DE LA H",
                                                      "",
                                                      "                          DOS",
                                                      "",
                                                      "         NIF    Nombre                       Cuota",
                                                      rule,
                                                      "",
                                                      "   1. X1111111L UNA EMPRESA DE NOMBR 12.345.678,90",
                                                      "   2. X2222222L DOS                        -234,50",
                                                      "",
                                                      rule,
                                                      "                                     24.690.888,80",
                                                      rule,
                                                  }
                                                       .join(u'\n')
                                                       .toStdString()))
        << "a name given twice adds twice; a total of 0 is blank";
    // Positions 9 and 10 are the two rows, after nine heading lines. The closing rule is bold
    // again.
    EXPECT_EQ(printer->bold().mid(9, 2), (QList<bool>{false, false}));
    EXPECT_EQ(printer->bold().last(), true);
}

TEST_F(Listing, AHiddenColumnWithATotalIsNotPrinted) {
    // The same 13-character amount as in the wide listing, but in a hidden column, so it must not
    // widen the page.
    add("X1111111L", "UNO", 123456789000);
    add("X2222222L", "DOS", 100);
    print("", "", {"CUOTA"});
    // 41 is the width without the amount: 10 + 21 + 10.
    const QString rule(41, u'-');
    // The total was asked for and there are rows, so its block is still printed between two rules,
    // with an empty line where the sum would stand.
    EXPECT_EQ(listed().join(u'\n').toStdString(), (QStringList{
                                                      rule,
                                                      "",
                                                      "         NIF    Nombre",
                                                      rule,
                                                      "",
                                                      "   1. X1111111L UNO",
                                                      "   2. X2222222L DOS",
                                                      "",
                                                      rule,
                                                      "",
                                                      rule,
                                                  }
                                                       .join(u'\n')
                                                       .toStdString()))
        << "the hidden amount column counts neither in the cells, the rule nor the totals line";
    EXPECT_EQ(printer->documentName, "Corvane") << "no title: the job keeps the program's title";
    EXPECT_EQ(boxes->count(), 0);
}
