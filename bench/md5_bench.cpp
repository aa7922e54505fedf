// MD5 of a 5,000,000-byte file: the print library's digest beside Qt's over
// the same file in the same run.

#include "printing/clsMD5.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr qint64 kBytes = 5000000;

// Both statics are set up on the first call, and later calls return the same path. dir comes
// before path because the lambda needs the folder, and statics are destroyed in reverse order.
const QString &md5File() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("datos.bin"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly)) {
            QByteArray bytes(kBytes, '\0');
            // The fixed seed gives the same bytes in every run, so timings of different runs
            // compare. bounded(256) yields 0 to 255.
            QRandomGenerator gen(26);
            for (auto &c : bytes) c = static_cast<char>(gen.bounded(256));
            f.write(bytes);
        }
        return p;
    }();
    return path;
}

void BM_MD5_DigestFileToHexStr(benchmark::State &state) {
    printing::clsMD5 md5;
    for (auto _ : state) benchmark::DoNotOptimize(md5.DigestFileToHexStr(md5File(), 0));
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_MD5_DigestFileToHexStr)->Unit(benchmark::kMillisecond);

void BM_MD5_QCryptographicHash(benchmark::State &state) {
    for (auto _ : state) {
        // File and hash are made anew each pass: addData reads to the end of the file, so a kept
        // QFile would have nothing left to give.
        QFile f(md5File());
        f.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Md5);
        hash.addData(&f);
        benchmark::DoNotOptimize(hash.result());
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
BENCHMARK(BM_MD5_QCryptographicHash)->Unit(benchmark::kMillisecond);

}  // namespace
