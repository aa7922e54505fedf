// A transaction begun inside another joins it: the inner one's commit keeps
// its rows for the outer one to decide, its rollback undoes only its own
// rows, and the statements of the database access join a caller's
// transaction in the same way.

#include "core/Coleccion.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "database/tests/Fixture.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using database::Database;
using database::DatabasePtr;

namespace {

class NestedTransaction : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.create("t.db", "CREATE TABLE P (NIF TEXT PRIMARY KEY);");
        ASSERT_TRUE(access.booConectar(file, false, false));
        db = access.Dtb();
    }
    QStringList rows() {
        QStringList out;
        database::Recordset rs = db->OpenRecordset("SELECT NIF FROM P ORDER BY NIF");
        while (!rs.EOF_()) {
            out << rs.text(0);
            rs.MoveNext();
        }
        return out;
    }
    bool transaction(std::initializer_list<const char *> statements) {
        database::FalloTransaccion fallo;
        std::vector<database::SentenciaTransaccion> s;
        for (const char *t : statements) {
            database::SentenciaTransaccion one;
            one.strSQL = QString::fromUtf8(t);
            one.booMensajeError = false;
            s.push_back(one);
        }
        return access.booEjecutarTransaccion(s, fallo);
    }

    database_test::FixtureFolder folder;
    testing_support::ScopedRecordingBoxes boxes;
    QString file;
    database::clsInterfazAlmacDAO36 access;
    DatabasePtr db;
};

}  // namespace

TEST_F(NestedTransaction, TheOuterTransactionDecidesWhatAnInnerCommitKept) {
    for (const bool commitOuter : {false, true}) {
        SCOPED_TRACE(commitOuter);
        db->Execute("DELETE FROM P");
        {
            Database::Transaction outer(db);
            {
                Database::Transaction inner(db);
                db->Execute("INSERT INTO P VALUES ('A1')");
                inner.Commit();
            }
            db->Execute("INSERT INTO P VALUES ('B2')");
            if (commitOuter) outer.Commit();
        }
        EXPECT_EQ(rows(), commitOuter ? QStringList({"A1", "B2"}) : QStringList());
    }
}

TEST_F(NestedTransaction, AnInnerRollbackUndoesOnlyItsOwnRows) {
    {
        Database::Transaction outer(db);
        db->Execute("INSERT INTO P VALUES ('A1')");
        {
            Database::Transaction inner(db);
            db->Execute("INSERT INTO P VALUES ('B2')");
        }  // not committed
        db->Execute("INSERT INTO P VALUES ('C3')");
        outer.Commit();
    }
    EXPECT_EQ(rows(), QStringList({"A1", "C3"}));
}

TEST_F(NestedTransaction, TheAccessTransactionsJoinACallersTransaction) {
    {
        Database::Transaction outer(db);
        EXPECT_TRUE(transaction({"INSERT INTO P VALUES ('A1')"}));
        // A failed inner transaction leaves the first one's row in place.
        EXPECT_FALSE(transaction({"INSERT INTO P VALUES ('B2')", "INSERT INTO P VALUES ('A1')"}));
        EXPECT_TRUE(access.booClaveDuplicada());
        EXPECT_EQ(rows(), QStringList({"A1"}));
    }  // the caller gives up: nothing stays
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(boxes->count(), 0);
    // Without a caller's transaction each one commits on its own.
    EXPECT_TRUE(transaction({"INSERT INTO P VALUES ('A1')"}));
    EXPECT_EQ(rows(), QStringList({"A1"}));
}
