// A 36-sheet document with a background on every sheet, printed through the
// print processor to the PDF printer, beside a baseline that draws the same
// sheets straight on the printer with the background decoded once. Run with
// the picture cache off (every sheet reads its pictures from their files)
// and on (decoded once while the file stays the same).

#include "core/Coleccion.h"
#include "platform/MessageBoxes.h"
#include "printing/ClsProcesadorImpresion.h"
#include "device/Pictures.h"
#include "device/Printer.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSheets = 36;
constexpr int kFields = 20;

// Answers OK at once, so no message box can halt a run to wait for a user.
class SilentBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &) override { return platform::Answer::OK; }
};

// Builds once what both benchmarks share: the application object, the form picture, the layout
// loaded into proc and the field values.
struct PrintFixture {
    PrintFixture() {
        // A process may hold only one application object, so an existing one is kept. The platform
        // must be chosen before construction, and argc and argv are static because Qt refers to
        // them for the object's whole life.
        if (!QGuiApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "corvane_bench";
            static char *argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
        platform::setMessageBoxes(std::make_shared<SilentBoxes>());
        device::setPdfFolder(dir.filePath("PDF"));
        // A form drawing at 150 dpi over the printable area: lines and boxes.
        QImage form(1165, 1679, QImage::Format_RGB32);
        form.fill(Qt::white);
        {
            QPainter p(&form);
            for (int y = 40; y < form.height(); y += 35) p.drawLine(30, y, form.width() - 30, y);
            // Ten rows of six boxes: i = 13 falls in column 1, row 2, and is drawn at x 225, y
            // 380.
            for (int i = 0; i < 60; ++i) p.drawRect(40 + (i % 6) * 185, 60 + (i / 6) * 160, 170, 40);
        }
        // Dots per metre from 150 dpi: 150 / 0.0254 rounds to 5906. It is set before saving so
        // that the BMP carries the density.
        form.setDotsPerMeterX(qRound(150 / 0.0254));
        form.setDotsPerMeterY(qRound(150 / 0.0254));
        form.save(dir.filePath("FORM.BMP"), "BMP");
        // One record names the form picture and twenty describe fields. For i = 1 the numbers
        // filled in are 1200, 3600 and 1.
        QByteArray layout = "P@A@Formulario@FORM.BMP@S@\r\n";
        for (int i = 1; i <= kFields; ++i)
            layout += QStringLiteral("C@A@%1@%2@@%3@@@T@D@N@@@12@Campo@N\r\n")
                          .arg(500 + i * 700)
                          .arg(600 + (i % 3) * 3000)
                          .arg(i)
                          .toLatin1();
        QFile f(dir.filePath("DEF_IMP.TXT"));
        f.open(QIODevice::WriteOnly);
        f.write(layout);
        // Closing flushes the buffered text, so booCargar finds the whole layout on disk.
        f.close();
        proc.strRutaArchivo(dir.path());
        proc.booCargar(dir.filePath("DEF_IMP.TXT"));
        // The keys K_1 to K_20 carry the same numbers as the field records above.
        for (int i = 1; i <= kFields; ++i)
            values.Add(core::Variant(QStringLiteral("V%1-12345").arg(i)), QStringLiteral("K_%1").arg(i));
    }
    QTemporaryDir dir;
    printing::ClsProcesadorImpresion proc;
    core::Coleccion values;
};

PrintFixture &fixture() {
    static PrintFixture f;
    return f;
}

void BM_ProcessorSheetsToPdf(benchmark::State &state) {
    PrintFixture &f = fixture();
    // Argument 0 turns the cache off and 1 turns it on. The setting is global, which is why it is
    // turned on again after the loop.
    device::setPictureCacheEnabled(state.range(0) != 0);
    for (auto _ : state) {
        // Each pass prints one whole document on a fresh printer. FinalizarDocumento must come
        // before the failure check and the removal, as both ask about the finished document.
        device::setCurrentPrinter(device::createQtPrinter(device::kPdfPrinterName));
        for (int s = 0; s < kSheets; ++s) f.proc.ImprimirPagina(f.values, "A", "Banco de pruebas");
        f.proc.FinalizarDocumento();
        if (f.proc.booFalloUltimoDocumento()) state.SkipWithError("the PDF was not written");
        QFile::remove(device::currentPrinter().lastOutputFile());
    }
    // As a rate, the count is divided by the elapsed time: 10 passes in 2 seconds give 360 sheets,
    // or 180 a second.
    state.counters["sheets/s"] = benchmark::Counter(double(kSheets) * state.iterations(), benchmark::Counter::kIsRate);
    device::setPictureCacheEnabled(true);
}
BENCHMARK(BM_ProcessorSheetsToPdf)->ArgName("cache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BaselineSheetsToPdf(benchmark::State &state) {
    PrintFixture &f = fixture();
    // Read once, outside the timed loop, so the baseline's time holds no decoding of the form.
    const QImage form = device::readPicture(f.dir.filePath("FORM.BMP"));
    for (auto _ : state) {
        auto printer = device::createQtPrinter(device::kPdfPrinterName);
        printer->setFontName("Courier New");
        printer->setFontSize(8);
        for (int s = 0; s < kSheets; ++s) {
            printer->drawImage(form, 0, 0);
            for (int i = 1; i <= kFields; ++i) {
                // The same grid as the layout's field records, with 40 added vertically: i = 1
                // prints at 3600, 1240.
                printer->setPosition(600 + (i % 3) * 3000, 500 + i * 700 + 40);
                printer->printText(QStringLiteral("   V%1-12345").arg(i).right(12));
            }
            printer->newPage();
        }
        printer->endDocument();
        // Removed inside the timed loop, as in the processor's benchmark, so both bear the same
        // cost.
        QFile::remove(printer->lastOutputFile());
    }
    state.counters["sheets/s"] = benchmark::Counter(double(kSheets) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BaselineSheetsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
