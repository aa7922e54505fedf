// The values the programs take from INI files that users and other
// programs edit: a list's column widths, the minutes the main program waits
// for a print, the print module's MD5 key and the web addresses the main
// program opens. The input is one INI file holding all of them. Any bytes
// must give usable values without a crash: widths a list can take, a wait
// of at least a minute, a key that marks a file and finds the mark again,
// and only web addresses with a host handed to the browser.
#include "fuzz/FuzzSupport.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/clsGeneradorImpresion.h"
#include "backup/clsListView.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "printing/clsQrtMD5.h"

#include <QApplication>
#include <QTreeWidget>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Fontconfig keeps what it reads about the installed fonts for the life of
// the process; that is no leak of ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr int kColumnas = 6;

void anchosColumnas(QString ini) {
    QTreeWidget lista;
    backup::clsListView columnas;
    columnas.Conectar(&lista, true, false);
    for (int c = 0; c < kColumnas; ++c) columnas.booAgregarColumna(QStringLiteral("Columna"), 600, 0, true);
    if (lista.columnCount() != kColumnas) std::abort();
    columnas.CargarConfiguracion(ini);
    for (int c = 0; c < kColumnas; ++c) check(lista.columnWidth(c) >= 0);
}

void esperaImpresion() {
    const corvane::clsGeneradorImpresion generador;
    check(generador.lngEsperaMaxima >= 60 * 1000);
}

void claveMD5(const QString &ini) {
    printing::clsQrtMD5::setFicheroAjustes(ini);
    const QString clave = printing::clsQrtMD5::strClaveConfigurada();
    // No key, or one refused as too long: nothing is marked.
    if (clave.isEmpty() || clave.size() > printing::clsQrtMD5::kLongitudClave) return;
    printing::clsQrtMD5 marca;
    const QString fichero = fuzz_support::inputFolder().filePath(QStringLiteral("marcado.txt"));
    fuzz_support::writeFile(fichero, "DECLARACION 036\r\n");
    check(marca.booCodificarFichero(fichero));
    // The mark goes to a temporary copy when the module is so set.
    printing::clsQrtMD5 comprobacion;
    const bool hallada = comprobacion.booDeCodificarFichero(marca.strFicheroCodificado());
    marca.DestruirFicheroTemporal();
    check(hallada && comprobacion.intError() == 0);
}

// The addresses as the offer to file by internet reads them (section
// "Telzora" of the main program's INI file).
void direccionesWeb(const QString &ini) {
    for (const char *entrada : {"WWWCas", "WWWEus"}) {
        const QString direccion =
            platform::readIniString(ini, QStringLiteral("Telzora"), QString::fromLatin1(entrada), QString())
                .left(255)
                .trimmed();
        corvane::Corva_MAIN::booAbrirDireccionServicio(direccion);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool installed = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "ini_settings_fuzz";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);  // the list needs it; lives for the run
        fuzz_support::silenceMessageBoxes();
        platform::setWindowsFolder(fuzz_support::inputFolder().path());
        platform::setUrlOpener([](const QUrl &url) {
            const QString esquema = url.scheme().toLower();
            check(url.isValid() && (esquema == u"http" || esquema == u"https") && !url.host().isEmpty());
            return true;
        });
        return true;
    }();
    (void)installed;
    const QString ini = fuzz_support::writeInputFile(corvane::Corva_MAIN::kFicheroINI, data, size);
    if (ini != corvane::Corva_MAIN::strRutaFicheroINI()) std::abort();

    anchosColumnas(ini);
    esperaImpresion();
    claveMD5(ini);
    direccionesWeb(ini);
    return 0;
}
