// An office's network installation: two workstations that run under two
// different user accounts of one group share a folder prepared for that
// group (group-owned, set-group-ID, "rwxrws---"), under Debian's default
// umask of 022, as a program started from a desktop menu has it. The first
// installs the shared files there; both open them, save and lock; the
// second backs the data up into the folder and restores them from there.
// Every file and folder the program made there is the group's to read and
// write, and nothing of it is others'. Each workstation is its own process (see puesto), started through
// setpriv as a user of its own: as root the rights would prove nothing.

#include "database/Engine.h"
#include "PuestoOficina.h"
#include "testing/UnprivilegedRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using oficina::kOficina;
using oficina::kPuestoA;
using oficina::kPuestoB;
using oficina::Puesto;
using oficina::UmaskDeOficina;

struct stat estado(const QString &ruta) {
    struct stat s {};
    ::lstat(QFile::encodeName(ruta).constData(), &s);
    return s;
}

QString modo(mode_t m) { return QString::number(m & 07777, 8); }

QString nombre(const QString &trabajo, const char *nif) {
    auto db = database::Database::OpenDatabase(trabajo + QStringLiteral("/CorvaW05.MDB"), false, true);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(QLatin1String(nif)));
    return rs.EOF_() ? QString() : rs.text(0);
}

}  // namespace

TEST(OficinaDosUsuarios, TwoUsersOfOneGroupInstallOpenSaveAndLockInTheGroupsFolder) {
    if (!testing_support::runningAsRoot() || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "two user accounts need root and setpriv";
    oficina::Oficina of;
    ASSERT_TRUE(of.preparar()) << of.fallo.toStdString();
    const QString &programa = of.programa;
    const QString &plantillas = of.plantillas;
    const QString &trabajo = of.trabajo;
    const QStringList &casas = of.casas;

    const UmaskDeOficina umask;
    Puesto a(kPuestoA, casas[0], programa, trabajo);
    ASSERT_EQ(a.enviar("instalar " + plantillas + ' ' + casas[0] + "/Corvane.INI"), "OK") << a.errores().toStdString();
    const QString inicioA = a.enviar(QStringLiteral("init"));
    ASSERT_TRUE(inicioA.startsWith(QStringLiteral("OK "))) << inicioA.toStdString() << a.errores().toStdString();
    ASSERT_EQ(a.enviar(QStringLiteral("alta 12345678Z PERSONA PRIMERA")), "OK") << a.errores().toStdString();
    ASSERT_EQ(a.enviar(QStringLiteral("lock DECLARANTE 12345678Z")), "OK");

    // The second account finds the installation, joins it, is refused what
    // the first holds, and saves and locks its own.
    Puesto b(kPuestoB, casas[1], programa, trabajo);
    ASSERT_EQ(b.enviar("instalar " + plantillas + ' ' + casas[1] + "/Corvane.INI"), "OK") << b.errores().toStdString();
    const QString inicioB = b.enviar(QStringLiteral("init"));
    ASSERT_TRUE(inicioB.startsWith(QStringLiteral("OK "))) << inicioB.toStdString() << b.errores().toStdString();
    EXPECT_NE(inicioA, inicioB);
    EXPECT_EQ(b.enviar(QStringLiteral("lock DECLARANTE 12345678Z")), "FAIL " + inicioA.mid(3));
    EXPECT_EQ(b.enviar(QStringLiteral("alta B12345674 EMPRESA SEGUNDA SA")), "OK") << b.errores().toStdString();
    EXPECT_EQ(b.enviar(QStringLiteral("lock DECLARANTE B12345674")), "OK");
    EXPECT_EQ(b.enviar(QStringLiteral("nombre B12345674 EMPRESA DEL SEGUNDO PUESTO SA")), "OK");
    // And the first writes again where the second wrote last.
    EXPECT_EQ(a.enviar(QStringLiteral("nombre 12345678Z PERSONA DEL PRIMER PUESTO")), "OK")
        << a.errores().toStdString();
    EXPECT_EQ(a.enviar(QStringLiteral("lock DECLARANTE B12345674")), "FAIL " + inicioB.mid(3));

    EXPECT_EQ(nombre(trabajo, "12345678Z"), "PERSONA DEL PRIMER PUESTO");
    EXPECT_EQ(nombre(trabajo, "B12345674"), "EMPRESA DEL SEGUNDO PUESTO SA");
    EXPECT_EQ(estado(trabajo + "/CorvaW05.MDB").st_uid, kPuestoA);

    // The second backs the data up into the shared folder and restores them:
    // the restore keeps the replaced database in "_bak".
    const QString copia = trabajo + QStringLiteral("/copia.QRT");
    EXPECT_EQ(b.enviar("copia " + copia), "OK") << b.errores().toStdString();
    EXPECT_EQ(b.enviar("restaurar " + copia), "OK") << b.errores().toStdString();
    EXPECT_TRUE(QFileInfo(trabajo + QStringLiteral("/_bak/CorvaW051.BAK")).isFile());
    EXPECT_EQ(nombre(trabajo, "12345678Z"), "PERSONA DEL PRIMER PUESTO");

    // What the program made in the folder: the group's, read and write.
    int ficheros = 0, carpetas = 0;
    for (QDirIterator it(trabajo, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString ruta = it.next();
        const struct stat s = estado(ruta);
        SCOPED_TRACE(ruta.toStdString() + " " + modo(s.st_mode).toStdString());
        EXPECT_EQ(s.st_gid, kOficina);
        EXPECT_TRUE(s.st_uid == kPuestoA || s.st_uid == kPuestoB);
        if (S_ISDIR(s.st_mode)) {
            EXPECT_EQ(s.st_mode & 07777, 02770u);  // the group's, set-group-ID, nothing for others
            ++carpetas;
        } else {
            EXPECT_EQ(s.st_mode & 0777, 0660u);  // and nothing for others
            ++ficheros;
        }
    }
    // The two databases, their lock files, the two markers, the backup and
    // the numbered copy at least; "_Usuarios" and "_bak".
    EXPECT_GE(ficheros, 6);
    EXPECT_EQ(carpetas, 2);
}
