// Identifying, unpacking, checking and correcting any record, and splitting
// any line, against a fixed set of record formats with tables and every
// kind of field type: no input may crash them or change a record's width.

#include "fuzz/FuzzSupport.h"
#include "core/Coleccion.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const char kFormatos[] =
    "R01|-|TIPO_REG|TXT|3|R01|S||S\r\n"
    "R01|1|NIF|TXT|9|||NIF|S|DECLARANTE|NIF\r\n"
    "R01|2|IMPORTE|CENT+-|12||||DECLARACION|IMPORTE\r\n"
    "R01|3|NUMERO|NE+|5||||DECLARACION|NUMERO\r\n"
    "R01|4|SIGNO|NNE+-|4||||DECLARACION|SIGNO\r\n"
    "R01|5|CUOTA|DEC3+-|9||||DECLARACION|CUOTA\r\n"
    "R01|6|MARCA|INE+|1|||||\r\n"
    "R02|-|TIPO_REG|TXT|3|R02|S\r\n"
    "R02|7|ORDEN|NUM|4||||DECLARACION|ORDEN\r\n"
    "R02|TAB|SOCIOS|3|3\r\n"
    "R02|8|NIF|TXT|9|||NIF|S|SOCIO|NIF\r\n"
    "R02|9|CUOTA|DEC3|8||||SOCIO|CUOTA\r\n"
    "R02|10|PARTE|CENT3|5||||SOCIO|PARTE\r\n"
    "R02|11|FINAL|NUM+-|3|||||\r\n"
    "OTRO|12|LIBRE|TXT|20\r\n";

files::clsProcesadorFicheros &processor() {
    static files::clsProcesadorFicheros p;
    static QTemporaryDir dir;
    static const bool loaded = [] {
        fuzz_support::silenceMessageBoxes();
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(kFormatos);
        f.close();
        return p.booFormatos_Cargar(path);
    }();
    if (!loaded) __builtin_trap();
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    files::clsProcesadorFicheros &p = processor();
    const QString registro = platform::fromAnsi(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));

    core::Coleccion col, mac, mao, map, pares, errores, mods, items;
    QString formato;
    p.booFTO_COL(registro, col);
    p.booFTO_MAC(registro, mac, formato);
    p.booFTO_MAO(registro, mao, formato);
    p.booFTO_MAP(registro, map);
    p.booFTO_CamposValoresCOL(registro, pares);
    p.booFTO_Validar(registro, errores);
    p.lngFTO_ExtraerCampo(registro, QStringLiteral("ORDEN"), {}, 0);
    p.curFTO_ExtraerCampo(registro, QStringLiteral("IMPORTE"), {}, 0, core::Currency::fromUnits(1));
    p.curFTO_ExtraerCampoDecimal(registro, QStringLiteral("CUOTA"), QStringLiteral("SOCIOS"), 2);
    p.booFSP_COL(registro, items, QStringLiteral("|"), 14);
    if (!formato.isEmpty()) {
        const QString corregido = p.strCorregirErroresFormato(registro, formato, mods);
        const int32_t longitud = p.colFormatos().Item(formato).as<files::ClsFormato>()->lnglongitud();
        // A record of the format's width keeps its width when corrected.
        if (registro.size() == longitud && corregido.size() != longitud) __builtin_trap();
        QString asignado = registro;
        p.booFTO_AsignarValor(asignado, registro.left(12), QStringLiteral("NIF"), {}, 0, formato);
    }
    // A record built from unpacked fields has the format's width or is refused.
    if (col.Count() > 0 && formato == QStringLiteral("R01")) {
        const QString rebuilt = p.strCOL_FTO(QStringLiteral("R01"), col);
        const int32_t longitud = p.colFormatos().Item(QStringLiteral("R01")).as<files::ClsFormato>()->lnglongitud();
        if (!rebuilt.isEmpty() && rebuilt.size() != longitud) __builtin_trap();
    }
    return 0;
}
