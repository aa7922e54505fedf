// A backup of the working database and the attached documents' database,
// kept in another folder, restored both or neither; the faults found by
// killing and starving backups and restores; and the states of the data
// folder each get their own message.
#include "FallosSistema.h"
#include "Fixtures.h"
#include "backup/FormatoCopia.h"
#include "backup/Temporal.h"
#include "common/clsCompresorPkware.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "database/Engine.h"
#include "database/EngineMessages.h"
#include "platform/MessageBoxes.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

using namespace backup;
using namespace backup_test;

namespace {

// This tag is handed to leerCabecera to read a backup's header, so it must be the one the manager
// writes there. palabrasAjenas also drops its first word, "CENSO", from a message before it looks
// for foreign words.
const QString kClave = QStringLiteral("CENSO 036 2005");
const QString kBase = QStringLiteral("CorvaW05.MDB");

// Every row of every table of a database, table by table, in key order.
QStringList filas(const QString &ruta) {
    QStringList out;
    sqlite3 *db = nullptr;
    // Opening read-only keeps SQLite from creating a file that is missing. Such a file gives one
    // marker row instead of an empty list, so it does not pass for a database without rows.
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a handle even when the open fails, so it has to be closed on
        // this path too; closing a null handle does nothing.
        sqlite3_close(db);
        return {QStringLiteral("no se abre")};
    }
    // The table names are collected and their statement finalized first, because the loop below
    // uses the same st again for each table's rows.
    QStringList tablas;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tablas << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString &t : tablas) {
        // The brackets let a table name that is also an SQL keyword through. Sorting by the first
        // column makes the result independent of where the rows lie in the file, which may differ
        // between two databases with equal content.
        sqlite3_prepare_v2(db, ("SELECT * FROM [" + t + "] ORDER BY 1").toUtf8().constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QString fila = t + u':';
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                fila += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))) + u'|';
            out << fila;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Each test gets a new instance, and with it its own temporary tree: working data, documents and
// backups in three separate folders. The helpers build a new manager for every backup or restore,
// so what carries over from one run to the next is the files on disk, the scripted dialogs, the
// recorded boxes and any fault still armed. Tests change idioma or dialogos directly, and the next
// manager prepared picks that up.
class RestauracionConjunta : public ::testing::Test {
protected:
    void SetUp() override {
        trabajo = raiz.filePath(QStringLiteral("trabajo"));
        documentos = raiz.filePath(QStringLiteral("usuario/_DA"));
        copias = raiz.filePath(QStringLiteral("copias"));
        for (const QString &c : {trabajo, documentos, copias}) QDir().mkpath(c);
        referencia = raiz.filePath(QStringLiteral("CorvaR05.MDB"));
        crearBaseReferencia(referencia);
        crearBaseTrabajo(base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")},
                                  {QStringLiteral("22222222J"), QStringLiteral("BEA")}});
        // With the DELETE journal mode, committed rows are in DA.MDB itself and not in a separate
        // write-ahead file. The tests that compare the file's bytes depend on that.
        ejecutar(da(), QStringLiteral("PRAGMA journal_mode=DELETE;\n") + sqlDeCarpeta(datos("documentos")) +
                           QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF, ALEGACION) VALUES "
                                          "(1, '11111111H', 'PRIMERA'), (2, '22222222J', 'SEGUNDA');"));
        dialogos = std::make_shared<DialogosGuion>();
        // These are the scripted answers to the content report. A test that wants a refusal, or
        // has many restores to run, replaces them or sets dialogos->informe.
        dialogos->respuestasInforme = {true, true, true};
    }

    QString base() const { return trabajo + u'/' + kBase; }
    QString da() const { return documentos + QStringLiteral("/DA.MDB"); }
    QString copia(const char *nombre = "copia.QRT") const { return copias + u'/' + QLatin1String(nombre); }

    // Without documents the manager gets an empty path for their database, which is how a backup
    // of the working data alone is made. restaurar always passes the path, so such a backup is
    // restored by a manager that does know the documents.
    void preparar(clsGestorCopiaSeguridad &g, bool conDocumentos = true) {
        prepararGestor(g, idioma, trabajo, referencia, conDocumentos ? da() : QString(), dialogos);
    }

    // Failure and cancellation both come back as false here. cancelado starts as true, so a
    // booSalvar that returned true without setting it would not count as a backup made.
    bool salvar(const QString &destino, bool conDocumentos = true) {
        clsGestorCopiaSeguridad g;
        preparar(g, conDocumentos);
        dialogos->copiasNuevas.push_back(destino);
        QString fichero;
        bool cancelado = true;
        return g.booSalvar(fichero, cancelado) && !cancelado;
    }

    // Unlike salvar, this keeps two results apart: a refusal by the user returns true with
    // cancelado true, while a failure returns false with cancelado false. A caller has to look at
    // both. cancelado is reset here, so the value the caller gave it before does not matter.
    bool restaurar(const QString &fichero, bool &cancelado) {
        clsGestorCopiaSeguridad g;
        preparar(g);
        dialogos->copiasRestaurar.push_back(fichero);
        cancelado = false;
        return g.booRestaurar(cancelado);
    }

    // Both databases lose rows and the documents also get a changed text, so a restore that put
    // back just one of them shows up in the comparison of the other.
    void cambiarDatos() {
        ejecutar(base(), QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS WHERE NIF = '11111111H';"));
        ejecutar(da(), QStringLiteral("UPDATE REQUERIMIENTO SET ALEGACION = 'CAMBIADA'; DELETE FROM REQUERIMIENTO "
                                      "WHERE SECUENCIA = 2;"));
    }

    // Searches all boxes recorded since the last boxes->clear(). A test that runs several
    // operations has to clear in between, or an earlier message could satisfy a later check.
    bool hayCaja(const QString &texto) {
        for (const auto &b : boxes->boxes())
            if (b.text.contains(texto)) return true;
        return false;
    }
    QString cajas() {
        QStringList t;
        for (const auto &b : boxes->boxes()) t << b.title + QStringLiteral(": ") + b.text;
        return t.join(u'\n');
    }

    // No temporary file, nor lock file of one, in any folder of the data.
    void sinRestos() {
        // Both parts of the name are required: "copia.QRT" is a backup and passes, while
        // "QRT1A2B.tmp" and its lock file "QRT1A2B.tmp.lck" are reported.
        for (const QString &carpeta : {trabajo, documentos, copias})
            for (const QString &f : ficherosDe(carpeta))
                EXPECT_FALSE(f.contains(QStringLiteral("QRT")) && f.contains(QStringLiteral(".tmp")))
                    << f.toStdString();
        EXPECT_TRUE(tmp.restos().isEmpty()) << tmp.restos().join(u' ').toStdString();
    }

    QTemporaryDir raiz;
    TemporalPrivado tmp;
    QString idioma = QStringLiteral("C");
    QString trabajo, documentos, copias, referencia;
    std::shared_ptr<DialogosGuion> dialogos;
    testing_support::ScopedRecordingBoxes boxes;
    // Members are destroyed in reverse order, so this one goes first, before the recorded boxes
    // and before raiz, whose destructor deletes the whole tree.
    fallos::Desarmar desarmar;
};

TEST_F(RestauracionConjunta, BothDatabasesAreBackedUpAndRestoredRowForRow) {
    // Rows are compared here, not bytes, as this test is about content. Both lists are taken
    // before the backup and serve as the expected result after the restore.
    const QStringList trabajoAntes = filas(base()), documentosAntes = filas(da());
    ASSERT_TRUE(salvar(copia())) << cajas().toStdString();
    QFile f(copia());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const CabeceraLeida cabecera = leerCabecera(f, kClave);
    // The two databases, then their sums.
    ASSERT_EQ(cabecera.entradas.size(), 3);
    EXPECT_EQ(cabecera.entradas[1].strSubRuta, QStringLiteral("_DA"));
    EXPECT_EQ(cabecera.entradas[1].strNombre, QStringLiteral("DA.MDB"));
    EXPECT_EQ(cabecera.entradas[2].strSubRuta, QString());
    EXPECT_EQ(cabecera.entradas[2].strNombre, kNombreSumas);

    cambiarDatos();
    // Without these two checks, a change that had not taken effect would let the comparisons after
    // the restore pass even if the restore had done nothing.
    ASSERT_NE(filas(base()), trabajoAntes);
    ASSERT_NE(filas(da()), documentosAntes);
    bool cancelado = true;
    EXPECT_TRUE(restaurar(copia(), cancelado)) << cajas().toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(filas(base()), trabajoAntes);
    EXPECT_EQ(filas(da()), documentosAntes);
    // One report, for the data; the documents' database is checked only.
    EXPECT_EQ(dialogos->informes.size(), 1u);
    // The number goes between the base name and the extension: CorvaW05 and 1 give
    // "CorvaW051.BAK", DA and 1 give "DA1.BAK". Each copy lies in a "_bak" under its own
    // database's folder.
    EXPECT_TRUE(QFileInfo::exists(trabajo + QStringLiteral("/_bak/CorvaW051.BAK")));
    EXPECT_TRUE(QFileInfo::exists(documentos + QStringLiteral("/_bak/DA1.BAK")));
    // The numbered copies are the replaced files, not second names of the live ones.
    EXPECT_NE(QFileInfo(documentos + QStringLiteral("/_bak/DA1.BAK")).fileTime(QFileDevice::FileModificationTime),
              QDateTime());
    // Writing into the live file exposes a hard link: if DA1.BAK were a second name of DA.MDB, the
    // new text would appear in both and the rows would be equal.
    ejecutar(da(), QStringLiteral("UPDATE REQUERIMIENTO SET ALEGACION = 'VIVA';"));
    EXPECT_NE(filas(documentos + QStringLiteral("/_bak/DA1.BAK")), filas(da()));
    EXPECT_EQ(boxes->count(), 0) << cajas().toStdString();
    sinRestos();
}

TEST_F(RestauracionConjunta, AFailureBetweenTheTwoRenamesRestoresNothing) {
    ASSERT_TRUE(salvar(copia()));
    cambiarDatos();
    // "Antes" here means the state after cambiarDatos, which is what a failed restore must leave
    // in place. The rows show that the databases can still be read, the bytes that they are
    // exactly the same files as before.
    const QStringList trabajoAntes = filas(base()), documentosAntes = filas(da());
    const QByteArray bytesTrabajo = leer(base()), bytesDocumentos = leer(da());
    boxes->clear();
    // The failure falls between the two renames, when one database may already be in place.
    // Leaving the second alone is then not enough: the first has to be brought back too, which is
    // why both are compared below.
    fallos::fallarRenombrado(2, EIO);
    bool cancelado = false;
    EXPECT_FALSE(restaurar(copia(), cancelado));
    // Disarmed at once, so that the checks and the second restore further down run without the
    // fault.
    fallos::desarmar();
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(hayCaja(QStringLiteral("no se ha restaurado nada"))) << cajas().toStdString();
    EXPECT_EQ(filas(base()), trabajoAntes);
    EXPECT_EQ(filas(da()), documentosAntes);
    EXPECT_EQ(leer(base()), bytesTrabajo);
    EXPECT_EQ(leer(da()), bytesDocumentos);
    // No numbered copy stays: nothing was replaced, and none may be a
    // second name of a live file.
    EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/_bak")));
    EXPECT_FALSE(QFileInfo::exists(documentos + QStringLiteral("/_bak")));
    sinRestos();

    // The same restore, undisturbed, puts both back.
    boxes->clear();
    EXPECT_TRUE(restaurar(copia(), cancelado)) << cajas().toStdString();
    // The lists hold the changed data, so a successful restore has to differ from them.
    EXPECT_NE(filas(base()), trabajoAntes);
    EXPECT_NE(filas(da()), documentosAntes);
}

TEST_F(RestauracionConjunta, AnEarlierBackupOfTheDataAloneLeavesTheDocumentsAsTheyAre) {
    const QStringList trabajoAntes = filas(base());
    ASSERT_TRUE(salvar(copia(), false));
    cambiarDatos();
    // This local variable hides the fixture's folder of the same name, hence the this-> further
    // down. da() is a member function and still uses the folder.
    const QByteArray documentos = leer(da());
    bool cancelado = true;
    EXPECT_TRUE(restaurar(copia(), cancelado)) << cajas().toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(filas(base()), trabajoAntes);
    EXPECT_EQ(leer(da()), documentos);
    EXPECT_FALSE(QFileInfo::exists(this->documentos + QStringLiteral("/_bak")));
    sinRestos();
}

TEST_F(RestauracionConjunta, RefusingEitherStoredFileRestoresNeither) {
    ASSERT_TRUE(salvar(copia()));
    cambiarDatos();
    const QByteArray a = leer(base()), b = leer(da());
    // The user's refusal of the report is a cancellation, not an error: the call returns true and
    // sets cancelado, and both files keep their bytes.
    dialogos->respuestasInforme = {false};
    bool cancelado = false;
    EXPECT_TRUE(restaurar(copia(), cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(leer(base()), a);
    EXPECT_EQ(leer(da()), b);
    // A damaged documents' entry refuses the whole restore, naming it.
    QByteArray bytes = leer(copia());
    // The header begins with its own length in ten characters. The stored size of the first entry
    // is read at 165 and that of the second 65 bytes later, at 230. The stored files follow the
    // header in entry order: with a header of 300 bytes and sizes of 1000 and 500, the documents
    // would occupy bytes 1300 to 1799.
    const qint64 longitud = bytes.left(10).trimmed().toLongLong();
    const qint64 finTrabajo = longitud + bytes.mid(165, 9).trimmed().toLongLong();
    const qint64 finDocumentos = finTrabajo + bytes.mid(165 + 65, 9).trimmed().toLongLong();
    // Damage starts 50 bytes into the documents' entry and hits every eleventh byte up to its end.
    // XOR with a nonzero mask changes each byte it touches. The header and the stored working
    // database remain sound, so the refusal has to come from the documents alone.
    for (qint64 i = finTrabajo + 50; i < finDocumentos; i += 11) bytes[i] = static_cast<char>(bytes[i] ^ 0x33);
    escribir(copia("danada.QRT"), bytes);
    boxes->clear();
    dialogos->respuestasInforme = {true};
    EXPECT_FALSE(restaurar(copia("danada.QRT"), cancelado));
    EXPECT_TRUE(hayCaja(QStringLiteral("El fichero _DA/DA.MDB guardado en la copia de seguridad")))
        << cajas().toStdString();
    EXPECT_EQ(leer(base()), a);
    EXPECT_EQ(leer(da()), b);
    sinRestos();
}

// The faults of killed and starved backups and restores.
TEST_F(RestauracionConjunta, FaultsOfKilledAndStarvedRuns) {
    // preparar sets the scene and comprobar runs the operation and checks it. The rows share one
    // data folder and run in order, so a row finds the databases as the one before left them. An
    // ASSERT that fails inside a lambda leaves just that lambda; the loop goes on.
    struct Caso {
        const char *nombre;
        std::function<void()> preparar;
        std::function<void()> comprobar;
    };
    const QString diario = base() + QStringLiteral("-journal");
    QByteArray diarioActivo, baseAMedias;
    {
        // A transaction cut short: the journal holds the pages before it.
        const QString copiaBase = raiz.filePath(QStringLiteral("activa.MDB"));
        // The transaction runs on a copy, so the fixture's own database stays whole until a row
        // writes the half-changed bytes over it.
        QFile::copy(base(), copiaBase);
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(copiaBase).constData(), &db), SQLITE_OK);
        // A cache of one page makes SQLite write changed pages to the database file before any
        // commit. The journal then holds their earlier content, which is the state a process
        // killed in mid-transaction leaves on disk.
        sqlite3_exec(db,
                     "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; DELETE FROM PERSONAS; "
                     "DELETE FROM DECLARANTES;",
                     nullptr, nullptr, nullptr);
        // Both files have to be read while the transaction is open. The ROLLBACK below restores
        // the database and, in DELETE mode, removes the journal.
        diarioActivo = leer(copiaBase + QStringLiteral("-journal"));
        baseAMedias = leer(copiaBase);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // With no journal captured, the rows that write it back would be testing nothing but an empty
    // file.
    ASSERT_FALSE(diarioActivo.isEmpty());
    const QByteArray limpia = leer(base());
    const QStringList declarantes = filas(base());
    // Shared by the three journal rows: the backup succeeds, the journal is gone afterwards and
    // the rows are those from before the transaction. Despite its name, declarantes holds the rows
    // of all tables.
    const auto copiaHecha = [&] {
        EXPECT_TRUE(salvar(copia())) << cajas().toStdString();
        EXPECT_FALSE(QFileInfo::exists(diario));
        EXPECT_EQ(filas(base()), declarantes);
    };
    // Declared outside the table because one lambda creates the object and another checks and
    // releases it.
    std::unique_ptr<Temporal> enCurso;
    // Leftovers in all three folders, with and without a partner: a temporary with its lock file,
    // temporaries alone and a lock file alone.
    const QStringList restos = {trabajo + QStringLiteral("/QRT1A2B.tmp"), trabajo + QStringLiteral("/QRT1A2B.tmp.lck"),
                                copias + QStringLiteral("/QRT9F.tmp"), copias + QStringLiteral("/QRTC0.tmp.lck"),
                                documentos + QStringLiteral("/QRT77.tmp")};
    Caso casos[] = {
        {"a write failure at 0 bytes of a new backup", [&] { fallos::fallarEscrituraTras(copias, 0, EIO); },
         [&] {
             EXPECT_FALSE(salvar(copia()));
             EXPECT_FALSE(QFileInfo::exists(copia()));
         }},
        {"a write failure at 4,000 bytes of a new backup", [&] { fallos::fallarEscrituraTras(copias, 4000, EIO); },
         [&] {
             EXPECT_FALSE(salvar(copia()));
             EXPECT_FALSE(QFileInfo::exists(copia()));
         }},
        {"a full disk at 2,000 bytes of a new backup", [&] { fallos::fallarEscrituraTras(copias, 2000, ENOSPC); },
         [&] {
             EXPECT_FALSE(salvar(copia()));
             EXPECT_FALSE(QFileInfo::exists(copia()));
             EXPECT_TRUE(hayCaja(QStringLiteral("está lleno"))) << cajas().toStdString();
         }},
        {"a hot journal is rolled back",
         [&] {
             // The two belong together: the journal holds the original pages of exactly this
             // half-changed database. If it were ignored or simply deleted, the deletions would
             // stay and the row comparison in copiaHecha would fail.
             escribir(base(), baseAMedias);
             escribir(diario, diarioActivo);
         },
         copiaHecha},
        {"a cold journal (zeroed header) is removed",
         [&] {
             // SQLite's journal header fields take up 28 bytes. With them zeroed the journal is no
             // longer valid for a rollback, although the page records after them are still there.
             QByteArray frio = diarioActivo;
             frio.replace(0, 28, QByteArray(28, '\0'));
             escribir(diario, frio);
         },
         copiaHecha},
        {"an empty journal is removed", [&] { escribir(diario, {}); }, copiaHecha},
        {"leftovers of earlier runs are removed, a run in progress keeps its file",
         [&] {
             for (const QString &r : restos) escribir(r, "resto");
             enCurso = std::make_unique<Temporal>(copias);
         },
         [&] {
             EXPECT_TRUE(salvar(copia())) << cajas().toStdString();
             for (const QString &r : restos) EXPECT_FALSE(QFileInfo::exists(r)) << r.toStdString();
             EXPECT_TRUE(QFileInfo::exists(enCurso->ruta()));
             // Released before the loop calls sinRestos, which looks through the same folder and
             // would report the file of the run in progress as a leftover.
             enCurso.reset();
         }},
        {"an entry naming an unregistered file is refused",
         [&] {
             ASSERT_TRUE(salvar(copia()));
             QByteArray b = leer(copia());
             // The first occurrence is the name in the header's entry. The replacement also has 12
             // characters, so no size or offset in the backup shifts and the name is the one thing
             // wrong with it.
             const qsizetype en = b.indexOf("CorvaW05.MDB");
             ASSERT_GT(en, 0);
             b.replace(en, 12, "CorvaX05.MDB");
             escribir(copia(), b);
             boxes->clear();
         },
         [&] {
             bool cancelado = false;
             EXPECT_FALSE(restaurar(copia(), cancelado));
             EXPECT_TRUE(hayCaja(QStringLiteral("guarda el fichero CorvaX05.MDB, que este programa no restaura")))
                 << cajas().toStdString();
             // Refusing is not enough: neither the unknown file nor a lock file for it may have
             // been created on the way.
             EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/CorvaX05.MDB")));
             EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/CorvaX05.MDB.lck")));
             // The working database still comes from the hot journal row, which overwrote it.
             // Equality with limpia therefore also shows that the rollback brought back the
             // original bytes and not just the rows.
             EXPECT_EQ(leer(base()), limpia);
         }},
    };
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A backup left by an earlier row would make the checks that no file exists after a failed
        // write come out wrong, so each row starts without one.
        QFile::remove(copia());
        boxes->clear();
        c.preparar();
        c.comprobar();
        // Faults are lifted before the next row, whose preparation writes files of its own.
        fallos::desarmar();
        sinRestos();
    }
}

// Each state of the data folder gets its message, naming the folder; only
// a file really held elsewhere is "en uso".
TEST_F(RestauracionConjunta, EachStateOfTheDataFolderGetsItsMessage) {
    ASSERT_TRUE(salvar(copia()));
    const QByteArray antes = leer(base());
    const QString enUso = QStringLiteral("en uso");
    struct Caso {
        const char *nombre;
        std::function<void()> comprobar;
    } casos[] = {
        {"read-only data folder without a lock file",
         [&] {
             // Removed while the folder can still be written. The next row covers the other state,
             // with a lock file already there, and expects another message.
             QFile::remove(base() + QStringLiteral(".lck"));
             SoloLectura ro(trabajo);
             // GTEST_SKIP returns from this lambda only. The loop carries on with its checks and
             // the remaining rows, though the test is marked as skipped.
             if (!ro.hecho()) GTEST_SKIP() << "no read-only folder can be made here";
             // A backup only reads.
             EXPECT_TRUE(salvar(copia("ro.QRT"))) << cajas().toStdString();
             EXPECT_FALSE(QFileInfo::exists(base() + QStringLiteral(".lck")));
             bool cancelado = false;
             EXPECT_FALSE(restaurar(copia(), cancelado));
             EXPECT_TRUE(hayCaja(QStringLiteral("La carpeta ") + trabajo + QStringLiteral(" no admite escritura. ")))
                 << cajas().toStdString();
             EXPECT_FALSE(hayCaja(enUso));
         }},
        {"read-only data folder holding an old lock file",
         [&] {
             // The old lock file has to be in place before the folder becomes read-only;
             // afterwards it could not be created.
             escribir(base() + QStringLiteral(".lck"), {});
             SoloLectura ro(trabajo);
             if (!ro.hecho()) GTEST_SKIP() << "no read-only folder can be made here";
             EXPECT_TRUE(salvar(copia("ro.QRT"))) << cajas().toStdString();
             bool cancelado = false;
             EXPECT_FALSE(restaurar(copia(), cancelado));
             EXPECT_TRUE(hayCaja(QStringLiteral("queda el fichero de bloqueo de un uso anterior")))
                 << cajas().toStdString();
             EXPECT_FALSE(hayCaja(enUso));
         }},
        {"missing data folder",
         [&] {
             const QString otra = trabajo + QStringLiteral(".fuera");
             ASSERT_TRUE(QDir().rename(trabajo, otra));
             EXPECT_FALSE(salvar(copia("no.QRT")));
             bool cancelado = false;
             EXPECT_FALSE(restaurar(copia(), cancelado));
             // The folder is moved back before the messages are checked, since the loop reads the
             // database right after this row. The boxes are already recorded, so the later checks
             // still see them.
             ASSERT_TRUE(QDir().rename(otra, trabajo));
             EXPECT_TRUE(hayCaja(QStringLiteral("La carpeta ") + trabajo + QStringLiteral(" no existe")))
                 << cajas().toStdString();
             EXPECT_FALSE(hayCaja(enUso));
         }},
        {"in use on another workstation",
         [&] {
             // The open database stays in scope to the end of the row, so the file is held during
             // both the backup and the restore, and let go before the next row.
             auto otra = database::Database::OpenDatabase(base(), false, false);
             EXPECT_FALSE(salvar(copia("uso.QRT")));
             bool cancelado = false;
             EXPECT_FALSE(restaurar(copia(), cancelado));
             EXPECT_TRUE(
                 hayCaja(QStringLiteral("El fichero ") + base() + QStringLiteral(" está en uso en otro puesto")))
                 << cajas().toStdString();
         }},
        {"restore onto a full disk",
         [&] {
             fallos::fallarEscrituraTras(trabajo, 20000, ENOSPC);
             bool cancelado = false;
             EXPECT_FALSE(restaurar(copia(), cancelado));
             fallos::desarmar();
             EXPECT_TRUE(hayCaja(QStringLiteral("El disco de la carpeta ") + trabajo + QStringLiteral(" está lleno")))
                 << cajas().toStdString();
             // Running out of space while the stored file is being unpacked must be told as a full
             // disk, not as a failure to decompress.
             EXPECT_FALSE(hayCaja(QStringLiteral("No se ha podido descomprimir")));
         }},
    };
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        boxes->clear();
        c.comprobar();
        // Whatever the row did, the working database must have its earlier bytes: the restores in
        // this table are all expected to fail.
        EXPECT_EQ(leer(base()), antes);
        sinRestos();
    }
}

}  // namespace

namespace {

// Fills both databases with rows enough that a stored file is mostly data:
// declarants with their addresses, e-mails and web pages, and replies.
void llenar(const QString &base, const QString &da) {
    // Creates 400 persons, numbered from "00000001X" to "00000400X". The fixture's own two end in
    // H and J, so LIKE '%X' picks just the new ones as declarants. PERSONAS has to be filled first
    // because the second INSERT reads from it.
    ejecutar(base, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                  "INSERT INTO PERSONAS (NIF, NOM, VIA, MUN, MAIL, WEB) SELECT printf('%08dX', i), "
                                  "printf('DECLARANTE %d', i), printf('CALLE MAYOR %d', i), 'BILBAO', "
                                  "printf('persona%d@correo.example', i), printf('https://www%d.example', i) FROM n; "
                                  "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS WHERE NIF LIKE '%X';"));
    // Starts at 3 because the fixture already uses 1 and 2 for SECUENCIA; up to 200 that makes 198
    // more rows.
    ejecutar(da, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                "INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF, ALEGACION) SELECT i, "
                                "printf('%08dX', i), printf('ALEGACION NUMERO %d DEL DECLARANTE', i) FROM n;"));
}

}  // namespace

// One bit flipped in the stored bytes of each file of a sound backup: every
// such backup is refused, the user's files stay byte for byte as they were,
// and nothing is left behind (no numbered copy, no "_bak", no temporary).
TEST_F(RestauracionConjunta, AFlippedBitInAnyStoredFileIsRefusedAndChangesNothing) {
    llenar(base(), da());
    const QByteArray trabajoCopiado = leer(base()), documentosCopiados = leer(da());
    ASSERT_TRUE(salvar(copia())) << cajas().toStdString();
    // The user accepts every content report.
    dialogos->informe = [](const PeticionInforme &) { return true; };
    // The live files now differ from the backed-up ones, so the two permitted outcomes can be told
    // apart: a refusal leaves the changed bytes, a restore brings back the copied ones.
    cambiarDatos();
    const QByteArray buena = leer(copia());
    QFile f(copia());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const CabeceraLeida cabecera = leerCabecera(f, kClave);
    f.close();
    ASSERT_EQ(cabecera.resultado, ResultadoLectura::Correcta);
    ASSERT_GE(cabecera.entradas.size(), 2);
    const QByteArray bytesTrabajo = leer(base()), bytesDocumentos = leer(da());
    // The stored files lie one after another behind the header. Starting here keeps the flips out
    // of the header, which other tests damage.
    qint64 inicio = cabecera.lngLongitudCabecera;
    int sinEfecto = 0;
    int probados = 0;
    for (const EntradaCabecera &e : cabecera.entradas) {
        // Offsets spread over the stored file, its first and last bytes
        // included; each flips another bit.
        QList<qint64> desplazamientos = {0, 1, 2, e.lngTamComp - 1};
        // Eleven more offsets at twelfths of the stored size: 1200 bytes give 100, 200 and so on
        // up to 1100. Together with the four above that makes 15 per entry.
        for (int k = 1; k < 12; ++k) desplazamientos << e.lngTamComp * k / 12;
        for (int k = 0; k < desplazamientos.size(); ++k) {
            const qint64 en = inicio + desplazamientos[k];
            // Steps of three modulo eight give bits 1, 4, 7, 2, 5, 0, 3 and 6 before repeating, so
            // the tries on an entry cover all eight positions.
            const int bit = (k * 3 + 1) % 8;
            SCOPED_TRACE(QStringLiteral("%1/%2, byte %3 of %4, bit %5")
                             .arg(e.strSubRuta, e.strNombre)
                             .arg(desplazamientos[k])
                             .arg(e.lngTamComp)
                             .arg(bit)
                             .toStdString());
            QByteArray mala = buena;
            mala[en] = static_cast<char>(mala[en] ^ (1 << bit));
            escribir(copia("volteada.QRT"), mala);
            // Each row starts from the same files, whatever an earlier one did.
            escribir(base(), bytesTrabajo);
            escribir(da(), bytesDocumentos);
            QDir(trabajo + QStringLiteral("/_bak")).removeRecursively();
            QDir(documentos + QStringLiteral("/_bak")).removeRecursively();
            // Boxes and reports are emptied before the restore, since the checks below must see
            // what this one flipped bit caused and nothing from earlier rounds.
            boxes->clear();
            dialogos->informes.clear();
            bool cancelado = false;
            if (restaurar(copia("volteada.QRT"), cancelado)) {
                // A bit the stream never reads (the padding after its end
                // mark, or one the decoder ignores) changes nothing the stored
                // file decodes to: then exactly what was backed up comes
                // back, and the sums vouch for it.
                EXPECT_EQ(leer(base()), trabajoCopiado);
                EXPECT_EQ(leer(da()), documentosCopiados);
                ++sinEfecto;
                ++probados;
                continue;
            }
            // The text stops before the ending so that it matches both "dañado" and "dañada".
            EXPECT_TRUE(hayCaja(QStringLiteral("está dañad"))) << cajas().toStdString();
            // Refused before any content was shown to the user.
            EXPECT_TRUE(dialogos->informes.empty());
            EXPECT_EQ(leer(base()), bytesTrabajo);
            EXPECT_EQ(leer(da()), bytesDocumentos);
            EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/_bak")));
            EXPECT_FALSE(QFileInfo::exists(documentos + QStringLiteral("/_bak")));
            sinRestos();
            ++probados;
        }
        inicio += e.lngTamComp;
    }
    // Three entries with 15 offsets each give 45 tries, so an entry missing from the loop would
    // show. The limit on flips without effect keeps the lenient branch above from hiding a check
    // that has stopped detecting damage.
    EXPECT_GE(probados, 45);
    EXPECT_LE(sinEfecto, 3);
}

namespace {

// What is left of a box's text once the paths and names it quotes, and the
// engine's own detail after a blank line, are taken out: a Spanish or an
// English sentence in it shows by its small words.
QStringList palabrasAjenas(QString texto) {
    const qsizetype detalle = texto.indexOf(QStringLiteral("\r\n\r\n"));
    if (detalle >= 0) texto.truncate(detalle);
    QStringList palabras;
    // Splitting comes before filtering, so "/x/CorvaW05.MDB" becomes "/x/CorvaW05", dropped for
    // its slash, and "MDB", which is on no list. The tag's word is compared before lowering the
    // case, the rest is lowered to match the list.
    for (const QString &p : texto.split(QRegularExpression(QStringLiteral("[\\s(),;:.'¿?¡!]+")), Qt::SkipEmptyParts))
        if (!p.contains(u'/') && !p.contains(u'.') && p != kClave.section(u' ', 0, 0)) palabras << p.toLower();
    // A box fails as soon as one of these words appears in it, so a word that the Basque messages
    // use themselves must not be added.
    static const QStringList ajenas = {
        // Spanish
        QStringLiteral("el"), QStringLiteral("la"), QStringLiteral("los"), QStringLiteral("las"), QStringLiteral("de"),
        QStringLiteral("del"), QStringLiteral("no"), QStringLiteral("se"), QStringLiteral("en"), QStringLiteral("que"),
        QStringLiteral("y"), QStringLiteral("por"), QStringLiteral("con"), QStringLiteral("para"),
        QStringLiteral("fichero"), QStringLiteral("copia"), QStringLiteral("carpeta"), QStringLiteral("está"),
        QStringLiteral("disco"), QStringLiteral("puede"), QStringLiteral("datos"), QStringLiteral("error"),
        QStringLiteral("nada"),
        // English
        QStringLiteral("the"), QStringLiteral("of"), QStringLiteral("is"), QStringLiteral("file"),
        QStringLiteral("not"), QStringLiteral("input"), QStringLiteral("output"), QStringLiteral("and"),
        QStringLiteral("denied"), QStringLiteral("such"), QStringLiteral("no"), QStringLiteral("space"),
        QStringLiteral("device"), QStringLiteral("database"), QStringLiteral("cannot"), QStringLiteral("permission"),
        QStringLiteral("read"), QStringLiteral("write"), QStringLiteral("failed")};
    // The words found are returned instead of a yes or no, so a failed comparison prints which
    // ones were left in the text.
    QStringList encontradas;
    for (const QString &p : palabras)
        if (ajenas.contains(p)) encontradas << p;
    return encontradas;
}

}  // namespace

// Every refusal of the backup manager, and the engine's texts it leans on,
// in a Basque run: each box is Basque, with no Spanish or English sentence
// left in it (the names and paths it quotes aside).
TEST_F(RestauracionConjunta, EveryRefusalInABasqueRunIsBasque) {
    ASSERT_TRUE(salvar(copia()));
    const QByteArray buena = leer(copia());
    // The sound backup is made before the switch. From here on preparar gives Basque to each new
    // manager, while the engine keeps a language of its own that has to be set separately.
    idioma = QStringLiteral("E");
    database::setEngineMessageLanguage(QStringLiteral("E"));
    struct Restablecer {
        // A destructor does this so that the engine goes back to "C" even when an ASSERT leaves
        // the test early; otherwise later tests in the same process would get Basque texts.
        ~Restablecer() { database::setEngineMessageLanguage(QStringLiteral("C")); }
    } restablecer;
    // The result is ignored on purpose: the rows are judged by the boxes they raise. The file goes
    // to the backups' folder, so write faults armed for the data folder do not touch it.
    const auto restaura = [&](const QByteArray &bytes) {
        escribir(copia("mala.QRT"), bytes);
        bool cancelado = false;
        restaurar(copia("mala.QRT"), cancelado);
    };
    // Overwrites as many bytes as it is given and keeps the length, so the damage stays where it
    // was put. At offset 10, right after the header's length, "OTRO" replaces the start of the
    // tag.
    const auto conCambio = [&](qsizetype en, const QByteArray &nuevo) {
        QByteArray b = buena;
        b.replace(en, nuevo.size(), nuevo);
        return b;
    };
    const qint64 longitud = buena.left(10).trimmed().toLongLong();
    struct Caso {
        const char *nombre;
        std::function<void()> hacer;
    } casos[] = {
        {"not a backup", [&] { restaura("no es una copia"); }},
        {"a damaged header", [&] { restaura(buena + "X"); }},
        {"a header line cut", [&] { restaura(conCambio(120 + 63, "xx")); }},
        {"another tag", [&] { restaura(conCambio(10, "OTRO")); }},
        {"a damaged stored file", [&] { restaura(conCambio(longitud + 500, "\x55\x55\x55\x55")); }},
        {"an unregistered file", [&] { restaura(conCambio(buena.indexOf("CorvaW05.MDB"), "CorvaX05.MDB")); }},
        {"a backup that cannot be read",
         [&] {
             bool cancelado = false;
             restaurar(copia("no-esta.QRT"), cancelado);
         }},
        {"a full disk while restoring",
         [&] {
             fallos::fallarEscrituraTras(trabajo, 20000, ENOSPC);
             restaura(buena);
         }},
        {"a write failure while restoring",
         [&] {
             fallos::fallarEscrituraTras(trabajo, 20000, EIO);
             restaura(buena);
         }},
        {"a failed rename while restoring",
         [&] {
             fallos::fallarRenombrado(2, EIO);
             restaura(buena);
         }},
        {"in use on another workstation",
         [&] {
             auto otra = database::Database::OpenDatabase(base(), false, false);
             restaura(buena);
             salvar(copia("uso.QRT"));
         }},
        {"a missing data folder",
         [&] {
             const QString otra = trabajo + QStringLiteral(".fuera");
             ASSERT_TRUE(QDir().rename(trabajo, otra));
             restaura(buena);
             salvar(copia("no.QRT"));
             ASSERT_TRUE(QDir().rename(otra, trabajo));
         }},
        {"a full disk while backing up",
         [&] {
             fallos::fallarEscrituraTras(copias, 2000, ENOSPC);
             salvar(copia("llena.QRT"));
         }},
        {"a write failure while backing up",
         [&] {
             fallos::fallarEscrituraTras(copias, 2000, EIO);
             salvar(copia("fallo.QRT"));
         }},
        {"a folder for the backup that is not there", [&] { salvar(copias + QStringLiteral("/no/hay/copia.QRT")); }},
        {"a tag that cannot be written",
         [&] {
             // salvar builds its manager internally and offers no way to change the tag, so this
             // row goes through the same steps by hand and sets strClave between preparing and
             // saving.
             clsGestorCopiaSeguridad g;
             preparar(g);
             g.strClave = QString(41, u'T');
             dialogos->copiasNuevas.push_back(copia("larga.QRT"));
             QString fichero;
             bool cancelado = false;
             g.booSalvar(fichero, cancelado);
         }},
        {"a damaged database is not backed up",
         [&] {
             const QByteArray antes = leer(da());
             QByteArray b = antes;
             // Bytes 4096 to 8191 are overwritten and the size stays the same. SQLite's file
             // header, in the first 100 bytes, is left alone, so the file still looks like a
             // database. The good bytes are written back below for the rows that follow.
             b.replace(4096, 4096, QByteArray(4096, '\x5a'));
             escribir(da(), b);
             salvar(copia("danada.QRT"));
             escribir(da(), antes);
         }},
        {"the engine: a duplicate key",
         [&] {
             auto db = database::Database::OpenDatabase(base(), false, false);
             try {
                 // The fixture already holds this NIF, so the insert must throw. If it did not, no
                 // box would appear and the loop's check for at least one would fail.
                 db->Execute(QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('11111111H')"));
             } catch (const std::exception &e) {
                 platform::informationBox(database::engineFailureText(e), QStringLiteral("Base de Datos"));
             }
         }},
        {"the engine: a file in use",
         [&] {
             // Held outside the try block so that it is still open when the second open is
             // attempted; that conflict is what produces the message.
             auto db = database::Database::OpenDatabase(base(), true, false);
             try {
                 database::Database::OpenDatabase(base(), true, false);
             } catch (const std::exception &e) {
                 platform::informationBox(database::engineFailureText(e), QStringLiteral("Base de Datos"));
             }
         }},
    };
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        boxes->clear();
        c.hacer();
        fallos::desarmar();
        // A row that raised no box would pass the language check below without testing anything.
        EXPECT_GE(boxes->count(), 1);
        // With this variable set, the messages are printed to stderr so that they can be read by
        // eye.
        if (qEnvironmentVariableIsSet("CV_MOSTRAR_CAJAS"))
            for (const auto &b : boxes->boxes())
                std::fprintf(stderr, "[%s] %s\n", c.nombre, b.text.toUtf8().constData());
        for (const auto &b : boxes->boxes()) EXPECT_EQ(palabrasAjenas(b.text), QStringList()) << b.text.toStdString();
    }
    sinRestos();
}
