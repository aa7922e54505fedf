// The installed page layouts and their drawings: the layout file loads
// without a box, every page's picture is there as a drawing and fits the
// printable area, and the test page prints.
#include "printing/ClsProcesadorImpresion.h"
#include "device/Pictures.h"
#include "device/RasterPrinter.h"
#include "device/RecordingPrinter.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString kModimp = testing_support::carpetaPrograma(CORVANE_STAGE_DIR) + QStringLiteral("/MODIMP");

}  // namespace

TEST(InstalledPages, TheLayoutFileLoadsAndEveryPictureFitsThePrintableArea) {
    // In place before the load, so that a box raised while reading the layout is counted.
    testing_support::ScopedRecordingBoxes boxes;
    printing::ClsProcesadorImpresion p;
    ASSERT_TRUE(p.booCargar(kModimp + "/_PRN/DEF_IMP.TXT"));
    EXPECT_EQ(boxes->count(), 0);
    // Without a page the loop below would run zero times and pass having checked nothing.
    ASSERT_GE(p.lngNumPaginas(), 1);
    EXPECT_EQ(p.lngNumCampos("PRUEBA"), 5);
    device::RecordingPrinter a4;
    for (int16_t i = 1; i <= p.lngNumPaginas(); ++i) {
        // The picture's file name is the third tab-separated column of the page's row; value(2)
        // gives an empty name when the row is shorter.
        const QString fichero = p.strPaginaGrid(i).split(u'\t').value(2);
        QString error;
        const device::Picture picture = device::loadPicture(kModimp + "/_WMF/" + fichero, &error);
        // An unreadable picture ends the test here, while the size checks below let the loop go on
        // to the other pages.
        ASSERT_FALSE(picture.isNull()) << fichero.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(picture.isDrawing()) << fichero.toStdString() << ": our pages are drawings, drawn as vectors";
        const QSizeF size = picture.sizeTwips();
        EXPECT_LE(size.width(), a4.pageWidth() + 1) << fichero.toStdString();
        EXPECT_LE(size.height(), a4.pageHeight() + 1) << fichero.toStdString();
    }
}

TEST(InstalledPages, TheTestPagePrintsWithItsBackgroundAndTheWatermark) {
    testing_support::ScopedRecordingBoxes boxes;
    device::ScopedRecordingPrinters printers;
    // The test keeps its own reference, so the pages can be read after printing.
    auto raster = std::make_shared<device::RasterPrinter>(CORVANE_DRAWING_DPI);
    device::setCurrentPrinter(raster);
    printing::ClsProcesadorImpresion p;
    ASSERT_TRUE(p.booCargar(kModimp + "/_PRN/DEF_IMP.TXT"));
    p.strRutaArchivo(kModimp + "/_WMF");
    p.strBorradorWMF(kModimp + "/_WMF/QnsBOR.BMP");
    // Checked on its own because the dark-pixel bounds below are too wide to show that the
    // watermark is missing.
    ASSERT_TRUE(QFileInfo(device::pictureSource(p.strBorradorWMF())).isFile());
    device::setCurrentPrinter(raster);  // the test print keeps the current printer
    p.ImprimirDePrueba("prueba");
    EXPECT_EQ(boxes->count(), 0);
    ASSERT_EQ(raster->pages().size(), 1);
    const QImage &sheet = raster->pages()[0];
    int dark = 0;
    // A step of 3 both ways samples about one pixel in nine.
    for (int y = 0; y < sheet.height(); y += 3)
        for (int x = 0; x < sheet.width(); x += 3)
            if (qGray(sheet.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 200) << "the frame, the scale and the test data";
    // The 9 matches the sampling and the 10 allows a tenth of the samples: a 900 by 1200 sheet
    // gives 120000 samples and a limit of 12000.
    EXPECT_LT(dark, sheet.width() * sheet.height() / 9 / 10) << "mostly white paper";
}
