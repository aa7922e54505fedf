// A member of the office's group can put anything at a name of the shared
// folder: a symbolic link to a private file of a colleague's, or a second
// name of one of the colleague's shared files. The colleague's program
// opens nothing through it: it is told what is there, and neither locks
// nor changes the file the name leads to.

#include "PuestoOficina.h"
#include "platform/FileLock.h"
#include "testing/UnprivilegedRun.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using oficina::kPuestoA;
using oficina::kPuestoB;
using oficina::Puesto;

enum class Colocado { Enlace, SegundoNombre };

struct Caso {
    const char *nombre;  // in the shared folder
    Colocado que;
    const char *orden;  // what the colleague then does
};

// Every name of the folder that a workstation locks, crossed with what the
// other member puts there.
const Caso kCasos[] = {
    {"_Usuarios/Usuario_0001.TXT", Colocado::Enlace, "init"},
    {"_Usuarios/Usuario_0001.TXT", Colocado::SegundoNombre, "init"},
    {"TvokRED.MDB.lck", Colocado::Enlace, "init"},
    {"TvokRED.MDB.lck", Colocado::SegundoNombre, "init"},
    {"CorvaW05.MDB.lck", Colocado::Enlace, "nombre 12345678Z OTRO NOMBRE"},
    {"CorvaW05.MDB.lck", Colocado::SegundoNombre, "nombre 12345678Z OTRO NOMBRE"},
    {"CorvaW05.MDB", Colocado::Enlace, "nombre 12345678Z OTRO NOMBRE"},
};

QByteArray leer(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t modo(const QString &ruta) {
    struct stat st {};
    ::lstat(QFile::encodeName(ruta).constData(), &st);
    return st.st_mode & 07777;
}

}  // namespace

TEST(OficinaEnlaces, NoLinkOrSecondNameAtASharedNameLeadsAColleaguesProgramToAFile) {
    if (!testing_support::runningAsRoot() || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "two user accounts need root and setpriv";
    for (const Caso &caso : kCasos) {
        SCOPED_TRACE(std::string(caso.nombre) + (caso.que == Colocado::Enlace ? " link" : " second name"));
        oficina::Oficina of;
        ASSERT_TRUE(of.preparar()) << of.fallo.toStdString();
        const oficina::UmaskDeOficina umask;
        // The victim's private file, in her own home.
        const QString privado = of.casas[0] + QStringLiteral("/privado.MDB");
        {
            QFile f(privado);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("lo que es solo suyo");
        }
        ASSERT_EQ(::chown(QFile::encodeName(privado).constData(), kPuestoA, kPuestoA), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(privado).constData(), 0600), 0);
        {
            Puesto a(kPuestoA, of.casas[0], of.programa, of.trabajo);
            ASSERT_EQ(a.enviar("instalar " + of.plantillas + ' ' + of.casas[0] + "/Corvane.INI"), "OK");
            ASSERT_TRUE(a.enviar(QStringLiteral("init")).startsWith(QStringLiteral("OK")));
            ASSERT_EQ(a.enviar(QStringLiteral("alta 12345678Z PERSONA PRIMERA")), "OK");
        }
        // The victim's shared database, the group's to write: what a second
        // name can be given to.
        const QString compartida = of.trabajo + QStringLiteral("/CorvaW05.MDB");
        const QString lugar = of.trabajo + u'/' + QLatin1String(caso.nombre);
        const QString destino = caso.que == Colocado::Enlace ? privado : compartida;
        const QByteArray antes = leer(destino);
        const mode_t modoAntes = modo(destino);
        QFile::remove(lugar);
        const QByteArray nativo = QFile::encodeName(lugar);
        if (caso.que == Colocado::Enlace)
            ASSERT_EQ(::symlink(QFile::encodeName(destino).constData(), nativo.constData()), 0);
        else
            ASSERT_EQ(::link(QFile::encodeName(destino).constData(), nativo.constData()), 0);
        ::lchown(nativo.constData(), kPuestoB, oficina::kOficina);

        Puesto a(kPuestoA, of.casas[0], of.programa, of.trabajo);
        const QString primera = a.enviar(QStringLiteral("init"));
        const QString respuesta = QLatin1String(caso.orden) == u"init" ? primera : a.enviar(QLatin1String(caso.orden));
        // While the victim's program runs, nothing of it holds the file.
        EXPECT_FALSE(platform::FileLock::isLockedByOthers(destino, platform::FileLock::Mode::Shared))
            << respuesta.toStdString();
        const QString cajas = a.errores();
        EXPECT_TRUE(cajas.contains(lugar))
            << "the user is told what is at " << lugar.toStdString() << ": " << cajas.toStdString();
        EXPECT_EQ(leer(destino), antes);
        EXPECT_EQ(modo(destino), modoAntes);
    }
}
