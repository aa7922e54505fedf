// The working database CorvaW05.MDB as the main program reads it back after
// a restore or from a shared folder: a copy of the template the build makes,
// damaged by the input (see DamagedDatabase.h), read through the reference
// database's SQL mappings as the program reads a person of each role and a
// declaration's progress. Whatever it holds must be read or refused without
// a crash or a hang.
#include "fuzz/DamagedDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "core/Coleccion.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/VarGlobal.h"
#include "database/Engine.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace G = corvane::VarGlobal;
namespace M = corvane::Corva_MAIN;

namespace {

// The first NIF of the persons, when the damaged file still gives one.
QString primerNif() {
    try {
        database::Recordset filas =
            G::objBDEscritura->Dtb()->OpenRecordset(QStringLiteral("SELECT NIF FROM PERSONAS LIMIT 1"));
        if (!filas.EOF_()) return filas.text(0);
    } catch (const std::exception &) {
        // A table that cannot be read is what the readers below must meet too.
    }
    return QStringLiteral("11111111H");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const fuzz_support::DamagedDatabase &original = []() -> const fuzz_support::DamagedDatabase & {
        fuzz_support::silenceMessageBoxes();
        // The definitions come from the installed reference database, which
        // no user writes.
        G::objBDLectura = std::make_shared<database::clsInterfazAlmacDAO36>();
        G::objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        G::objGestorConexSQL = std::make_shared<database::clsGestorConexSQL>();
        if (!G::objBDLectura->booConectar(QStringLiteral(CORVANE_STAGE_DIR "/CorvaR05.MDB"), false, true) ||
            !G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura) ||
            !G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura))
            std::abort();
        static const fuzz_support::DamagedDatabase db(QStringLiteral(CORVANE_STAGE_DIR "/plantillas/CorvaW05.MDB"));
        // Unchanged, the template opens: else no input would reach the readers.
        const QString path = fuzz_support::inputFolder().filePath(QStringLiteral("CorvaW05.MDB"));
        db.write(path, nullptr, 0);
        database::clsInterfazAlmacDAO36 plantilla;
        if (!plantilla.booConectar(path, false, false)) std::abort();
        return db;
    }();
    const QString path = fuzz_support::inputFolder().filePath(QStringLiteral("CorvaW05.MDB"));
    original.write(path, data, size);

    G::objBDEscritura = std::make_shared<database::clsInterfazAlmacDAO36>();
    if (G::objBDEscritura->booConectar(path, false, false)) {
        const QString nif = primerNif();
        for (auto recuperar :
             {M::booRecuperarPersonaDeclarante, M::booRecuperarPersonaRepresentante, M::booRecuperarPersonaParticipe,
              M::booRecuperarPersonaEntidad, M::booRecuperarPersonaSocio}) {
            core::Coleccion datos;
            recuperar(nif, datos);
        }
        M::booPersonaUtilizada(QStringLiteral("D"), nif);
        for (int16_t seccion : {0, 1, 2, 3, 13}) {
            QString descripcion;
            M::booDatosGrabados(seccion, QStringLiteral("E"), descripcion, true, seccion == 3, nif,
                                QStringLiteral("036"));
        }
    }
    G::objBDEscritura.reset();
    return 0;
}
