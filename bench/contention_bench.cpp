// Three processes saving in a loop on one database, as three workstations
// saving at once: the commits each one makes in the same time, and the boxes
// shown. Writers take turns: none should make fewer than a quarter of the
// commits of the fastest, and no box should appear (counters commits_min,
// commits_max, fair = min / max, boxes).

#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "platform/MessageBoxes.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSavers = 3;
constexpr auto kSavingTime = std::chrono::seconds(4);

struct SaverResult {
    long commits = 0;
    long boxes = 0;
};

// One workstation: a shared connection that saves a declarant (an insert and
// an update in one transaction) until the time is up.
SaverResult saveUntil(const QString &file, int saver, std::chrono::steady_clock::time_point end) {
    SaverResult result;
    database::clsInterfazAlmacDAO36 access;
    if (!access.booConectar(file, false, false)) return result;
    const auto sentencia = [](const QString &sql) {
        database::SentenciaTransaccion s;
        s.strSQL = sql;
        return s;
    };
    for (long n = 0; std::chrono::steady_clock::now() < end; ++n) {
        const QString nif = QStringLiteral("'%1-%2'").arg(saver).arg(n);
        const std::vector<database::SentenciaTransaccion> save{
            sentencia(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (%1, 'NOMBRE')").arg(nif)),
            sentencia(QStringLiteral("UPDATE PERSONAS SET HIJOS = %1 WHERE NIF = %2").arg(n).arg(nif))};
        database::FalloTransaccion fault;
        if (access.booEjecutarTransaccion(save, fault)) ++result.commits;
    }
    result.boxes = static_cast<long>(platform::boxesShown());
    return result;
}

void BM_ThreeProcessesSavingInALoop(benchmark::State &state) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("CorvaW05.MDB"));
    database::Database::CreateDatabase(
        file,
        "CREATE TABLE PERSONAS (FEC_ALTA TEXT COLLATE NOCASE, HIJOS INTEGER, NIF TEXT COLLATE NOCASE "
        "PRIMARY KEY, NOMBRE TEXT COLLATE NOCASE);");
    std::vector<SaverResult> results(kSavers);
    for (auto _ : state) {
        const auto end = std::chrono::steady_clock::now() + kSavingTime;
        std::vector<pid_t> children;
        std::vector<int> pipes;
        for (int saver = 0; saver < kSavers; ++saver) {
            int fds[2];
            if (::pipe(fds) != 0) {
                state.SkipWithError("no pipe");
                return;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                const SaverResult r = saveUntil(file, saver, end);
                [[maybe_unused]] const ssize_t written = ::write(fds[1], &r, sizeof r);
                ::_exit(0);
            }
            ::close(fds[1]);
            children.push_back(pid);
            pipes.push_back(fds[0]);
        }
        for (int saver = 0; saver < kSavers; ++saver) {
            SaverResult r;
            if (::read(pipes[saver], &r, sizeof r) != sizeof r) r = SaverResult{};
            ::close(pipes[saver]);
            ::waitpid(children[saver], nullptr, 0);
            results[saver] = r;
        }
    }
    long fewest = results[0].commits, most = results[0].commits, boxes = 0;
    for (int saver = 0; saver < kSavers; ++saver) {
        fewest = std::min(fewest, results[saver].commits);
        most = std::max(most, results[saver].commits);
        boxes += results[saver].boxes;
        state.counters["commits_" + std::to_string(saver + 1)] = static_cast<double>(results[saver].commits);
    }
    state.counters["commits_min"] = static_cast<double>(fewest);
    state.counters["commits_max"] = static_cast<double>(most);
    state.counters["fair"] = most > 0 ? static_cast<double>(fewest) / static_cast<double>(most) : 0.0;
    state.counters["boxes"] = static_cast<double>(boxes);
}

BENCHMARK(BM_ThreeProcessesSavingInALoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
