// The print processor on real output: the raster printer for the AND of
// the watermark, and QPrinter's PDF file for pages, texts and the job name.
#include "ImpresionPruebas.h"
#include "printing/ClsProcesadorImpresion.h"
#include "device/RasterPrinter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace impresion_pruebas;
using printing::ClsProcesadorImpresion;

namespace {

// Blocks for up to 20 seconds and returns standard output alone; error output and the exit code
// are dropped. A program that fails to start yields an empty string, which then fails the caller's
// text checks.
QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(ClsProcesadorImpresionSalida, TheWatermarkDarkensOnlyWhereItIsDark) {
    Entorno e;
    const QColor fondo(0x90, 0xa0, 0xb0);
    e.imagen("F.BMP", {600, 900}, fondo);
    QImage marca(96, 96, QImage::Format_RGB32);
    marca.fill(Qt::white);
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) marca.setPixel(x, y, qRgb(0x3c, 0x5a, 0x78));
    // 3780 dots per metre is 96 dots per inch, the resolution of the raster printer, so one pixel
    // of the mark covers one pixel of the sheet and offsets into the mark can be used directly
    // below.
    marca.setDotsPerMeterX(3780);
    marca.setDotsPerMeterY(3780);
    ASSERT_TRUE(marca.save(e.dir.filePath("QnsBOR.BMP"), "BMP"));
    auto raster = std::make_shared<device::RasterPrinter>(96);
    device::setCurrentPrinter(raster);

    ClsProcesadorImpresion p;
    p.strRutaArchivo(e.dir.path());
    p.strBorradorWMF(e.dir.filePath("QnsBOR.BMP"));
    ASSERT_TRUE(p.booCargar(e.escribir("DEF_IMP.TXT", "P@A@Prueba@F.BMP@S@\r\n")));
    p.ImprimirPagina(*valores({}), "A", "T");
    p.FinalizarDocumento();
    ASSERT_EQ(raster->pages().size(), 1);
    const QImage &hoja = raster->pages()[0];
    // The second watermark lies at (4000, 2000) twips: (266.7, 133.3) pixels.
    const QPoint origen(qRound(4000 * 96 / 1440.0), qRound(2000 * 96 / 1440.0));
    EXPECT_EQ(hoja.pixel(origen + QPoint(10, 10)), fondo.rgb()) << "white leaves the sheet";
    // Per channel the result is 0x10, 0x00 and 0x30. Offset (50, 50) falls in the dark square,
    // which spans 40 to 59 both ways, while (10, 10) above is white, and AND with 0xff keeps the
    // background.
    EXPECT_EQ(hoja.pixel(origen + QPoint(50, 50)), qRgb(0x90 & 0x3c, 0xa0 & 0x5a, 0xb0 & 0x78)) << "dark: AND";
    // Near the far corner of the background and to the right of the marks, which end at about x =
    // 363.
    EXPECT_EQ(hoja.pixel(590, 890), fondo.rgb());
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST(ClsProcesadorImpresionSalida, ThePdfPrinterGivesOnePagePerSheetWithTheValuesAndTheTitle) {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty() || QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    testing_support::ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
    device::setPrinterSystem(nullptr);
    device::setPdfFolder(dir.filePath("PDF"));
    QImage fondo(200, 100, QImage::Format_RGB32);
    fondo.fill(Qt::white);
    fondo.setDotsPerMeterX(3780);
    fondo.setDotsPerMeterY(3780);
    ASSERT_TRUE(fondo.save(dir.filePath("F.BMP"), "BMP"));
    QFile layout(dir.filePath("DEF_IMP.TXT"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write(
        "P@3616@Resumen@F.BMP@S@\r\n"
        "C@3616@1000@1000@@1@@@T@I@N@@@20@Titulo@N\r\n"
        "P@3617@Listado@F.BMP@S@\r\n"
        "C@3617@1000@1000@@1@@@T@I@N@@@20@Titulo@N\r\n"
        "C@3617@2000@1000@@2@@@T@I@N@@@20@Fila@S\r\n");
    layout.close();
    {
        // The inner block destroys the processor before the PDF folder and the printer system,
        // which are shared settings, are reset at the end.
        ClsProcesadorImpresion p;
        p.strRutaArchivo(dir.path());
        ASSERT_TRUE(p.booCargar(dir.filePath("DEF_IMP.TXT")));
        p.strImpresora(" pdf ");
        ASSERT_TRUE(p.booInicializarImpresora());
        ASSERT_EQ(device::currentPrinter().deviceName(), "PDF");
        p.ImprimirPagina(*valores({{1, "RESUMEN36"}}), "3616", "Presentacion por internet");
        core::Coleccion filas;
        // Three rows at two a sheet need two sheets, which with the single page before them makes
        // the three pages expected from pdfinfo.
        for (int i = 1; i <= 3; ++i) filas.Add(core::Variant(valores({{2, QStringLiteral("FILA%1X").arg(i)}})));
        p.MAC_ImprimirListado(*valores({{1, "LISTADO36"}}), filas, "3617", 2, "otro titulo");
        p.FinalizarDocumento();
        ASSERT_FALSE(p.booFalloUltimoDocumento()) << p.falloUltimoDocumento().text({});
        const QString pdf = device::currentPrinter().lastOutputFile();
        ASSERT_TRUE(QFileInfo(pdf).isFile());
        const QString info = run("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info << ": no blank last page";
        // The title given with the first page names the whole file; the listing joins the document
        // already open, so its own title does not appear here.
        EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Presentacion por internet\\n"))) << info;
        const QString text = run("pdftotext", {"-layout", pdf, "-"});
        for (const char *valor : {"RESUMEN36", "LISTADO36", "FILA1X", "FILA2X", "FILA3X"})
            EXPECT_TRUE(text.contains(valor)) << valor << " in " << text;
    }
    EXPECT_EQ(boxes->count(), 0);
    device::setPdfFolder({});
    device::setPrinterSystem(nullptr);
}
