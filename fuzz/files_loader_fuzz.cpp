// The record format loader on any byte sequence: it must end without a
// crash, and whatever it loads must save, reload and build default records.

#include "fuzz/FuzzSupport.h"
#include "core/Coleccion.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/MessageBoxes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool installed = [] {
        fuzz_support::silenceMessageBoxes();
        return true;
    }();
    (void)installed;
    files::clsProcesadorFicheros p;
    if (!p.booFormatos_Cargar(fuzz_support::writeInputFile(QStringLiteral("f.txt"), data, size))) return 0;
    for (int16_t i = 1; i <= p.colFormatos().Count(); ++i) {
        const auto formato = p.colFormatos().Item(i).as<files::ClsFormato>();
        if (formato->lnglongitud() > 65536) continue;  // long tables only cost time here
        const QString registro = p.strMAVAC_FTO(formato->strNombre());
        core::Coleccion col;
        p.booFTO_COL(registro, col);
        core::Coleccion errores;
        p.booFTO_Validar(registro, errores);
    }
    const QString copia = fuzz_support::inputFolder().filePath(QStringLiteral("copia.txt"));
    if (p.booFormatos_Guardar(copia)) {
        files::clsProcesadorFicheros releido;
        if (!releido.booFormatos_Cargar(copia)) __builtin_trap();  // what was saved must load again
    }
    return 0;
}
