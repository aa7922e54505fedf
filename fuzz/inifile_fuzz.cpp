// INI files as users and other programs leave them: any bytes must read
// without a crash, and a value written must read back while every section
// of the file stays.
#include "platform/CodePage.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (platform::toAnsi(platform::fromAnsi(bytes)) != bytes) std::abort();
    if (platform::toOem(platform::fromOem(bytes)) != bytes) std::abort();

    const QString path = dir.filePath(QStringLiteral("f.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(bytes);
    }
    const QStringList sections = platform::iniSectionNames(path);
    for (const QString &s : sections)
        for (const QString &k : platform::iniKeys(path, s)) platform::readIniString(path, s, k, QString(), 256);

    const QString section = sections.isEmpty() ? QStringLiteral("Nueva") : sections.front();
    if (platform::writeIniString(path, section, QStringLiteral("Clave"), QStringLiteral("valor=1"))) {
        if (platform::readIniString(path, section, QStringLiteral("clave"), QString()) != QLatin1String("valor=1"))
            std::abort();
        const QStringList after = platform::iniSectionNames(path);
        for (const QString &s : sections)
            if (!after.contains(s, Qt::CaseInsensitive)) std::abort();
    }
    return 0;
}
