// Line lists to files and to the printer, format listings, data files.

#include "FilesTestSupport.h"
#include "device/RecordingPrinter.h"
#include "device/tests/RecordingLinePrinter.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using files::clsProcesadorFicheros;
using files_test::coleccion;

// Follows lists of lines to their three ends, a file, a line printer and the printing layer, and
// reads back what arrived. Format listings use the same ends, and the last test goes from a data
// file to a list of its records. Recorders take the place of boxes and printers, so a test can
// check titles, documents and fonts. Files are compared as bytes, which shows line ends and the
// ANSI code page.
TEST(Output, LinesToAFile) {
    testing_support::ScopedRecordingBoxes boxes;
    files_test::Folder dir;
    clsProcesadorFicheros p;
    const QString f = dir.path(QStringLiteral("l.txt"));
    ASSERT_TRUE(p.booGenerarFichero(f, *coleccion({"uno", "Razón"})));
    EXPECT_EQ(dir.read(QStringLiteral("l.txt")), QByteArray("uno\r\nRaz\xf3n\r\n"));
    // The last argument leaves out the line end after the final line. The shorter result also
    // shows that the file is replaced, not added to.
    ASSERT_TRUE(p.booCOL_FTX(f, *coleccion({"uno", "dos"}), true));
    EXPECT_EQ(dir.read(QStringLiteral("l.txt")), QByteArray("uno\r\ndos"));
    // An empty list empties the existing file.
    ASSERT_TRUE(p.booCOL_FTX(f, Coleccion()));
    EXPECT_TRUE(dir.read(QStringLiteral("l.txt")).isEmpty());
    EXPECT_EQ(boxes->count(), 0);

    EXPECT_FALSE(p.booCOL_FTX(dir.path(QStringLiteral("no/such/x.txt")), *coleccion({"a"})));
    EXPECT_EQ(boxes->last().title, "COL_FXT");
}

TEST(Output, AFailedRecordIsNeverWrittenAsAnEmptyLine) {
    testing_support::ScopedRecordingBoxes boxes;
    files_test::Folder dir;
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(files_test::fixturePath()));
    // Earlier content makes a write visible: had the file been opened for output, these bytes
    // would be gone.
    const QString f = dir.write(QStringLiteral("datos.txt"), QStringLiteral("anterior\r\n"));
    Coleccion registros;
    registros.Add(p.strMAVAC_FTO(QStringLiteral("INI")));
    registros.Add(p.strMAVAC_FTO(QStringLiteral("R02")));  // fails: the table has no rows item
    // The failed R02 record has raised its own box; without this the count below would include it.
    boxes->clear();
    EXPECT_FALSE(p.booGenerarFichero(f, registros));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "COL_FXT");
    EXPECT_TRUE(boxes->last().text.startsWith("La línea 2 está vacía"));
    EXPECT_EQ(dir.read(QStringLiteral("datos.txt")), QByteArray("anterior\r\n")) << "the file is left as it was";
}

TEST(Output, ListingsToFileAndPrinter) {
    testing_support::ScopedRecordingBoxes boxes;
    device_test::ScopedRecordingLinePrinter printer;
    files_test::Folder dir;
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(files_test::fixturePath()));
    ASSERT_TRUE(p.booFormato_A_Fichero(QStringLiteral("r02"), dir.path(QStringLiteral("r02.txt"))));
    const QStringList lines = QString::fromLatin1(dir.read(QStringLiteral("r02.txt"))).split(QStringLiteral("\r\n"));
    // Three heading lines, two plain fields, two table fields in three rows, FINAL, a blank line
    // with the length line, and the empty piece after the last line end: 15.
    ASSERT_EQ(lines.size(), 3 + 2 + 6 + 1 + 2 + 1);
    EXPECT_EQ(lines[1], "    Formato: R02");
    EXPECT_EQ(lines[3].left(30), "    1     1     3     3       ");
    // Row 3 of CUOTA starts at 17 + 2 * 17 = 51 and ends at 58. The leading 8 numbers the listed
    // lines: two plain fields and six table lines.
    EXPECT_EQ(lines[10].left(30), "    8    51    58     8     8 ") << "row 3 of CUOTA";
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[13], "    Formato: R02  tiene longitud de Registro 60");

    // An empty name means all formats.
    ASSERT_TRUE(p.booFormato_A_Impresora(QString()));
    ASSERT_EQ(printer->documents.size(), 5) << "one document per format";
    EXPECT_TRUE(printer->documents[1].ended);
    // Only the heading and field lines are compared, the first twelve; R02 is the second document.
    EXPECT_EQ(printer->documents[1].lines.mid(0, 12), lines.mid(0, 12));
    EXPECT_EQ(printer->documents[1].fonts.first(), "Courier New 8");

    // False keeps the document open, so "b" joins it, and the true in the next call ends it.
    ASSERT_TRUE(p.booGenerarImpreso(*coleccion({"a"}), false));
    ASSERT_TRUE(p.booCOL_IMP(*coleccion({"b"}), true));
    EXPECT_EQ(printer->documents.back().lines, (QStringList{"a", "b"})) << "an open document takes later lines";
    EXPECT_EQ(boxes->count(), 0);
}

TEST(Output, WithoutAPrinterOfItsOwnTheLinesGoToThePrintingLayer) {
    testing_support::ScopedRecordingBoxes boxes;
    // No line printer is recorded here, unlike the test above, so the lines must reach this
    // recorder instead.
    device::ScopedRecordingPrinters printers;
    clsProcesadorFicheros p;
    EXPECT_TRUE(p.booCOL_IMP(*coleccion({"a", "b"}), true));
    const auto texts = printers.current()->texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, "a");
    EXPECT_GT(texts[1].y, texts[0].y) << "one printed line each";
    EXPECT_EQ(texts[0].fontName, "Courier New");
    EXPECT_EQ(printers.current()->documents(), 1);
    EXPECT_EQ(boxes->count(), 0);
}

TEST(DataFile, RecordsInTheirOrder) {
    testing_support::ScopedRecordingBoxes boxes;
    files_test::Folder dir;
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(files_test::fixturePath()));
    const QString f =
        dir.write(QStringLiteral("d.txt"), "INI20260101\r\n\r\n   \r\nDEC036\r\nDEC037\r\nFIR+00012\r\nFIR+00012\r\n");
    Coleccion contenedor;
    // An entry from before shows that the container is cleared first: item 1 below is the dashed
    // line, not "old".
    contenedor.Add(QStringLiteral("old"));
    p.TratarFicheroDatos(f, contenedor);
    // The empty line and the line of blanks give no items; the other lines are five records of
    // three formats.
    ASSERT_EQ(contenedor.Count(), 12);
    EXPECT_EQ(contenedor.Item(1).toString(), QString(100, u'-'));
    EXPECT_EQ(contenedor.Item(2).toString(), "    Formato: INI");
    EXPECT_EQ(contenedor.Item(6).toString(), "    Formato: DEC");
    // A record is held as a collection of its field values: DEC036 splits into "DEC" and "036".
    EXPECT_EQ(files_test::texts(*contenedor.Item(8).as<Coleccion>()), "DEC|036");
    EXPECT_EQ(contenedor.Item(10).toString(), "    Formato: FIR");

    // A line that no format identifies ends the treatment without a word.
    p.TratarFicheroDatos(dir.write(QStringLiteral("e.txt"), "INI20260101\r\nZZZ\r\nDEC036\r\n"), contenedor);
    // Only the four items of the INI record remain; DEC036 after the unknown line is not reached.
    EXPECT_EQ(contenedor.Count(), 4);
    EXPECT_EQ(boxes->count(), 0);
    p.TratarFicheroDatos(dir.path(QStringLiteral("missing.txt")), contenedor);
    // A file that cannot be read still clears the container, so no items of the previous file stay
    // behind.
    EXPECT_EQ(contenedor.Count(), 0);
    EXPECT_EQ(boxes->last().title, "Tratamiento Datos");
}
