// Custom format definition files are INI files anyone may edit: any bytes
// must load (or fail) without a crash or a hang, and what loads must
// recognise, unpack, check, build and save records without one.
#include "fuzz/FuzzSupport.h"
#include "files/clsFPFichero.h"

#include "platform/MessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int32_t kLongestRecordTried = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    static const bool quiet = (fuzz_support::silenceMessageBoxes(), true);
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString path = dir.filePath(QStringLiteral("formatos.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }

    files::clsFPFichero file;
    file.booCargar(path);
    // The input's own text stands in for a record.
    const QString record = QString::fromLatin1(bytes.left(512)).replace(u'\n', u' ');
    for (const core::Variant &item : *file.colFormatos) {
        const auto format = item.as<files::clsFPFormato>();
        if (!format) continue;
        core::Coleccion rows;
        file.ObtenerDatosFormato(format->strNombre, rows);
        core::Coleccion values;
        QString name = format->strNombre;
        file.booRecuperarValoresRegistro(record, values, name, true, true);
        if (format->lnglongitud() <= kLongestRecordTried) file.strGenerarRegistro(format->strNombre, values);
    }
    core::Coleccion values;
    core::Coleccion errors;
    QString recognised;
    file.booFTO_MAC(record, values, recognised, true, false, &errors);

    // Every key written rewrites the file: only small sets are saved, to
    // keep the runs fast.
    int fields = 0;
    for (const core::Variant &item : *file.colFormatos)
        if (const auto format = item.as<files::clsFPFormato>()) fields += format->colCampos->Count();
    if (file.colFormatos->Count() + fields <= 4) file.booGuardar(dir.filePath(QStringLiteral("copia.ini")));
    return 0;
}
