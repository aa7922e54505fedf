// The print module's whole reading loop and loading on any data file, over
// the staged definition files: the bytes are the declaration data file
// (the first byte chooses OEM or ANSI characters). The run must end, write
// its error file and leave nothing else behind.

#include "fuzz/FuzzSupport.h"
#include "platform/IniFile.h"
#include "quensora/lib/clsMain.h"
#include "quensora/lib/clsQuensmod.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The progress window's fonts keep a cache of fontconfig's for the life of
// the process; that is not ours to free.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "quensora_run_fuzz";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
    static QTemporaryDir dir;
    const QString datos = dir.filePath(QStringLiteral("DATOS.TXT"));
    const QString errores = dir.filePath(QStringLiteral("ERRORES.TXT"));
    const QString parametros = dir.filePath(QStringLiteral("PARAMETROS.INI"));
    if (!QFile::exists(parametros)) {
        platform::writeIniString(parametros, QStringLiteral("Parametros"), QStringLiteral("FICHERODATOS"), datos);
        platform::writeIniString(parametros, QStringLiteral("Parametros"), QStringLiteral("FICHEROERRORES"), errores);
        platform::writeIniString(parametros, QStringLiteral("Parametros"), QStringLiteral("IMPRESORA"),
                                 QStringLiteral("PDF"));
    }
    if (size == 0) return 0;
    platform::writeIniString(parametros, QStringLiteral("Parametros"), QStringLiteral("TIPOCARACTERES"),
                             data[0] & 1 ? QStringLiteral("ASCII") : QStringLiteral("ANSI"));
    {
        QFile f(datos);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    }
    {
        quensora::clsMain principal(QStringLiteral(CORVANE_STAGE_DIR "/MODIMP"));
        // Every stage after the loading succeeds, so that whatever loads
        // reaches the end of the declaration.
        principal.PrepararProcesador = [](quensora::clsQuensmod &p) {
            p.booValidar = [](core::Coleccion &, core::Coleccion &) { return true; };
            p.booObtenerValoresImpresion = [](core::Coleccion &) { return true; };
            p.booObtenerFicheroPDF = [](core::Coleccion &, core::Coleccion &) { return true; };
            p.booImprimirDeclaracion = [](const QString &, core::Coleccion &) { return true; };
        };
        principal.booRealizarDeclaraciones(parametros);
    }
    // The run must have written its error file and nothing beside it.
    const QStringList restos = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (!QFile::exists(errores) || restos.size() != 3) std::abort();
    fuzz_support::silenceMessageBoxes();
    return 0;
}
