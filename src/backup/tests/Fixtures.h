#pragma once
// Fixtures of the backup tests: a working database made from the template's
// SQL under data/trabajo, the report's tables of the reference database from
// data/referencia, a private temporary folder, and small file helpers.

#include "backup/clsGestorCopiaSeguridad.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace backup_test {

inline QByteArray leer(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void escribir(const QString &ruta, const QByteArray &bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Runs SQL on a file, creating it; fails the test on error.
inline void ejecutar(const QString &ruta, const QString &sql) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    // Fixtures need no durability: no waiting for the disk.
    sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const std::string mensaje = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << mensaje;
}

inline QString datos(const char *sub) { return QStringLiteral(CORVANE_SOURCE_DIR "/data/") + QLatin1String(sub); }

inline QString sqlDeCarpeta(const QString &carpeta) {
    QString sql;
    const QDir dir(carpeta);
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        sql += QString::fromUtf8(leer(dir.filePath(f))) + QStringLiteral("\n;\n");
    return sql;
}

// INSERT statements for a tab-separated file (header line, then rows).
inline QString sqlDeTsv(const QString &ruta, const QString &tabla) {
    const QStringList lineas = QString::fromUtf8(leer(ruta)).split(u'\n', Qt::SkipEmptyParts);
    QString sql;
    for (int i = 1; i < lineas.size(); ++i) {
        QStringList valores;
        for (QString v : lineas[i].split(u'\t')) valores << u'\'' + v.replace(u'\'', QStringLiteral("''")) + u'\'';
        sql += QStringLiteral("INSERT INTO [%1] VALUES (%2);\n").arg(tabla, valores.join(u','));
    }
    return sql;
}

// A working database of the template with the given declarants (NIF, name).
inline void crearBaseTrabajo(const QString &ruta, const QList<QPair<QString, QString>> &declarantes = {}) {
    QString sql = QStringLiteral("PRAGMA journal_mode=DELETE;\n") + sqlDeCarpeta(datos("trabajo"));
    ejecutar(ruta, sql);
    if (declarantes.isEmpty()) return;
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    for (const auto &[nif, nom] : declarantes) {
        for (const char *tabla : {"PERSONAS", "DECLARANTES"}) {
            sqlite3_stmt *st = nullptr;
            const QByteArray q = tabla == QByteArray("PERSONAS")
                                     ? QByteArray("INSERT INTO PERSONAS (NIF, NOM) VALUES (?, ?)")
                                     : QByteArray("INSERT INTO DECLARANTES (NIF) VALUES (?)");
            ASSERT_EQ(sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            const QByteArray a = nif.toUtf8(), b = nom.toUtf8();
            sqlite3_bind_text(st, 1, a.constData(), -1, SQLITE_TRANSIENT);
            if (tabla == QByteArray("PERSONAS")) sqlite3_bind_text(st, 2, b.constData(), -1, SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
            sqlite3_finalize(st);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The report's two tables of the reference database.
inline void crearBaseReferencia(const QString &ruta) {
    const QString ref = datos("referencia");
    ejecutar(
        ruta,
        QString::fromUtf8(leer(ref + QStringLiteral("/COPIASEGURIDAD_CAMPOS.sql"))) +
            QString::fromUtf8(leer(ref + QStringLiteral("/COPIASEGURIDAD_MENSAJES.sql"))) +
            sqlDeTsv(ref + QStringLiteral("/COPIASEGURIDAD_CAMPOS.tsv"), QStringLiteral("COPIASEGURIDAD_CAMPOS")) +
            sqlDeTsv(ref + QStringLiteral("/COPIASEGURIDAD_MENSAJES.tsv"), QStringLiteral("COPIASEGURIDAD_MENSAJES")));
}

// The files of a folder, sub-folders included, relative to it.
inline QStringList ficherosDe(const QString &carpeta) {
    QStringList out;
    QDir dir(carpeta);
    for (const QFileInfo &i :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (i.isDir()) {
            for (const QString &f : ficherosDe(i.filePath())) out << i.fileName() + u'/' + f;
        } else {
            out << i.fileName();
        }
    }
    return out;
}

// The temporary folder of the system pointed at a private folder for the
// life of the object, so a test can see what an operation leaves there.
// A backup manager as the main program sets it up for one year's data: the
// working database of the folder `trabajo` and, where given, the attached
// documents' database `da`, with the reference database's texts and the
// windows answered by `dialogos`.
inline void prepararGestor(backup::clsGestorCopiaSeguridad &g, const QString &idioma, const QString &trabajo,
                           const QString &referencia, const QString &da,
                           const std::shared_ptr<backup::DialogosCopia> &dialogos) {
    g.strIdioma = idioma;
    g.strClave = QStringLiteral("CENSO 036 2005");
    g.strRuta = trabajo;
    g.strModelo = QStringLiteral("036");
    g.intEjercicio = 2005;
    g.strBDLectura = referencia;
    g.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"));
    g.usarDialogos(dialogos);
    g.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
    if (!da.isEmpty()) g.booAgregarAnexo(QStringLiteral("_DA"), QStringLiteral("DA.MDB"), da);
}

// One test of this binary run in a child process of its own, with the
// variables added to its environment: how it ended and what it printed.
struct Hijo {
    bool terminado = false;  // within the minute
    bool matado = false;     // ended by a signal, not by itself
    int codigo = 0;
    QString salida;
};
inline Hijo lanzarHijo(const QString &prueba, const QList<QPair<QString, QString>> &variables) {
    QProcess proceso;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[nombre, valor] : variables) env.insert(nombre, valor);
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    proceso.setProcessEnvironment(env);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + prueba});
    Hijo hijo;
    hijo.terminado = proceso.waitForFinished(60000);
    hijo.matado = proceso.exitStatus() == QProcess::CrashExit;
    hijo.codigo = proceso.exitCode();
    hijo.salida = QString::fromLocal8Bit(proceso.readAll());
    return hijo;
}

class TemporalPrivado {
public:
    TemporalPrivado() : m_anterior(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(m_dir.path())); }
    ~TemporalPrivado() {
        if (m_anterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_anterior);
    }
    QString ruta() const { return m_dir.path(); }
    QStringList restos() const { return ficherosDe(m_dir.path()); }

private:
    QTemporaryDir m_dir;
    QByteArray m_anterior;
};

// A folder made read-only for this process, root included: by its rights
// for another user, by a read-only bind mount of it over itself for root.
class SoloLectura {
public:
    explicit SoloLectura(const QString &carpeta) : m_carpeta(QFile::encodeName(carpeta)) {
        if (::geteuid() != 0) {
            m_hecho = QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            m_permisos = true;
            return;
        }
        if (::mount(m_carpeta.constData(), m_carpeta.constData(), nullptr, MS_BIND, nullptr) != 0) return;
        m_montado = true;
        m_hecho = ::mount(nullptr, m_carpeta.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~SoloLectura() {
        if (m_montado) ::umount2(m_carpeta.constData(), MNT_DETACH);
        if (m_permisos)
            QFile::setPermissions(QFile::decodeName(m_carpeta),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool hecho() const { return m_hecho; }

private:
    QByteArray m_carpeta;
    bool m_hecho = false, m_montado = false, m_permisos = false;
};

}  // namespace backup_test
