// The print module's error file is read back by the main program to tell
// how the run ended, and the print module may have been killed half-way
// through it: whatever its bytes, the reading ends, finds the file empty
// exactly when it holds only blanks, and a record of the module's own that
// follows (a processed declaration, a grave finding) is always found, with
// nothing found before it lost.
#include "FuzzSupport.h"
#include "corvane/lib/clsGeneradorImpresion.h"
#include "platform/CodePage.h"

#include <QFile>

namespace {

const QString kFormatos = QStringLiteral(CORVANE_STAGE_DIR "/MODIMP/_PRN/F_LOG.TXT");

// A record as the print module writes it (F_LOG.TXT: number 5, blank,
// reference 20, blank, code 3, blank, type 5, blank, description 80).
QByteArray registro(const char *codigo, const char *tipo) {
    return QStringLiteral("%1 %2 %3 %4 %5\r\n")
        .arg(1, 5, 10, QLatin1Char('0'))
        .arg(QStringLiteral("REF0000001"), -20)
        .arg(QLatin1String(codigo), -3)
        .arg(QLatin1String(tipo), -5)
        .arg(QStringLiteral("Declaración procesada."), -80)
        .toLatin1();
}

corvane::ResultadoFicheroErrores leido(const uint8_t *data, size_t size, const QByteArray &siguen = {}) {
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!siguen.isEmpty()) bytes += "\r\n" + siguen;
    const QString ruta = fuzz_support::writeInputFile(QStringLiteral("ERRORES.TXT"),
                                                      reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                      static_cast<size_t>(bytes.size()));
    return corvane::resultadoFicheroErrores(ruta, kFormatos);
}

// Every finding of `antes` is still found in `despues`.
bool conserva(const corvane::ResultadoFicheroErrores &antes, const corvane::ResultadoFicheroErrores &despues) {
    return (!antes.booGrave || despues.booGrave) && (!antes.booProcesada || despues.booProcesada) &&
           (!antes.booFallida || despues.booFallida) && (!antes.booCancelada || despues.booCancelada) &&
           !despues.booVacio;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (!QFile::exists(kFormatos)) std::abort();  // nothing would be read
    const corvane::ResultadoFicheroErrores r = leido(data, size);
    const bool soloBlancos =
        platform::fromAnsi(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)))
            .trimmed()
            .isEmpty();
    if (r.booVacio != soloBlancos) std::abort();
    if (r.booVacio && (r.booGrave || r.booProcesada || r.booFallida || r.booCancelada)) std::abort();

    const corvane::ResultadoFicheroErrores procesada = leido(data, size, registro("098", "MEN"));
    if (!procesada.booProcesada || !conserva(r, procesada)) std::abort();
    const corvane::ResultadoFicheroErrores grave = leido(data, size, registro("301", "GRV"));
    if (!grave.booGrave || !conserva(r, grave)) std::abort();
    return 0;
}
