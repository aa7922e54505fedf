// The print module's start-up, which runs at every print: every definition
// file of the staged MODIMP folder loaded into its manager, beside a
// baseline that only reads the same files line by line.

#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "quensora/lib/clsMain.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Answers OK to each request and displays nothing, so a message box raised during start-up cannot
// hold the benchmark waiting for a user.
class SilentBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &) override { return platform::Answer::OK; }
};

const QString &carpeta() {
    static const QString c = QStringLiteral(CORVANE_STAGE_DIR "/MODIMP");
    return c;
}

const char *const kFicheros[] = {"_PRN/PAR_ENTRADA.TXT", "_OBJ/OBJ_OBJ.TXT", "_OBJ/OBJ_PRO.TXT",
                                 "_PRN/F_ENT.TXT",       "_PRN/F_PDF.TXT",   "_PRN/F_XML.TXT",
                                 "_PRN/F_LOG.TXT",       "_PRN/DEF_IMP.TXT", "_PRN/MENSAJES.TXT"};

struct Entorno {
    Entorno() {
        // Qt allows one application object per process, so an existing one is kept; one created
        // here is never deleted and lasts until exit.
        if (!QGuiApplication::instance()) {
            // Must come before the constructor, which picks the platform plugin from this
            // variable; offscreen needs no display.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // Static because QGuiApplication keeps referring to argc and argv for as long as it
            // lives.
            static int argc = 1;
            static char name[] = "corvane_bench";
            static char *argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
        platform::setMessageBoxes(std::make_shared<SilentBoxes>());
        parametros = dir.filePath(QStringLiteral("PARAMETROS.INI"));
        platform::writeIniString(parametros, QStringLiteral("Parametros"), QStringLiteral("FICHERODATOS"),
                                 dir.filePath(QStringLiteral("DATOS.TXT")));
        platform::writeIniString(parametros, QStringLiteral("Parametros"), QStringLiteral("FICHEROERRORES"),
                                 dir.filePath(QStringLiteral("ERRORES.TXT")));
        platform::writeIniString(parametros, QStringLiteral("Parametros"), QStringLiteral("IMPRESORA"),
                                 QStringLiteral("PDF"));
    }
    QTemporaryDir dir;
    QString parametros;
};

void BM_Quensora_Iniciar(benchmark::State &state) {
    // Built once, before the timed loop, and kept for later calls, so the set-up is not timed and
    // the temporary folder outlasts every iteration.
    static Entorno entorno;
    for (auto _ : state) {
        // A new object each pass: its construction and destruction count in the measured time.
        quensora::clsMain principal(carpeta());
        bool aceptado = false;
        if (!principal.booIniciar(entorno.parametros, aceptado) || !aceptado) state.SkipWithError("start-up failed");
        benchmark::DoNotOptimize(principal.intNumeroDeclaracion);
    }
}
BENCHMARK(BM_Quensora_Iniciar)->Unit(benchmark::kMillisecond);

void BM_Quensora_LeerFicherosBase(benchmark::State &state) {
    for (auto _ : state) {
        qsizetype lineas = 0;
        for (const char *nombre : kFicheros) {
            QFile f(carpeta() + u'/' + QString::fromLatin1(nombre));
            // The error does not leave the body, but an unopened file reports atEnd, so its
            // reading loop is skipped.
            if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("missing file");
            while (!f.atEnd()) {
                const QByteArray linea = f.readLine();
                // Adds fields, not lines: "a|b|c" adds 3 and a blank line adds 1.
                lineas += QString::fromLatin1(linea).split(u'|').size();
            }
        }
        benchmark::DoNotOptimize(lineas);
    }
}
BENCHMARK(BM_Quensora_LeerFicherosBase)->Unit(benchmark::kMillisecond);

}  // namespace
