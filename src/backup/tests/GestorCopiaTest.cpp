/*
 * Drives the backup manager on real files in a temporary folder: tests save a working database,
 * change or spoil something, restore, and compare bytes, rows, permissions and message boxes. The
 * fixture supplies the folders, scripted dialog answers and a recorder for the boxes, so
 * operations run without a user. An outcome is read from two values together: a false return means
 * failure, while a true return with the cancelled flag set means that nothing was done but nothing
 * broke. Tests also look for leftovers such as temporary files and numbered copies in _bak. One
 * test runs the real Qt windows instead of the script.
 */
#include "backup/clsGestorCopiaSeguridad.h"

#include "Fixtures.h"
#include "backup/BaseNoFiable.h"
#include "backup/FormatoCopia.h"
#include "common/clsCompresorPkware.h"
#include "database/Engine.h"
#include "common/KMG_FIC.h"
#include "database/KMG_BAS.h"
#include "testing/RecordingMessageBoxes.h"

#include "backup/F_GUARDAR.h"
#include "backup/F_INFORME_CS.h"
#include "testing/TestScope.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace backup;
using namespace backup_test;
using platform::Answer;

namespace {

// The manager and the backups composed by hand in copiaDe() share this tag, so the latter get past
// the tag comparison.
const QString kClave = QStringLiteral("CENSO 036 2005");
const QString kBase = QStringLiteral("CorvaW05.MDB");

// GoogleTest builds a new fixture for each test, so folders, scripts and recorded boxes start
// fresh. Members are destroyed in reverse order, which removes the root folder last, after
// everything declared below it.
class GestorCopiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        trabajo = raiz.filePath(QStringLiteral("trabajo"));
        copias = raiz.filePath(QStringLiteral("copias"));
        QDir().mkpath(trabajo);
        QDir().mkpath(copias);
        referencia = raiz.filePath(QStringLiteral("CorvaR05.MDB"));
        crearBaseReferencia(referencia);
        // Two declarants, ANA and BEA: the count of 2 that later tests expect after a restore.
        crearBaseTrabajo(base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")},
                                  {QStringLiteral("22222222J"), QStringLiteral("BEA")}});
        dialogos = std::make_shared<DialogosGuion>();
    }

    QString base() const { return trabajo + u'/' + kBase; }
    QString copia(const char *nombre = "copia.QRT") const { return copias + u'/' + QLatin1String(nombre); }

    // Sets everything except the file list, which the caller registers afterwards. The manager
    // shares the dialogos object with the test, so answers queued after this call are still seen.
    void preparar(clsGestorCopiaSeguridad &g) {
        g.strClave = kClave;
        g.strRuta = trabajo;
        g.strModelo = QStringLiteral("036");
        g.intEjercicio = 2005;
        g.strBDLectura = referencia;
        g.strFIni = raiz.filePath(QStringLiteral("Corvane.INI"));
        g.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"));
        g.usarDialogos(dialogos);
    }

    // A backup of the working database at copia().
    void salvar() {
        clsGestorCopiaSeguridad g;
        preparar(g);
        g.booAgregarFichero({}, kBase);
        dialogos->copiasNuevas.push_back(copia());
        QString fichero;
        bool cancelado = true;
        // ASSERT macros need a function returning void, and on failure they leave this helper
        // alone: the calling test goes on.
        ASSERT_TRUE(g.booSalvar(fichero, cancelado)) << boxes->count();
        ASSERT_FALSE(cancelado);
    }

    // A restore of the files registered (the working database when none is given).
    bool restaurar(bool &cancelado, const QString &fichero, const QList<QPair<QString, QString>> &registrados = {}) {
        // A new manager for each restore, so the result depends on the backup file and the files
        // registered here and not on state left by the manager that saved.
        clsGestorCopiaSeguridad g;
        preparar(g);
        if (registrados.isEmpty()) g.booAgregarFichero({}, kBase);
        for (const auto &[sub, nombre] : registrados) g.booAgregarFichero(sub, nombre);
        dialogos->copiasRestaurar.push_back(fichero);
        cancelado = false;
        return g.booRestaurar(cancelado);
    }

    // A backup file of the given stored files (name, plain bytes), with the
    // original size as given or, when -1, the true one.
    void copiaDe(const QString &destino, const QList<std::tuple<QString, QString, QByteArray, qint64>> &ficheros) {
        // The files are compressed one at a time through the same two scratch paths, and their
        // streams are joined in the order of the entries. No sums entry is added, so the result
        // stands for a backup made before the sums.
        QList<EntradaCabecera> entradas;
        QByteArray datos;
        for (const auto &[sub, nombre, bytes, orig] : ficheros) {
            const QString plano = raiz.filePath(QStringLiteral("plano"));
            const QString comp = raiz.filePath(QStringLiteral("comp"));
            escribir(plano, bytes);
            ASSERT_TRUE(common::clsCompresorPkware().bPKWCompress(plano, comp));
            const QByteArray c = leer(comp);
            EntradaCabecera e;
            e.strSubRuta = sub;
            e.strNombre = nombre;
            e.lngTamComp = c.size();
            // A given size replaces the true one here, which lets a test write a header that
            // disagrees with what the stream expands to.
            e.lngTamOrig = orig < 0 ? bytes.size() : orig;
            entradas << e;
            datos += c;
            QFile::remove(plano);
            QFile::remove(comp);
        }
        escribir(destino, componerCabecera(kClave, QDateTime::currentDateTime(), entradas) + datos);
    }

    // Counts the rows of the same query that preparar() hands to the manager for its report.
    int declarantes(const QString &ruta) {
        auto db = database::Database::OpenDatabase(ruta, false, true);
        core::Coleccion filas;
        database::KMG_BAS::booBAS_CargarColeccion(db, filas, QStringLiteral("SELECT * FROM RESUMEN_DECLARANTES"), 0);
        db->Close();
        return filas.Count();
    }

    // Makes the working database differ from its backup, so a later count of 2 has to come from
    // the restore.
    void borrarDeclarantes() { ejecutar(base(), QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS;")); }

    // Temporary files of an operation: none may stay, here or beside the data.
    void sinRestos() {
        EXPECT_TRUE(tmp.restos().isEmpty()) << tmp.restos().join(u' ').toStdString();
        // Temporaries are told by name: QRT somewhere in it and .tmp at the end, or a .tmp.lck
        // lock. Both folders are searched because a backup is written in one and a restore in the
        // other.
        for (const QString &carpeta : {trabajo, copias})
            for (const QString &f : ficherosDe(carpeta))
                EXPECT_FALSE((f.contains(QStringLiteral("QRT")) && f.endsWith(QStringLiteral(".tmp"))) ||
                             f.endsWith(QStringLiteral(".tmp.lck")))
                    << f.toStdString();
    }

    // An empty text is contained in whatever box there is, so a call with just a title asks for
    // the title alone. Boxes from earlier steps of the test count too unless clear() was called in
    // between.
    bool hayCaja(const QString &texto, const QString &titulo = {}) {
        for (const auto &b : boxes->boxes())
            if (b.text.contains(texto) && (titulo.isEmpty() || b.title == titulo)) return true;
        return false;
    }

    QTemporaryDir raiz;
    TemporalPrivado tmp;
    QString trabajo, copias, referencia;
    std::shared_ptr<DialogosGuion> dialogos;
    testing_support::ScopedRecordingBoxes boxes;
};

TEST_F(GestorCopiaTest, BackupAndRestoreGiveBackTheWorkingDatabase) {
    // Kept from before the backup: the restored file must equal these bytes, not merely hold the
    // same rows.
    const QByteArray original = leer(base());
    salvar();
    const QByteArray bytes = leer(copia());
    // The database and its sums: a header of 120 + 2 x 65 bytes.
    EXPECT_TRUE(bytes.startsWith("250       CENSO 036 2005"));
    // The first name lies at 120 + 30 = 150, the second one line of 65 further at 215, and the
    // data begins at 250. The manager adds the sums entry itself, after the registered file.
    EXPECT_EQ(bytes.mid(150, 15), "CorvaW05.MDB   ");
    EXPECT_EQ(bytes.mid(215, 15), "SUMAS.CRC32    ");
    EXPECT_EQ(bytes.mid(250, 2), QByteArray("\x01\x06", 2));
    EXPECT_EQ(dialogos->nombresDefecto, QStringList{QStringLiteral("Copia Seguridad 036 2005")});
    EXPECT_EQ(dialogos->carpetas, QStringList{trabajo});

    borrarDeclarantes();
    ASSERT_EQ(declarantes(base()), 0);
    // A row count cannot be -1, so the 2 expected below proves that the report ran. It also proves
    // that the report read the extracted file, since the working database is empty at that moment.
    int enInforme = -1;
    dialogos->informe = [&](const PeticionInforme &p) {
        BaseNoFiable extraida(p.strBDE, false);
        core::Coleccion filas;
        database::KMG_BAS::booBAS_CargarColeccion(extraida.db(), filas,
                                                  QStringLiteral("SELECT * FROM RESUMEN_DECLARANTES"), 0);
        enInforme = filas.Count();
        return true;
    };
    // Starts as true so that the check below shows the manager itself cleared it.
    bool cancelado = true;
    EXPECT_TRUE(restaurar(cancelado, copia()));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(enInforme, 2);
    ASSERT_EQ(dialogos->informes.size(), 1u);
    const PeticionInforme &p = dialogos->informes[0];
    EXPECT_EQ(p.strRutaCs, copia());
    EXPECT_EQ(p.strBDL, referencia);
    EXPECT_EQ(p.consultas, QStringList{QStringLiteral("RESUMEN_DECLARANTES")});
    EXPECT_EQ(leer(base()), original);
    EXPECT_EQ(declarantes(base()), 2);
    // The copy kept is the database that was replaced, so it holds the emptied tables and not the
    // restored rows. The number goes at the end of the base name: CorvaW05 and 1 give
    // CorvaW051.BAK.
    EXPECT_TRUE(QFileInfo::exists(trabajo + QStringLiteral("/_bak/CorvaW051.BAK")));
    EXPECT_EQ(declarantes(trabajo + QStringLiteral("/_bak/CorvaW051.BAK")), 0);

    // Each restore keeps one more numbered copy.
    EXPECT_TRUE(restaurar(cancelado, copia()));
    EXPECT_TRUE(QFileInfo::exists(trabajo + QStringLiteral("/_bak/CorvaW052.BAK")));
    EXPECT_EQ(boxes->count(), 0);
    sinRestos();
}

TEST_F(GestorCopiaTest, BackupOutcomes) {
    // One manager makes the three attempts, so the two cancelled ones must leave nothing behind
    // that disturbs the last.
    clsGestorCopiaSeguridad g;
    preparar(g);
    g.booAgregarFichero({}, kBase);
    // A marker value: closing the dialog leaves the path as it was, while answering No to the
    // overwrite question returns the path that had been chosen.
    QString fichero = QStringLiteral("sin tocar");
    bool cancelado = false;

    // The dialog closed without accepting.
    EXPECT_TRUE(g.booSalvar(fichero, cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(fichero, QStringLiteral("sin tocar"));
    EXPECT_FALSE(QFileInfo::exists(copia()));

    // No to the overwrite question: the existing file stays.
    escribir(copia(), "anterior");
    dialogos->copiasNuevas.push_back(copia());
    boxes->script({Answer::No});
    EXPECT_TRUE(g.booSalvar(fichero, cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(fichero, copia());
    EXPECT_EQ(leer(copia()), "anterior");
    EXPECT_TRUE(hayCaja(QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"), QStringLiteral("QRT")));

    // Yes: replaced by a verified backup.
    dialogos->copiasNuevas.push_back(copia());
    boxes->script({Answer::Yes});
    EXPECT_TRUE(g.booSalvar(fichero, cancelado));
    EXPECT_FALSE(cancelado);
    // 250 is 120 + 2 x 65, the database and its sums. The cancelled attempts have not added
    // entries.
    EXPECT_TRUE(leer(copia()).startsWith("250 "));
    sinRestos();
}

TEST_F(GestorCopiaTest, AFailedBackupNeverReplacesTheEarlierOne) {
    // The missing source fails when it is compressed. The other four break a rule of the header,
    // so no header could be read back from them as written, and they share one box text.
    struct Caso {
        const char *nombre;
        QString sub, archivo, clave;
        QString caja;
    } casos[] = {
        {"missing source",
         {},
         QStringLiteral("NOESTA.MDB"),
         kClave,
         QStringLiteral("No se ha podido comprimir el fichero")},
        {"name of 16", {}, QStringLiteral("ABCDEFGHIJKL.MDB"), kClave, QStringLiteral("No se puede hacer la copia")},
        {"tag of 41", {}, kBase, QString(41, u'T'), QStringLiteral("No se puede hacer la copia")},
        {"tag ending in a blank", {}, kBase, kClave + u' ', QStringLiteral("No se puede hacer la copia")},
        {"sub-folder climbing out", QStringLiteral(".."), kBase, kClave, QStringLiteral("No se puede hacer la copia")},
    };
    for (const Caso &c : casos) {
        escribir(copia(), "anterior");
        boxes->clear();
        clsGestorCopiaSeguridad g;
        preparar(g);
        g.strClave = c.clave;
        g.booAgregarFichero(c.sub, c.archivo);
        dialogos->copiasNuevas.push_back(copia());
        // The Yes to overwriting is scripted as well, so the user's consent alone must not destroy
        // the earlier backup: it has to stay whole until the new one is complete.
        boxes->script({Answer::Yes});
        QString fichero;
        bool cancelado = true;
        EXPECT_FALSE(g.booSalvar(fichero, cancelado)) << c.nombre;
        // A failure is not a cancellation: both the returned value and the flag are false.
        EXPECT_FALSE(cancelado) << c.nombre;
        EXPECT_EQ(leer(copia()), "anterior") << c.nombre;
        EXPECT_TRUE(hayCaja(c.caja)) << c.nombre;
    }
    sinRestos();
}

TEST_F(GestorCopiaTest, AFolderThatCannotBeWrittenGivesNoPath) {
    clsGestorCopiaSeguridad g;
    preparar(g);
    g.booAgregarFichero({}, kBase);
    // The folders no/hay do not exist, so no file can be created at the chosen path, and the
    // caller gets an empty path back.
    dialogos->copiasNuevas.push_back(raiz.filePath(QStringLiteral("no/hay/copia.QRT")));
    QString fichero;
    bool cancelado = true;
    EXPECT_FALSE(g.booSalvar(fichero, cancelado));
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(fichero.isEmpty());
    EXPECT_TRUE(hayCaja(QString(), QStringLiteral("Crear fichero")));
    sinRestos();
}

TEST_F(GestorCopiaTest, ADatabaseInUseOrWithJournalFilesIsNotTouched) {
    {
        // The handle lives inside these braces. The salvar() that follows them needs the database
        // free again and would fail with it still open.
        auto enUso = database::Database::OpenDatabase(base(), false, false);
        clsGestorCopiaSeguridad g;
        preparar(g);
        g.booAgregarFichero({}, kBase);
        dialogos->copiasNuevas.push_back(copia());
        QString fichero;
        bool cancelado = false;
        EXPECT_FALSE(g.booSalvar(fichero, cancelado));
        EXPECT_TRUE(hayCaja(QStringLiteral("está en uso")));
        EXPECT_FALSE(QFileInfo::exists(copia()));
    }
    salvar();
    {
        auto enUso = database::Database::OpenDatabase(base(), false, true);
        boxes->clear();
        // Compared again after the refused restore: a database that someone has open must keep its
        // content.
        const QByteArray antes = leer(base());
        bool cancelado = false;
        EXPECT_FALSE(restaurar(cancelado, copia()));
        EXPECT_TRUE(hayCaja(QStringLiteral("está en uso")));
        EXPECT_EQ(leer(base()), antes);
    }
    // A side file the engine leaves in place is refused both ways.
    escribir(base() + QStringLiteral("-shm"), QByteArray(32768, '\0'));
    boxes->clear();
    bool cancelado = false;
    EXPECT_FALSE(restaurar(cancelado, copia()));
    EXPECT_TRUE(hayCaja(QStringLiteral("ficheros de diario")));
    // The refusal comes before the numbered copy is made, so not even its folder appears.
    EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/_bak")));
    QFile::remove(base() + QStringLiteral("-shm"));
    sinRestos();
}

TEST_F(GestorCopiaTest, AHotJournalIsRolledBackBeforeTheBackup) {
    // A transaction cut short: the journal holds the pages before it.
    const QByteArray antes = leer(base());
    // A cache of one page forces changed pages into the database file before the commit, while the
    // journal keeps their earlier content. Both files are read in that state, as a program killed
    // in mid-transaction would leave them.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base()).constData(), &db), SQLITE_OK);
    sqlite3_exec(
        db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; DELETE FROM PERSONAS; DELETE FROM DECLARANTES;",
        nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA cache_spill=ON;", nullptr, nullptr, nullptr);
    const QString diario = base() + QStringLiteral("-journal");
    ASSERT_TRUE(QFileInfo::exists(diario));
    const QByteArray journal = leer(diario);
    const QByteArray aMedias = leer(base());
    ASSERT_NE(aMedias, antes);  // pages of the cut transaction reached the file
    // The rollback repairs the file and removes the journal, and closing releases the locks. Only
    // then is the half-done state written back: SQLite takes a journal as hot, and rolls it back,
    // when no connection holds a write lock on the database.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    escribir(base(), aMedias);
    escribir(diario, journal);

    // Copying the file as it lies would store half a transaction. The database has to be opened
    // first so that the engine applies the journal, after which the two deleted declarants are
    // back.
    salvar();
    EXPECT_FALSE(QFileInfo::exists(diario));
    EXPECT_EQ(declarantes(base()), 2);
    sinRestos();
}

TEST_F(GestorCopiaTest, AWriteAheadLogIsFoldedInBeforeTheBackup) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(base()).constData(), &db), SQLITE_OK);
    // SQLite normally moves the log into the database when the last connection closes. This
    // setting stops that, and wal_autocheckpoint=0 stops it while the connection is open, so
    // CARMEN stays in the -wal file alone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                 "INSERT INTO PERSONAS (NIF, NOM) VALUES ('33333333P', 'CARMEN');"
                 "INSERT INTO DECLARANTES (NIF) VALUES ('33333333P');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(QFileInfo::exists(base() + QStringLiteral("-wal")));
    salvar();
    // The backup stores the main file and not its side files, so the log must be inside it and the
    // side files gone by now.
    for (const char *lado : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(base() + QLatin1String(lado))) << lado;
    borrarDeclarantes();
    dialogos->respuestasInforme = {true};
    bool cancelado = true;
    EXPECT_TRUE(restaurar(cancelado, copia()));
    // Two declarants from the fixture and CARMEN, whose row was in the log alone when the backup
    // began. Without the fold the count would be 2.
    EXPECT_EQ(declarantes(base()), 3);
    sinRestos();
}

TEST_F(GestorCopiaTest, TheExtractedDatabaseIsTheOwnersOnly) {
    salvar();
    // Widens the rights of the working database so that an extracted file that copied them would
    // be caught.
    QFile::setPermissions(base(), QFile::permissions(base()) | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QFileDevice::Permissions antes = QFile::permissions(base());
    QFileDevice::Permissions extraida;
    // The rights are read inside the report because the extracted file is a temporary one that is
    // gone or renamed when the restore ends. It lies in the folder of its target.
    dialogos->informe = [&](const PeticionInforme &p) {
        extraida = QFile::permissions(p.strBDE);
        EXPECT_EQ(common::KMG_FIC::strExtraerRuta(p.strBDE), trabajo + u'/');
        return true;
    };
    bool cancelado = true;
    EXPECT_TRUE(restaurar(cancelado, copia()));
    // On Unix Qt reports the rights of the owner and of the current user as separate flags, so
    // both pairs are masked out. A bit left over would be a right of the group or of others, or an
    // execute right.
    EXPECT_EQ(
        extraida & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::Permissions());
    // The restored file keeps the rights of the one it replaced.
    EXPECT_EQ(QFile::permissions(base()), antes);
    sinRestos();
}

TEST_F(GestorCopiaTest, RestoreOutcomes) {
    salvar();
    const QByteArray antes = leer(base());
    bool cancelado = false;

    // The dialog closed without accepting.
    {
        // Nothing is queued in the script, which stands for a dialog closed without a choice.
        clsGestorCopiaSeguridad g;
        preparar(g);
        EXPECT_TRUE(g.booRestaurar(cancelado));
        EXPECT_TRUE(cancelado);
    }
    // Content refused.
    dialogos->respuestasInforme.push_back(false);
    EXPECT_TRUE(restaurar(cancelado, copia()));
    EXPECT_TRUE(cancelado);
    // An empty path.
    EXPECT_FALSE(restaurar(cancelado, QStringLiteral("  ")));
    EXPECT_FALSE(cancelado);
    // Another tag.
    {
        boxes->clear();
        clsGestorCopiaSeguridad g;
        preparar(g);
        g.booAgregarFichero({}, kBase);
        // Set after preparar(), so the manager's tag differs from the stored one in its last
        // digit.
        g.strClave = QStringLiteral("CENSO 036 2006");
        dialogos->copiasRestaurar.push_back(copia());
        cancelado = false;
        EXPECT_FALSE(g.booRestaurar(cancelado));
        EXPECT_FALSE(cancelado);
        // The text the program has always given, with the program's own tag.
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text,
                  QStringLiteral("La clave no coincide con la de ésta copia de seguridad (CENSO 036 2006)"));
        EXPECT_EQ(boxes->last().title, QStringLiteral("Restaurar copia de seguridad"));
    }
    EXPECT_EQ(leer(base()), antes);
    EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/_bak")));
    sinRestos();
}

TEST_F(GestorCopiaTest, BadBackupsAreRefusedBeforeAnythingIsTouched) {
    salvar();
    const QByteArray buena = leer(copia());
    QByteArray otraBase;
    {
        // A sound database that lacks the view read by the manager's query: it extracts without
        // fault but has no declarants to show.
        const QString sinVista = raiz.filePath(QStringLiteral("sinvista.MDB"));
        crearBaseTrabajo(sinVista);
        ejecutar(sinVista, QStringLiteral("DROP VIEW RESUMEN_DECLARANTES;"));
        otraBase = leer(sinVista);
    }
    QByteArray conDisparador;
    {
        // A sound database with one trigger added, which would empty DECLARANTES at the next
        // insertion into PERSONAS. Its pages are intact, so it has to be refused for what its
        // schema holds.
        const QString hostil = raiz.filePath(QStringLiteral("hostil.MDB"));
        crearBaseTrabajo(hostil);
        ejecutar(hostil,
                 QStringLiteral("CREATE TRIGGER T AFTER INSERT ON PERSONAS BEGIN DELETE FROM DECLARANTES; END;"));
        conDisparador = leer(hostil);
    }
    // Despite the name, these are the bytes of the working database as it stands, so the cases
    // that use them go wrong for another reason than the content.
    QByteArray cambiado = leer(base());
    // The stage at which the restore must stop, told by the title or text of the box. Ejercicio
    // ends as a cancellation, with true returned and the flag set; the other three return false.
    enum Esperado { Cabecera, Descomprimir, Ejercicio, Fuera };
    struct Caso {
        const char *nombre;
        std::function<void(const QString &)> hacer;
        Esperado esperado;
    } casos[] = {
        {"short file", [&](const QString &r) { escribir(r, buena.left(60)); }, Cabecera},
        {"trailing bytes", [&](const QString &r) { escribir(r, buena + "X"); }, Cabecera},
        {"truncated data", [&](const QString &r) { escribir(r, buena.left(buena.size() - 10)); }, Cabecera},
        {"another length",
         [&](const QString &r) {
             // The header promises one byte less than the stream gives. The content is good, so
             // the difference in length is the one sign of trouble.
             copiaDe(r, {{QString(), kBase, cambiado, cambiado.size() - 1}});
         },
         Descomprimir},
        {"no database",
         [&](const QString &r) {
             copiaDe(r, {{QString(), kBase, QByteArray(5000, 'x'), -1}});
         },
         Descomprimir},
        {"damaged data",
         [&](const QString &r) {
             QByteArray b = buena;
             // The header ends at 250, so changes from 260 on fall in the stored data and the
             // header still reads well. The exclusive or with a value other than zero alters each
             // byte it touches.
             for (int i = 260; i < b.size(); i += 7) b[i] = static_cast<char>(b[i] ^ 0x5A);
             escribir(r, b);
         },
         Descomprimir},
        {"trigger the template lacks",
         [&](const QString &r) {
             copiaDe(r, {{QString(), kBase, conDisparador, -1}});
         },
         Descomprimir},
        {"expands far past its size",
         [&](const QString &r) {
             // The header promises 100 bytes and the stream yields 20,000,000, so the output has
             // to be held against the promised size.
             copiaDe(r, {{QString(), kBase, QByteArray(20'000'000, '\0'), 100}});
         },
         Descomprimir},
        {"bytes after the end of the stream",
         [&](const QString &r) {
             copiaDe(r, {{QString(), kBase, cambiado, -1}});
             // The stored file grows by 100,000 bytes the stream never reads.
             QByteArray b = leer(r);
             // The compressed size at offset 165 and the file itself grow by the same 100,000
             // bytes. The header therefore agrees with the file length and is accepted, and the
             // surplus shows up when the stream ends early.
             const qint64 comp = b.mid(165, 9).trimmed().toLongLong();
             b.replace(165, 9, strAjustar(QString::number(comp + 100'000), 9).toLatin1());
             escribir(r, b + QByteArray(100'000, 'j'));
         },
         Descomprimir},
        {"no declarant query",
         [&](const QString &r) {
             copiaDe(r, {{QString(), kBase, otraBase, -1}});
         },
         Ejercicio},
        {"two entries, one target",
         [&](const QString &r) {
             // An empty sub-folder and "." lead to the same file. This pair is refused while the
             // header is read, before anything is extracted.
             copiaDe(r, {{QString(), kBase, cambiado, -1}, {QStringLiteral("."), kBase, cambiado, -1}});
         },
         Cabecera},
        {"same target through a backslash",
         [&](const QString &r) {
             QDir().mkpath(trabajo + QStringLiteral("/sub"));
             // This pair gets past the reading of the header and is refused at a later step, under
             // another title. The folder exists, so its absence cannot be what stops the restore.
             copiaDe(r, {{QStringLiteral("sub"), kBase, cambiado, -1}, {QStringLiteral("sub\\"), kBase, cambiado, -1}});
         },
         Fuera},
    };
    const QByteArray antes = leer(base());
    for (const Caso &c : casos) {
        boxes->clear();
        // Two acceptances wait in the script, so a report shown by mistake would be accepted and
        // the restore would go ahead. The refusal has to come from the manager.
        dialogos->respuestasInforme = {true, true};
        const QString r = copia("mala.QRT");
        c.hacer(r);
        bool cancelado = false;
        const bool resultado = restaurar(cancelado, r);
        switch (c.esperado) {
        case Cabecera:
            EXPECT_FALSE(resultado) << c.nombre;
            EXPECT_TRUE(hayCaja(QString(), QStringLiteral("Recuperar cabeceras"))) << c.nombre;
            break;
        case Descomprimir:
            EXPECT_FALSE(resultado) << c.nombre;
            EXPECT_TRUE(
                hayCaja(QStringLiteral("guardado en la copia de seguridad ") + r + QStringLiteral(" está dañado"),
                        QStringLiteral("QRT")))
                << c.nombre;
            break;
        case Ejercicio:
            EXPECT_TRUE(resultado) << c.nombre;
            EXPECT_TRUE(cancelado) << c.nombre;
            EXPECT_TRUE(hayCaja(QStringLiteral("No se recuperarán los datos"), QStringLiteral("QRT"))) << c.nombre;
            break;
        case Fuera:
            EXPECT_FALSE(resultado) << c.nombre;
            EXPECT_TRUE(hayCaja(QString(), QStringLiteral("Restaurar"))) << c.nombre;
            break;
        }
        // Besides the box, each case must stop before the user is shown the content, before a
        // numbered copy is made and before a target is written.
        EXPECT_TRUE(dialogos->informes.empty()) << c.nombre;
        EXPECT_EQ(leer(base()), antes) << c.nombre;
        EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/_bak"))) << c.nombre;
        EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/sub/") + kBase)) << c.nombre;
    }
    sinRestos();
}

TEST_F(GestorCopiaTest, ATargetThroughASymbolicLinkIsRefused) {
    QTemporaryDir fuera;
    // The link lies inside the working folder but leads out of it, so a check of the path's text
    // alone would let the restore write there.
    ASSERT_TRUE(QFile::link(fuera.path(), trabajo + QStringLiteral("/enlace")));
    copiaDe(copia(), {{QStringLiteral("enlace"), kBase, leer(base()), -1}});
    bool cancelado = false;
    dialogos->respuestasInforme = {true};
    EXPECT_FALSE(restaurar(cancelado, copia(), {{QStringLiteral("enlace"), kBase}}));
    EXPECT_TRUE(hayCaja(QString(), QStringLiteral("Restaurar")));
    EXPECT_TRUE(ficherosDe(fuera.path()).isEmpty());
    // A target that is itself a link is refused too.
    ASSERT_TRUE(QFile::link(fuera.path() + QStringLiteral("/x.MDB"), trabajo + QStringLiteral("/X.MDB")));
    copiaDe(copia(), {{QString(), QStringLiteral("X.MDB"), leer(base()), -1}});
    // The refusal above left a box with the same title, which would satisfy the next check by
    // itself.
    boxes->clear();
    EXPECT_FALSE(restaurar(cancelado, copia(), {{QString(), QStringLiteral("X.MDB")}}));
    EXPECT_TRUE(hayCaja(QString(), QStringLiteral("Restaurar")));
    EXPECT_TRUE(ficherosDe(fuera.path()).isEmpty());
    sinRestos();
}

TEST_F(GestorCopiaTest, ASubFolderEntryRestoresIntoItsFolderAndANewFileHasNoNumberedCopy) {
    QDir().mkpath(trabajo + QStringLiteral("/sub"));
    // The stored bytes are those of the working database under a new name, so the content checks
    // pass and the test is about the place.
    copiaDe(copia(), {{QStringLiteral("sub"), QStringLiteral("NUEVA.MDB"), leer(base()), -1}});
    dialogos->respuestasInforme = {true};
    bool cancelado = true;
    EXPECT_TRUE(restaurar(cancelado, copia(), {{QStringLiteral("sub"), QStringLiteral("NUEVA.MDB")}}));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(leer(trabajo + QStringLiteral("/sub/NUEVA.MDB")), leer(base()));
    // With no earlier file at the target there is nothing to keep. The _bak folder would lie
    // beside the restored file, here inside sub.
    EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/sub/_bak")));
    sinRestos();
}

namespace {

// The engine's check of a database file ("quick_check" or "integrity_check"): its first line.
QString chequeo(const QString &ruta, const char *pragma) {
    sqlite3 *db = nullptr;
    // Opened for reading only, so the check cannot change the file that is being judged.
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    // Stays as the answer when the statement cannot be prepared or gives no row, as with a file
    // too damaged to open. It differs from "ok", so such a file counts as failed.
    QString r = QStringLiteral("no se ejecuta");
    if (sqlite3_prepare_v2(db, (QByteArray("PRAGMA ") + pragma).constData(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        r = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return r;
}

}  // namespace

// A backup made before the sums (its last entry is no sums file) is still
// restored; but an extracted database whose index disagrees with its table,
// which only the full check tells, is refused.
TEST_F(GestorCopiaTest, ABackupWithoutSumsIsRestoredOnlyWhenItsDatabasePassesTheFullCheck) {
    const QByteArray sana = leer(base());
    // One key changed in one of its two places (the table or its index).
    const QString desigual = raiz.filePath(QStringLiteral("desigual.MDB"));
    QByteArray bytes = sana;
    // The first place where the key's text occurs. The new key has the same nine bytes, so the
    // page keeps its structure and the only fault is that table and index no longer agree.
    const qsizetype en = bytes.indexOf("11111111H");
    ASSERT_GT(en, 0);
    bytes.replace(en, 9, "11111111Z");
    escribir(desigual, bytes);
    // quick_check does not compare index entries with the rows, integrity_check does. These two
    // asserts confirm that the damage is of the kind that the quick check misses.
    ASSERT_EQ(chequeo(desigual, "quick_check"), QStringLiteral("ok"));
    ASSERT_NE(chequeo(desigual, "integrity_check"), QStringLiteral("ok"));

    // The working database now differs from both backups, so equality with sana at the end can
    // come only from the second restore.
    borrarDeclarantes();
    const QByteArray antes = leer(base());
    // The report would accept any content, so the first refusal is the manager's own.
    dialogos->informe = [](const PeticionInforme &) { return true; };
    copiaDe(copia(), {{QString(), kBase, bytes, -1}});
    bool cancelado = false;
    EXPECT_FALSE(restaurar(cancelado, copia()));
    EXPECT_TRUE(hayCaja(QStringLiteral("guardado en la copia de seguridad ") + copia() + QStringLiteral(" está dañado"),
                        QStringLiteral("QRT")));
    EXPECT_EQ(leer(base()), antes);
    EXPECT_FALSE(QFileInfo::exists(trabajo + QStringLiteral("/_bak")));

    copiaDe(copia(), {{QString(), kBase, sana, -1}});
    boxes->clear();
    EXPECT_TRUE(restaurar(cancelado, copia()));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(leer(base()), sana);
    EXPECT_EQ(boxes->count(), 0);
    sinRestos();
}

// A working database with one damaged page is not backed up: the box says
// so and what to do, in the user's language, and no backup file is left.
TEST_F(GestorCopiaTest, ADatabaseWithADamagedPageIsNotBackedUp) {
    // 3000 long rows spread the database over more than 40 pages, so that one from the middle can
    // be spoilt and the start of the file left alone. The keys run from 00000001Q to 00003000Q and
    // cannot clash with those of the fixture.
    ejecutar(base(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                    "INSERT INTO PERSONAS (NIF, NOM, MAIL) SELECT printf('%08dQ', i), "
                                    "printf('NOMBRE %d', i), printf('p%d@correo.example', i) FROM n;"));
    QByteArray bytes = leer(base());
    const qsizetype pagina = 4096;
    ASSERT_GT(bytes.size(), 40 * pagina);
    // A page in the middle, overwritten whole.
    const qsizetype inicio = (bytes.size() / pagina / 2) * pagina;
    // The start is rounded down to a page boundary: with 100 pages, 100 / 2 x 4096 = 204,800. As
    // many bytes go in as come out, so the file size gives nothing away.
    bytes.replace(inicio, pagina, QByteArray(pagina, '\x5a'));
    escribir(base(), bytes);
    ASSERT_NE(chequeo(base(), "integrity_check"), QStringLiteral("ok"));
    // C selects the Spanish text and E the Basque one. Both rounds use the same damaged file, so
    // the first must leave it and the folder as it found them.
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        boxes->clear();
        clsGestorCopiaSeguridad g;
        preparar(g);
        g.strIdioma = QString::fromLatin1(idioma);
        g.booAgregarFichero({}, kBase);
        dialogos->copiasNuevas.push_back(copia());
        QString fichero;
        bool cancelado = true;
        EXPECT_FALSE(g.booSalvar(fichero, cancelado));
        EXPECT_FALSE(cancelado);
        EXPECT_FALSE(QFileInfo::exists(copia()));
        // One box, and not a second one from the step that gave up because of the first.
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, QStringLiteral("QRT"));
        EXPECT_TRUE(boxes->last().text.contains(base()));
        EXPECT_TRUE(boxes->last().text.contains(idioma == QByteArray("C")
                                                    ? QStringLiteral("está dañada; no se ha hecho la copia")
                                                    : QStringLiteral("hondatuta dago; ez da segurtasun-kopia egin")))
            << boxes->last().text.toStdString();
    }
    // The check must not repair or write anything: the database still has the very bytes it was
    // given, damaged page included.
    EXPECT_EQ(leer(base()), bytes);
    sinRestos();
}

TEST(GestorCopia, PathRule) {
    // Blanks around the folder are trimmed and one slash joins the parts, whichever of them brings
    // its own. An empty folder still gives the slash, so the result is then a path from the root.
    EXPECT_EQ(clsGestorCopiaSeguridad::strComponerRuta(QStringLiteral(" /Trabajo "), QStringLiteral("Datos.MDB")),
              QStringLiteral("/Trabajo/Datos.MDB"));
    EXPECT_EQ(clsGestorCopiaSeguridad::strComponerRuta(QStringLiteral("/Trabajo/"), QStringLiteral("/Datos.MDB")),
              QStringLiteral("/Trabajo/Datos.MDB"));
    EXPECT_EQ(clsGestorCopiaSeguridad::strComponerRuta(QString(), QStringLiteral("Datos.MDB")),
              QStringLiteral("/Datos.MDB"));
    // Backslashes become slashes in the second part alone; the folder is left as it was given.
    EXPECT_EQ(clsGestorCopiaSeguridad::strComponerRuta(QStringLiteral("sub\\dir"), QStringLiteral("a\\b")),
              QStringLiteral("sub\\dir/a/b"));
}

}  // namespace

namespace {

// Runs `accion` on the first visible top-level widget of type W once one
// is shown and `listo` holds, polling the event loop the modal dialog runs.
template <class W>
void cuandoSeMuestre(std::function<bool(W *)> listo, std::function<void(W *)> accion) {
    auto *reloj = new QTimer(testing_support::testScope());  // never beyond the test
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, listo, accion] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<W *>(w);
            if (d && d->isVisible() && listo(d)) {
                // Stopped before the action runs: a click in it may start another event loop,
                // where the timer would fire again and repeat the action.
                reloj->stop();
                reloj->deleteLater();
                accion(d);
                // Leaves the loop at once, since the action may have closed windows that are still
                // in the list being walked.
                return;
            }
        }
    });
    // Returns straight away with the timer running, so it must be called before the call that
    // opens the modal window and blocks.
    reloj->start(10);
}

}  // namespace

TEST_F(GestorCopiaTest, ThroughTheRealWindows) {
    clsGestorCopiaSeguridad g;
    preparar(g);
    g.usarDialogos(std::make_shared<DialogosQt>());
    g.strRuta = copias;  // both dialogs open on the data folder
    // The manager looks for its files under strRuta, so the database has to move along with that
    // setting.
    QFile::rename(base(), copias + u'/' + kBase);
    g.booAgregarFichero({}, kBase);
    cuandoSeMuestre<F_GUARDAR>([](F_GUARDAR *) { return true; },
                               [](F_GUARDAR *d) {
                                   EXPECT_EQ(d->txtArchivo()->text(), QStringLiteral("Copia Seguridad 036 2005"));
                                   // The typed name is cut at its first dot and given the backup
                                   // extension: copia.final.zip becomes copia.QRT, the path
                                   // expected below.
                                   d->txtArchivo()->setText(QStringLiteral("copia.final.zip"));
                                   QTest::mouseClick(d->cmd(0), Qt::LeftButton);
                               });
    QString fichero;
    bool cancelado = true;
    ASSERT_TRUE(g.booSalvar(fichero, cancelado));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(fichero, copia());

    clsGestorCopiaSeguridad r;
    preparar(r);
    r.usarDialogos(std::make_shared<DialogosQt>());
    r.strRuta = copias;
    r.booAgregarFichero({}, kBase);
    // The file list may fill some time after the window appears, so the action waits for a first
    // row and not just for the window.
    cuandoSeMuestre<F_ELEGIR>(
        [](F_ELEGIR *d) { return d->archivo()->model()->rowCount(d->archivo()->rootIndex()) > 0; },
        [this](F_ELEGIR *d) {
            // Only the backup shows under the backup filter.
            EXPECT_EQ(d->archivo()->model()->rowCount(d->archivo()->rootIndex()), 1);
            const QModelIndex i = d->archivo()->model()->index(0, 0, d->archivo()->rootIndex());
            QTest::mouseClick(d->archivo()->viewport(), Qt::LeftButton, {}, d->archivo()->visualRect(i).center());
            // Scripted before the click, because a question raised by accepting would be answered
            // while the click is still being handled.
            boxes->script({Answer::Yes});
            QTest::mouseClick(d->cmd(0), Qt::LeftButton);
            // The report opens after this chooser has closed, so the wait for it is set up here,
            // before control goes back to the restore.
            cuandoSeMuestre<F_INFORME_CS>([](F_INFORME_CS *) { return true; },
                                          [](F_INFORME_CS *f) {
                                              EXPECT_EQ(f->LtCS()->topLevelItemCount(), 2);
                                              QTest::mouseClick(f->Cmd(0), Qt::LeftButton);
                                          });
        });
    cancelado = true;
    EXPECT_TRUE(r.booRestaurar(cancelado));
    EXPECT_FALSE(cancelado);
    // The numbered copy goes beside the file it was taken from, which in this test is in the
    // backup folder.
    EXPECT_TRUE(QFileInfo::exists(copias + QStringLiteral("/_bak/CorvaW051.BAK")));
    sinRestos();
}

namespace {

mode_t modoDe(const QString &ruta) {
    // Zeroed first, so if stat() fails the result is 0 and cannot pass for the mode a test
    // expects. The mask drops the file type and the set-group bit.
    struct stat s {};
    ::stat(QFile::encodeName(ruta).constData(), &s);
    return s.st_mode & 0777;
}

}  // namespace

// In a folder an office shares through its group, the backup written there
// and a database a restore puts there anew are the group's to read and write
// (under the office's umask), as the program's other files there are.
TEST_F(GestorCopiaTest, ABackupAndANewRestoredFileInAGroupFolderAreTheGroups) {
    // 02770 gives owner and group full rights and others none. On Linux the leading 2 makes new
    // files take the group of the folder.
    for (const QString &carpeta : {trabajo, copias})
        ASSERT_EQ(::chmod(QFile::encodeName(carpeta).constData(), 02770), 0);
    // The mask belongs to the whole process, so it is put back once the restore is done. It clears
    // just the write right of others, which leaves the group's rights to the manager.
    const mode_t antes = ::umask(002);
    salvar();
    // Owner and group read and write, others nothing, as in the folder itself. The mask alone
    // would turn 0666 into 0664 and let others read.
    EXPECT_EQ(modoDe(copia()), 0660u);
    // With the old file gone the restore creates a new one. Otherwise it would take over the
    // rights of the file it replaces, as another test checks.
    ASSERT_TRUE(QFile::remove(base()));
    dialogos->respuestasInforme = {true};
    bool cancelado = true;
    EXPECT_TRUE(restaurar(cancelado, copia()));
    ::umask(antes);
    EXPECT_EQ(modoDe(base()), 0660u);
    EXPECT_EQ(declarantes(base()), 2);
    sinRestos();
}

// The file list takes any file: a text file, one in a sub-folder, an empty
// one and a text file that only looks like a database's start back up and
// restore byte for byte beside the working database, checked by their sums
// alone; the working database keeps its report and its full check.
TEST_F(GestorCopiaTest, AnyFileOfTheListIsBackedUpAndRestoredByteForByte) {
    struct Fichero {
        const char *sub, *nombre;
        QByteArray bytes;
    };
    // Two entries are called NOTAS.TXT in different folders, so a file is known by folder and name
    // together. The empty one has an original size of 0, which must not be taken for damage.
    const QList<Fichero> ficheros = {
        {"", "NOTAS.TXT", QByteArray("Notas del asesor\r\nsegunda línea\r\n").repeated(40)},
        {"_DA", "NOTAS.TXT", QByteArray("en una subcarpeta\n")},
        {"", "VACIO.DAT", QByteArray()},
        {"OTROS", "CASI.BIN", QByteArray("SQLite format 2\0 no es una base", 32).repeated(3)},
    };
    const auto ruta = [&](const Fichero &f) {
        return common::KMG_FIC::strComponerRuta(trabajo, QString::fromLatin1(f.sub) + u'/' + QLatin1String(f.nombre));
    };
    for (const Fichero &f : ficheros) {
        QDir().mkpath(QFileInfo(ruta(f)).absolutePath());
        escribir(ruta(f), f.bytes);
    }
    const QByteArray original = leer(base());
    // Saving and restoring use two managers that register the same list in the same order, as two
    // runs of the program would.
    const auto registrar = [&](clsGestorCopiaSeguridad &g) {
        preparar(g);
        g.booAgregarFichero({}, kBase);
        for (const Fichero &f : ficheros)
            g.booAgregarFichero(QString::fromLatin1(f.sub), QString::fromLatin1(f.nombre));
    };
    {
        clsGestorCopiaSeguridad g;
        registrar(g);
        dialogos->copiasNuevas.push_back(copia());
        QString fichero;
        bool cancelado = true;
        ASSERT_TRUE(g.booSalvar(fichero, cancelado))
            << (boxes->count() ? boxes->boxes().front().text.toStdString() : "");
        ASSERT_FALSE(cancelado);
    }
    EXPECT_EQ(boxes->count(), 0);
    borrarDeclarantes();
    // Overwritten between backup and restore, so the comparison below cannot succeed on files that
    // were simply left alone. The empty file must become empty again.
    for (const Fichero &f : ficheros) escribir(ruta(f), "cambiado");
    dialogos->respuestasInforme = {true};
    clsGestorCopiaSeguridad g;
    registrar(g);
    dialogos->copiasRestaurar.push_back(copia());
    bool cancelado = true;
    EXPECT_TRUE(g.booRestaurar(cancelado)) << (boxes->count() ? boxes->boxes().front().text.toStdString() : "");
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(leer(base()), original);
    for (const Fichero &f : ficheros) EXPECT_EQ(leer(ruta(f)), f.bytes) << f.sub << '/' << f.nombre;
    // Only the working database is shown to the user.
    EXPECT_EQ(dialogos->informes.size(), 1u);
    EXPECT_EQ(boxes->count(), 0);
    sinRestos();
}

// A stored file that is no database never replaces a database.
TEST_F(GestorCopiaTest, AStoredFileThatIsNoDatabaseDoesNotReplaceADatabase) {
    // Header and stream are well formed and the size is true, so the fault lies in the content.
    // The test above restores such text under other names; here the target is a database, which a
    // text must not replace.
    copiaDe(copia(), {{QString(), kBase, QByteArray("un texto, no una base de datos\r\n"), -1}});
    const QByteArray antes = leer(base());
    bool cancelado = false;
    EXPECT_FALSE(restaurar(cancelado, copia()));
    EXPECT_TRUE(hayCaja(QStringLiteral("está dañado")))
        << (boxes->count() ? boxes->boxes().front().text.toStdString() : "");
    EXPECT_EQ(leer(base()), antes);
    EXPECT_TRUE(dialogos->informes.empty());
    sinRestos();
}
