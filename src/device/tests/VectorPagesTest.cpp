// Drawings printed as vectors in place of the bitmaps a layout names,
// 1-bit pictures kept lossless at whole device dots, and PDF files that
// take their name only once they are whole.
#include "device/PdfNotice.h"
#include "device/Pictures.h"
#include "device/Printer.h"
#include "device/RasterPrinter.h"
#include "device/RecordingPrinter.h"
#include "platform/Desktop.h"
#include "platform/SystemErrors.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace device;

namespace {

// A drawing two inches wide and one high (viewBox in twips): a black
// square inch on the left and a word.
QString writeDrawing(const QTemporaryDir &dir, const QString &name) {
    // Two inches over 2880 units make one unit of the drawing one twip, so the numbers in it can
    // be compared with printed positions as they are.
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="2in" height="1in" viewBox="0 0 2880 1440">
  <rect x="0" y="0" width="1440" height="1440" fill="black"/>
  <text x="1600" y="800" font-family="Liberation Sans" font-size="200">DIBUJO</text>
</svg>)");
    // The file closes as the function returns, so a caller finds the whole drawing on disk.
    return path;
}

QString writeBitmap(const QTemporaryDir &dir, const QString &name) {
    // 96 pixels at 3780 a metre are one inch, 1440 twips, half as wide as the drawing. The printed
    // width is therefore enough to tell which of the two was used.
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
}

// Gives the tool 20 seconds and hands back its standard output. When a tool is run for the file it
// writes, the callers leave the result aside and check that file.
QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Tests that need an outside tool ask here first and skip themselves when it is not on the search
// path.
bool haveTool(const char *name) { return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty(); }

// A 1-bit picture of stripes one pixel wide, 300 dpi.
QImage stripes(int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    // Pixels of a 1-bit picture are indexes into this table, so x % 2 makes the even columns white
    // and the odd ones black.
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, x % 2);
    // 300 dpi is stored as 11811 dots a metre, the nearest whole number.
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    return image;
}

// Sends the PDF files to a folder of the test's own. The temporary folder is a member, so it
// exists before the constructor asks for its path and is removed after the destructor has set the
// PDF folder back. Tests declare this guard before their printer, which makes the printer go
// first.
struct PdfFolder {
    PdfFolder() { setPdfFolder(dir.filePath("pdf")); }
    ~PdfFolder() { setPdfFolder({}); }
    // Lists the "pdf" subfolder alone; pages rendered for a check go beside it, in the temporary
    // folder, and are not counted.
    QStringList entries() const { return QDir(dir.filePath("pdf")).entryList(QDir::Files); }
    QTemporaryDir dir;
};

}  // namespace

TEST(VectorPages, ADrawingStandsForTheBitmapOfItsName) {
    QTemporaryDir dir;
    writeDrawing(dir, "HOJA.svg");
    writeBitmap(dir, "FOTO.BMP");
    writeDrawing(dir, "AMBOS.svg");
    writeBitmap(dir, "AMBOS.BMP");
    // One row for each way a layout's name can meet the files on disk: whether something is drawn,
    // whether as a drawing, and how wide.
    struct Case {
        const char *named;
        bool drawn;
        bool drawing;
        double width;
    };
    const Case cases[] = {
        {"HOJA.BMP", true, true, 2880},   // only the drawing is there
        {"AMBOS.BMP", true, true, 2880},  // the drawing wins over a bitmap
        {"FOTO.BMP", true, false, 1440},  // a real bitmap still prints
        {"HOJA.svg", true, true, 2880},   // a drawing named as such
        {"NADA.BMP", false, false, 0},
    };
    for (const Case &c : cases) {
        RecordingPrinter printer;
        EXPECT_EQ(printer.drawPicture(dir.filePath(c.named), 100, 200), c.drawn) << c.named;
        const auto pictures = printer.pictures();
        // A name with neither a drawing nor a bitmap must leave no record at all, not an empty
        // one.
        ASSERT_EQ(pictures.size(), c.drawn ? 1 : 0) << c.named;
        // Nothing was recorded for this name, so there is no first picture to look at.
        if (!c.drawn) continue;
        EXPECT_EQ(pictures[0].drawing, c.drawing) << c.named;
        // 2880 is the drawing's two inches and 1440 the bitmap's one, so this confirms which file
        // was printed.
        EXPECT_DOUBLE_EQ(pictures[0].width, c.width) << c.named;
        EXPECT_DOUBLE_EQ(pictures[0].x, 100);
    }
}

TEST(VectorPages, ADrawingsPlainTextsAreKeptApartFromItsShapes) {
    QTemporaryDir dir;
    QString error;
    const Picture picture = loadPicture(writeDrawing(dir, "HOJA.svg"), &error);
    ASSERT_TRUE(picture.isDrawing()) << error.toStdString();
    ASSERT_EQ(picture.texts().size(), 1);
    EXPECT_EQ(picture.texts()[0].text, "DIBUJO");
    // The point and size written in the file, in its own units: the text is kept as read, not yet
    // scaled to a page.
    EXPECT_EQ(picture.texts()[0].baseline, QPointF(1600, 800));
    EXPECT_DOUBLE_EQ(picture.texts()[0].size, 200);
    // The shapes must lack the word. If they were the whole drawing, a page made from shapes and
    // texts would carry it twice.
    EXPECT_NE(picture.shapes(), picture.drawing());
}

TEST(VectorPages, TheRasterPrinterGetsTheDrawingsPixels) {
    QTemporaryDir dir;
    writeDrawing(dir, "HOJA.svg");
    RasterPrinter printer(96);
    // The layout's name ends in .BMP but only the .svg exists. At 96 dpi, 1440 twips are 96
    // pixels, so the drawing starts at x 96 and its square ends at 191.
    ASSERT_TRUE(printer.drawPicture(dir.filePath("HOJA.BMP"), 1440, 0));
    printer.endDocument();
    ASSERT_EQ(printer.pages().size(), 1);
    const QImage &page = printer.pages()[0];
    // x 144 and y 48 are the middle of the square, well away from edges that smoothing could turn
    // grey.
    EXPECT_EQ(qGray(page.pixel(96 + 48, 48)), 0) << "the square, an inch in";
    EXPECT_EQ(qGray(page.pixel(48, 48)), 255) << "left of the drawing";
}

TEST(VectorPages, APdfHoldsTheDrawingAsVectorsAndA1BitPictureLosslessAtWholeDots) {
    if (!haveTool("pdfimages") || !haveTool("pdftoppm") || !haveTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils missing";
    QTemporaryDir dir;
    PdfFolder folder;
    writeDrawing(dir, "HOJA.svg");
    auto printer = createQtPrinter(kPdfPrinterName);
    ASSERT_TRUE(printer->drawPicture(dir.filePath("HOJA.BMP"), 0, 0));
    // 301 pixels at 300 dpi would take 1204.0 dots at 1200 dpi: 4 a pixel.
    printer->drawImage(stripes(301, 30), 0, 2880);
    // The stripes start at 2880 twips, two inches down, and the drawing is one inch high, so the
    // two do not touch.
    printer->endDocument();
    ASSERT_FALSE(printer->lastDocumentFailed()) << printer->lastError().toStdString();
    const QString file = printer->lastOutputFile();
    // The drawing is on the page, and it is no picture: the 1-bit one is
    // the file's only image.
    run("pdftoppm", {"-r", "72", "-png", "-singlefile", file, folder.dir.filePath("page")});
    const QImage page(folder.dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // 18 dots are the quarter inch of margin at 72 dpi and 36 are half an inch, which together
    // give the middle of the square.
    EXPECT_LT(qGray(page.pixel(18 + 36, 18 + 36)), 40) << "the drawing's square";
    EXPECT_TRUE(run("pdftotext", {file, "-"}).contains("DIBUJO")) << "the drawing's text is text, not outlines";
    const QStringList lines = run("pdfimages", {"-list", file}).split(u'\n', Qt::SkipEmptyParts);
    // The tool prints two lines of heading and one for each picture. A drawing turned into pixels
    // would add a fourth line.
    ASSERT_EQ(lines.size(), 3) << "one picture only, the 1-bit one:\n" << lines.join(u'\n').toStdString();
    const QStringList columns = lines[2].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi
    EXPECT_EQ(columns.value(3), "301");
    // A column the tool did not print reads as an empty string here, so a short line fails the
    // check and does not reach past the list.
    EXPECT_EQ(columns.value(7), "1") << "1 bit a pixel";
    // Lossy compression would smear stripes one pixel wide.
    EXPECT_NE(columns.value(8), "jpeg");
    // 1200 dots over 4 a pixel give 300. Fitting the picture to a size that is not a whole number
    // of dots a pixel would show another figure and make some stripes wider than others.
    EXPECT_EQ(columns.value(12), "300") << "each pixel on 4 dots at 1200 dpi";
}

TEST(VectorPages, AColourMappedBarcodeReachesThePdfAs1BitWithItsColoursKept) {
    if (!haveTool("pdfimages") || !haveTool("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
    PdfFolder folder;
    QImage image(40, 40, QImage::Format_Mono);
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // 0 white, 1 black
    // A new picture's pixels are undefined until filled. Index 0 makes it all white before the
    // left half is blackened.
    image.fill(0);
    // Columns 0 to 19 become black and 20 to 39 stay white, so a swap of the two colours would
    // show at both points checked below.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) image.setPixel(x, y, 1);
    // The page is rendered at 96 dpi too, so a pixel of the picture is about one pixel of the
    // page.
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    auto printer = createQtPrinter(kPdfPrinterName);
    printer->drawImage(image, 0, 0);
    printer->endDocument();
    ASSERT_FALSE(printer->lastDocumentFailed());
    const QString list = run("pdfimages", {"-list", printer->lastOutputFile()});
    EXPECT_FALSE(list.contains("jpeg")) << list.toStdString();
    // Looks for the column of bits a pixel holding 1, followed by the encoding "image", which is
    // not JPEG. The start of the first row reads page, number, type, as "1 0 image", and does not
    // match because of the 0.
    EXPECT_TRUE(list.contains(QRegularExpression("\\s1\\s+image"))) << list.toStdString();
    run("pdftoppm", {"-r", "96", "-png", "-singlefile", printer->lastOutputFile(), folder.dir.filePath("page")});
    const QImage page(folder.dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    const QPoint origin(24, 24);  // a quarter inch of margin
    // x 5 lies in the black half and x 35 in the white one, both clear of the border at 20.
    EXPECT_LT(qGray(page.pixel(origin + QPoint(5, 20))), 60) << "black stays black";
    EXPECT_GT(qGray(page.pixel(origin + QPoint(35, 20))), 200) << "white stays white";
}

TEST(PdfPrinter, TheFileTakesItsNameOnlyOnceTheDocumentIsFinished) {
    PdfFolder folder;
    auto printer = createQtPrinter(kPdfPrinterName);
    printer->setDocumentName("Modelo 036");
    printer->printText("PRIMERA");
    // The first text has opened the document, so its file is already there, under a name that
    // nobody would take for a finished PDF.
    const QStringList during = folder.entries();
    ASSERT_EQ(during.size(), 1);
    EXPECT_TRUE(during[0].endsWith(".pdf.part")) << during[0].toStdString();
    printer->endDocument();
    ASSERT_FALSE(printer->lastDocumentFailed()) << printer->lastError().toStdString();
    // The whole list is compared: the finished file is there and the part file is gone, renamed
    // and not copied beside it.
    EXPECT_EQ(folder.entries(), QStringList{QFileInfo(printer->lastOutputFile()).fileName()});
    EXPECT_TRUE(printer->lastOutputFile().endsWith(".pdf"));
    // A second document of the same name and second gets its own file.
    printer->printText("SEGUNDA");
    printer->endDocument();
    // Two files mean that the second document did not overwrite the first.
    EXPECT_EQ(folder.entries().size(), 2);
}

TEST(PdfPrinter, AFailingWriteLeavesNoFileUnderAPdfName) {
    PdfFolder folder;
    // Files of this process may not grow past 4 KB while the print runs:
    // the writes past it fail as on a full disk.
    struct rlimit before {};
    // The limit in force is read first, so that it can be put back after the print.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with EFBIG and the printer can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    {
        auto printer = createQtPrinter(kPdfPrinterName);
        // Twenty pages of sixty lines, so that the finished file is well over 4 KB.
        for (int page = 0; page < 20; ++page) {
            for (int line = 0; line < 60; ++line) {
                printer->setPosition(0, line * 200);
                printer->printText(
                    QStringLiteral("LINEA %1 DE LA PAGINA %2 ABCDEFGHIJKLMNOPQRSTUVWXYZ").arg(line).arg(page));
            }
            printer->newPage();
        }
        struct rlimit small = before;
        // Lowers the soft limit alone: the hard one stays, and a process may raise its soft limit
        // back up to it without special rights.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        printer->endDocument();
        // Put back before the checks, because the limit holds for the whole process and would also
        // stop the test's own output to a file.
        setrlimit(RLIMIT_FSIZE, &before);
        EXPECT_TRUE(printer->lastDocumentFailed());
        // A failed document must not name a file, or a caller could offer one that does not exist.
        EXPECT_TRUE(printer->lastOutputFile().isEmpty());
        // Told by the system's cause, in either language.
        EXPECT_EQ(printer->lastFailure().systemError, EFBIG);
        // In both languages the message has to hold the system's reason and the thing that failed,
        // so neither may be lost in one translation.
        for (const QString &language : {QStringLiteral("C"), QStringLiteral("E")})
            EXPECT_TRUE(printer->lastError(language).contains(platform::systemErrorText(EFBIG, language)) &&
                        printer->lastError(language).contains(printer->lastFailure().subject))
                << printer->lastError(language).toStdString();
    }
    std::signal(SIGXFSZ, oldHandler);
    // Looked at after the printer is gone, so whatever it clears away on its own end is counted
    // too.
    EXPECT_EQ(folder.entries(), QStringList()) << "neither a PDF nor its part is left";
}

TEST(PdfNotice, OneBoxNamesTheNewFilesAndItsFirstButtonOpensTheFolder) {
    PdfFolder folder;
    // Made by hand, since no printer runs in this test and the old file needs the folder.
    QDir().mkpath(folder.dir.filePath("pdf"));
    QFile old(folder.dir.filePath("pdf/antiguo.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // The moment of its making divides old from new: antiguo.pdf was there before, and the four
    // files below come after.
    const PdfFolderWatch watch;
    for (const char *name : {"b.pdf", "a.pdf", "c.pdf.part", "d.txt"}) {
        QFile f(folder.dir.filePath("pdf/") + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Written as b and then a but listed by name; the unfinished .pdf.part and the .txt are left
    // out.
    EXPECT_EQ(watch.newFiles(), (QStringList{"a.pdf", "b.pdf"}));

    QList<QUrl> opened;
    // Notes the addresses in place of opening a file manager, and answers true as if it had
    // opened. It holds a reference to the list above, so it must be taken away before the test
    // returns.
    platform::setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const PdfNoticeTexts texts{"Impresión en PDF",  "Ficheros:", "Carpeta:",
                               "&Abrir la carpeta", "&Cerrar",   "No hay ningún programa que abra carpetas."};
    // The same notice is answered twice, first with the closing button and then with the one that
    // opens the folder.
    for (const platform::Answer answer : {platform::Answer::Cancel, platform::Answer::OK}) {
        // New in each round, so the count of one below is for this round's box alone.
        testing_support::ScopedRecordingBoxes boxes;
        // The answer has to be ready before the notice asks for it.
        boxes->script({answer});
        tellPdfFiles(watch.folder(), watch.newFiles(), texts);
        ASSERT_EQ(boxes->count(), 1);
        const auto &box = boxes->last();
        EXPECT_EQ(box.title, "Impresión en PDF");
        EXPECT_EQ(box.icon, platform::Icon::Information);
        EXPECT_TRUE(box.text.contains("a.pdf\nb.pdf")) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(folder.dir.filePath("pdf"))) << box.text.toStdString();
        EXPECT_FALSE(box.text.contains("antiguo.pdf"));
        EXPECT_EQ(box.captions, (QStringList{"&Abrir la carpeta", "&Cerrar"}));
    }
    // One entry after both rounds: Cancel added nothing, and OK opened the folder itself, not one
    // of the files.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(folder.dir.filePath("pdf"))}) << "only the first button opens it";
    testing_support::ScopedRecordingBoxes none;
    // With an empty list there is nothing to tell, so the user is not interrupted.
    tellPdfFiles(watch.folder(), {}, texts);
    EXPECT_EQ(none->count(), 0) << "no file, no box";
    platform::setUrlOpener(nullptr);
}
