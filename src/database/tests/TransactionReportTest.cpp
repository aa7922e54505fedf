// The transaction of the record classes: each statement's own reporting,
// which statement failed, an UPDATE that finds no row, and a statement left
// out by a decision taken inside the transaction.

#include "core/Coleccion.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "database/tests/Fixture.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using core::Coleccion;
using database::clsInterfazAlmacDAO36;
using database::FalloTransaccion;
using database::SentenciaTransaccion;

namespace {

class TransactionReport : public ::testing::Test {
protected:
    void SetUp() override {
        file = folder.create("CorvaW05.MDB",
                             "CREATE TABLE P (NIF TEXT COLLATE NOCASE PRIMARY KEY, NOM TEXT);"
                             "INSERT INTO P VALUES ('A1', 'Ana');");
        ASSERT_TRUE(access.booConectar(file, false, false));
        // Drops whatever connecting may have recorded, so the box counts in the tests start from
        // zero.
        boxes->clear();
    }
    // Gives each row as one text such as "A1:Ana", in key order, so a whole table state compares
    // in one line. Items of a row count from 1.
    QStringList rows() {
        Coleccion r;
        EXPECT_TRUE(access.booRecuperarDatosSQL("SELECT NIF || ':' || NOM FROM P ORDER BY NIF", r));
        QStringList out;
        for (const auto &row : r) out << row.as<Coleccion>()->Item(1).toString();
        return out;
    }
    // By default an engine error shows a box but a duplicate key does not; the last argument turns
    // the box on for duplicates as well.
    static SentenciaTransaccion sql(const char *text, bool box = true, bool boxDuplicate = false) {
        SentenciaTransaccion s;
        s.strSQL = QString::fromUtf8(text);
        s.booMensajeError = box;
        s.booMensajeSiDuplicado = boxDuplicate;
        return s;
    }

    // The access is declared last and so destroyed first, while the folder and the recording boxes
    // still exist.
    database_test::FixtureFolder folder;
    QString file;
    testing_support::ScopedRecordingBoxes boxes;
    clsInterfazAlmacDAO36 access;
};

}  // namespace

// All cases run on one connection and must each leave only A1:Ana, which the next case starts
// from. A duplicate case comes before the engine errors, so these also prove that the duplicate
// flag does not linger.
TEST_F(TransactionReport, TellsWhichStatementFailedAndKeepsNothingOfTheOthers) {
    struct Case {
        const char *name;
        std::vector<SentenciaTransaccion> statements;
        int failed;
        bool noRows;
        bool duplicate;
        int boxes;
    };
    // Statements count from 1. In the first case B2 goes in, then 'a1' collides with 'A1' because
    // the key ignores letter case, so statement 2 fails and B2 is undone. In the last case the
    // UPDATE is valid SQL that matches no row; it still fails the transaction, with booSinFilas
    // set and no box.
    const Case cases[] = {
        {"duplicate, quiet",
         {sql("INSERT INTO P VALUES ('B2', 'Bea')"), sql("INSERT INTO P VALUES ('a1', 'x')")},
         2,
         false,
         true,
         0},
        {"duplicate, shown",
         {sql("INSERT INTO P VALUES ('B2', 'Bea')"), sql("INSERT INTO P VALUES ('a1', 'x')", true, true)},
         2,
         false,
         true,
         1},
        {"engine error",
         {sql("UPDATE P SET NOM = 'Eva' WHERE NIF = 'A1'"), sql("INSERT INTO NADA VALUES (1)")},
         2,
         false,
         false,
         1},
        {"engine error, quiet", {sql("INSERT INTO NADA VALUES (1)", false)}, 1, false, false, 0},
        {"update of a missing row",
         {sql("INSERT INTO P VALUES ('B2', 'Bea')"), sql("UPDATE P SET NOM = 'Zoe' WHERE NIF = 'Z9'"),
          sql("INSERT INTO P VALUES ('C3', 'Cris')")},
         2,
         true,
         false,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes->clear();
        FalloTransaccion fallo;
        // A value no case expects, so the check below passes only if the call really writes the
        // number.
        fallo.intSentencia = 99;
        EXPECT_FALSE(access.booEjecutarTransaccion(c.statements, fallo));
        EXPECT_EQ(fallo.intSentencia, c.failed);
        EXPECT_EQ(fallo.booSinFilas, c.noRows);
        EXPECT_EQ(access.booClaveDuplicada(), c.duplicate);
        EXPECT_EQ(boxes->count(), c.boxes);
        EXPECT_EQ(rows(), QStringList{"A1:Ana"});
    }
}

// Only an UPDATE without a match counts as a failure; the DELETE of Z9 finds nothing and the
// insert after it is still kept. The UPDATE reaches A1 through 'a1' because NIF compares without
// case.
TEST_F(TransactionReport, AnUpdateThatChangesARowAndADeleteThatFindsNoneSucceed) {
    FalloTransaccion fallo;
    EXPECT_TRUE(access.booEjecutarTransaccion(
        {sql("UPDATE P SET NOM = 'Eva' WHERE NIF = 'a1'"), sql("DELETE FROM P WHERE NIF = 'Z9'"),
         sql("INSERT INTO P VALUES ('B2', 'Bea')")},
        fallo));
    // Zero means that no statement failed, since real positions start at 1.
    EXPECT_EQ(fallo.intSentencia, 0);
    EXPECT_FALSE(fallo.booSinFilas);
    EXPECT_EQ(rows(), (QStringList{"A1:Eva", "B2:Bea"}));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(TransactionReport, TheSkipDecisionIsTakenInsideTheTransaction) {
    // The decision sees the transaction's own earlier writes, and a skipped
    // statement does not run.
    SentenciaTransaccion skipped = sql("DELETE FROM P WHERE NIF = 'A1'");
    bool sawOwnWrite = false;
    // Returning true leaves the DELETE out, so A1 survives. The capture is by reference, so the
    // copy of the statement placed in the list still sets the local flag, which would stay false
    // if the decision were never asked for.
    skipped.booOmitir = [&] {
        Coleccion r;
        access.booRecuperarDatosSQL("SELECT NIF FROM P WHERE NIF = 'B2'", r);
        sawOwnWrite = r.Count() == 1;
        return true;
    };
    FalloTransaccion fallo;
    EXPECT_TRUE(access.booEjecutarTransaccion({sql("INSERT INTO P VALUES ('B2', 'Bea')"), skipped}, fallo));
    EXPECT_TRUE(sawOwnWrite);
    EXPECT_EQ(rows(), (QStringList{"A1:Ana", "B2:Bea"}));

    // A second connection cannot write while the decision is being taken.
    SentenciaTransaccion probe = sql("DELETE FROM P WHERE NIF = 'B2'");
    bool otherBlocked = false;
    // This is the only statement of its transaction, so SQLITE_BUSY here shows that the write lock
    // is held before any statement has run. Returning false lets the DELETE go ahead.
    probe.booOmitir = [&] {
        // A plain connection without a busy wait answers at once.
        sqlite3 *other = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        otherBlocked =
            sqlite3_exec(other, "INSERT INTO P VALUES ('D4', 'Dani')", nullptr, nullptr, nullptr) == SQLITE_BUSY;
        sqlite3_close(other);
        return false;
    };
    EXPECT_TRUE(access.booEjecutarTransaccion({probe}, fallo));
    EXPECT_TRUE(otherBlocked);
    // B2, kept by the first transaction, is now deleted, and D4 is absent because the other
    // connection's insert was refused.
    EXPECT_EQ(rows(), QStringList{"A1:Ana"});
}
