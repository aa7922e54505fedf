/*
 * Runs real programs through runProgram and compares the start, wait, exit code and error text in
 * its ProcessOutcome with a table, then does the same for the words that splitCommandLine cuts
 * from a line. The process cases need a system with /bin/sh and /bin/true.
 */
#include "platform/Process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

TEST(Process, StartsAndWaits) {
    struct Case {
        const char *what;
        QString program;
        QStringList arguments;
        bool wait, started, awaited;
        // It is -1 wherever no exit code was collected: killed, not started or not waited for.
        int exitCode;
    } cases[] = {
        {"true", "/bin/true", {}, true, true, true, 0},
        {"exit code", "/bin/sh", {"-c", "exit 3"}, true, true, true, 3},
        {"found on the PATH", "sh", {"-c", "exit 4"}, true, true, true, 4},
        {"argument with blanks, no shell",
         "/bin/sh",
         {"-c", "test \"$1\" = 'a b;c'", "x", "a b;c"},
         true,
         true,
         true,
         0},
        {"killed", "/bin/sh", {"-c", "kill -9 $$"}, true, true, false, -1},
        {"missing program", "/no/such/program", {}, true, false, false, -1},
        {"empty program", "", {}, true, false, false, -1},
        {"not waited", "/bin/true", {}, false, true, false, -1},
        {"missing, not waited", "/no/such/program", {}, false, false, false, -1},
    };
    for (const auto &c : cases) {
        const ProcessOutcome outcome = runProgram(c.program, c.arguments, c.wait);
        EXPECT_EQ(outcome.started, c.started) << c.what;
        EXPECT_EQ(outcome.awaited, c.awaited) << c.what;
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.what;
        // An error text is due when the program did not start, or when a wait was asked for and
        // did not end in a normal exit. So "killed" (started, wait, not awaited) has one, while
        // "not waited" has none.
        EXPECT_EQ(outcome.error.isEmpty(), c.started && (c.awaited || !c.wait)) << c.what;
    }
}

TEST(Process, ProgramPathWithBlanks) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("a folder")));
    const QString program = dir.filePath("a folder/my shell");
    // QFile::copy carries the permissions over, so the copy can be run.
    ASSERT_TRUE(QFile::copy("/bin/sh", program));
    const ProcessOutcome outcome = runProgram(program, {"-c", "exit 5"}, true);
    EXPECT_TRUE(outcome.awaited);
    EXPECT_EQ(outcome.exitCode, 5);
}

// Besides the backslash cases, the table fixes that an empty pair of quotes is a word of its own,
// that a doubled quote inside quotes stands for one quote, that quotes may open in mid-word (a"b
// c"d gives ab cd), and that an unclosed quote runs to the end of the line.
TEST(Process, SplitsCommandLinesByTheWindowsRule) {
    struct Case {
        QString line;
        QStringList words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"prog", {"prog"}},
        {"  prog  a   b ", {"prog", "a", "b"}},
        {"\"/opt/my prog/run\" \"/tmp/a b.txt\" c", {"/opt/my prog/run", "/tmp/a b.txt", "c"}},
        {"\"C:\\Program Files\\x.exe\" C:\\dir\\", {"C:\\Program Files\\x.exe", "C:\\dir\\"}},
        {"p a\\\\\\\"b", {"p", "a\\\"b"}},     // 3 backslashes + quote: one backslash, literal quote
        {"p \"a\\\\\" b", {"p", "a\\", "b"}},  // 2 backslashes + quote: one backslash, quote ends
        {"p a\\b\\\\c", {"p", "a\\b\\\\c"}},   // backslashes without quote stay
        {"p \"\" x", {"p", "", "x"}},
        {"p \"a\"\"b\"", {"p", "a\"b"}},
        {"p\ta\tb", {"p", "a", "b"}},
        {"p a\"b c\"d", {"p", "ab cd"}},
        {"\"unclosed prog", {"unclosed prog"}},
    };
    for (const auto &c : cases) EXPECT_EQ(splitCommandLine(c.line), c.words) << c.line.toStdString();
}
