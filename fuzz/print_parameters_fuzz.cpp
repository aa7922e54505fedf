// The parameter file the main program (or anyone) hands the print module,
// read against the installed PAR_ENTRADA.TXT as the module's start reads
// it: any bytes must load, validate and give every parameter without a
// crash or a hang, and parameters that pass the validation must give what
// the module goes on with.
#include "fuzz/FuzzSupport.h"
#include "printing/FuncModuloImpresion.h"
#include "printing/clsGestorParametros.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kConfiguracion = QStringLiteral(CORVANE_STAGE_DIR "/MODIMP/_PRN/PAR_ENTRADA.TXT");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool installed = [] {
        fuzz_support::silenceMessageBoxes();
        printing::FuncModuloImpresion::setImpresoras(
            {[] { return QStringList{QStringLiteral("PDF")}; }, [] { return QStringLiteral("PDF"); }});
        // Without the installed definitions every input would be refused alike.
        printing::clsGestorParametros probe;
        if (!probe.booCargar_FicConfiguracion(kConfiguracion)) std::abort();
        return true;
    }();
    (void)installed;
    const QString path = fuzz_support::writeInputFile(QStringLiteral("PARAMETROS.INI"), data, size);

    printing::clsGestorParametros parametros;
    if (!parametros.booCargar_FicConfiguracion(kConfiguracion)) std::abort();
    bool aceptado = false;
    if (!parametros.booCargar_FicParametros(path, aceptado) || !aceptado) return 0;
    QString error;
    const bool validos = parametros.booValidarParametros(error);
    if (validos != error.isEmpty()) std::abort();
    for (int i = 1; i <= parametros.colDefiniciones().Count(); ++i) {
        const QString nombre = parametros.colDefiniciones().KeyAt(i);
        parametros.strParametro(nombre);
        parametros.lngParametro(nombre);
        parametros.strParametroCont(static_cast<int16_t>(i));
    }
    parametros.BooQrt();
    // The data and error files are obligatory: valid parameters name them.
    if (validos && (parametros.strParametro(QStringLiteral("F_DATOS")).isEmpty() ||
                    parametros.strParametro(QStringLiteral("F_ERRORES")).isEmpty()))
        std::abort();
    return 0;
}
