#include "common/clsCompresorPkware.h"

#include "common/PkwareDcl.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace common {

namespace pkware {

namespace {

// The library quotes 36,312 bytes for implode's work area and 12,596 for
// explode's, but on 64-bit builds explode writes past the quoted size: each
// gets a generous area of its own.
constexpr std::size_t kWorkAreaSize = 64 * 1024;
constexpr unsigned int kDictionarySize = 4096;

// Explode refuses a first read of 4 bytes or fewer, which is what the empty
// file and some one-byte files compress to. Zero bytes after the stream's
// end mark are never decoded, so a short stream is padded to this length.
constexpr unsigned int kShortestExplodeInput = 5;

struct Streams {
    QIODevice *in = nullptr;
    QIODevice *out = nullptr;
    bool readFailed = false;
    bool writeFailed = false;
    int writeErrno = 0;
    bool firstRead = true;
    qint64 consumed = 0;
    qint64 written = 0;
    qint64 limit = -1;
    bool limitReached = false;
};

// Fills as much of the buffer as the input holds: explode judges its first
// read by its length.
unsigned int readAll(char *buf, unsigned int size, Streams &s) {
    unsigned int got = 0;
    while (got < size) {
        const qint64 n = s.in->read(buf + got, size - got);
        if (n < 0) {
            s.readFailed = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<unsigned int>(n);
    }
    s.consumed += got;
    return got;
}

unsigned int readForImplode(char *buf, unsigned int *size, void *param) {
    return readAll(buf, *size, *static_cast<Streams *>(param));
}

unsigned int readForExplode(char *buf, unsigned int *size, void *param) {
    auto &s = *static_cast<Streams *>(param);
    // Past the caller's limit the stream has failed already: ending the
    // input ends explode at once (a stream that expands without bound would
    // otherwise run on to its end).
    if (s.limitReached) return 0;
    unsigned int got = readAll(buf, *size, s);
    if (s.firstRead) {
        s.firstRead = false;
        if (got > 0 && got < kShortestExplodeInput && *size >= kShortestExplodeInput) {
            std::fill(buf + got, buf + kShortestExplodeInput, '\0');
            got = kShortestExplodeInput;
        }
    }
    return got;
}

void writeOut(char *buf, unsigned int *size, void *param) {
    auto &s = *static_cast<Streams *>(param);
    qint64 n = *size;
    if (s.limit >= 0 && s.written + n > s.limit) {
        n = s.limit - s.written;
        s.limitReached = true;
    }
    if (n > 0 && !s.writeFailed) {
        errno = 0;
        if (s.out->write(buf, n) != n) {
            s.writeFailed = true;
            s.writeErrno = errno;
        } else
            s.written += n;
    }
}

}  // namespace

ImplodeOutcome implodeInto(QIODevice &in, QIODevice &out) {
    std::vector<char> work(kWorkAreaSize);
    Streams s;
    s.in = &in;
    s.out = &out;
    unsigned int type = CMP_ASCII;
    unsigned int dsize = kDictionarySize;
    ImplodeOutcome outcome;
    outcome.code = implode(readForImplode, writeOut, work.data(), &s, &type, &dsize);
    outcome.readFailed = s.readFailed;
    outcome.writeFailed = s.writeFailed;
    outcome.writeErrno = s.writeErrno;
    outcome.written = s.written;
    return outcome;
}

unsigned int implodeStream(QIODevice &in, QIODevice &out) {
    const ImplodeOutcome outcome = implodeInto(in, out);
    if (outcome.code != CMP_NO_ERROR) return outcome.code;
    return outcome.ok() ? CMP_NO_ERROR : CMP_ABORT;
}

ExplodeOutcome explodeStream(QIODevice &in, QIODevice &out, qint64 maxOutput) {
    std::vector<char> work(kWorkAreaSize);
    Streams s;
    s.in = &in;
    s.out = &out;
    s.limit = maxOutput;
    ExplodeOutcome outcome;
    outcome.code = explode(readForExplode, writeOut, work.data(), &s);
    if (outcome.code == CMP_NO_ERROR && s.readFailed) outcome.code = CMP_ABORT;
    outcome.consumed = s.consumed;
    outcome.written = s.written;
    outcome.limitReached = s.limitReached;
    outcome.writeFailed = s.writeFailed;
    outcome.writeErrno = s.writeErrno;
    return outcome;
}

}  // namespace pkware

bool clsCompresorPkware::bPKWCompress(const QString &sSource, const QString &sDestiny) {
    QFile out(sDestiny);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QFile in(sSource);
    if (!in.open(QIODevice::ReadOnly)) return false;
    return pkware::implodeStream(in, out) == CMP_NO_ERROR && out.flush();
}

bool clsCompresorPkware::bPKWExtract(const QString &sSource, const QString &sDestiny) {
    QFile in(sSource);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QFile out(sDestiny);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return pkware::explodeStream(in, out).ok() && out.flush();
}

}  // namespace common
