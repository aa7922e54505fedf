/*
 * Checks the database layer against real SQLite files made in a temporary folder. A test usually
 * creates a file from a script, opens it, runs statements through the connection and reads the
 * result back as a list of row texts. Calls expected to fail go through errorOf, which gives the
 * error number, or 0 when the call went through. After a refused call several tests also read the
 * table again or look at the folder, because an error number alone does not prove that nothing was
 * changed.
 */
#include "database/Engine.h"
#include "database/tests/Fixture.h"

#include "testing/VbErrors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using database::Database;
using database::DatabasePtr;
using database_test::FixtureFolder;
namespace engine_error = database::engine_error;

using testing_support::errorOf;

namespace {

// Reads from the current row to the end and joins the fields of a row with a bar, so a row of A1
// and ANA would give "A1|ANA". No rows give an empty list, which the tests use as proof that
// nothing was stored.
QStringList rowsOf(database::Recordset rs) {
    QStringList out;
    while (!rs.EOF_()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i) row << rs.text(i);
        out << row.join(u'|');
        rs.MoveNext();
    }
    return out;
}

}  // namespace

TEST(Engine, DuplicateKeyIsError3022AndOtherErrorsKeepSQLiteCodes) {
    // The folder is declared before the connection in these tests: locals are destroyed in reverse
    // order, so the connection goes first and the files are removed after it.
    FixtureFolder folder;
    DatabasePtr db = Database::OpenDatabase(folder.create("p.db", database_test::kPersonasSchema), false, false);
    db->Execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('A1', 'ANA')");
    // The key compares without case, as Jet text does.
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO PERSONAS (NIF) VALUES ('a1')"); }), engine_error::DuplicateKey);
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO NADA (X) VALUES (1)"); }), 1);  // SQLITE_ERROR
    // The literal is in lower case and the stored name in upper case; they match because the
    // NOMBRE column is declared COLLATE NOCASE. The key comes back in the case it was inserted
    // with.
    EXPECT_EQ(rowsOf(db->OpenRecordset("SELECT NIF FROM PERSONAS WHERE NOMBRE='ana'")), QStringList{"A1"});
}

TEST(Engine, OneTextRunsOneStatementOnly) {
    FixtureFolder folder;
    DatabasePtr db = Database::OpenDatabase(folder.create("p.db", database_test::kPersonasSchema), false, false);
    // The first statement is valid on its own, so the empty table read below shows that the text
    // is refused before any part of it runs.
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO PERSONAS (NIF) VALUES ('A1'); DELETE FROM PERSONAS"); }),
              engine_error::TextAfterStatement);
    EXPECT_TRUE(rowsOf(db->OpenRecordset("SELECT NIF FROM PERSONAS")).isEmpty());
    // A closing semicolon and blanks are no second statement. This insert also leaves the row that
    // the refused DELETE further down must not remove.
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO PERSONAS (NIF) VALUES ('A1');  "); }), 0);
    // A record set never writes.
    EXPECT_NE(errorOf([&] { db->OpenRecordset("DELETE FROM PERSONAS"); }), 0);
    EXPECT_EQ(rowsOf(db->OpenRecordset("SELECT NIF FROM PERSONAS")), QStringList{"A1"});
}

TEST(Engine, OpensNeverCreateAFileAndRefuseForeignFiles) {
    FixtureFolder folder;
    EXPECT_NE(errorOf([&] { Database::OpenDatabase(folder.path("missing.db"), false, false); }), 0);
    // SQLite's default open creates a missing file, so the error alone is not enough: the folder
    // must still be without it.
    EXPECT_FALSE(QFileInfo::exists(folder.path("missing.db")));
    QFile junk(folder.path("junk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // SQLite looks at the file header only at the first read, so getting this code from the open
    // means that OpenDatabase already reads from the file before it returns.
    EXPECT_EQ(errorOf([&] { Database::OpenDatabase(folder.path("junk.db"), false, true); }), 26);  // SQLITE_NOTADB
}

TEST(Engine, ReadOnlyAndUntrustedOpensCannotWrite) {
    FixtureFolder folder;
    const QString file = folder.create("p.db", database_test::kPersonasSchema);
    // The second option is read-only and the third untrusted. The second case sets untrusted
    // alone, which shows that it refuses writes without the read-only option.
    for (const auto &options : {Database::OpenOptions{false, true, false}, Database::OpenOptions{false, false, true}}) {
        DatabasePtr db = Database::Open(file, options);
        EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO PERSONAS (NIF) VALUES ('A1')"); }), 8);  // SQLITE_READONLY
    }
}

TEST(Engine, UntrustedOpenRunsNoSchemaFunctions) {
    FixtureFolder folder;
    // A view over an engine table that a schema of unknown origin must not
    // reach.
    const QString file = folder.create("v.db",
                                       "CREATE TABLE T (A TEXT);"
                                       "CREATE VIEW V AS SELECT name AS R FROM pragma_table_info('T');");
    // The ordinary open comes first to prove that the view works, so the later failure can only
    // come from the untrusted option and not from a broken view.
    DatabasePtr trusted = Database::OpenDatabase(file, false, true);
    EXPECT_EQ(rowsOf(trusted->OpenRecordset("SELECT R FROM V")), QStringList{"A"});
    trusted->Close();
    DatabasePtr untrusted = Database::Open(file, Database::OpenOptions{false, true, true});
    // The rows are read inside the lambda, so the error counts whether it comes when the record
    // set is opened or while it is stepped through.
    EXPECT_NE(errorOf([&] { rowsOf(untrusted->OpenRecordset("SELECT R FROM V")); }), 0);
}

TEST(Engine, OnlyTheUntrustedOpenTurnsTheEngineDefencesOn) {
    FixtureFolder folder;
    const QString file = folder.create("d.db", database_test::kPersonasSchema);
    struct Case {
        Database::OpenOptions options;
        int defensive, trustedSchema;
    } cases[] = {{{false, true, false}, 0, 1}, {{false, false, true}, 1, 0}, {{true, true, true}, 1, 0}};
    for (const Case &c : cases) {
        DatabasePtr db = Database::Open(file, c.options);
        int defensive = -1, trustedSchema = -1;
        // A value of -1 makes sqlite3_db_config report the setting without changing it. Both
        // results start at -1, which is neither of the expected values.
        ASSERT_EQ(sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive), SQLITE_OK);
        ASSERT_EQ(sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trustedSchema), SQLITE_OK);
        EXPECT_EQ(defensive, c.defensive) << c.options.untrusted;
        EXPECT_EQ(trustedSchema, c.trustedSchema) << c.options.untrusted;
        db->Close();
    }
}

TEST(Engine, ExclusiveOpenKeepsOtherConnectionsOutAndFailsWhileOthersHoldTheFile) {
    FixtureFolder folder;
    const QString file = folder.create("p.db", database_test::kPersonasSchema);
    {
        DatabasePtr shared = Database::OpenDatabase(file, false, false);
        // One shared connection is enough to refuse an exclusive open. The connection refused here
        // must leave no lock behind, or the shared open on the next line would fail.
        EXPECT_EQ(errorOf([&] { Database::OpenDatabase(file, true, false); }), engine_error::FileInUse);
        DatabasePtr reader = Database::OpenDatabase(file, false, true);  // shared opens share
    }
    // Both shared connections ended with the block above. Without that scope this open would fail
    // with FileInUse.
    DatabasePtr exclusive = Database::OpenDatabase(file, true, false);
    EXPECT_EQ(errorOf([&] { Database::OpenDatabase(file, false, false); }), engine_error::FileInUse);
    EXPECT_EQ(errorOf([&] { Database::OpenDatabase(file, false, true); }), engine_error::FileInUse);
    // Close must give up the lock by itself: the pointer is still alive when the next open is
    // tried.
    exclusive->Close();
    EXPECT_EQ(errorOf([&] { Database::OpenDatabase(file, false, false); }), 0);
}

TEST(Engine, TransactionIsAllOrNothing) {
    FixtureFolder folder;
    DatabasePtr db = Database::OpenDatabase(folder.create("p.db", database_test::kPersonasSchema), false, false);
    {
        // The transaction is undone when t leaves its scope without Commit. The second block
        // inserts the same key, so it would fail as a duplicate if the first row had stayed.
        Database::Transaction t(db);
        db->Execute("INSERT INTO PERSONAS (NIF) VALUES ('A1')");
    }  // not committed
    EXPECT_TRUE(rowsOf(db->OpenRecordset("SELECT NIF FROM PERSONAS")).isEmpty());
    {
        Database::Transaction t(db);
        db->Execute("INSERT INTO PERSONAS (NIF) VALUES ('A1')");
        t.Commit();
    }
    EXPECT_EQ(rowsOf(db->OpenRecordset("SELECT NIF FROM PERSONAS")), QStringList{"A1"});
}

TEST(Engine, StoredQueriesAreViewsOrDefinitionRowsWithBoundParameters) {
    FixtureFolder folder;
    // The script sets up both kinds of stored query: TODAS is a view, while POR_NOMBRE is a row of
    // CV_QUERYDEFS whose SQL has a parameter. The doubled apostrophe stores the name as O'NEIL.
    DatabasePtr db = Database::OpenDatabase(
        folder.create("q.db", QString(database_test::kPersonasSchema) +
                                  "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('A1', 'ANA'), ('B2', 'O''NEIL');"
                                  "CREATE VIEW TODAS AS SELECT NIF, NOMBRE FROM PERSONAS;"
                                  "CREATE TABLE CV_QUERYDEFS (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL);"
                                  "INSERT INTO CV_QUERYDEFS VALUES ('POR_NOMBRE', "
                                  "'SELECT NIF FROM PERSONAS WHERE NOMBRE = :NOMBRE');"),
        false, false);
    EXPECT_TRUE(db->hasQuery("todas"));
    EXPECT_TRUE(db->hasQuery("POR_NOMBRE"));
    // Views count as queries and not as tables, and the table that holds the definitions is kept
    // out of hasTable as well.
    EXPECT_FALSE(db->hasTable("TODAS"));
    EXPECT_FALSE(db->hasTable("CV_QUERYDEFS"));
    EXPECT_TRUE(db->hasTable("personas"));
    // The schema already declares its columns in alphabetical order, so this check does not tell
    // declared order from name order.
    EXPECT_EQ(db->TableFields("PERSONAS"), (QStringList{"FEC_ALTA", "HIJOS", "NIF", "NOMBRE"}));

    database::QueryDef q = db->QueryDefByName("por_nombre");
    EXPECT_EQ(q.fields(), QStringList{"NIF"});
    EXPECT_EQ(errorOf([&] { q.OpenRecordset(); }), engine_error::TooFewParameters);
    EXPECT_EQ(errorOf([&] { q.setParameter("OTRO", "x"); }), engine_error::ItemNotFound);
    // The value is bound: an apostrophe or SQL in it is only text.
    q.setParameter("[nombre]", "O'NEIL");
    EXPECT_EQ(rowsOf(q.OpenRecordset()), QStringList{"B2"});
    // A parameter is found with brackets or a colon and in any letter case. Setting it again
    // replaces the value, and the same definition can be run again.
    q.setParameter(":NOMBRE", "x' OR '1'='1");
    EXPECT_TRUE(rowsOf(q.OpenRecordset()).isEmpty());
    EXPECT_EQ(errorOf([&] { db->QueryDefByName("NADA"); }), engine_error::ItemNotFound);
}

// A stored query comes from the file, which a restore or a colleague in the
// shared folder may have written: it reaches no other database of the user.
TEST(Engine, NoQueryAttachesAnotherFile) {
    FixtureFolder folder;
    const QString privado =
        folder.create("privado.db", "CREATE TABLE SECRETO (X TEXT); INSERT INTO SECRETO VALUES ('S');");
    // The path stands in a literal inside another literal, hence the doubled apostrophes: the
    // stored text reads ATTACH DATABASE '...' AS fuera.
    DatabasePtr db = Database::OpenDatabase(
        folder.create("q.db", QString(database_test::kPersonasSchema) +
                                  "CREATE TABLE CV_QUERYDEFS (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL);"
                                  "INSERT INTO CV_QUERYDEFS VALUES ('ADJUNTA', 'ATTACH DATABASE ''" +
                                  privado + "'' AS fuera');"),
        false, false);
    EXPECT_NE(errorOf([&] { db->QueryDefByName("ADJUNTA").OpenRecordset(); }), 0);
    EXPECT_NE(errorOf([&] { db->OpenRecordset("ATTACH DATABASE '" + privado + "' AS fuera"); }), 0);
    // The engine's own list of databases shows that neither refused call had attached the file
    // before it failed.
    EXPECT_EQ(rowsOf(db->OpenRecordset("SELECT name FROM pragma_database_list")), QStringList{"main"});
}

TEST(Engine, NamesAndLiterals) {
    EXPECT_EQ(database::bracketName("NIF"), "[NIF]");
    // A closing bracket would end the quoted name and let the rest run as SQL, so the name is
    // refused and not escaped.
    EXPECT_EQ(errorOf([] { database::bracketName("A]; DROP TABLE X; --"); }), engine_error::BadName);
    EXPECT_EQ(database::quoteText("O'NEIL"), "'O''NEIL'");
    // A number is an optional minus, digits, and optionally a point with digits on both sides.
    // Exponents, commas and blanks are refused, since such text goes into a statement without
    // quotes.
    for (const char *good : {"0", "-42", "1234.50"}) EXPECT_TRUE(database::isSqlNumber(good)) << good;
    for (const char *bad : {"", "-", "1.", ".5", "1e5", "1,5", " 1", "1 OR 1=1", "S"})
        EXPECT_FALSE(database::isSqlNumber(bad)) << bad;
}

// A copy just extracted from a backup may name any journal mode: opened
// immutable it is read as it stands, and nothing but the lock file is made
// beside it (a write-ahead file opened read-only otherwise leaves its -wal
// and -shm files behind). A name with characters a URI gives a meaning to
// is still that file.
TEST(Engine, AnImmutableOpenMakesNothingBesideTheFile) {
    FixtureFolder folder;
    for (const char *nombre : {"wal.db", "QRT 1%2#?.tmp"}) {
        SCOPED_TRACE(nombre);
        const QString file = folder.path(nombre);
        {
            // The file is written through SQLite directly, to get a journal mode of the test's own
            // choosing.
            sqlite3 *raw = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=WAL; CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('x');",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(raw);  // checkpointed: the file alone holds the row, still in WAL mode
        }
        // The later check for leftovers means something only if the folder holds no -wal file
        // before the open.
        ASSERT_FALSE(QFileInfo::exists(file + "-wal"));
        Database::OpenOptions options;
        options.untrusted = true;
        options.immutable = true;
        DatabasePtr db = Database::Open(file, options);
        EXPECT_EQ(rowsOf(db->OpenRecordset("SELECT A FROM T")), QStringList{"x"});
        EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO T VALUES ('y')"); }), 8);  // SQLITE_READONLY
        db->Close();
        for (const char *resto : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(QFileInfo::exists(file + resto)) << resto;
    }
}
