#include "platform/Process.h"

#include <QProcess>

namespace platform {

ProcessOutcome runProgram(const QString &program, const QStringList &arguments, bool wait) {
    ProcessOutcome outcome;
    if (program.isEmpty()) {
        outcome.error = QStringLiteral("no program given");
        return outcome;
    }
    if (!wait) {
        // Detached: the program lives on by itself and leaves no zombie.
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setStandardInputFile(QProcess::nullDevice());
        outcome.started = process.startDetached();
        if (!outcome.started) outcome.error = process.errorString();
        return outcome;
    }

    QProcess process;
    // The program shares the terminal of the caller, as a program started
    // with its own window would not fill a pipe nobody reads, and gets no
    // input to wait on.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) {
        outcome.error = process.errorString();
        return outcome;
    }
    outcome.started = true;
    if (!process.waitForFinished(-1)) {
        outcome.error = process.errorString();
        return outcome;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        outcome.error = QStringLiteral("the program ended abnormally: ") + process.errorString();
        return outcome;
    }
    outcome.awaited = true;
    outcome.exitCode = process.exitCode();
    return outcome;
}

// The rule of the system's command-line parser: the program name runs to
// the next blank, or between quotes without any escape; in the arguments
// 2n backslashes before a quote give n backslashes and a grouping quote,
// 2n+1 give n backslashes and a literal quote, and inside quotes a doubled
// quote is a literal one.
QStringList splitCommandLine(const QString &commandLine) {
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    const QChar quote(QLatin1Char('"'));
    const qsizetype n = commandLine.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && blank(commandLine[i])) ++i;
    };

    QStringList words;
    skipBlanks();
    if (i >= n) return words;

    QString program;
    if (commandLine[i] == quote) {
        ++i;
        while (i < n && commandLine[i] != quote) program += commandLine[i++];
        if (i < n) ++i;
    } else {
        while (i < n && !blank(commandLine[i])) program += commandLine[i++];
    }
    words << program;

    for (;;) {
        skipBlanks();
        if (i >= n) break;
        QString word;
        int backslashes = 0;
        int quotes = 0;  // odd: inside quotes
        while (i < n && !(blank(commandLine[i]) && quotes == 0)) {
            const QChar c = commandLine[i];
            if (c == QLatin1Char('\\')) {
                word += c;
                ++backslashes;
                ++i;
            } else if (c == quote) {
                if (backslashes % 2 == 0) {
                    word.chop(backslashes / 2);
                    ++quotes;
                } else {
                    word.chop(backslashes / 2 + 1);
                    word += quote;
                }
                ++i;
                backslashes = 0;
                while (i < n && commandLine[i] == quote) {
                    if (++quotes == 3) {
                        word += quote;
                        quotes = 0;
                    }
                    ++i;
                }
                if (quotes == 2) quotes = 0;
            } else {
                word += c;
                backslashes = 0;
                ++i;
            }
        }
        words << word;
    }
    return words;
}

}  // namespace platform
