// Each failure a user meets, made on a real file or folder, told for what
// it is in both languages: a data folder that cannot be reached is not
// told as a read-only one, the engine's detail is given in our words for
// the codes a user meets, and every refusal of a backup or a restore
// carries the system's reason, whichever step failed.
#include "FallosSistema.h"
#include "Fixtures.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "database/Engine.h"
#include "database/EngineMessages.h"
#include "platform/FolderState.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/UnprivilegedRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace backup;
using namespace backup_test;

namespace {

// Given to the manager in cajas, so a restore uses the same key as the backup that copiaHecha
// made.
const QString kClave = QStringLiteral("CENSO 036 2005");

// Scope guard for the engine's message language. It goes back to "C" when it ends, not to the
// language set before, so one guard must not be nested in another of a different language.
struct Idioma {
    explicit Idioma(const QString &idioma) { database::setEngineMessageLanguage(idioma); }
    ~Idioma() { database::setEngineMessageLanguage(QStringLiteral("C")); }
};

// What one condition made for real gives: the text the user reads.
struct Hecho {
    // The text the checks run on. Two conventions travel in it: exactly "skip" means the condition
    // could not be made here, and a bracketed mark such as " [a backup was kept]" added by a case
    // makes comprobar fail.
    QString texto;
    QStringList esperado;   // each must be in the text
    QStringList prohibido;  // none may be
};

// The folders and helpers the conditions are made with, in one language. comprobar runs its cases
// one after another on the same object, so each case has to put back the database, the folder
// names and the files it touched before it returns.
class Condiciones {
public:
    explicit Condiciones(const QString &idioma) : m_idioma(idioma), m_eus(idioma == u"E") {
        m_datos = m_raiz.filePath(QStringLiteral("datos"));
        m_copias = m_raiz.filePath(QStringLiteral("copias"));
        QDir().mkpath(m_datos);
        QDir().mkpath(m_copias);
        // QTemporaryDir makes its folder for the owner alone. Other users are given reading and
        // passing through as well, but not writing.
        QFile::setPermissions(m_raiz.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ExeOther | QFileDevice::ReadOther);
    }
    QString base() const { return m_datos + QStringLiteral("/CorvaW05.MDB"); }
    // Takes the same message in both languages and returns the one for this run, so a case writes
    // its expected text once. Both literals are read as UTF-8, which the accented letters need.
    QString es(const char *cas, const char *eus) const { return QString::fromUtf8(m_eus ? eus : cas); }

    // The text of the engine's failure of a statement on the open database.
    static QString fallo(const std::function<void()> &hacer) {
        try {
            hacer();
        } catch (const std::exception &e) {
            return database::engineFailureText(e);
        }
        // A statement that goes through when it should have failed still gives a text. As that
        // text holds none of the expected words, the case fails on its esperado list instead of
        // passing unnoticed.
        return QStringLiteral("(no failure)");
    }
    database::DatabasePtr abrir() { return database::Database::OpenDatabase(base(), false, false); }
    static void escribe(const database::DatabasePtr &db) {
        // Each time another row, so that only the condition made can refuse it.
        static int n = 0;
        // The counter is padded to nine digits, so the first row is 000000001 and the next
        // 000000002. Being static, it runs on through the cases and both languages, while the
        // database is made anew for each language.
        db->Execute(
            QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'CARMEN')").arg(++n, 9, 10, QChar(u'0')));
    }
    // Serves both ways: expected where the folder was moved away, and forbidden where the folder
    // is there but refuses writing or the file refuses reading.
    QString carpetaNoLlega() const {
        return platform::folderStateText(platform::FolderState::Missing, base(), m_idioma);
    }
    // Words that would tell a read-only folder. They go into the prohibido list of the cases where
    // a folder or file is gone, and one of them found in the text is enough to fail.
    QStringList soloLectura() const {
        return {es("solo lectura", "irakurtzeko soilik"), es("no admite escritura", "ezin da idatzi")};
    }

    // A backup or restore with the boxes it showed.
    QString cajas(const std::function<void(clsGestorCopiaSeguridad &, DialogosGuion &)> &hacer) {
        testing_support::ScopedRecordingBoxes boxes;
        auto dialogos = std::make_shared<DialogosGuion>();
        dialogos->informe = [](const PeticionInforme &) { return true; };
        clsGestorCopiaSeguridad g;
        g.strIdioma = m_idioma;
        g.strClave = kClave;
        g.strRuta = m_datos;
        g.strModelo = QStringLiteral("036");
        g.intEjercicio = 2005;
        g.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"));
        g.usarDialogos(dialogos);
        g.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
        hacer(g, *dialogos);
        QStringList t;
        for (const auto &b : boxes->boxes()) t << b.text;
        return t.join(u'\n');
    }
    // Makes the backup the first time it is asked for and gives the same file afterwards. It
    // copies the database as it stands at that moment, so the cases before it must have put the
    // good bytes back.
    QString copiaHecha() {
        const QString copia = m_copias + QStringLiteral("/buena.QRT");
        if (!QFileInfo::exists(copia))
            cajas([&](clsGestorCopiaSeguridad &g, DialogosGuion &d) {
                d.copiasNuevas.push_back(copia);
                QString f;
                bool c = false;
                g.booSalvar(f, c);
            });
        return copia;
    }
    // The destination is queued before booSalvar runs, since the scripted dialog has to have its
    // answer ready. The cases judge the boxes shown and not the returned value.
    static bool salvar(clsGestorCopiaSeguridad &g, DialogosGuion &d, const QString &destino) {
        d.copiasNuevas.push_back(destino);
        QString f;
        bool c = false;
        return g.booSalvar(f, c);
    }
    static bool restaurar(clsGestorCopiaSeguridad &g, DialogosGuion &d, const QString &copia) {
        d.copiasRestaurar.push_back(copia);
        bool c = false;
        return g.booRestaurar(c);
    }
    // The reason the system gives for a folder that refuses writing: a
    // read-only mount for root, no right for another user.
    QString sinEscritura() const {
        // Permission bits do not stop root from writing, so under root the reason expected is that
        // of a read-only disk; an ordinary user gets the one about permission.
        return ::geteuid() == 0 ? es("(el disco es de solo lectura)", "(diskoa irakurtzeko soilik da)")
                                : es("(no hay permiso para ello)", "(ez dago horretarako baimenik)");
    }

    // Its destructor deletes the folder with all that is in it, so nothing passes from one
    // language's run to the other's.
    QTemporaryDir m_raiz;
    QString m_idioma;
    bool m_eus;
    QString m_datos, m_copias;
};

struct Caso {
    const char *nombre;
    bool sinPrivilegios;  // only an ordinary user meets it: run as "nobody" under root
    // Makes the condition, gathers the text while it lasts, undoes it and returns what the text
    // must and must not say.
    std::function<Hecho(Condiciones &)> hacer;
};

// The cases run in this order on shared folders. Several backups aim at the same nueva.QRT, so a
// refused backup that left its file behind would also disturb the cases after it.
const std::vector<Caso> &casos() {
    static const std::vector<Caso> tabla = {
        {"the data folder renamed away while the database is open", false,
         [](Condiciones &c) {
             // Opened before the rename on purpose: the open file follows its folder to the new
             // name, so the connection still holds it and only the path it was opened by is gone.
             // The failure therefore comes from the write and not from the open.
             auto db = c.abrir();
             const QString fuera = c.m_datos + QStringLiteral(".fuera");
             QDir().rename(c.m_datos, fuera);
             Hecho h{Condiciones::fallo([&] { Condiciones::escribe(db); }),
                     {c.carpetaNoLlega(), c.m_datos},
                     c.soloLectura()};
             // The start of SQLite's own English message for a read-only database, which would be
             // both untranslated and the wrong cause here.
             h.prohibido << QStringLiteral("attempt to write");
             db->Close();
             QDir().rename(fuera, c.m_datos);
             return h;
         }},
        {"the data folder missing at the open", false,
         [](Condiciones &c) {
             // The same rename with no connection open, so this time it is the open that fails.
             // SQLite's own words for that, "unable to open database file", must not reach the
             // user.
             const QString fuera = c.m_datos + QStringLiteral(".fuera");
             QDir().rename(c.m_datos, fuera);
             Hecho h{Condiciones::fallo([&] { c.abrir(); }), {c.carpetaNoLlega()}, c.soloLectura()};
             h.prohibido << QStringLiteral("unable to open");
             QDir().rename(fuera, c.m_datos);
             return h;
         }},
        {"the database file removed while open (an unmounted share)", false,
         [](Condiciones &c) {
             auto db = c.abrir();
             // Read before the removal, because afterwards the path leads to nothing even though
             // the connection still holds the file. The bytes are written back only after the
             // close, so the new file never stands beside a connection to the removed one.
             const QByteArray bytes = leer(c.base());
             QFile::remove(c.base());
             Hecho h{Condiciones::fallo([&] { Condiciones::escribe(db); }),
                     {c.es("No se encuentra el fichero de la base de datos ", "Ez da aurkitzen ") + c.base()},
                     c.soloLectura()};
             db->Close();
             escribir(c.base(), bytes);
             return h;
         }},
        {"the data folder made read-only while the database is open", false,
         [](Condiciones &c) {
             auto db = c.abrir();
             SoloLectura ro(c.m_datos);
             // Where the folder cannot be made read-only, the case gives "skip" and comprobar
             // checks nothing of it.
             if (!ro.hecho()) return Hecho{QStringLiteral("skip"), {}, {}};
             Hecho h{Condiciones::fallo([&] { Condiciones::escribe(db); }),
                     {database::engineConditionText(database::EngineCondition::ReadOnly, c.m_idioma)},
                     {c.carpetaNoLlega(), QStringLiteral("attempt to write"), QStringLiteral("unable to open")}};
             db->Close();
             return h;
         }},
        {"a full disk", false,
         [](Condiciones &c) {
             auto db = c.abrir();
             // Armed after the open and disarmed before the close, so that only the insert, with
             // the wording of its failure, meets the full disk.
             fallos::fallarEscrituraTras(c.m_datos, 0, ENOSPC);
             Hecho h{Condiciones::fallo([&] { Condiciones::escribe(db); }),
                     {database::engineConditionText(database::EngineCondition::DiskFull, c.m_idioma),
                      database::engineDetailText(SQLITE_FULL, c.m_idioma)},
                     {QStringLiteral("disk is full")}};
             fallos::desarmar();
             db->Close();
             return h;
         }},
        {"an input or output error", false,
         [](Condiciones &c) {
             auto db = c.abrir();
             fallos::fallarEscrituraTras(c.m_datos, 0, EIO);
             const QString texto = Condiciones::fallo([&] { Condiciones::escribe(db); });
             fallos::desarmar();
             db->Close();
             // Only the opening words of the engine's detail are expected, up to the bracket or
             // the code's label, so the case does not depend on which input or output code the
             // engine reports.
             return Hecho{
                 texto,
                 {database::engineConditionText(database::EngineCondition::DiskIo, c.m_idioma),
                  c.es("Respuesta del motor de base de datos (código ", "Datu-basearen motorraren erantzuna (")},
                 {QStringLiteral("disk I/O error")}};
         }},
        {"a database another connection is writing", false,
         [](Condiciones &c) {
             const int antes = database::Database::busyWait();
             // The wait for a lock is shortened before either connection is opened, so the refused
             // insert comes back soon. The setting belongs to the class and not to one connection,
             // so the former value is put back at the end.
             database::Database::setBusyWait(50);
             auto otra = c.abrir();
             // BEGIN IMMEDIATE takes the write lock at once and the unfinished transaction keeps
             // it, so the insert of the other connection is refused. The ROLLBACK below frees the
             // lock and brings back the deleted rows.
             otra->ExecuteScript(QStringLiteral("BEGIN IMMEDIATE; DELETE FROM PERSONAS;"));
             auto db = c.abrir();
             Hecho h{Condiciones::fallo([&] { Condiciones::escribe(db); }),
                     {database::engineConditionText(database::EngineCondition::Busy, c.m_idioma),
                      database::engineDetailText(SQLITE_BUSY, c.m_idioma)},
                     {QStringLiteral("database is locked")}};
             otra->ExecuteScript(QStringLiteral("ROLLBACK;"));
             database::Database::setBusyWait(antes);
             return h;
         }},
        {"a damaged database", false,
         [](Condiciones &c) {
             const QByteArray bytes = leer(c.base());
             QByteArray danada = bytes;
             // Overwrites bytes 4096 to 8191, the second page when pages have SQLite's default
             // size of 4096. The first page, with the header and the start of the schema, stays
             // whole, so the file is still taken for a database and the damage shows in its
             // content.
             danada.replace(4096, 4096, QByteArray(4096, '\x5a'));
             escribir(c.base(), danada);
             Hecho h{Condiciones::fallo([&] {
                         // The open and the statements are all inside fallo, since any of them may
                         // be the first to meet the damage. The connection is local to the lambda
                         // and is let go before the good bytes are written back.
                         auto db = c.abrir();
                         db->OpenRecordset(QStringLiteral("SELECT count(*) FROM PERSONAS WHERE NOM > ''"));
                         // integrity_check reports damage as rows and not as an error, so the
                         // DELETE after it is there to make the engine work on the damaged pages
                         // and fail.
                         db->ExecuteScript(QStringLiteral("PRAGMA integrity_check; DELETE FROM PERSONAS;"));
                     }),
                     {database::engineConditionText(database::EngineCondition::Damaged, c.m_idioma),
                      database::engineDetailText(SQLITE_CORRUPT, c.m_idioma)},
                     {QStringLiteral("malformed")}};
             escribir(c.base(), bytes);
             return h;
         }},
        {"a file that is not a database", false,
         [](Condiciones &c) {
             const QByteArray bytes = leer(c.base());
             // A SQLite file starts with a fixed signature. These 8192 bytes lack it, so the file
             // is refused as no database at all, which must be told apart from a damaged one.
             escribir(c.base(), QByteArray(8192, 'x'));
             Hecho h{Condiciones::fallo([&] { c.abrir(); }),
                     {database::engineConditionText(database::EngineCondition::NotADatabase, c.m_idioma),
                      database::engineDetailText(SQLITE_NOTADB, c.m_idioma)},
                     {QStringLiteral("file is not a database")}};
             escribir(c.base(), bytes);
             return h;
         }},
        {"a database the user has no right to read", true,
         [](Condiciones &c) {
             // Leaves the owner writing but not reading. Root would read the file all the same,
             // which is why this row is marked for an ordinary user.
             QFile::setPermissions(c.base(), QFileDevice::WriteOwner);
             Hecho h{Condiciones::fallo([&] { c.abrir(); }),
                     {database::engineConditionText(database::EngineCondition::Permission, c.m_idioma)},
                     {QStringLiteral("unable to open"), c.carpetaNoLlega()}};
             QFile::setPermissions(c.base(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             return h;
         }},
        {"any other failure keeps the engine's own text", false,
         [](Condiciones &c) {
             auto db = c.abrir();
             // A syntax error is none of the conditions that have words of their own, so SQLite's
             // English text is expected in both languages.
             return Hecho{Condiciones::fallo([&] { db->Execute(QStringLiteral("UPDATE PERSONAS SET WHERE")); }),
                          {QStringLiteral("syntax error")},
                          {}};
         }},
        {"a backup into a folder that refuses writing", false,
         [](Condiciones &c) {
             SoloLectura ro(c.m_copias);
             if (!ro.hecho()) return Hecho{QStringLiteral("skip"), {}, {}};
             const QString destino = c.m_copias + QStringLiteral("/nueva.QRT");
             return Hecho{
                 c.cajas([&](clsGestorCopiaSeguridad &g, DialogosGuion &d) { Condiciones::salvar(g, d, destino); }),
                 {destino, c.sinEscritura()},
                 {}};
         }},
        {"a backup into a folder that is not there", false,
         [](Condiciones &c) {
             // Two levels are missing, "no" and "hay". The message must name the whole destination
             // together with the reason.
             const QString destino = c.m_copias + QStringLiteral("/no/hay/nueva.QRT");
             return Hecho{
                 c.cajas([&](clsGestorCopiaSeguridad &g, DialogosGuion &d) { Condiciones::salvar(g, d, destino); }),
                 {destino, c.es("(el fichero o la carpeta no existe)", "(fitxategia edo karpeta ez dago)")},
                 {}};
         }},
        {"a backup whose bytes cannot be flushed to the disk", false,
         [](Condiciones &c) {
             const QString destino = c.m_copias + QStringLiteral("/nueva.QRT");
             // Here the flush is what fails, with an input or output error, so the backup must be
             // refused although its folder can be written.
             fallos::fallarSincronizacion(c.m_copias, EIO);
             Hecho h{c.cajas([&](clsGestorCopiaSeguridad &g, DialogosGuion &d) { Condiciones::salvar(g, d, destino); }),
                     {destino, c.es("(error de lectura o escritura en el disco)",
                                    "(diskoaren irakurketa- edo idazketa-errorea)")},
                     {}};
             fallos::desarmar();
             // A backup whose flush failed may be incomplete on the disk, so none may stay under
             // the chosen name. The mark added here makes comprobar fail.
             if (QFileInfo::exists(destino)) h.texto += QStringLiteral(" [a backup was kept]");
             return h;
         }},
        {"a backup of a damaged database in a read-only data folder", false,
         [](Condiciones &c) {
             const QByteArray bytes = leer(c.base());
             // The schema's page itself: the engine cannot even read the tables.
             QByteArray danada = bytes;
             // Starts at 100 and covers 3996 bytes, so it ends at 4096. The 100 bytes of SQLite's
             // file header are kept and the file still passes for a database, while the rest of
             // the first page is ruined.
             danada.replace(100, 3996, QByteArray(3996, '\x5a'));
             escribir(c.base(), danada);
             const QString destino = c.m_copias + QStringLiteral("/nueva.QRT");
             // Stays "skip" unless the folder could be made read-only in the block below.
             Hecho h{QStringLiteral("skip"), {}, {}};
             {
                 // The block ends the read-only state before the good bytes are written back into
                 // that same folder.
                 SoloLectura ro(c.m_datos);
                 if (ro.hecho())
                     h = Hecho{c.cajas([&](clsGestorCopiaSeguridad &g, DialogosGuion &d) {
                                   Condiciones::salvar(g, d, destino);
                               }),
                               {c.base(), c.es("está dañada; no se ha hecho la copia",
                                               "hondatuta dago; ez da segurtasun-kopia egin")},
                               {c.es("en uso", "erabiltzen ari")}};
             }
             escribir(c.base(), bytes);
             if (QFileInfo::exists(destino)) h.texto += QStringLiteral(" [a backup was kept]");
             return h;
         }},
        {"a restore whose numbered copies' folder refuses writing", false,
         [](Condiciones &c) {
             const QString copia = c.copiaHecha();
             const QString bak = c.m_datos + QStringLiteral("/_bak");
             // Made beforehand, so the restore finds the folder and is stopped by writing in it.
             // The answer must then be the refusal and not that something is missing.
             QDir().mkpath(bak);
             const QByteArray antes = leer(c.base());
             Hecho h{QStringLiteral("skip"), {}, {}};
             {
                 SoloLectura ro(bak);
                 if (!ro.hecho()) return h;
                 h = Hecho{c.cajas([&](clsGestorCopiaSeguridad &g, DialogosGuion &d) {
                               Condiciones::restaurar(g, d, copia);
                           }),
                           {bak, c.sinEscritura()},
                           {c.es("no existe", "ez dago")}};
             }
             // A refused restore must leave the database byte for byte as it was; the copy in
             // antes was read before the restore began.
             if (leer(c.base()) != antes) h.texto += QStringLiteral(" [the database changed]");
             QDir(bak).removeRecursively();
             return h;
         }},
        {"a restore whose numbered copies' folder cannot be made", false,
         [](Condiciones &c) {
             const QString copia = c.copiaHecha();
             const QString bak = c.m_datos + QStringLiteral("/_bak");
             // An ordinary file takes the folder's name, so the folder cannot be made and the
             // reason expected is that the name is already in use.
             escribir(bak, "no es una carpeta");
             const QByteArray antes = leer(c.base());
             Hecho h{
                 c.cajas([&](clsGestorCopiaSeguridad &g, DialogosGuion &d) { Condiciones::restaurar(g, d, copia); }),
                 {bak, c.es("(ya hay un fichero con ese nombre)", "(izen hori duen fitxategi bat badago)")},
                 {}};
             if (leer(c.base()) != antes) h.texto += QStringLiteral(" [the database changed]");
             QFile::remove(bak);
             return h;
         }},
    };
    return tabla;
}

// Runs the table once in each language, with new folders and a new database each time. With true,
// only the rows for an ordinary user run. With false, an ordinary user gets the whole table, and
// root gets it without those rows.
void comprobar(bool soloSinPrivilegios) {
    for (const char *idioma : {"C", "E"}) {
        Condiciones c(QString::fromLatin1(idioma));
        crearBaseTrabajo(c.base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")}});
        Idioma motor(QString::fromLatin1(idioma));
        for (const Caso &caso : casos()) {
            if (caso.sinPrivilegios != soloSinPrivilegios && soloSinPrivilegios) continue;
            if (caso.sinPrivilegios && testing_support::runningAsRoot()) continue;  // run by the child as "nobody"
            SCOPED_TRACE(std::string(caso.nombre) + " (" + idioma + ")");
            // Disarms at the end of each case, so a failure still armed when a case leaves early
            // cannot reach the next one.
            fallos::Desarmar desarmar;
            const Hecho h = caso.hacer(c);
            if (qEnvironmentVariableIsSet("CV_MOSTRAR_CAJAS"))
                std::fprintf(stderr, "[%s %s] %s\n", caso.nombre, idioma, h.texto.toUtf8().constData());
            // Comes before the checks, as "skip" holds none of the expected phrases and would fail
            // them.
            if (h.texto == u"skip") continue;
            for (const QString &e : h.esperado)
                EXPECT_TRUE(h.texto.contains(e)) << e.toStdString() << "\nin: " << h.texto.toStdString();
            for (const QString &p : h.prohibido)
                EXPECT_FALSE(h.texto.contains(p)) << p.toStdString() << "\nin: " << h.texto.toStdString();
            EXPECT_FALSE(h.texto.contains(QStringLiteral("[the database changed]")));
            EXPECT_FALSE(h.texto.contains(QStringLiteral("[a backup was kept]")));
        }
    }
}

}  // namespace

TEST(FallosConNombre, EachConditionIsToldForWhatItIsInBothLanguages) {
    // Asked first because the child started below runs this same test: it does only the rows for
    // an ordinary user and returns, without repeating the rest.
    if (testing_support::runningUnprivilegedChild()) {
        comprobar(true);
        return;
    }
    comprobar(false);
    // The conditions only an ordinary user meets, as one when this runs as root.
    if (testing_support::runningAsRoot()) {
        const testing_support::UnprivilegedRun run = testing_support::runThisTestUnprivileged();
        // If the child could not be started, the test is marked skipped with the reason. Failures
        // already recorded by comprobar(false) still count, since a failed test is not reported as
        // skipped.
        if (!run.started) GTEST_SKIP() << "the permission rows need an ordinary user: " << run.output.toStdString();
        EXPECT_TRUE(run.passed) << run.output.toStdString();
    }
}
