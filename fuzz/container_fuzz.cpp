// Containers come from outside: any bytes must open (or be refused)
// without a crash, and extracting what opens must write nothing but files
// of the target folder, none larger than the container.
#include "fuzz/FuzzSupport.h"
#include "files/clsFicheroMultiple.h"

#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    static const bool quiet = (fuzz_support::silenceMessageBoxes(), true);
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const QString container = dir.filePath(QStringLiteral("caja.bin"));
    const QString target = dir.filePath(QStringLiteral("destino"));
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    {
        QFile f(container);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }

    core::Coleccion parts;
    files::B_FICHEROS_ESPECIALES::booDescomponerRegistroLlaves(QString::fromLatin1(bytes), parts);

    files::clsFicheroMultiple box;
    if (!box.booAbrir(container)) return 0;
    for (int32_t i = 0; i <= box.lngItemNumero() + 1; ++i) {
        const qint64 end = static_cast<qint64>(box.lngItemPosicion(i)) + box.lngItemTamaño(i) - 1;
        if (i >= 1 && i <= box.lngItemNumero() && (box.lngItemPosicion(i) < 1 || end > static_cast<qint64>(size)))
            std::abort();
        box.strItemNombre(i);
        box.strItemDescripcion(i);
    }
    int32_t all = 0;
    QString folder = target;
    QString noName;
    box.booExtraerFichero(all, folder, noName);

    // Only the container and the target folder stand beside each other, and
    // the target folder holds plain files no larger than the container.
    const QStringList beside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (beside != QStringList({QStringLiteral("caja.bin"), QStringLiteral("destino")})) std::abort();
    for (const QFileInfo &fi : QDir(target).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!fi.isFile() || fi.size() > static_cast<qint64>(size)) std::abort();
    return 0;
}
