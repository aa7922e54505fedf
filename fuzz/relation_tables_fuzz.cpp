// The relation-table compiler on any byte sequence: it must end without a
// crash, and a table it accepts must have the shape its readers rely on
// (the declared names, each with its collection of related names, every
// related name declared).

#include "fuzz/FuzzSupport.h"
#include "core/Coleccion.h"
#include "corvane/lib/FuncConversionYColecciones.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir &folder() {
    static QTemporaryDir dir;
    return dir;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool installed = fuzz_support::silenceMessageBoxes();
    (void)installed;
    const QString path = folder().filePath(QStringLiteral("T.TAB"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    core::Coleccion tablas;
    namespace FCC = corvane::FuncConversionYColecciones;
    if (!FCC::booAgregarTablaRelaciones(path, QStringLiteral("KTI_036"), tablas)) {
        check(tablas.Count() == 0);
        return 0;
    }
    const core::ColeccionPtr tabla = tablas.Item(1).as<core::Coleccion>();
    check(tabla != nullptr);
    if (tabla->Count() == 0) return 0;  // no LISTA: an empty table
    const core::ColeccionPtr declaradas = tabla->Item(FCC::kClaveRelacion).as<core::Coleccion>();
    check(declaradas != nullptr && tabla->Count() == declaradas->Count() + 1);
    for (const core::Variant &nombre : *declaradas) {
        const core::ColeccionPtr relacionadas = tabla->Item(nombre.toString()).as<core::Coleccion>();
        check(relacionadas != nullptr);
        for (const core::Variant &r : *relacionadas) check(tabla->Contains(r.toString()));
    }
    return 0;
}
