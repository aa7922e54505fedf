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
#include <gtest/gtest.h>

namespace {
// Ends each test's scope (testing/TestScope.h) once the test is over.
class EndOfTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { testing_support::endTest(); }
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
        ::testing::UnitTest::GetInstance()->listeners().Append(new EndOfTest);
        // Any box a test did not expect is recorded and answered, never shown.
        platform::setMessageBoxes(std::make_shared<testing_support::RecordingMessageBoxes>());
        resultado = RUN_ALL_TESTS();
    }
    // The fresh home is removed from where it was made.
    if (temporalAnterior.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", temporalAnterior);
    return resultado;
}
