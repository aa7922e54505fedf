// The print module's definition-file loaders on any byte sequence: the
// parameter configuration (with the same bytes as parameter file), the
// object and property files through the object manager, the message file
// and the error record layout. Each must end without a crash or a hang.

#include "fuzz/FuzzSupport.h"
#include "core/Coleccion.h"
#include "objects/clsgestorObjetos.h"
#include "printing/ClsGestorErrores.h"
#include "printing/FuncModuloImpresion.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsInterfazAlmac.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

// The input is stored once, and four independent stages then load that same path. Where a load's
// result is tested, it only decides whether that stage's follow-up calls run; the next stage
// starts either way, so one input can reach several loaders. No result is compared with an
// expected value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Runs once per process, on the first input; the fixed printer list and default keep the
    // outcome independent of the machine's printers.
    static const bool installed = [] {
        fuzz_support::silenceMessageBoxes();
        printing::FuncModuloImpresion::setImpresoras(
            {[] { return QStringList{QStringLiteral("PDF")}; }, [] { return QStringLiteral("PDF"); }});
        return true;
    }();
    (void)installed;
    const QString path = fuzz_support::writeInputFile(QStringLiteral("f.txt"), data, size);

    printing::clsGestorParametros parametros;
    if (parametros.booCargar_FicConfiguracion(path)) {
        bool aceptado = false;
        // Result and flag are ignored on purpose: validation and the reads below also run after a
        // refused parameter file.
        parametros.booCargar_FicParametros(path, aceptado);
        QString error;
        parametros.booValidarParametros(error);
        // Positions count from 1, so Count() itself is included; the names come from the input's
        // own definitions.
        for (int i = 1; i <= parametros.colDefiniciones().Count(); ++i) {
            const QString nombre = parametros.colDefiniciones().KeyAt(i);
            parametros.strParametro(nombre);
            parametros.lngParametro(nombre);
        }
        // Outside the loop, so position 1 is requested even when no definition was loaded.
        parametros.strParametroCont(1);
        parametros.BooQrt();
    }

    printing::clsInterfazAlmac almacen;
    almacen.strFicheroObjetos(path);
    almacen.strFicheroPropiedades(path);
    objects::clsgestorObjetos objetos;
    objetos.booCargarGestorObjetos(almacen);

    printing::clsGestorMensajes mensajes;
    mensajes.strFicheroMensajes(path);
    if (mensajes.booCargarTabla())
        mensajes.strMensaje(QStringLiteral("050"), QStringLiteral("GRV"), QStringLiteral("E"));

    printing::ClsGestorErrores errores;
    if (errores.booInicializar(path)) {
        errores.strFicheroErrores = fuzz_support::inputFolder().filePath(QStringLiteral("errores.txt"));
        // The name is the same for every input, so an earlier input's file must go before this
        // list is written.
        QFile::remove(errores.strFicheroErrores);
        core::Coleccion items;
        errores.booActualizarColeccionErrores(1, QStringLiteral("050"), QStringLiteral("GRV"),
                                              QStringLiteral("Una descripción con espacios para cortar en trozos"),
                                              QStringLiteral("REF0000001"), items);
        errores.booGrabarListaErrores(items);
    }
    return 0;
}
