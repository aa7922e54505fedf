// The list of stored documents, offscreen, over the library database.
#include "Fixture.h"

#include "documents/F_LISTA.h"
#include "device/Printer.h"
#include "device/RecordingPrinter.h"
#include "messages/clsGestorMensajes.h"
#include "platform/Desktop.h"
#include "screens/clsControladorGrid.h"

#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using namespace documents;
using documents_test::DocumentRun;
using documents_test::whileShown;
using testing_support::ScopedRecordingBoxes;

// Stands in for the form that opened the list and keeps the number handed back; -1 means that no
// choice came.
struct Origen : clsOrigenLista {
    int32_t lngSecuencia = -1;
    void setLngSecuencia(int32_t n) override { lngSecuencia = n; }
};

class StoredList : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a library
    // that did not start.
    void SetUp() override { ASSERT_TRUE(run.started); }

    // A reply numbered n for the person of that NIF and name.
    void documento(int n, const QString &nif, const QString &nombre,
                   const QString &tabla = QStringLiteral("REQUERIMIENTO"),
                   const QString &columna = QStringLiteral("CON_NIF")) {
        // A person may be given more than once, as when a reply and an appeal share a NIF; OR
        // IGNORE then keeps the row already there.
        run.execute(QStringLiteral("INSERT OR IGNORE INTO PERSONAS (NIF, NOMBRE) VALUES (%1, %2)")
                        .arg(database::quoteText(nif), database::quoteText(nombre)));
        // Table and column go into the statement as they are, so pass plain identifiers only; the
        // NIF goes through quoteText. It is filled in last, so a percent sign in it cannot be
        // taken for a marker.
        run.execute(QStringLiteral("INSERT INTO %1 (SECUENCIA, %2, EJERCICIO) VALUES (%3, %4, 2005)")
                        .arg(tabla, columna)
                        .arg(n)
                        .arg(database::quoteText(nif)));
    }
    // The tests use 0 to print, 1 to change the order, 2 to hand back the selected document and 3
    // to leave.
    QPushButton *button(F_LISTA &f, int i) { return f.findChild<QPushButton *>(QStringLiteral("cmd_%1").arg(i)); }
    // The document numbers of the rows, in grid order.
    QStringList numbers(F_LISTA &f) {
        QStringList out;
        // Reads the collection behind the grid, not its cells, so the tests see a new order only
        // if sorting reorders that collection too.
        for (const auto &item : *f.controlador().Datos) out << item.as<core::Coleccion>()->Item("SECUENCIA").toString();
        return out;
    }
    QString selected(F_LISTA &f) {
        // Selected rows count from 1, as Item() does; anything below 1 means no selection and
        // gives an empty text.
        const int r = f.controlador().lngFilaSeleccionada();
        return r < 1 ? QString() : f.controlador().Datos->Item(r).as<core::Coleccion>()->Item("SECUENCIA").toString();
    }

    ScopedRecordingBoxes boxes;
    DocumentRun run;
    Origen origen;
};

TEST_F(StoredList, ListsSortsAndHandsTheChoiceBack) {
    // The names and the NIFs sort differently, so the two orders cannot be confused: by name 2, 3,
    // 1 and by NIF 2, 1, 3.
    documento(1, QStringLiteral("22222222J"), QStringLiteral("Zubia"));
    documento(2, QStringLiteral("11111111H"), QStringLiteral("Arana"));
    documento(3, QStringLiteral("33333333P"), QStringLiteral("Mendi"));
    F_LISTA f;
    f.booRequerimiento = true;
    f.strNif = QStringLiteral("   ");  // blanks list everything
    f.frmOrigen = &origen;
    QStringList byName, byNif, back;
    QString kept, caption1, caption2;
    whileShown(f, [&] {
        byName = numbers(f);
        // The grid itself counts from 0, so cell row 2 is the third row.
        f.grdLista()->setCurrentCell(2, 0);  // "Zubia", number 1
        button(f, 1)->click();
        byNif = numbers(f);
        // The caption names the order the next click will give, not the present one: sorted by
        // NIF, the button offers the name.
        caption1 = button(f, 1)->text();
        button(f, 1)->click();
        back = numbers(f);
        caption2 = button(f, 1)->text();
        // Document 1 goes from the third row to the second and back to the third; after both sorts
        // it must be the selected one.
        kept = selected(f);
        // Comes after all the readings, since this click ends the choice and passes the number to
        // origen.
        button(f, 2)->click();
    });
    EXPECT_EQ(byName, (QStringList{"2", "3", "1"}));
    EXPECT_EQ(byNif, (QStringList{"2", "1", "3"}));
    EXPECT_EQ(back, byName);
    EXPECT_EQ(caption1, QStringLiteral("&Ordenar por nombre"));
    EXPECT_EQ(caption2, QStringLiteral("&Ordenar por NIF"));
    EXPECT_EQ(kept, QStringLiteral("1"));
    EXPECT_EQ(origen.lngSecuencia, 1);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(StoredList, FilterByNifTakesAQuoteAsPartOfTheValue) {
    documento(1, QStringLiteral("O'BRIEN"), QStringLiteral("Obrien"));
    documento(2, QStringLiteral("11111111H"), QStringLiteral("Arana"));
    F_LISTA f;
    f.booRequerimiento = true;
    // The quote must neither break the query nor widen it: document 1 alone may be listed.
    f.strNif = QStringLiteral("O'BRIEN");
    f.frmOrigen = &origen;
    QStringList listed;
    whileShown(f, [&] {
        listed = numbers(f);
        button(f, 3)->click();
    });
    EXPECT_EQ(listed, QStringList{"1"});
    EXPECT_EQ(origen.lngSecuencia, -1);  // leaving hands nothing back
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(StoredList, AnEmptyListOffersNothing) {
    F_LISTA f;
    f.booRectificacion = true;
    f.frmOrigen = &origen;
    // Starts as true so that the test fails if the steps below never run.
    bool anyEnabled = true;
    whileShown(f, [&] {
        anyEnabled = button(f, 0)->isEnabled() || button(f, 1)->isEnabled() || button(f, 2)->isEnabled();
        // An empty grid has no cell to double-click, so the signal is sent by hand with a row that
        // does not exist. The click on the disabled button does nothing in Qt; neither may hand
        // back a number.
        emit f.grdLista()->cellDoubleClicked(0, 0);
        button(f, 2)->click();
    });
    EXPECT_FALSE(anyEnabled);
    EXPECT_EQ(origen.lngSecuencia, -1);
}

TEST_F(StoredList, ColumnsByKindAndLanguage) {
    documento(1, QStringLiteral("11111111H"), QStringLiteral("Arana"));
    // The same number 1 is used in both tables, since each kind of document is stored in a table
    // of its own.
    documento(1, QStringLiteral("11111111H"), QStringLiteral("Arana"), QStringLiteral("RECURSO"),
              QStringLiteral("REC_NIF"));
    using G = screens::clsControladorGrid;
    // The values are copied out because the form ends with each call of look().
    struct Seen {
        int width = 0;
        int32_t col5 = 0, col6 = 0, col7 = 0;
        QString title;
    };
    auto look = [&](bool requerimiento, const QString &idioma) {
        F_LISTA f;
        f.booRequerimiento = requerimiento;
        // Exactly one kind is set on each call.
        f.booRecurso = !requerimiento;
        f.strIdioma = idioma;
        Seen s;
        whileShown(f, [&] {
            s.width = f.width();
            // col5 to col7 count from 1 and ColWidth from 0, hence 4 to 6. A width of 0 is a
            // hidden column.
            s.col5 = G::ColWidth(f.grdLista(), 4);
            s.col6 = G::ColWidth(f.grdLista(), 5);
            s.col7 = G::ColWidth(f.grdLista(), 6);
            s.title = f.windowTitle();
        });
        return s;
    };
    // Kind and language change together, so two openings cover both window titles and both sets of
    // columns.
    const Seen req = look(true, QStringLiteral("C")), recu = look(false, QStringLiteral("E"));
    EXPECT_EQ(req.width - recu.width, px(1500));
    EXPECT_GT(req.col5, 0);
    EXPECT_EQ(req.col6, 0);
    EXPECT_GT(req.col7, 0);
    EXPECT_EQ(recu.col5, 0);
    EXPECT_GT(recu.col6, 0);
    EXPECT_EQ(recu.col7, 0);
    EXPECT_EQ(req.title, QStringLiteral("Documentos guardados"));
    EXPECT_EQ(recu.title, QStringLiteral("Gordetako agiriak"));
}

TEST_F(StoredList, PrintsEveryRowInLandscape) {
    for (int n = 1; n <= 12; ++n)
        documento(n, QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')) + u'T', QStringLiteral("P%1").arg(n));
    device::ScopedRecordingPrinters printers;
    F_LISTA f;
    f.booRequerimiento = true;
    // No frmOrigen is set, as printing hands no choice back.
    whileShown(f, [&] { button(f, 0)->click(); });
    const auto *printer = printers.current();
    ASSERT_NE(printer, nullptr);
    QStringList texts;
    // Trimmed, so that the headings can be compared without the blanks used to place them.
    for (const auto &op : printer->texts()) texts << op.text.trimmed();
    EXPECT_TRUE(texts.contains(QStringLiteral("CONTESTACIONES A REQUERIMIENTOS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("NÚMERO DE CONTESTACIONES: 12")));
    int rows = 0;
    for (const QString &t : texts)
        if (t.contains(QStringLiteral("T "))) ++rows;
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(printer->orientation(), 2);
    EXPECT_EQ(printer->documents(), 1);
}

// A list the printer does not take says so in one box, in the list's language.
TEST_F(StoredList, APrintThatFailsIsToldInTheListsLanguage) {
    documento(1, QStringLiteral("00000001T"), QStringLiteral("P1"));
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        // New printers for each language, so the failure read below belongs to this pass.
        device::ScopedRecordingPrinters printers;
        // Set before the list prints, so that the print itself is refused.
        printers.printer(QStringLiteral("RECORDING"))->refuseDocuments = true;
        boxes->clear();
        F_LISTA f;
        f.strIdioma = QString::fromLatin1(idioma);
        f.booRequerimiento = true;
        whileShown(f, [&] { button(f, 0)->click(); });
        ASSERT_EQ(boxes->count(), 1);
        // The expected text comes from the same function for the same failure, so this checks the
        // cause and the language, not the wording.
        EXPECT_EQ(boxes->last().text, device::failedPrintText(printers.current()->lastFailure(), f.strIdioma));
        EXPECT_EQ(printers.current()->lastFailure().cause, device::PrintFailure::Cause::Refused);
    }
}

// Printed to the printer "PDF", the list is one file that one box names,
// in the list's language, with a button that opens its folder (the list
// prints on the current printer, with no options of its own).
TEST_F(StoredList, APrintToThePdfPrinterNamesItsFileInOneBox) {
    for (int n = 1; n <= 3; ++n)
        documento(n, QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')) + u'T', QStringLiteral("P%1").arg(n));
    QTemporaryDir carpeta;
    device::setPdfFolder(carpeta.path());
    QList<QUrl> abiertas;
    // Catches the request to open a folder and answers that it worked, so no window opens on the
    // desktop and the address can be checked.
    platform::setUrlOpener([&](const QUrl &url) {
        abiertas << url;
        return true;
    });
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        device::setCurrentPrinter(device::createQtPrinter(device::kPdfPrinterName));
        boxes->clear();
        // The answer is laid down before the click, because the box appears during it. OK is the
        // button that opens the folder.
        boxes->script({platform::Answer::OK});
        // Both languages print into the same folder, so the files already there are taken away to
        // find the new one.
        const QStringList antes = QDir(carpeta.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        F_LISTA f;
        f.strIdioma = QString::fromLatin1(idioma);
        f.booRequerimiento = true;
        whileShown(f, [&] { button(f, 0)->click(); });
        QStringList nuevos = QDir(carpeta.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString &a : antes) nuevos.removeAll(a);
        ASSERT_EQ(nuevos.size(), 1);
        const auto texto = [&](int n) {
            return VARGLOBAL::objGestorMensajes->strMensaje(QStringLiteral("PAN"), n, QString::fromLatin1(idioma));
        };
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, texto(15));
        // Only the first two lines are compared whole, the message and the bare file name; the
        // folder is looked for anywhere in the text.
        EXPECT_EQ(boxes->last().text.section(u'\n', 0, 1), texto(11) + u'\n' + nuevos[0]);
        EXPECT_TRUE(boxes->last().text.contains(carpeta.path()));
        EXPECT_EQ(boxes->last().captions, (QStringList{texto(13), texto(14)}));
    }
    // One opening for each language, both of the folder and not of the file.
    EXPECT_EQ(abiertas, (QList<QUrl>{QUrl::fromLocalFile(carpeta.path()), QUrl::fromLocalFile(carpeta.path())}));
    // The opener refers to the local list abiertas, and printer and folder are settings that other
    // tests share, so all three are put back.
    platform::setUrlOpener(nullptr);
    device::setCurrentPrinter(nullptr);
    device::setPdfFolder(QString());
}

}  // namespace
