// Entry point of every test binary: an offscreen application object (so
// widget tests can run without a display) and no real message boxes.
//
// Every test process is a user who has never run the programs: HOME, the
// XDG folders and the temporary folder point into a new temporary folder
// for the whole run, so no test reads or writes the real user's data,
// settings (corvane/*.INI, QtProject.conf) or documents, and processes the
// tests start inherit the same folders.
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"
#include "testing/TestScope.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The variables that make the fresh user; a test that changes one puts it
// back, or every later test of the process runs as someone else (a TMPDIR
// left unset sends the temporary files of the rest into the shared /tmp).
constexpr const char *kUserVariables[] = {"HOME",           "TMPDIR",         "XDG_DATA_HOME",      "XDG_CONFIG_HOME",
                                          "XDG_CACHE_HOME", "XDG_STATE_HOME", "CORVANE_WINDOWS_DIR"};

QHash<QString, QByteArray> userVariables() {
    QHash<QString, QByteArray> values;
    for (const char *name : kUserVariables)
        if (qEnvironmentVariableIsSet(name)) values.insert(QString::fromLatin1(name), qgetenv(name));
    return values;
}

// Ends each test's scope (testing/TestScope.h) once the test is over, and
// fails the run when the test left the user's variables changed (they are
// put back for the next test).
class EndOfTest : public ::testing::EmptyTestEventListener {
public:
    EndOfTest() : m_user(userVariables()) {}
    bool environmentLeftChanged() const { return m_changed; }

private:
    void OnTestEnd(const ::testing::TestInfo &test) override {
        testing_support::endTest();
        if (userVariables() == m_user) return;
        m_changed = true;
        std::fprintf(stderr, "%s.%s left the environment changed (HOME, TMPDIR, XDG_*, CORVANE_WINDOWS_DIR)\n",
                     test.test_suite_name(), test.name());
        for (const char *name : kUserVariables) {
            const auto old = m_user.constFind(QString::fromLatin1(name));
            if (old == m_user.constEnd())
                qunsetenv(name);
            else
                qputenv(name, *old);
        }
    }
    const QHash<QString, QByteArray> m_user;
    bool m_changed = false;
};

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing_support::ScopedFreshUser usuario;
    const QString temporal = usuario.home() + QStringLiteral("/tmp");
    QDir().mkpath(temporal);
    const QByteArray temporalAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporal));
    int resultado;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        auto *finDePrueba = new EndOfTest;  // the listeners own it
        ::testing::UnitTest::GetInstance()->listeners().Append(finDePrueba);
        // Any box a test did not expect is recorded and answered, never shown.
        platform::setMessageBoxes(std::make_shared<testing_support::RecordingMessageBoxes>());
        resultado = RUN_ALL_TESTS();
        if (finDePrueba->environmentLeftChanged() && resultado == 0) resultado = 1;
    }
    // The fresh home is removed from where it was made.
    if (temporalAnterior.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporalAnterior);
    return resultado;
}
