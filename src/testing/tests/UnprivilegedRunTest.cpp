// The run as another user: the child is that user, wherever the binary
// lies, and a folder closed to other users on the way is named.
#include "testing/UnprivilegedRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using testing_support::folderClosedToOthers;
using testing_support::runningAsRoot;
using testing_support::runningUnprivilegedChild;
using testing_support::runThisTestUnprivileged;

// Rights 0755: other users can list and search the folder.
const auto kOpen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                   QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
// Rights 0700, the figure expected in the text that names a closed folder.
const auto kClosed = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

TEST(UnprivilegedRun, TheFirstFolderClosedToOthersOnTheWayIsNamedWithItsRights) {
    QTemporaryDir root(QStringLiteral("/tmp/cv_carpetas-XXXXXX"));  // the test's own temporary folder is closed
    ASSERT_TRUE(root.isValid());
    // Ordered from the outermost folder to the innermost; the loop below relies on first() being
    // the one above the others.
    const QStringList folders = {root.filePath("a"), root.filePath("a/b"), root.filePath("a/b/c")};
    ASSERT_TRUE(QDir().mkpath(folders.last()));
    const QString file = folders.last() + "/f.txt";
    QFile(file).open(QIODevice::WriteOnly);
    QFile::setPermissions(file, QFileDevice::ReadOwner);  // a file's own rights are not the way to it
    // QTemporaryDir creates its folder for the owner alone, so it has to be opened before the
    // folders below it can be judged.
    QFile::setPermissions(root.path(), kOpen);
    for (const QString &f : folders) QFile::setPermissions(f, kOpen);
    // A closed folder above the root would be the first one found every time and hide those closed
    // below.
    if (!folderClosedToOthers(root.path()).isEmpty()) GTEST_SKIP() << "the temporary folder lies in a closed one";

    EXPECT_EQ(folderClosedToOthers(file), QString());
    EXPECT_EQ(folderClosedToOthers(folders.last()), QString());
    // One folder is closed per round. With a/b closed, the way to f.txt stops at a/b, while the
    // question about a still gives an empty answer.
    for (const QString &closed : folders) {
        SCOPED_TRACE(closed.toStdString());
        QFile::setPermissions(closed, kClosed);
        EXPECT_EQ(folderClosedToOthers(file), closed + " (rights 0700)");
        // A folder below the closed one is named only when asked about it.
        if (closed != folders.first()) {
            EXPECT_EQ(folderClosedToOthers(folders.first()), QString());
        }
        // Opened again before the next round; otherwise the outer folder would go on being the one
        // named.
        QFile::setPermissions(closed, kOpen);
    }
    // A folder that does not exist is reported too, with a text of its own instead of rights.
    EXPECT_EQ(folderClosedToOthers(root.filePath("missing/f.txt")), root.filePath("missing") + " (cannot be read)");
}

// The child of the run below: it is "nobody", whatever folder its binary
// was started from.
TEST(UnprivilegedRun, TheChildRunsAsAnotherUser) {
    // The same body runs in two processes: the root parent goes past this branch and starts the
    // child, and the child checks its effective user here and returns before the skip below.
    if (runningUnprivilegedChild()) {
        EXPECT_NE(::geteuid(), 0u);
        return;
    }
    if (!runningAsRoot()) GTEST_SKIP() << "needs root to run as another user";
    const testing_support::UnprivilegedRun run = runThisTestUnprivileged();
    // Checked before `passed`, which is also false when the child never started; `output` then
    // says why.
    ASSERT_TRUE(run.started) << run.output.toStdString();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST(UnprivilegedRun, ABinaryInAFolderClosedToOthersStillRunsItsChild) {
    // Neither the unprivileged child nor the copy started below, which carries this variable, may
    // start a further copy.
    if (runningUnprivilegedChild() || qEnvironmentVariableIsSet("CV_TEST_FROM_CLOSED_FOLDER")) return;
    if (!runningAsRoot()) GTEST_SKIP() << "needs root to run as another user";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString closed = root.filePath("cerrada");
    ASSERT_TRUE(QDir().mkdir(closed));
    const QString binary = closed + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), binary));
    // Closed only after the binary has been copied in. Root can still start it from there, but
    // "nobody" cannot reach it.
    QFile::setPermissions(closed, kClosed);
    // Without a folder that is really closed, the run below would prove nothing.
    ASSERT_FALSE(folderClosedToOthers(binary).isEmpty());

    QProcess copy;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CV_TEST_FROM_CLOSED_FOLDER", "1");
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    // The copy runs as root and has only the test above to run, which in turn starts its own
    // "nobody" child from the closed folder.
    copy.start(binary, {"--gtest_filter=UnprivilegedRun.TheChildRunsAsAnotherUser"});
    // Also false when the copy could not be started at all.
    ASSERT_TRUE(copy.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(copy.readAll());
    EXPECT_EQ(copy.exitCode(), 0) << output.toStdString();
    // Exit code 0 is not enough: googletest also gives it when the filter matches no test or when
    // the test is skipped.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_FALSE(output.contains("[  SKIPPED ]")) << output.toStdString();
}

}  // namespace
