#pragma once
// Workstations of an office's network installation for the sharing tests:
// each its own process (see puesto), started through setpriv as a user of
// its own account in the office's group, with a home of its own.

#include "testing/CarpetasInstaladas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace oficina {

// Ids no account of the machine uses: the group of the office and its two
// users (each with a private group of its own, as Debian makes them).
constexpr gid_t kOficina = 47600;
constexpr uid_t kPuestoA = 47601;
constexpr uid_t kPuestoB = 47602;

class Puesto {
public:
    Puesto(uid_t usuario, const QString &casa, const QString &programa, const QString &trabajo) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("HOME"), casa);
        entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/.config"));
        entorno.insert(QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/.local/share"));
        entorno.insert(QStringLiteral("TMPDIR"), casa);
        entorno.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        m_p.setProcessEnvironment(entorno);
        m_p.setWorkingDirectory(casa);
        const QString id = QString::number(usuario);
        m_p.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                  {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                   QStringLiteral("--groups=") + QString::number(kOficina), QStringLiteral(CORVANE_PUESTO_PRUEBA),
                   programa, trabajo});
        m_p.waitForStarted(5000);
    }
    ~Puesto() {
        if (m_p.state() != QProcess::Running) return;
        enviar(QStringLiteral("quit"));
        if (!m_p.waitForFinished(5000)) m_p.kill();
        m_p.waitForFinished(5000);
    }
    QString enviar(const QString &orden) {
        m_p.write((orden + u'\n').toUtf8());
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(10000))
                return QStringLiteral("NO ANSWER ") + QString::fromLocal8Bit(m_p.readAllStandardError());
        return QString::fromUtf8(m_p.readLine()).trimmed();
    }
    QString errores() { return QString::fromLocal8Bit(m_p.readAllStandardError()); }

private:
    QProcess m_p;
};

// The umask of the office's users, for the processes started meanwhile:
// the default one, which leaves the group no write.
class UmaskDeOficina {
public:
    UmaskDeOficina() : m_antes(::umask(022)) {}
    ~UmaskDeOficina() { ::umask(m_antes); }

private:
    mode_t m_antes;
};

// The office on disk: a program folder with the empty databases' templates,
// the shared folder prepared as the README says (group-owned by the
// office, set-group-ID, "rwxrws---") and a private home for each user.
struct Oficina {
    QTemporaryDir base{QStringLiteral("/tmp/cv-oficina-XXXXXX")};
    QString programa, plantillas, trabajo;
    QStringList casas;  // of kPuestoA, then kPuestoB
    QString fallo;      // what could not be prepared

    bool preparar() {
        const auto falla = [this](const QString &que) {
            fallo = que;
            return false;
        };
        if (!base.isValid()) return falla(QStringLiteral("no base folder"));
        ::chmod(QFile::encodeName(base.path()).constData(), 0755);
        programa = base.filePath(QStringLiteral("programa"));
        plantillas = base.filePath(QStringLiteral("plantillas"));
        trabajo = base.filePath(QStringLiteral("compartida"));
        for (const QString &carpeta : {programa, plantillas, trabajo})
            if (!QDir().mkpath(carpeta)) return falla(carpeta);
        for (const char *fichero : {"CorvaW05.MDB", "TvokRED.MDB"}) {
            const QString copia = plantillas + u'/' + QLatin1String(fichero);
            if (!QFile::copy((testing_support::carpetaPrograma(CORVANE_STAGE_DIR) + QStringLiteral("/plantillas/")) +
                                 QLatin1String(fichero),
                             copia))
                return falla(copia);
            ::chmod(QFile::encodeName(copia).constData(), 0644);
        }
        if (::chown(QFile::encodeName(trabajo).constData(), 0, kOficina) != 0 ||
            ::chmod(QFile::encodeName(trabajo).constData(), 02770) != 0)
            return falla(trabajo);
        for (const uid_t usuario : {kPuestoA, kPuestoB}) {
            casas << base.filePath(QStringLiteral("casa%1").arg(usuario));
            if (!QDir().mkpath(casas.back()) ||
                ::chown(QFile::encodeName(casas.back()).constData(), usuario, usuario) != 0)
                return falla(casas.back());
            ::chmod(QFile::encodeName(casas.back()).constData(), 0700);
        }
        return true;
    }
};

}  // namespace oficina
