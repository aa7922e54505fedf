// What the user is told when the engine fails: the condition in the
// program's language with the engine's own detail, the statement only in the
// statement viewer, saves that wait for another writer, and read-write opens
// of files that can only be read refused at the open.
#include "database/EngineMessages.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "database/tests/Fixture.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/UnprivilegedRun.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

using database::clsInterfazAlmacDAO36;
using database::Database;
using database::EngineCondition;

namespace {

const QString kSaveTitle = QStringLiteral("Error de grabación en Base de Datos ");

// Sets the language of the engine's texts for one test.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const QString &language) : m_before(database::engineMessageLanguage()) {
        database::setEngineMessageLanguage(language);
    }
    ~ScopedLanguage() { database::setEngineMessageLanguage(m_before); }

private:
    QString m_before;
};

class ScopedBusyWait {
public:
    explicit ScopedBusyWait(int ms) : m_before(Database::busyWait()) { Database::setBusyWait(ms); }
    ~ScopedBusyWait() { Database::setBusyWait(m_before); }

private:
    int m_before;
};

// Collects what reaches the statement viewer.
class ScopedViewer {
public:
    ScopedViewer() {
        database::setFailedStatementViewer([this](const QString &title, const QString &statement) {
            shown.push_back({title, statement});
        });
    }
    ~ScopedViewer() { database::setFailedStatementViewer(nullptr); }
    std::vector<std::pair<QString, QString>> shown;
};

struct FaultCase {
    const char *name;
    const char *language;
    EngineCondition condition;
    const char *statement;  // fails on the fixture below
    const char *detail;     // the engine's own message
    int code = 0;           // its code, when the detail is told in our words instead
};

class EngineFault : public ::testing::TestWithParam<FaultCase> {};

// A real failure of each condition, made on a real file.
TEST_P(EngineFault, BoxTellsTheConditionInTheLanguageWithTheEnginesDetailAndWithoutTheStatement) {
    const FaultCase &c = GetParam();
    database_test::FixtureFolder folder;
    const QString file = folder.create("p.mdb", database_test::kPersonasSchema);
    testing_support::ScopedRecordingBoxes boxes;
    ScopedLanguage language(QString::fromLatin1(c.language));
    ScopedViewer viewer;
    clsInterfazAlmacDAO36 access;
    if (c.condition == EngineCondition::ReadOnly) {
        ASSERT_TRUE(access.booConectarNoFiable(file));
    } else {
        ASSERT_TRUE(access.booConectar(file, false, false));
    }
    if (c.condition == EngineCondition::DiskFull) {
        // The file may not grow: the engine answers as for a full disk.
        access.Dtb()->ExecuteScript(QStringLiteral("PRAGMA max_page_count=") +
                                    QString::number(access.Dtb()->OpenRecordset("PRAGMA page_count").text(0).toInt()) +
                                    u';');
    }

    EXPECT_FALSE(access.booEjecutarSQL(QString::fromUtf8(c.statement), true, true));
    ASSERT_EQ(boxes->count(), 1);
    const QString text = boxes->last().text;
    EXPECT_EQ(boxes->last().title, kSaveTitle);
    const QString expected = database::engineConditionText(c.condition, QString::fromLatin1(c.language));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
    if (c.code) {
        const QString ours = database::engineDetailText(c.code, QString::fromLatin1(c.language));
        ASSERT_FALSE(ours.isEmpty());
        EXPECT_TRUE(text.endsWith(ours)) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.detail))) << text.toStdString();
    } else {
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.detail))) << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QString::fromUtf8(c.statement))) << text.toStdString();
    EXPECT_EQ(access.strMensajeError(), text);
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].first, kSaveTitle);
    EXPECT_EQ(viewer.shown[0].second, QString::fromUtf8(c.statement));
}

const char *kLongInsert =
    "INSERT INTO PERSONAS (NIF, NOMBRE) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 50) "
    "SELECT 'N' || I, hex(randomblob(3000)) FROM N";

INSTANTIATE_TEST_SUITE_P(
    Faults, EngineFault,
    ::testing::Values(FaultCase{"MissingTableSpanish", "C", EngineCondition::MissingTable,
                                "INSERT INTO NADA VALUES (1)", "no such table: NADA"},
                      FaultCase{"MissingTableBasque", "E", EngineCondition::MissingTable, "INSERT INTO NADA VALUES (1)",
                                "no such table: NADA"},
                      FaultCase{"MissingFieldSpanish", "C", EngineCondition::MissingField,
                                "INSERT INTO PERSONAS (NIF, EDAD) VALUES ('A', 1)",
                                "table PERSONAS has no column named EDAD"},
                      FaultCase{"MissingFieldBasque", "E", EngineCondition::MissingField,
                                "UPDATE PERSONAS SET EDAD = 1", "no such column: EDAD"},
                      FaultCase{"ReadOnlySpanish", "C", EngineCondition::ReadOnly, "DELETE FROM PERSONAS",
                                "attempt to write a readonly database", SQLITE_READONLY},
                      FaultCase{"ReadOnlyBasque", "E", EngineCondition::ReadOnly, "DELETE FROM PERSONAS",
                                "attempt to write a readonly database", SQLITE_READONLY},
                      FaultCase{"DiskFullSpanish", "C", EngineCondition::DiskFull, kLongInsert,
                                "database or disk is full", SQLITE_FULL},
                      FaultCase{"DiskFullBasque", "E", EngineCondition::DiskFull, kLongInsert,
                                "database or disk is full", SQLITE_FULL}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EngineConditions, EachConditionHasItsTextInBothLanguages) {
    const std::pair<int, EngineCondition> codes[] = {
        {SQLITE_FULL, EngineCondition::DiskFull},       {SQLITE_BUSY, EngineCondition::Busy},
        {SQLITE_LOCKED, EngineCondition::Busy},         {SQLITE_READONLY, EngineCondition::ReadOnly},
        {SQLITE_CORRUPT, EngineCondition::Damaged},     {SQLITE_NOTADB, EngineCondition::NotADatabase},
        {SQLITE_IOERR_WRITE, EngineCondition::DiskIo},  {SQLITE_BUSY_SNAPSHOT, EngineCondition::Busy},
        {SQLITE_CANTOPEN, EngineCondition::CannotOpen}, {SQLITE_ERROR, EngineCondition::Other},
    };
    QStringList seen;
    for (const auto &[code, condition] : codes) {
        EXPECT_EQ(database::engineConditionOf(code, QString::fromUtf8(sqlite3_errstr(code))), condition) << code;
        if (condition == EngineCondition::Other) continue;
        const QString spanish = database::engineConditionText(condition, "C");
        const QString basque = database::engineConditionText(condition, "E");
        EXPECT_FALSE(spanish.isEmpty()) << code;
        EXPECT_FALSE(basque.isEmpty()) << code;
        EXPECT_NE(spanish, basque) << code;
        seen << spanish << basque;
    }
    EXPECT_EQ(database::engineConditionText(EngineCondition::Other, "C"), QString());
}

TEST(EngineConditions, ADamagedOrForeignFileIsToldAtTheOpenInTheLanguage) {
    database_test::FixtureFolder folder;
    const QString file = folder.path("otro.mdb");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    testing_support::ScopedRecordingBoxes boxes;
    ScopedLanguage language("E");
    clsInterfazAlmacDAO36 access;
    EXPECT_FALSE(access.booConectar(file, false, false));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Base de Datos");
    EXPECT_TRUE(boxes->last().text.startsWith(database::engineConditionText(EngineCondition::NotADatabase, "E")));
    EXPECT_TRUE(boxes->last().text.endsWith(database::engineDetailText(SQLITE_NOTADB, "E")));
}

// A missing file is told as such, naming it; a missing folder as a folder
// that cannot be reached, naming the folder.
TEST(EngineConditions, AMissingFileIsToldAtTheOpenInTheLanguage) {
    database_test::FixtureFolder folder;
    testing_support::ScopedRecordingBoxes boxes;
    ScopedLanguage language("E");
    clsInterfazAlmacDAO36 access;
    EXPECT_FALSE(access.booConectar(folder.path("no_existe/CorvaW05.MDB"), false, false));
    EXPECT_FALSE(access.booConectar(folder.path("CorvaW05.MDB"), false, false));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_TRUE(boxes->boxes()[0].text.startsWith(QFileInfo(folder.path("no_existe")).absoluteFilePath() +
                                                  " karpeta ez dago edo ezin da atzitu."))
        << boxes->boxes()[0].text.toStdString();
    EXPECT_TRUE(boxes->boxes()[1].text.startsWith("Ez da aurkitzen " + folder.path("CorvaW05.MDB")))
        << boxes->boxes()[1].text.toStdString();
    for (const auto &b : boxes->boxes()) EXPECT_FALSE(b.text.contains("unable to open")) << b.text.toStdString();
}

// A fetch of a missing table says so in the language, in its own box.
TEST(EngineConditions, AFetchOfAMissingTableSaysSo) {
    database_test::FixtureFolder folder;
    const QString file = folder.create("p.mdb", database_test::kPersonasSchema);
    testing_support::ScopedRecordingBoxes boxes;
    clsInterfazAlmacDAO36 access;
    ASSERT_TRUE(access.booConectar(file, false, false));
    core::Coleccion rows;
    EXPECT_FALSE(access.booRecuperarDatosSQL("SELECT * FROM NADA", rows));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Consulta SQL");
    EXPECT_TRUE(boxes->last().text.startsWith(database::engineConditionText(EngineCondition::MissingTable, "C")));
    EXPECT_TRUE(boxes->last().text.endsWith("no such table: NADA"));
}

// Another connection holds the write lock for a while.
class WriteLockHolder {
public:
    WriteLockHolder(const QString &file) : m_db(Database::OpenDatabase(file, false, false)) {
        m_db->ExecuteScript("BEGIN IMMEDIATE; INSERT INTO PERSONAS (NIF) VALUES ('OTRO');");
    }
    void releaseAfter(int ms) {
        m_thread = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            release();
        });
    }
    void release() {
        if (!m_released.exchange(true)) m_db->ExecuteScript("COMMIT;");
    }
    ~WriteLockHolder() {
        if (m_thread.joinable()) m_thread.join();
        release();
    }

private:
    database::DatabasePtr m_db;
    std::thread m_thread;
    std::atomic<bool> m_released{false};
};

TEST(BusyDatabase, ASaveWaitsForAnotherWriterWithoutABox) {
    database_test::FixtureFolder folder;
    const QString file = folder.create("p.mdb", database_test::kPersonasSchema);
    testing_support::ScopedRecordingBoxes boxes;
    ScopedBusyWait wait(10000);
    clsInterfazAlmacDAO36 access;
    ASSERT_TRUE(access.booConectar(file, false, false));
    WriteLockHolder other(file);
    other.releaseAfter(700);
    EXPECT_TRUE(access.booEjecutarSQL("INSERT INTO PERSONAS (NIF) VALUES ('A')", true, true));
    core::Coleccion list;
    list.Add(QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('B')"));
    EXPECT_TRUE(access.booEjecutarTransaccion(list, true, true));
    EXPECT_EQ(boxes->count(), 0);
}

// A box that answers through a function, to act while the box is up.
class AnsweringBoxes : public platform::MessageBoxes {
public:
    explicit AnsweringBoxes(std::function<platform::Answer(const platform::MessageBoxRequest &)> answer)
        : m_answer(std::move(answer)) {}
    platform::Answer show(const platform::MessageBoxRequest &request) override {
        boxes.push_back(request);
        return m_answer(request);
    }
    std::vector<platform::MessageBoxRequest> boxes;

private:
    std::function<platform::Answer(const platform::MessageBoxRequest &)> m_answer;
};

TEST(BusyDatabase, AfterTheWaitTheBoxOffersRetryAndRetrySaves) {
    database_test::FixtureFolder folder;
    const QString file = folder.create("p.mdb", database_test::kPersonasSchema);
    ScopedBusyWait wait(150);
    ScopedLanguage language("E");
    clsInterfazAlmacDAO36 access;
    ASSERT_TRUE(access.booConectar(file, false, false));
    WriteLockHolder other(file);
    auto boxes = std::make_shared<AnsweringBoxes>([&](const platform::MessageBoxRequest &request) {
        if (request.buttons != platform::Buttons::RetryCancel) return platform::Answer::OK;
        other.release();  // the other workstation is done meanwhile
        return platform::Answer::Retry;
    });
    platform::setMessageBoxes(boxes);
    database::SentenciaTransaccion insert;
    insert.strSQL = QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('A')");
    const std::vector<database::SentenciaTransaccion> save{insert};
    database::FalloTransaccion fault;
    const bool saved = access.booEjecutarTransaccion(save, fault);
    platform::setMessageBoxes(nullptr);
    EXPECT_TRUE(saved);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    const platform::MessageBoxRequest &box = boxes->boxes[0];
    EXPECT_EQ(box.title, kSaveTitle);
    EXPECT_EQ(box.icon, platform::Icon::Warning);
    EXPECT_EQ(box.buttons, platform::Buttons::RetryCancel);
    EXPECT_TRUE(box.text.startsWith(database::engineConditionText(EngineCondition::Busy, "E")));
    EXPECT_TRUE(box.text.endsWith(database::engineDetailText(SQLITE_BUSY, "E"))) << box.text.toStdString();
    EXPECT_FALSE(box.text.contains("INSERT"));
}

TEST(BusyDatabase, CancelGivesUpTheSave) {
    database_test::FixtureFolder folder;
    const QString file = folder.create("p.mdb", database_test::kPersonasSchema);
    ScopedBusyWait wait(100);
    testing_support::ScopedRecordingBoxes boxes;
    boxes->script({platform::Answer::Retry, platform::Answer::Cancel});
    clsInterfazAlmacDAO36 access;
    ASSERT_TRUE(access.booConectar(file, false, false));
    WriteLockHolder other(file);
    EXPECT_FALSE(access.booEjecutarSQL("INSERT INTO PERSONAS (NIF) VALUES ('A')", true, true));
    ASSERT_EQ(boxes->count(), 2);  // asked again after the retry, then given up
    EXPECT_EQ(boxes->last().buttons, platform::Buttons::RetryCancel);
    // Without boxes asked for, a busy save fails without one.
    EXPECT_FALSE(access.booEjecutarSQL("INSERT INTO PERSONAS (NIF) VALUES ('A')", false, false));
    EXPECT_EQ(boxes->count(), 2);
}

// A read-only data folder that holds the lock file of an earlier run: the
// read-write open is refused at the open, in the language, naming the folder.
TEST(ReadOnlyFolder, AReadWriteOpenIsRefusedAtTheOpen) {
    if (testing_support::runningAsRoot()) {
        // Root writes into any folder: the folder is made here, the open is
        // tried by an ordinary user.
        QTemporaryDir root(QStringLiteral("/tmp/cv_solo_lectura_XXXXXX"));
        ASSERT_TRUE(root.isValid());
        const QString data = root.path() + "/datos";
        ASSERT_TRUE(QDir().mkdir(data));
        const QString file = data + "/CorvaW05.MDB";
        Database::CreateDatabase(file, database_test::kPersonasSchema);
        Database::OpenDatabase(file, false, false)->Close();  // leaves CorvaW05.MDB.lck
        ASSERT_TRUE(QFile::exists(file + ".lck"));
        const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const auto searchable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QFile::setPermissions(root.path(), readable | searchable | QFileDevice::WriteOwner);
        QFile::setPermissions(data, readable | searchable | QFileDevice::WriteOwner);
        QFile::setPermissions(file, readable | QFileDevice::WriteOwner);
        QFile::setPermissions(file + ".lck", readable | QFileDevice::WriteOwner);
        QProcessEnvironment env;
        env.insert("CV_TEST_READONLY_DB", file);
        const testing_support::UnprivilegedRun run = testing_support::runThisTestUnprivileged(env);
        if (!run.started) GTEST_SKIP() << "could not run as an unprivileged user: " << run.output.toStdString();
        EXPECT_TRUE(run.passed) << run.output.toStdString();
        return;
    }
    // The refusal, in both languages, while reading still works.
    const auto expectRefused = [](const QString &file) {
        ASSERT_TRUE(QFile::exists(file + ".lck"));
        QStringList texts;
        for (const char *language : {"C", "E"}) {
            testing_support::ScopedRecordingBoxes boxes;
            ScopedLanguage scoped(language);
            clsInterfazAlmacDAO36 access;
            EXPECT_FALSE(access.booConectar(file, false, false)) << language;
            ASSERT_EQ(boxes->count(), 1) << language;
            EXPECT_EQ(boxes->last().title, "Base de Datos");
            EXPECT_EQ(boxes->last().buttons, platform::Buttons::RetryCancel);
            EXPECT_EQ(boxes->last().text, database::readOnlyFolderText(file)) << language;
            EXPECT_TRUE(boxes->last().text.contains(QFileInfo(file).absolutePath()));
            texts << boxes->last().text;
            EXPECT_FALSE(access.Dtb());
            EXPECT_TRUE(access.booConectar(file, false, true)) << language;
        }
        EXPECT_NE(texts.value(0), texts.value(1));
    };
    // A file this user may not write, in a folder it may not write.
    const QString given = qEnvironmentVariable("CV_TEST_READONLY_DB");
    if (!given.isEmpty()) expectRefused(given);
    // Its own file, still writable, in a folder made read-only: the journal
    // could not be made, so the first save would fail just the same.
    for (const bool fileWritable : {false, true}) {
        QTemporaryDir own;
        const QString file = own.path() + "/CorvaW05.MDB";
        Database::CreateDatabase(file, database_test::kPersonasSchema);
        Database::OpenDatabase(file, false, false)->Close();
        QFile::setPermissions(file,
                              fileWritable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::ReadOwner);
        QFile::setPermissions(own.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        expectRefused(file);
        QFile::setPermissions(own.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// A read-only database file in a folder that can be written: its own text,
// naming the file, never the folder's (the lock file beside it is this
// very open's).
TEST(ReadOnlyFile, InAWritableFolderTheRefusalNamesTheFile) {
    if (testing_support::runningAsRoot()) {
        // Root writes any file: the file is made here, the open is tried by
        // an ordinary user in a folder it may write.
        QTemporaryDir root(QStringLiteral("/tmp/cv_fichero_lectura_XXXXXX"));
        ASSERT_TRUE(root.isValid());
        const QString data = root.path() + "/datos";
        ASSERT_TRUE(QDir().mkdir(data));
        const QString file = data + "/CorvaW05.MDB";
        Database::CreateDatabase(file, database_test::kPersonasSchema);
        const auto all = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther |
                         QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QFile::setPermissions(root.path(), all | QFileDevice::WriteOwner);
        QFile::setPermissions(data, all | QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QProcessEnvironment env;
        env.insert("CV_TEST_READONLY_FILE", file);
        const testing_support::UnprivilegedRun run = testing_support::runThisTestUnprivileged(env);
        if (!run.started) GTEST_SKIP() << "could not run as an unprivileged user: " << run.output.toStdString();
        EXPECT_TRUE(run.passed) << run.output.toStdString();
        return;
    }
    QTemporaryDir own;
    QString file = qEnvironmentVariable("CV_TEST_READONLY_FILE");
    if (file.isEmpty()) {
        file = own.path() + "/CorvaW05.MDB";
        Database::CreateDatabase(file, database_test::kPersonasSchema);
        QFile::setPermissions(file, QFileDevice::ReadOwner);
    }
    for (const char *language : {"C", "E"}) {
        SCOPED_TRACE(language);
        testing_support::ScopedRecordingBoxes boxes;
        ScopedLanguage scoped(language);
        clsInterfazAlmacDAO36 access;
        EXPECT_FALSE(access.booConectar(file, false, false));
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, database::readOnlyFileText(file));
        EXPECT_TRUE(boxes->last().text.contains(file));
        EXPECT_TRUE(boxes->last().text.contains(
            QString::fromUtf8(language == QByteArray("E") ? "irakurtzeko soilik da" : "es de solo lectura")));
        for (const char *wrong : {"carpeta", "karpeta", "bloqueo", "blokeo"})
            EXPECT_FALSE(boxes->last().text.contains(QString::fromLatin1(wrong))) << boxes->last().text.toStdString();
        // Reading it still works.
        EXPECT_TRUE(access.booConectar(file, false, true));
    }
}

}  // namespace
