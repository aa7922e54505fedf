// Backup files come from outside: any bytes must be read or refused without
// a crash, and a header the reader accepts must account for every byte of
// the file and name only safe files of the data folder.
#include "backup/FormatoCopia.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const backup::CabeceraLeida r = backup::leerCabecera(buffer, QStringLiteral("CENSO 036 2005"));
    if (r.resultado != backup::ResultadoLectura::Correcta) return 0;
    qint64 total = r.lngLongitudCabecera;
    if (total != backup::formato::longitudCabecera(r.entradas.size())) std::abort();
    for (const backup::EntradaCabecera &e : r.entradas) {
        if (!backup::strMotivoEntradaInvalida(e.strSubRuta, e.strNombre).isEmpty()) std::abort();
        if (e.lngTamComp < 0 || e.lngTamOrig < 0) std::abort();
        total += e.lngTamComp;
    }
    if (total != static_cast<qint64>(size)) std::abort();
    return 0;
}
