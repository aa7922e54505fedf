// The print module's whole reading loop on any data file, over the staged
// definition files: the bytes are the declaration data file (the first
// byte chooses OEM or ANSI characters). The run must end, write its error
// file and leave nothing else behind. The definitions load once for each
// character set, as the first run starts; every later input is read by a
// run of the module started again with them (clsMain::booRealizarDeNuevo),
// as the module reads the declarations of one data file one after another.

#include "fuzz/FuzzSupport.h"
#include "platform/IniFile.h"
#include "quensora/lib/clsMain.h"
#include "quensora/lib/clsQuensmod.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// The progress window's fonts keep a cache of fontconfig's for the life of
// the process; that is not ours to free.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The module keeps its definitions from one input to the next, and Qt its
// caches of what the progress window drew: libFuzzer's check for a leak
// after each input would take nearly every input for one, run it again and
// scan the whole heap, a third of the run's time. That check is off unless
// asked for; a leak is still reported when the run ends.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static std::vector<char *> argumentos;
    static char sinFugas[] = "-detect_leaks=0";
    bool dado = false;
    for (int i = 0; i < *argc; ++i) {
        argumentos.push_back((*argv)[i]);
        dado = dado || std::strncmp((*argv)[i], "-detect_leaks=", 14) == 0;
    }
    if (!dado) argumentos.push_back(sinFugas);
    argumentos.push_back(nullptr);
    *argc = static_cast<int>(argumentos.size()) - 1;
    *argv = argumentos.data();
    return 0;
}

namespace {

// The print module started once for each character set, over a parameter
// file of its own in `carpeta`, its later runs reading whatever the data
// file then holds.
struct Ejecucion {
    Ejecucion(const QString &carpeta, const QString &tipoCaracteres)
        : parametros(carpeta + QStringLiteral("/PARAMETROS_") + tipoCaracteres + QStringLiteral(".INI")),
          principal(QStringLiteral(CORVANE_STAGE_DIR "/MODIMP")) {
        const QString seccion = QStringLiteral("Parametros");
        platform::writeIniString(parametros, seccion, QStringLiteral("FICHERODATOS"),
                                 carpeta + QStringLiteral("/DATOS.TXT"));
        platform::writeIniString(parametros, seccion, QStringLiteral("FICHEROERRORES"),
                                 carpeta + QStringLiteral("/ERRORES.TXT"));
        platform::writeIniString(parametros, seccion, QStringLiteral("IMPRESORA"), QStringLiteral("PDF"));
        platform::writeIniString(parametros, seccion, QStringLiteral("TIPOCARACTERES"), tipoCaracteres);
        // Every stage after the loading succeeds, so that whatever loads
        // reaches the end of the declaration.
        principal.PrepararProcesador = [](quensora::clsQuensmod &p) {
            p.booValidar = [](core::Coleccion &, core::Coleccion &) { return true; };
            p.booObtenerValoresImpresion = [](core::Coleccion &) { return true; };
            p.booObtenerFicheroPDF = [](core::Coleccion &, core::Coleccion &) { return true; };
            p.booImprimirDeclaracion = [](const QString &, core::Coleccion &) { return true; };
        };
    }
    void ejecutar() {
        if (iniciada) {
            principal.booRealizarDeNuevo();
        } else {
            principal.booRealizarDeclaraciones(parametros);
            iniciada = true;
        }
    }

    QString parametros;
    quensora::clsMain principal;
    bool iniciada = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The module's temporary files in memory too (FuzzSupport.h).
        const QString temporales = fuzz_support::inputFolder().filePath(QStringLiteral("tmp"));
        QDir().mkpath(temporales);
        qputenv("TMPDIR", QFile::encodeName(temporales));
        static int argc = 1;
        static char name[] = "quensora_run_fuzz";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
    QTemporaryDir &dir = fuzz_support::inputFolder();
    static Ejecucion oem(dir.path(), QStringLiteral("ASCII")), ansi(dir.path(), QStringLiteral("ANSI"));
    if (size == 0) return 0;
    const QString datos = dir.filePath(QStringLiteral("DATOS.TXT"));
    const QString errores = dir.filePath(QStringLiteral("ERRORES.TXT"));
    {
        QFile f(datos);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    }
    (data[0] & 1 ? oem : ansi).ejecutar();
    // The run must have read the data file (its first item tells when it
    // began) and written its error file, and nothing beside it.
    QFile f(errores);
    if (!f.open(QIODevice::ReadOnly) || !f.readAll().contains(" 094 MEN ")) std::abort();
    const QStringList restos = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (restos.size() != 4) std::abort();
    fuzz_support::silenceMessageBoxes();
    // The progress window's parts the window system lets go of later go now:
    // an input must free what it took.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
