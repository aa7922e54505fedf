// The listings' line printer over the printing layer's current printer.
#include "device/LinePrinter.h"
#include "device/RecordingPrinter.h"
#include "device/tests/RecordingLinePrinter.h"

#include <gtest/gtest.h>

namespace {

// Each test starts and ends with no line printer installed, so a recorder put in by one test
// cannot reach the next. The recording printers are a member: they are built before the
// constructor's body runs and go after the destructor's body, so they stand in during both resets.
class LinePrinter : public ::testing::Test {
protected:
    LinePrinter() { device::setCurrentLinePrinter(nullptr); }
    ~LinePrinter() override { device::setCurrentLinePrinter(nullptr); }
    device::ScopedRecordingPrinters printers;
};

}  // namespace

TEST_F(LinePrinter, NamesADocumentOnlyBeforeItStarts) {
    device::LinePrinter &p = device::currentLinePrinter();
    p.setDocumentName(QStringLiteral("Listado"));
    p.setFont(QStringLiteral("Courier New"), 8, false);
    p.printLine(QStringLiteral("uno"));
    // Given after a line has been printed, so the document is already under way. The End record
    // below must still carry "Listado".
    p.setDocumentName(QStringLiteral("otro"));
    p.printLine(QStringLiteral("dos"));
    p.endDocument();
    const device::RecordingPrinter *r = printers.current();
    ASSERT_EQ(r->texts().size(), 2);
    EXPECT_EQ(r->operations.last().kind, device::RecordingPrinter::Operation::End);
    EXPECT_EQ(r->operations.last().documentName.toStdString(), "Listado");
    EXPECT_EQ(r->documents(), 1);
}

TEST_F(LinePrinter, AFontWithoutASizeTakesSevenPointsAndTheWeightAsked) {
    device::LinePrinter &p = device::currentLinePrinter();
    // Size 0 means none was given. The second font sets both size and weight again within the same
    // document, which shows that the bold of the first line does not carry over.
    p.setFont(QStringLiteral("Courier New"), 0, true);
    p.printLine(QStringLiteral("negrita"));
    p.setFont(QStringLiteral("Courier New"), 8, false);
    p.printLine(QStringLiteral("normal"));
    p.endDocument();
    const auto texts = printers.current()->texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_DOUBLE_EQ(texts[0].fontSize, 7);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_DOUBLE_EQ(texts[1].fontSize, 8);
    EXPECT_FALSE(texts[1].bold);
}

// A test's own line printer stands in until it is taken away.
TEST_F(LinePrinter, AnInstalledLinePrinterTakesTheLinesUntilRemoved) {
    // The test keeps its own share of the recorder, so the lines can still be read once it is no
    // longer installed.
    auto own = std::make_shared<device_test::RecordingLinePrinter>();
    device::setCurrentLinePrinter(own);
    device::currentLinePrinter().printLine(QStringLiteral("uno"));
    EXPECT_EQ(own->lines().size(), 1);
    device::setCurrentLinePrinter(nullptr);
    device::currentLinePrinter().printLine(QStringLiteral("dos"));
    device::currentLinePrinter().endDocument();
    // Still one line: "dos" went to the printing layer's printer, where it is the one text
    // recorded.
    EXPECT_EQ(own->lines().size(), 1);
    EXPECT_EQ(printers.current()->texts().size(), 1);
}
