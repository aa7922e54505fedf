// The listings' printer is the printing layer's current printer.
#include "device/RecordingPrinter.h"
#include "device/LinePrinter.h"
#include "screens/KMG_IMP.h"

#include <gtest/gtest.h>

TEST(Impresora, ListingLinesGoToTheCurrentPrinterOfThePrintingLayer) {
    device::ScopedRecordingPrinters printers;
    // Clears the current line printer, so the lines must reach the recorder through the printer
    // that currentLinePrinter() supplies next.
    device::setCurrentLinePrinter(nullptr);
    device::currentLinePrinter().setDocumentName(QStringLiteral("Listado"));
    device::currentLinePrinter().setOrientation(2);
    int size = 8;
    // The first argument chooses bold, which the recorder keeps for each text.
    screens::KMG_IMP::ImprimirCadena(true, QStringLiteral("uno"), size);
    screens::KMG_IMP::ImprimirCadena(false, QStringLiteral("dos"), size);
    device::currentLinePrinter().setDocumentName(QStringLiteral("otro"));  // the job has started: kept
    device::currentLinePrinter().endDocument();
    device::RecordingPrinter *printer = printers.current();
    const auto texts = printer->texts();
    // Fatal, since both entries are read below. The second text must lie lower on the page than
    // the first, which shows that each call advances the line.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text.toStdString(), "uno");
    EXPECT_TRUE(texts[0].bold);
    EXPECT_FALSE(texts[1].bold);
    EXPECT_EQ(texts[0].fontName.toStdString(), "Courier new");
    EXPECT_GT(texts[1].y, texts[0].y);
    EXPECT_EQ(printer->orientation(), 2);
    // The job keeps the name it had when its first line was printed.
    EXPECT_EQ(printer->operations.last().documentName.toStdString(), "Listado");
}
