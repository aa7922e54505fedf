/*
 * Exercises a wrapper that manages the columns, rows, sorting, selection and saved widths of a
 * QTreeWidget. Conectar ties the wrapper to its widget and comes before any column, and columns
 * come before rows. The tests act through the wrapper and mostly check the widget underneath,
 * where numbering differs: the wrapper counts rows and columns from 1, the widget from 0. Widths
 * are given and stored in twips, 15 to the pixel.
 */
#include "backup/clsListView.h"

#include "Fixtures.h"
#include "common/KMG_FINI.h"
#include "testing/RecordingMessageBoxes.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace backup;

namespace {

// Builds one row, its values in the order the columns were defined, hidden ones included.
core::ColeccionPtr fila(const QStringList &valores) {
    auto f = core::Coleccion::create();
    for (const QString &v : valores) f->Add(v);
    return f;
}

class ListViewTest : public ::testing::Test {
protected:
    // The name becomes the prefix of the INI sections, as in "LtCS - Columna2".
    void SetUp() override {
        control.setObjectName(QStringLiteral("LtCS"));
        lista.strNombre = QStringLiteral("LtCS");
        lista.strFicheroConfiguracion = dir.filePath(QStringLiteral("Corvane.INI"));
    }
    QString cabecera(int col) { return control.headerItem()->text(col); }
    QTemporaryDir dir;
    // Declared before lista, so the widget outlives the wrapper connected to it.
    QTreeWidget control;
    clsListView lista;
    testing_support::ScopedRecordingBoxes boxes;
};

}  // namespace

// Hidden definitions use up a number in the key sequence, so the second visible column is K_2, not
// K_1.
TEST_F(ListViewTest, HiddenColumnsTakeAKeyButNoHeader) {
    lista.Conectar(&control, true, false);
    EXPECT_TRUE(lista.booAgregarColumna(QStringLiteral("A"), -1, -1, true));
    EXPECT_TRUE(lista.booAgregarColumna(QStringLiteral("B"), -1, -1, false));
    EXPECT_TRUE(lista.booAgregarColumna(QStringLiteral("C"), -1, -1, true));
    ASSERT_EQ(control.columnCount(), 2);
    EXPECT_EQ(control.headerItem()->data(0, Qt::UserRole).toString(), QStringLiteral("K_0"));
    EXPECT_EQ(control.headerItem()->data(1, Qt::UserRole).toString(), QStringLiteral("K_2"));
    // A row carries a value for the hidden column as well: "2" belongs to B and is not shown, so
    // widget column 1 gets "3".
    EXPECT_TRUE(lista.booAgregarFila(*fila({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}), {}, -1));
    ASSERT_EQ(control.topLevelItemCount(), 1);
    EXPECT_EQ(control.topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(control.topLevelItem(0)->text(1), QStringLiteral("3"));
    // A row longer than the definitions fails after writing what fits.
    EXPECT_FALSE(lista.booAgregarFila(
        *fila({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}), {}, -1));
    // The refused row stays in the list; its third value, "6", is under the second visible header.
    EXPECT_EQ(control.topLevelItem(1)->text(1), QStringLiteral("6"));
    // Clear keeps the headers and the key sequence.
    lista.Clear();
    EXPECT_EQ(control.topLevelItemCount(), 0);
    EXPECT_EQ(control.columnCount(), 2);
    // Three definitions came before, so D is K_3: keys are not used again after Clear.
    lista.booAgregarColumna(QStringLiteral("D"), -1, -1, true);
    EXPECT_EQ(control.headerItem()->data(2, Qt::UserRole).toString(), QStringLiteral("K_3"));
}

TEST_F(ListViewTest, TheFirstHeaderIsAlwaysLeftAligned) {
    lista.Conectar(&control, true, false);
    // Alignment 1 means right, as column B shows; the first column ignores it. The width 1500 / 15
    // gives the 100 pixels checked below.
    lista.booAgregarColumna(QStringLiteral("A"), 1500, 1, true);
    lista.booAgregarColumna(QStringLiteral("B"), -1, 1, true);
    EXPECT_TRUE(Qt::Alignment(control.headerItem()->textAlignment(0)) & Qt::AlignLeft);
    EXPECT_TRUE(Qt::Alignment(control.headerItem()->textAlignment(1)) & Qt::AlignRight);
    EXPECT_EQ(control.columnWidth(0), 100);
    boxes->clear();
    // There is no column 5. The mistake is reported in a message box and not by a return value.
    lista.AnchoColumna(5, 300);
    EXPECT_EQ(boxes->count(), 1);
}

TEST_F(ListViewTest, SortingMarksTheSortedHeader) {
    // The last argument turns sorting on. With false, as for sinOrden below, OrdenarPorColumna
    // leaves the header unmarked.
    lista.Conectar(&control, true, true);
    lista.booAgregarColumna(QStringLiteral("Uno"), -1, -1, true);
    lista.booAgregarColumna(QStringLiteral("Dos"), -1, -1, true);
    lista.booAgregarFila(*fila({QStringLiteral("a"), QStringLiteral("2")}), {}, -1);
    lista.booAgregarFila(*fila({QStringLiteral("b"), QStringLiteral("10")}), {}, -1);
    lista.booAgregarFila(*fila({QStringLiteral("c"), QStringLiteral("1")}), {}, -1);
    // Column 2 is "Dos", widget column 1. The first sort is ascending and adds " +" to the header.
    lista.OrdenarPorColumna(2, true);
    EXPECT_EQ(cabecera(0), QStringLiteral("Uno"));
    EXPECT_EQ(cabecera(1), QStringLiteral("Dos +"));
    // Text order: "1" < "10" < "2".
    EXPECT_EQ(control.topLevelItem(0)->text(0), QStringLiteral("c"));
    EXPECT_EQ(control.topLevelItem(1)->text(0), QStringLiteral("b"));
    // Asking again with true reverses the direction: descending text order is "2", "10", "1", so
    // row a comes first.
    lista.OrdenarPorColumna(2, true);
    EXPECT_EQ(cabecera(1), QStringLiteral("Dos -"));
    EXPECT_EQ(control.topLevelItem(0)->text(0), QStringLiteral("a"));
    // With false the column is sorted again in the direction it already has, so neither mark nor
    // order changes.
    lista.OrdenarPorColumna(2, false);
    EXPECT_EQ(cabecera(1), QStringLiteral("Dos -"));
    EXPECT_EQ(control.topLevelItem(0)->text(0), QStringLiteral("a"));
    // Clicking another column moves the mark and takes it off the old header; the descending
    // direction carries over.
    lista.ColumnClick(1);
    EXPECT_EQ(cabecera(0), QStringLiteral("Uno -"));
    EXPECT_EQ(cabecera(1), QStringLiteral("Dos"));

    clsListView sinOrden;
    QTreeWidget otro;
    sinOrden.Conectar(&otro, true, false);
    sinOrden.booAgregarColumna(QStringLiteral("Uno"), -1, -1, true);
    sinOrden.OrdenarPorColumna(1, true);
    EXPECT_EQ(otro.headerItem()->text(0), QStringLiteral("Uno"));
}

TEST_F(ListViewTest, Selection) {
    lista.Conectar(&control, true, false);
    lista.booAgregarColumna(QStringLiteral("A"), -1, -1, true);
    for (int i = 1; i <= 5; ++i) lista.booAgregarFila(*fila({QString::number(i)}), {}, -1);
    // Zero means no selection, which is free for that use because rows count from 1.
    EXPECT_EQ(lista.lngElementoSeleccionado(), 0);
    lista.SeleccionarFila(2);
    lista.SeleccionarFila(5);
    lista.SeleccionarFila(9);  // out of range: nothing
    core::Coleccion seleccion;
    // The selected rows are appended to what the collection already holds: "antes" stays as item
    // 1, and rows 2 and 5 become items 2 and 3.
    seleccion.Add(QStringLiteral("antes"));
    EXPECT_TRUE(lista.booElementosSeleccionados(seleccion));
    ASSERT_EQ(seleccion.Count(), 3);
    EXPECT_EQ(seleccion.Item(2).toLong(), 2);
    EXPECT_EQ(seleccion.Item(3).toLong(), 5);
    // With several rows selected, the lowest one is given.
    EXPECT_EQ(lista.lngElementoSeleccionado(), 2);
    lista.SeleccionarTodos();
    core::Coleccion todos;
    lista.booElementosSeleccionados(todos);
    EXPECT_EQ(todos.Count(), 5);
    // A key another row has is refused.
    EXPECT_TRUE(lista.booAgregarFila(*fila({QStringLiteral("x")}), QStringLiteral("K"), -1));
    // Keys are compared without regard to case, so "k" clashes with "K" and no row is added: five
    // numbered rows and "x" make 6.
    EXPECT_FALSE(lista.booAgregarFila(*fila({QStringLiteral("y")}), QStringLiteral("k"), -1));
    EXPECT_EQ(control.topLevelItemCount(), 6);
}

TEST_F(ListViewTest, WidthsSavedAndRestored) {
    lista.Conectar(&control, true, false);
    lista.booAgregarColumna(QStringLiteral("A"), 1500, -1, true);
    lista.booAgregarColumna(QStringLiteral("B"), 3000, -1, true);
    // Passed empty and filled in by the call with the wrapper's own strFicheroConfiguracion.
    QString fichero;
    lista.GuardarConfiguracion(fichero);
    EXPECT_EQ(fichero, lista.strFicheroConfiguracion);
    EXPECT_EQ(
        common::KMG_FINI::strLeerINI(fichero, QStringLiteral("LtCS - Configuracion"), QStringLiteral("Columnas"), {}),
        QStringLiteral("2"));
    // Sections count columns from 1 and hold twips, so the 3000 given above comes back unchanged.
    EXPECT_EQ(common::KMG_FINI::strLeerINI(fichero, QStringLiteral("LtCS - Columna2"), QStringLiteral("Ancho"), {}),
              QStringLiteral("3000"));

    // Three cases for one load: a width of 0 is ignored, 4500 becomes 300 pixels, and a section
    // for a column that does not exist is skipped.
    common::KMG_FINI::EscribirINI(fichero, QStringLiteral("LtCS - Columna1"), QStringLiteral("Ancho"),
                                  QStringLiteral("0"));
    common::KMG_FINI::EscribirINI(fichero, QStringLiteral("LtCS - Columna2"), QStringLiteral("Ancho"),
                                  QStringLiteral("4500"));
    common::KMG_FINI::EscribirINI(fichero, QStringLiteral("LtCS - Columna7"), QStringLiteral("Ancho"),
                                  QStringLiteral("900"));
    // A width found neither in the file nor in the column's definition, so that still reading 77
    // after the load proves the column was left alone.
    control.setColumnWidth(0, 77);
    lista.CargarConfiguracion(fichero);
    EXPECT_EQ(control.columnWidth(0), 77);
    EXPECT_EQ(control.columnWidth(1), 300);
    // A width beyond any widget's, as a damaged or hand-edited file may hold;
    // beyond an int, its conversion is what the sanitized build checks.
    for (const char *ancho : {"2000000000", "1e12", "-1e12"}) {
        SCOPED_TRACE(ancho);
        common::KMG_FINI::EscribirINI(fichero, QStringLiteral("LtCS - Columna2"), QStringLiteral("Ancho"),
                                      QString::fromLatin1(ancho));
        // An unusable width leaves the column as it was, at the 300 pixels of the earlier load.
        lista.CargarConfiguracion(fichero);
        EXPECT_EQ(control.columnWidth(1), 300);
    }

    QString falta = dir.filePath(QStringLiteral("no.INI"));
    // A missing file changes no width and raises no message; the zero count below also covers the
    // odd widths tried above.
    lista.CargarConfiguracion(falta);
    EXPECT_EQ(control.columnWidth(1), 300);
    EXPECT_EQ(boxes->count(), 0);

    // With no name on wrapper or widget, the sections lose their prefix and are plainly "Columna1"
    // and "Configuracion".
    clsListView sinNombre;
    QTreeWidget otro;
    sinNombre.strFicheroConfiguracion = dir.filePath(QStringLiteral("otro.INI"));
    sinNombre.Conectar(&otro, true, false);
    sinNombre.booAgregarColumna(QStringLiteral("A"), 1500, -1, true);
    QString vacio;
    sinNombre.GuardarConfiguracion(vacio);
    EXPECT_EQ(common::KMG_FINI::strLeerINI(vacio, QStringLiteral("Columna1"), QStringLiteral("Ancho"), {}),
              QStringLiteral("1500"));
    EXPECT_EQ(common::KMG_FINI::strLeerINI(vacio, QStringLiteral("Configuracion"), QStringLiteral("Columnas"), {}),
              QStringLiteral("1"));
}
