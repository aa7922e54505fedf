// The page-layout loader of the print processor on any byte sequence: it
// must end without a crash, answer the inspection texts of what it loaded
// and print every loaded page (with no values) on a recording printer.

#include "fuzz/FuzzSupport.h"
#include "core/Coleccion.h"
#include "printing/ClsProcesadorImpresion.h"
#include "device/RecordingPrinter.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

// Fontconfig keeps what it reads about the installed fonts for the life of
// the process; that is no leak of ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool installed = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "print_layout_fuzz";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);  // fonts need it; lives for the run
        fuzz_support::silenceMessageBoxes();
        static device::ScopedRecordingPrinters printers;
        return true;
    }();
    (void)installed;
    printing::ClsProcesadorImpresion p;
    p.strRutaArchivo(fuzz_support::inputFolder().path());
    p.booCargar(fuzz_support::writeInputFile(QStringLiteral("DEF_IMP.TXT"), data, size));
    core::Coleccion vacio;
    for (int16_t i = 1; i <= p.lngNumPaginas() && i < 200; ++i) {
        p.strPaginaGrid(i);
        const QString codigo = p.strCodigoPagina(i);
        for (int32_t n = 1; n <= p.lngNumCampos(codigo) && n < 200; ++n) p.strCamposGrid(codigo, n);
        p.ImprimirPagina(vacio, codigo, QStringLiteral("fuzz"), true);
    }
    p.FinalizarDocumento();
    device::currentPrinter().endDocument();
    if (auto *r = dynamic_cast<device::RecordingPrinter *>(&device::currentPrinter())) r->clear();
    return 0;
}
