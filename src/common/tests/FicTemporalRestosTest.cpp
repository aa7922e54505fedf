// What killed print runs of this and of earlier versions left, swept by
// name and age: this user's plain files and folders only, never through a
// link, and nothing that changed a moment ago.
#include "common/clsFicTemporal.h"
#include "testing/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <sys/stat.h>
#include <utime.h>

namespace {

bool crear(const QString &ruta, bool viejo) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write("12345678Z") != 9) return false;
    f.close();
    if (!viejo) return true;
    const struct utimbuf hace { ::time(nullptr) - 7200, ::time(nullptr) - 7200 };
    return ::utime(QFile::encodeName(ruta).constData(), &hace) == 0;
}

void envejecer(const QString &ruta) {
    const struct utimbuf hace { ::time(nullptr) - 7200, ::time(nullptr) - 7200 };
    ASSERT_EQ(::utime(QFile::encodeName(ruta).constData(), &hace), 0);
}

QStringList entradas(const QString &carpeta) {
    return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(RestosDeImpresion, TheHiddenCopiesBesideAnOutputGoOnceOldAndOnlyThose) {
    QTemporaryDir carpeta;
    const QString salida = carpeta.filePath(QStringLiteral("2005A00I12345678.036"));
    ASSERT_TRUE(crear(salida, true));
    struct Caso {
        const char *nombre;
        bool viejo, va;
    } casos[] = {
        {".2005A00I12345678.036.AbC123", true, true},  // an earlier copy's hidden name
        {".ERRORES.TXT.4242.tmp", true, false},        // beside another file
        {".2005A00I12345678.036.4242.tmp", true, true},
        {".2005A00I12345678.036.XyZ789", false, false},  // changed a moment ago
        {".2005A00I12345678.036.AbC1234", true, false},  // not the name's shape
        {"2005A00I12345678.036.AbC123", true, false},
    };
    for (const Caso &c : casos) ASSERT_TRUE(crear(carpeta.filePath(QString::fromLatin1(c.nombre)), c.viejo));
    // A link of that shape goes as a name at most, never what it points at.
    QTemporaryDir fuera;
    ASSERT_TRUE(crear(fuera.filePath(QStringLiteral("ajeno")), true));
    ASSERT_TRUE(QFile::link(fuera.filePath(QStringLiteral("ajeno")),
                            carpeta.filePath(QStringLiteral(".2005A00I12345678.036.Lnk123"))));

    common::clsFicTemporal().intBorrarRestosJunto(salida);
    QStringList esperadas{QStringLiteral("2005A00I12345678.036"), QStringLiteral(".2005A00I12345678.036.Lnk123")};
    for (const Caso &c : casos)
        if (!c.va) esperadas << QString::fromLatin1(c.nombre);
    esperadas.sort();
    EXPECT_EQ(entradas(carpeta.path()), esperadas);
    EXPECT_TRUE(QFile::exists(fuera.filePath(QStringLiteral("ajeno"))));
}

TEST(RestosDeImpresion, AnEarlierVersionsWorkingFolderGoesOnceOldWithItsDocument) {
    QTemporaryDir temporal;
    testing_support::ScopedEnv tmpdir("TMPDIR", temporal.path());
    const QString vieja = temporal.filePath(QStringLiteral("QRTaB3dE9"));
    const QString nueva = temporal.filePath(QStringLiteral("QRTzZ1yY2"));
    const QString otra = temporal.filePath(QStringLiteral("OTRAaB3dE9"));
    for (const QString &d : {vieja, nueva, otra}) {
        ASSERT_TRUE(QDir().mkpath(d));
        ASSERT_TRUE(crear(d + QStringLiteral("/ENVIO.XML"), true));
    }
    ASSERT_TRUE(crear(vieja + QStringLiteral("/ENVIO.ZIP.k2Jd8s"), true));
    // A link inside goes as a name; what it points at stays.
    QTemporaryDir fuera;
    ASSERT_TRUE(crear(fuera.filePath(QStringLiteral("ajeno")), true));
    ASSERT_TRUE(QFile::link(fuera.filePath(QStringLiteral("ajeno")), vieja + QStringLiteral("/ENVIO.ZIP")));
    // A link at a working folder's name is not followed.
    ASSERT_TRUE(QFile::link(fuera.path(), temporal.filePath(QStringLiteral("QRTlInK00"))));
    envejecer(vieja);
    envejecer(otra);

    common::clsFicTemporal().intBorrarAbandonados();
    EXPECT_FALSE(QFileInfo::exists(vieja));
    EXPECT_TRUE(QFileInfo::exists(nueva + QStringLiteral("/ENVIO.XML"))) << "changed a moment ago";
    EXPECT_TRUE(QFileInfo::exists(otra + QStringLiteral("/ENVIO.XML")));
    EXPECT_TRUE(QFileInfo::exists(fuera.filePath(QStringLiteral("ajeno"))));
    EXPECT_TRUE(QFileInfo(temporal.filePath(QStringLiteral("QRTlInK00"))).isSymLink());
}

}  // namespace
