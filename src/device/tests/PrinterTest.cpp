// The printing layer: documents and pages, pictures at their own size, the
// AND of a picture with the page, fixed-pitch faces and the PDF printer.
#include "device/Pictures.h"
#include "device/Printer.h"
#include "device/RasterPrinter.h"
#include "device/RecordingPrinter.h"
#include "platform/SystemErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace device;

namespace {

// A picture file of that size and resolution, one colour.
QString writePicture(const QTemporaryDir &dir, const QString &name, QSize size, int dpi, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // A picture holds its resolution as whole dots per metre: 96 dpi is 3779.5 and is stored as
    // 3780, 300 dpi is stored as 11811.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

// Returns what the program wrote to standard output, waiting up to 20 seconds. A program that
// cannot start gives an empty string, so a caller looking for some text in it fails there.
QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Each script drives a fresh recorder, and the pages counted for each document are compared as a
// list, so an extra document shows up as well as an extra page.
TEST(PrinterPages, APageStartsAtItsFirstDrawingSoNoBlankSheetComesOut) {
    struct Case {
        const char *name;
        std::function<void(Printer &)> script;
        QList<int> pages;
    };
    const QList<Case> cases = {
        {"nothing drawn sends nothing",
         [](Printer &p) {
             // Page breaks before any drawing open no document, so the expected list is empty and
             // not a list holding zero.
             p.newPage();
             p.newPage();
         },
         {}},
        {"new page after the last sheet",
         [](Printer &p) {
             p.printText("a");
             p.newPage();
             p.printText("b");
             // A break after the last text must not add a third page.
             p.newPage();
         },
         {2}},
        {"empty pages in between",
         [](Printer &p) {
             p.printText("a");
             p.newPage();
             // Two breaks with nothing drawn between them count as one, so "b" lands on page 2,
             // not 3.
             p.newPage();
             p.printText("b");
         },
         {2}},
        {"two documents",
         [](Printer &p) {
             p.printText("a");
             // The break just before the end leaves no blank sheet in the first document, and "b"
             // then opens a second one: one page each.
             p.newPage();
             p.endDocument();
             p.printText("b");
         },
         {1, 1}},
    };
    for (const Case &c : cases) {
        RecordingPrinter printer;
        c.script(printer);
        // Closes the document a script left open. For the script that drew nothing there is none
        // to close, and that must not count as a failure.
        printer.endDocument();
        EXPECT_EQ(printer.pagesPerDocument(), c.pages) << c.name;
        EXPECT_FALSE(printer.lastDocumentFailed()) << c.name;
    }
}

TEST(PrinterPages, ARefusedDocumentIsReportedAsFailed) {
    RecordingPrinter printer;
    printer.refuseDocuments = true;
    // The refusal comes to light through the printer's state, not through this call: nothing is
    // recorded, and the failure is read after the document's end.
    printer.printText("a");
    printer.endDocument();
    EXPECT_TRUE(printer.lastDocumentFailed());
    EXPECT_FALSE(printer.lastError().isEmpty());
    EXPECT_TRUE(printer.texts().isEmpty());
    // The same printer goes on, to show that a failure belongs to its document and is not kept for
    // the next.
    printer.refuseDocuments = false;
    printer.printText("b");
    printer.endDocument();
    EXPECT_FALSE(printer.lastDocumentFailed()) << "the next document starts afresh";
}

TEST(PrinterPages, LinesGoOnAtTheTopOfTheNextPage) {
    RecordingPrinter printer;
    const double line = printer.textHeight("X");
    // The cast drops the part line at the foot of the page, leaving the whole lines that fit. If
    // 70 fit, 72 are printed, numbered 0 to 71, and number 70 is the first on page two.
    const int perPage = static_cast<int>(printer.pageHeight() / line);
    for (int i = 0; i < perPage + 2; ++i) printer.printLine(QString::number(i));
    printer.endDocument();
    EXPECT_EQ(printer.pagesPerDocument(), QList<int>{2});
    const auto texts = printer.texts();
    // Each line printed is one recorded text, so the index in the list is the line's number.
    EXPECT_DOUBLE_EQ(texts[perPage].y, 0) << "first line of the second page";
    EXPECT_DOUBLE_EQ(texts[1].y, line);
}

TEST(Pictures, APictureIsDrawnAtItsOwnResolution) {
    QTemporaryDir dir;
    // The setting is global to the process, so it is switched back on at the end of the test.
    setPictureCacheEnabled(false);
    // The size on paper is pixels over dpi, times 1440 twips an inch: 600 pixels at 300 dpi are 2
    // inches, 2880 twips, and 150 are half an inch, 720.
    const struct {
        int dpi;
        QSize pixels;
        QSizeF twips;
    } cases[] = {{96, {96, 48}, {1440, 720}}, {300, {600, 150}, {2880, 720}}, {72, {72, 72}, {1440, 1440}}};
    for (const auto &c : cases) {
        RecordingPrinter printer;
        const QString path = writePicture(dir, QStringLiteral("p%1.bmp").arg(c.dpi), c.pixels, c.dpi, Qt::gray);
        ASSERT_TRUE(printer.drawPicture(path, 100, 200));
        const auto pictures = printer.pictures();
        ASSERT_EQ(pictures.size(), 1);
        // Half a twip of room covers the rounding to whole dots per metre: 96 pixels at 3780 a
        // metre come to about 1439.8 twips, not 1440.
        EXPECT_NEAR(pictures[0].width, c.twips.width(), 0.5) << c.dpi;
        EXPECT_NEAR(pictures[0].height, c.twips.height(), 0.5) << c.dpi;
        // The position is passed on exactly as given; the resolution has a say in the size alone.
        EXPECT_EQ(pictures[0].x, 100);
        EXPECT_EQ(pictures[0].y, 200);
    }
    setPictureCacheEnabled(true);
}

TEST(Pictures, MissingDamagedOrHugePicturesAreRefused) {
    QTemporaryDir dir;
    // A bitmap header that claims 60000 x 60000 pixels and carries none.
    QByteArray huge("BM");
    // Appends the low byte first, as bitmap headers are laid out: 60000 is 0xEA60 and goes in as
    // 60 EA 00 00.
    auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i) huge.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [&](quint16 v) {
        huge.append(char(v & 0xff));
        huge.append(char(v >> 8));
    };
    // The file's own size is told truly: 54 bytes of headers and the 16 zero bytes added at the
    // end. The lie is in the width and height.
    le32(54 + 16);
    le32(0);
    le32(54);
    le32(40);
    // At 24 bits a pixel this claims 180000 bytes a row and 10.8 thousand million in all, so a
    // reader that trusted the header would ask for that much memory.
    le32(60000);
    le32(60000);
    le16(1);
    le16(24);
    le32(0);
    le32(0);
    le32(3780);
    le32(3780);
    le32(0);
    le32(0);
    huge.append(QByteArray(16, '\0'));
    QFile f(dir.filePath("huge.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(huge);
    f.close();
    QFile g(dir.filePath("broken.bmp"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // Begins with the two letters of a bitmap but has no valid header after them, so a check of
    // the signature alone would let it through.
    g.write("BM not a picture");
    g.close();
    for (const QString &name :
         {QStringLiteral("missing.bmp"), QStringLiteral("huge.bmp"), QStringLiteral("broken.bmp"), QString()}) {
        RecordingPrinter printer;
        QString error;
        // The empty name stands for the folder itself, a path that exists but is no picture file.
        // Each bad input must give a null picture and also say why.
        EXPECT_TRUE(readPicture(name.isEmpty() ? dir.path() : dir.filePath(name), &error).isNull()) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
        // Drawing must fail in the same way as reading, with no half-made picture left among the
        // records.
        EXPECT_FALSE(printer.drawPicture(dir.filePath(name), 0, 0)) << name;
        EXPECT_TRUE(printer.pictures().isEmpty());
    }
}

TEST(Pictures, AChangedFileIsReadAgain) {
    QTemporaryDir dir;
    const QString path = writePicture(dir, "p.bmp", {10, 10}, 96, Qt::black);
    // The first read gives the memory of pictures something to hold; the later reads must not be
    // answered from it.
    EXPECT_EQ(readPicture(path).pixel(0, 0), qRgb(0, 0, 0));
    QFile::remove(path);
    // The new file has the same path but another width, 20 in place of 10, so the width read tells
    // which of the two was given.
    writePicture(dir, "p.bmp", {20, 10}, 96, Qt::white);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Both files may be written within the same tick of the file system's clock. Moving the time
    // five seconds on makes the change visible for certain. The file has to be open for its time
    // to be set.
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(readPicture(path).width(), 20);
    QFile::remove(path);
    EXPECT_TRUE(readPicture(path).isNull()) << "a removed file is not answered from memory";
}

TEST(RasterPrinter, AndDarkensOnlyWhereThePictureIsDark) {
    QTemporaryDir dir;
    // The page: a mid-grey picture over the left half of a 40 x 20 area.
    const QString grey = writePicture(dir, "grey.bmp", {20, 20}, 96, QColor(0x80, 0x90, 0xa0));
    // The watermark: white with a dark square in its right half.
    QImage mark(40, 20, QImage::Format_RGB32);
    mark.fill(Qt::white);
    // The dark square covers x 25 to 34 and y 5 to 14, clear of the grey, which ends at x 19.
    for (int y = 5; y < 15; ++y)
        for (int x = 25; x < 35; ++x) mark.setPixel(x, y, qRgb(0x30, 0x30, 0x30));
    mark.setPixel(5, 5, qRgb(0x0f, 0xf0, 0xff));  // over the grey: bitwise AND
    // 3780 dots a metre is 96 dpi, the printer's own resolution, so one pixel of the picture falls
    // on one pixel of the page and the checks can name exact points.
    mark.setDotsPerMeterX(3780);
    mark.setDotsPerMeterY(3780);
    const QString markPath = dir.filePath("mark.bmp");
    ASSERT_TRUE(mark.save(markPath, "BMP"));

    RasterPrinter printer(96);
    ASSERT_TRUE(printer.drawPicture(grey, 0, 0));
    // Has to come second: the AND joins the picture with what is already on the page.
    ASSERT_TRUE(printer.drawPicture(markPath, 0, 0, PictureMode::And));
    printer.endDocument();
    ASSERT_EQ(printer.pages().size(), 1);
    const QImage &page = printer.pages()[0];
    EXPECT_EQ(page.pixel(2, 2), qRgb(0x80, 0x90, 0xa0)) << "white leaves the page";
    // Right of the grey and above the dark square: white over bare paper stays white.
    EXPECT_EQ(page.pixel(30, 2), qRgb(0xff, 0xff, 0xff));
    EXPECT_EQ(page.pixel(30, 10), qRgb(0x30, 0x30, 0x30)) << "dark darkens white";
    // Gives 0x00, 0x90, 0xa0. Neither picture has that colour, so copying one over the other, or
    // taking the darker value of each channel, would not pass: the darker red would be 0x0f.
    EXPECT_EQ(page.pixel(5, 5), qRgb(0x80 & 0x0f, 0x90 & 0xf0, 0xa0 & 0xff));
}

TEST(PrinterFonts, CourierFacesPrintInFixedPitch) {
    for (const QString &name :
         {QStringLiteral("Courier New"), QStringLiteral("COURIER"), QStringLiteral("courier new")}) {
        RecordingPrinter printer;
        // Set before the face, so the width of 96 twips checked below also shows that choosing a
        // face keeps the size.
        printer.setFontSize(8);
        printer.setFontName(name);
        // Compared without regard to case and by its beginning, since the printer may answer with
        // its own spelling or a longer name.
        EXPECT_TRUE(printer.fontName().toUpper().startsWith(name.trimmed().toUpper())) << name;
        // The narrowest and widest letters, ten of each: in a proportional face the two widths
        // would be far apart.
        EXPECT_NEAR(printer.textWidth("iiiiiiiiii"), printer.textWidth("MMMMMMMMMM"), 0.01) << name;
        EXPECT_NEAR(printer.textWidth("    x"), printer.textWidth("xxxxx"), 0.01) << "blanks as wide as letters";
        // Courier New at 8 points: 0.6 em a character, 96 twips.
        EXPECT_NEAR(printer.textWidth("x"), 96, 2) << name;
    }
}

TEST(PrinterFonts, AFaceThePrinterLacksIsReportedAsTheOneItTook) {
    RecordingPrinter printer;
    printer.setFontName("Nonexistent Face Qx");
    // Checks just that the answer is another face; which one is taken depends on the fonts of the
    // machine.
    EXPECT_FALSE(printer.fontName().toUpper().startsWith("NONEXISTENT FACE QX")) << printer.fontName().toStdString();
}

TEST(PrinterSelection, ThePdfPrinterIsAlwaysInstalled) {
    setPrinterSystem(nullptr);
    EXPECT_TRUE(installedPrinters().contains(kPdfPrinterName));
    EXPECT_TRUE(selectPrinter(kPdfPrinterName));
    EXPECT_EQ(currentPrinter().deviceName(), kPdfPrinterName);
    Printer *before = &currentPrinter();
    // Choosing the printer already current must give the same object, because a new one would drop
    // the document being printed.
    EXPECT_TRUE(selectPrinter(kPdfPrinterName));
    EXPECT_EQ(&currentPrinter(), before) << "the current printer and its document stay";
    // An unknown name is answered with false and leaves the choice as it was.
    EXPECT_FALSE(selectPrinter("No such printer"));
    EXPECT_EQ(&currentPrinter(), before);
    setPrinterSystem(nullptr);
}

TEST(PdfPrinter, WritesOneOwnerOnlyFileWithThePagesDrawnAndTheDocumentName) {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    // The folder does not exist yet; the printer has to make it, and its permissions are checked
    // below.
    setPdfFolder(dir.filePath("pdf"));
    {
        // The inner block ends the printer's life before the PDF folder is set back.
        auto printer = createQtPrinter(kPdfPrinterName);
        printer->setDocumentName("Modelo 036 / Ejemplar");
        printer->setFontName("Courier New");
        printer->setFontSize(10);
        printer->setPosition(1000, 1000);
        printer->printText("PRIMERA");
        printer->newPage();
        printer->setPosition(1000, 1000);
        printer->printText("SEGUNDA");
        // A break after the last text, which must not give the file a third page.
        printer->newPage();
        printer->endDocument();
        ASSERT_FALSE(printer->lastDocumentFailed()) << printer->lastError().toStdString();
        const QString file = printer->lastOutputFile();
        ASSERT_TRUE(QFileInfo(file).isFile());
        EXPECT_EQ(QFileInfo(file).absolutePath(), dir.filePath("pdf"));
        // A slash cannot stand in a file name, so it becomes an underscore there, while the title
        // inside the PDF keeps it. The underscore after "Ejemplar" shows that more follows the
        // document's name.
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith("Modelo 036 _ Ejemplar_")) << file.toStdString();
        EXPECT_EQ(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        // Others may neither list the folder nor enter it. Its group permissions are not checked
        // here, unlike those of the file.
        EXPECT_EQ(QFileInfo(dir.filePath("pdf")).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther), 0);
        const QString info = run("pdfinfo", {file});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Modelo 036 / Ejemplar\\n"))) << info.toStdString();
        const QString text = run("pdftotext", {file, "-"});
        EXPECT_TRUE(text.contains("PRIMERA") && text.contains("SEGUNDA")) << text.toStdString();
    }
    setPdfFolder({});
}

TEST(PdfPrinter, AFolderThatCannotBeWrittenFailsTheDocument) {
    QTemporaryDir dir;
    // A plain file where a folder would be needed: making anything beneath it fails with ENOTDIR,
    // whatever rights the user running the tests has.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setPdfFolder(dir.filePath("blocker/pdf"));  // under a file: cannot be made
    auto printer = createQtPrinter(kPdfPrinterName);
    printer->printText("X");
    printer->endDocument();
    EXPECT_TRUE(printer->lastDocumentFailed());
    EXPECT_EQ(printer->lastFailure().cause, PrintFailure::Cause::FolderNotMade);
    EXPECT_EQ(printer->lastFailure().systemError, ENOTDIR);
    // The message is built from the folder's path and the system's text for the error, both in the
    // language asked for.
    EXPECT_EQ(printer->lastError("E"), QStringLiteral("Ezin da '%1' karpeta sortu: %2.")
                                           .arg(dir.filePath("blocker/pdf"), platform::systemErrorText(ENOTDIR, "E")));
    setPdfFolder({});
}

TEST(PdfPrinter, AWatermarkByAndLeavesWhatIsUnderItsWhiteParts) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    setPdfFolder(dir.filePath("pdf"));
    setPictureCacheEnabled(false);
    // A black square, then over it a white picture with a grey middle.
    const QString black = writePicture(dir, "black.bmp", {96, 96}, 96, Qt::black);
    QImage mark(96, 96, QImage::Format_RGB32);
    mark.fill(Qt::white);
    // Rows 32 to 63 are grey across the full width; the bands above and below stay white.
    for (int y = 32; y < 64; ++y)
        for (int x = 0; x < 96; ++x) mark.setPixel(x, y, qRgb(0x80, 0x80, 0x80));
    mark.setDotsPerMeterX(3780);
    mark.setDotsPerMeterY(3780);
    ASSERT_TRUE(mark.save(dir.filePath("mark.bmp"), "BMP"));
    auto printer = createQtPrinter(kPdfPrinterName);
    ASSERT_TRUE(printer->drawPicture(black, 0, 0));
    // 720 twips is half an inch, so the mark lies half over the black square and half over bare
    // paper. At 72 dpi the black takes x 0 to 71 and the mark 36 to 107.
    ASSERT_TRUE(printer->drawPicture(dir.filePath("mark.bmp"), 720, 0, PictureMode::And));
    printer->endDocument();
    ASSERT_FALSE(printer->lastDocumentFailed());
    // 72 dpi: one inch of black, the watermark from half an inch.
    run("pdftoppm", {"-r", "72", "-png", "-singlefile", printer->lastOutputFile(), dir.filePath("page")});
    // With -singlefile the tool adds no page number, so the name is exactly page.png. A null
    // picture here means the tool wrote none.
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    const QPoint origin(18, 18);  // the printable area starts a quarter inch in
    // x 54 is inside both pictures, and row 10 at 72 dpi is about row 13 of the mark, in its white
    // band. A plain copy would have painted the black white.
    EXPECT_LT(qGray(page.pixel(origin + QPoint(54, 10))), 40) << "white of the watermark over black: black";
    EXPECT_GT(qGray(page.pixel(origin + QPoint(100, 10))), 215) << "white over white: white";
    // x 100 is past the black, and row 36 is row 48 of the mark, in the grey. The limits are loose
    // because the page has passed through a PDF and a renderer at another resolution.
    EXPECT_NEAR(qGray(page.pixel(origin + QPoint(100, 36))), 0x80, 30) << "grey over white: grey";
    setPictureCacheEnabled(true);
    setPdfFolder({});
}
