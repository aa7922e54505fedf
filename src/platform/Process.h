#pragma once
// Starting a program: always from a program path and an argument list,
// never through a shell.

#include <QString>
#include <QStringList>

namespace platform {

struct ProcessOutcome {
    bool started = false;  // the program could be started
    bool awaited = false;  // waited for and ended normally (when asked to wait)
    int exitCode = -1;
    QString error;  // why it could not be started or awaited
};

// Starts the program with a normal window; with wait, blocks until it ends
// (no time limit). A program that cannot be started, or that cannot be
// awaited, is reported in the outcome.
ProcessOutcome runProgram(const QString &program, const QStringList &arguments, bool wait);

// Splits a command line into program and arguments: blanks separate, double
// quotes group (the Windows rule). Empty list for a blank line.
QStringList splitCommandLine(const QString &commandLine);

}  // namespace platform
