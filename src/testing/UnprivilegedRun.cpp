#include "testing/UnprivilegedRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <unistd.h>

namespace testing_support {

namespace {
const char *kChildVariable = "CV_TEST_UNPRIVILEGED_CHILD";
}

bool runningAsRoot() { return ::geteuid() == 0; }

bool runningUnprivilegedChild() { return qEnvironmentVariableIsSet(kChildVariable) && !runningAsRoot(); }

UnprivilegedRun runThisTestUnprivileged(const QProcessEnvironment &environment) {
    UnprivilegedRun run;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return run;
    const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                               .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    const QString binary = QCoreApplication::applicationFilePath();

    QString program;
    QStringList arguments;
    if (const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv")); !setpriv.isEmpty()) {
        program = setpriv;
        arguments = {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                     QStringLiteral("--clear-groups"), binary, filter};
    } else if (const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser")); !runuser.isEmpty()) {
        program = runuser;
        arguments = {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), binary, filter};
    } else {
        run.output = QStringLiteral("neither setpriv nor runuser is installed");
        return run;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This process's fresh folders are its owner's only; the child makes its own.
    for (const char *xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.remove(QString::fromLatin1(xdg));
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
    child.waitForFinished(120000);
    run.output = QString::fromLocal8Bit(child.readAll());
    run.started = run.output.contains(QStringLiteral("[ RUN      ]"));
    run.passed = run.started && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                 run.output.contains(QStringLiteral("[  PASSED  ] 1 test"));
    return run;
}

}  // namespace testing_support
