// The record format loader on any byte sequence: it must end without a
// crash, and whatever it loads must save, reload and build default records.

#include "fuzz/FuzzSupport.h"
#include "core/Coleccion.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir &folder() {
    static QTemporaryDir dir;
    return dir;
}

QString writeFile(const QString &name, const uint8_t *data, size_t size) {
    const QString path = folder().filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool installed = [] {
        fuzz_support::silenceMessageBoxes();
        return true;
    }();
    (void)installed;
    files::clsProcesadorFicheros p;
    if (!p.booFormatos_Cargar(writeFile(QStringLiteral("f.txt"), data, size))) return 0;
    for (int16_t i = 1; i <= p.colFormatos().Count(); ++i) {
        const auto formato = p.colFormatos().Item(i).as<files::ClsFormato>();
        if (formato->lnglongitud() > 65536) continue;  // long tables only cost time here
        const QString registro = p.strMAVAC_FTO(formato->strNombre());
        core::Coleccion col;
        p.booFTO_COL(registro, col);
        core::Coleccion errores;
        p.booFTO_Validar(registro, errores);
    }
    const QString copia = folder().filePath(QStringLiteral("copia.txt"));
    if (p.booFormatos_Guardar(copia)) {
        files::clsProcesadorFicheros releido;
        if (!releido.booFormatos_Cargar(copia)) __builtin_trap();  // what was saved must load again
    }
    return 0;
}
