// The exclusive-open rule between two real processes: this test binary is
// started again as a helper that opens the database and holds it until its
// standard input closes.
#include "database/clsInterfazAlmacDAO36.h"
#include "database/tests/Fixture.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// The parent sets these two variables for the child alone; their presence is what turns the
// skipped helper test into a running one.
const char *kHelperDb = "CV_DB_LOCK_HELPER_DB";
const char *kHelperMode = "CV_DB_LOCK_HELPER_MODE";

// A second process holding the database in a mode ("shared", "exclusive",
// "readonly"); it answers OPEN or FAILED on its first output line.
class Holder {
public:
    // Returns once the helper has answered or ended, so a test can check opened() straight away.
    Holder(const QString &file, const QString &mode) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kHelperDb, file);
        env.insert(kHelperMode, mode);
        m_process.setProcessEnvironment(env);
        // Starts this same binary, filtered down to the one helper test.
        m_process.start(QCoreApplication::applicationFilePath(),
                        {"--gtest_filter=DatabaseLockHelper.HoldDatabase", "--gtest_brief=1"});
        m_process.waitForStarted();
        // Other output of the test framework is read and passed over. The 30 seconds limit one
        // wait, not the loop, which goes on while the helper runs; if it ends without an answer,
        // m_answer stays empty and opened() is false.
        while (m_answer.isEmpty() && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(30000);
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line == "OPEN" || line == "FAILED") m_answer = line;
            }
        }
    }
    ~Holder() {
        // End of input ends the helper's read loop, and its connection goes with it. The wait that
        // follows lets the next open find the file released.
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }
    bool opened() const { return m_answer == "OPEN"; }

private:
    QProcess m_process;
    QString m_answer;
};

// The access is local, so a successful open lasts no longer than this call and does not disturb
// the next check.
bool openHere(const QString &file, bool exclusive, bool readOnly) {
    testing_support::ScopedRecordingBoxes boxes;
    boxes->script({platform::Answer::Cancel});
    database::clsInterfazAlmacDAO36 access;
    return access.booConectar(file, exclusive, readOnly);
}

}  // namespace

// Runs only as the helper process.
TEST(DatabaseLockHelper, HoldDatabase) {
    const QString file = qEnvironmentVariable(kHelperDb);
    // In an ordinary run of all tests the variable is unset, and the test skips itself instead of
    // waiting on standard input.
    if (file.isEmpty()) GTEST_SKIP() << "helper of the two-process tests";
    const QString mode = qEnvironmentVariable(kHelperMode);
    testing_support::ScopedRecordingBoxes boxes;
    boxes->script({platform::Answer::Cancel});
    database::clsInterfazAlmacDAO36 access;
    const bool opened = access.booConectar(file, mode == "exclusive", mode == "readonly");
    // The flush of endl matters: output to a pipe is buffered, and the parent would otherwise wait
    // for an answer while this process waits for its input to close.
    std::cout << (opened ? "OPEN" : "FAILED") << std::endl;
    std::string line;
    // Blocks until the parent closes the channel, which keeps access alive and the file held.
    while (std::getline(std::cin, line)) {}
}

TEST(DatabaseLock, ExclusiveOpenFailsWhileAnotherProcessHoldsTheFile) {
    database_test::FixtureFolder folder;
    const QString file = folder.create("p.mdb", database_test::kPersonasSchema);
    for (const char *mode : {"shared", "readonly"}) {
        // Destroyed at the end of each pass, so the second mode starts with the first helper gone.
        Holder other(file, mode);
        ASSERT_TRUE(other.opened()) << mode;
        EXPECT_FALSE(openHere(file, true, false)) << mode;
        EXPECT_TRUE(openHere(file, false, false)) << mode;
    }
    EXPECT_TRUE(openHere(file, true, false));  // the other process is gone
}

TEST(DatabaseLock, ExclusiveOpenKeepsOtherProcessesOut) {
    database_test::FixtureFolder folder;
    const QString file = folder.create("p.mdb", database_test::kPersonasSchema);
    {
        // The inner block bounds the exclusive hold: every mode is refused here and a shared open
        // in a third process too, then both helpers end before the later one starts.
        Holder other(file, "exclusive");
        ASSERT_TRUE(other.opened());
        EXPECT_FALSE(openHere(file, false, false));
        EXPECT_FALSE(openHere(file, false, true));
        EXPECT_FALSE(openHere(file, true, false));
        Holder third(file, "shared");
        EXPECT_FALSE(third.opened());
    }
    Holder later(file, "shared");
    EXPECT_TRUE(later.opened());
}
