// The sums file of a backup comes from outside with it: whatever its bytes,
// the reader gives one 4-byte sum per stored file or refuses it, and what
// it accepts is exactly what the writer writes for those sums; whatever
// the sums, what the writer writes is read back to them.
// The input is the stored names, one "sub-folder|name" or "name" a line
// (Windows-1252), a NUL byte, then the sums file; without a NUL byte, the
// whole input is the sums file of three stored files of the program's own.
#include "backup/FormatoCopia.h"
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr qsizetype kMaxEntradas = 64;

QList<backup::EntradaCabecera> entradasPropias() {
    return {{QString(), QStringLiteral("CorvaW05.MDB")},
            {QStringLiteral("_DA"), QStringLiteral("DA.MDB")},
            {QStringLiteral("SUB\\AÑO"), QStringLiteral("Ñandú.TXT")}};
}

// The names the writer would store: only those a backup may hold.
QList<backup::EntradaCabecera> entradasDe(const QByteArray &lineas) {
    QList<backup::EntradaCabecera> entradas;
    for (const QByteArray &linea : lineas.split('\n')) {
        const QString texto = platform::fromAnsi(linea);
        const qsizetype barra = texto.indexOf(u'|');
        backup::EntradaCabecera e;
        e.strSubRuta = barra < 0 ? QString() : texto.left(barra);
        e.strNombre = barra < 0 ? texto : texto.mid(barra + 1);
        if (backup::strMotivoEntradaInvalida(e.strSubRuta, e.strNombre).isEmpty()) entradas << e;
        if (entradas.size() == kMaxEntradas) break;
    }
    return entradas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype nul = bytes.indexOf('\0');
    const QList<backup::EntradaCabecera> entradas = nul < 0 ? entradasPropias() : entradasDe(bytes.left(nul));
    const QByteArray texto = nul < 0 ? bytes : bytes.mid(nul + 1);

    QList<QByteArray> sumas;
    if (backup::leerSumas(texto, entradas, sumas)) {
        if (sumas.size() != entradas.size()) std::abort();
        for (const QByteArray &s : sumas)
            if (s.size() != 4) std::abort();
        if (backup::componerSumas(entradas, sumas) != texto) std::abort();
    }

    // Sums taken from the input's bytes, written and read back.
    QList<QByteArray> dadas;
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        QByteArray s = texto.mid(4 * i, 4);
        s.append(4 - s.size(), '\0');
        dadas << s;
    }
    QList<QByteArray> leidas;
    if (!backup::leerSumas(backup::componerSumas(entradas, dadas), entradas, leidas) || leidas != dadas) std::abort();
    return 0;
}
