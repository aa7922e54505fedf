// The attached-documents library's database DA.MDB lies in the user's data
// folder, where a restore or another program may leave any file; every
// start of the library loads its messages, screen, object and SQL-mapping
// definitions from it. A copy of the one the build makes, damaged by the
// input (see DamagedDatabase.h): the start must succeed or fail without a
// crash or a hang, leave nothing open when it fails, and a start that
// succeeded must read persons and periods and end.
#include "fuzz/DamagedDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "documents/PRINCIPAL.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Fontconfig keeps what it reads about the installed fonts for the life of
// the process; that is no leak of ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const fuzz_support::DamagedDatabase &original = []() -> const fuzz_support::DamagedDatabase & {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "documents_database_fuzz";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);  // the page layouts need fonts; lives for the run
        fuzz_support::silenceMessageBoxes();
        documents::PRINCIPAL::setCarpetaLibreria(QStringLiteral(CORVANE_STAGE_DIR));
        documents::PRINCIPAL::setCarpetaDatos(fuzz_support::inputFolder().path());
        static const fuzz_support::DamagedDatabase db(QStringLiteral(CORVANE_STAGE_DIR "/plantillas/DA.MDB"));
        // Unchanged, the library starts: else no input would reach its loaders.
        db.write(documents::PRINCIPAL::strRutaBaseDatos(), nullptr, 0);
        if (!documents::PRINCIPAL::Inicializar(false)) std::abort();
        documents::PRINCIPAL::Finalizar();
        return db;
    }();
    original.write(documents::PRINCIPAL::strRutaBaseDatos(), data, size);

    const bool iniciada = documents::PRINCIPAL::Inicializar(false);
    if (iniciada != documents::PRINCIPAL::booEnCurso()) std::abort();
    if (iniciada) {
        documents::PRINCIPAL::booExistePersona(QStringLiteral("11111111H"));
        documents::PRINCIPAL::strDescripcionPeriodo(QStringLiteral("1T"), QStringLiteral("E"));
    }
    documents::PRINCIPAL::Finalizar();
    if (documents::PRINCIPAL::booEnCurso()) std::abort();
    return 0;
}
