/*
 * Runs the current test again in a child process as the user nobody and reports what came of it.
 * The source tree and the test binary are first checked for folders closed to other users; a
 * binary that cannot be reached is copied to /tmp. A variable in the child's environment lets the
 * same test body tell, through runningUnprivilegedChild, which of the two processes it is in. The
 * verdict is read from GoogleTest's printed lines together with the exit code.
 */
#include "testing/UnprivilegedRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace testing_support {

namespace {
const char *kChildVariable = "CV_TEST_UNPRIVILEGED_CHILD";
}

bool runningAsRoot() { return ::geteuid() == 0; }

// Both conditions count: a root process that inherits the variable is not the child, and neither
// is an ordinary user's direct run.
bool runningUnprivilegedChild() { return qEnvironmentVariableIsSet(kChildVariable) && !runningAsRoot(); }

// Walks from the root down and names the first folder that others cannot pass through, or returns
// an empty string. For a file the walk ends at its folder; the file's own rights are not looked
// at. With /a/b at 0750, /a/b/c gives "/a/b (rights 0750)".
QString folderClosedToOthers(const QString &path) {
    const QString whole = QFileInfo(path).absoluteFilePath();
    QStringList folders;
    for (QString folder = QFileInfo(whole).isDir() ? whole : QFileInfo(whole).path();;
         folder = QFileInfo(folder).path()) {
        folders.prepend(folder);
        if (QDir(folder).isRoot()) break;
    }
    for (const QString &folder : folders) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
            return folder + QStringLiteral(" (cannot be read)");
        // Execute is the right to pass through a folder; read is not asked for, so 0711 counts as
        // open.
        if (!(st.st_mode & S_IXOTH))
            return QStringLiteral("%1 (rights %2)").arg(folder).arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    return {};
}

namespace {

// The binary the child runs: this one, or a copy that every user can reach
// when this one lies in a closed folder; nothing when no copy can be made.
std::optional<QString> binaryForTheChild(std::optional<QTemporaryDir> &copyFolder, QString &why) {
    const QString binary = QCoreApplication::applicationFilePath();
    if (folderClosedToOthers(binary).isEmpty()) return binary;
    // /tmp is spelled out because the test main points TMPDIR into a temporary folder that only
    // its owner can enter.
    copyFolder.emplace(QStringLiteral("/tmp/cv_unprivileged-XXXXXX"));
    const QString copy = copyFolder->filePath(QFileInfo(binary).fileName());
    // Rights 0755, needed on the folder too: QTemporaryDir creates it for its owner only.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    if (!copyFolder->isValid() || !QFile::copy(binary, copy) || !QFile::setPermissions(copyFolder->path(), open) ||
        !QFile::setPermissions(copy, open)) {
        why = QStringLiteral("%1 is closed to other users and no copy of %2 could be made in /tmp")
                  .arg(folderClosedToOthers(binary), binary);
        return std::nullopt;
    }
    return copy;
}

}  // namespace

UnprivilegedRun runThisTestUnprivileged(const QProcessEnvironment &environment) {
    UnprivilegedRun run;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no name to filter by.
    if (!test) return run;
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    // The tests read their data from the sources they were built from.
    if (const QString closed = folderClosedToOthers(QStringLiteral(CORVANE_SOURCE_DIR)); !closed.isEmpty()) {
        run.output = QStringLiteral("\"nobody\" cannot read the test data of %1: %2 is closed to other users")
                         .arg(QStringLiteral(CORVANE_SOURCE_DIR), closed);
        return run;
    }
    // Holds the copy's folder until this function returns; its destructor deletes the copy, which
    // the child needs while it runs.
    std::optional<QTemporaryDir> copyFolder;
    const std::optional<QString> binary = binaryForTheChild(copyFolder, run.output);
    if (!binary) return run;

    QString program;
    QStringList arguments;
    if (const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv")); !setpriv.isEmpty()) {
        program = setpriv;
        arguments = {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                     QStringLiteral("--clear-groups"), *binary, filter};
    } else if (const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser")); !runuser.isEmpty()) {
        program = runuser;
        arguments = {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), *binary, filter};
    } else {
        run.output = QStringLiteral("neither setpriv nor runuser is installed");
        return run;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This process's fresh folders are its owner's only; the child makes its own.
    for (const char *xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.remove(QString::fromLatin1(xdg));
    // The caller's variables go in before the fixed ones, so they cannot replace the marker,
    // TMPDIR or HOME.
    env.insert(environment);
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(QStringLiteral("/tmp"));
    child.start(program, arguments);
    if (!child.waitForStarted(30000)) {
        run.output = child.errorString();
        return run;
    }
    // After two minutes the wait ends and the output so far is judged; without the PASSED line the
    // run has not passed.
    child.waitForFinished(120000);
    run.output = QString::fromLocal8Bit(child.readAll());
    // Shows that the test itself began, not just setpriv or runuser.
    run.started = run.output.contains(QStringLiteral("[ RUN      ]"));
    // Exit code 0 is not enough: a skipped test also ends with 0, but GoogleTest then counts 0
    // tests as passed.
    run.passed = run.started && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                 run.output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    return run;
}

}  // namespace testing_support
