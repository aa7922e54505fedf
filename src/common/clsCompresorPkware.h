#pragma once
// File-to-file compression in the PKWARE Data Compression Library format
// (implode, ASCII mode, dictionary 4096: every stream begins 01 06), as the
// backups and the barcodes of printed forms carry it.

#include <QString>
#include <QtGlobal>

class QIODevice;

namespace common {

namespace pkware {

// The outcome of one explode: `code` is the library's result (CMP_NO_ERROR
// when the end of the stream was reached); `consumed` counts the bytes read
// from the input, `written` the bytes given to the output (never more than
// the limit); `limitReached` is set when the stream held more than that.
struct ExplodeOutcome {
    unsigned int code = 0;
    qint64 consumed = 0;
    qint64 written = 0;
    bool limitReached = false;
    bool writeFailed = false;
    int writeErrno = 0;  // the system's error of the failed write
    bool ok() const { return code == 0 && !limitReached && !writeFailed; }
};

// The outcome of one implode: `code` is the library's result; a failed read
// of the input or write of the output is told apart, `written` counts the
// bytes given to the output.
struct ImplodeOutcome {
    unsigned int code = 0;
    bool readFailed = false;
    bool writeFailed = false;
    int writeErrno = 0;  // the system's error of the failed write
    qint64 written = 0;
    bool ok() const { return code == 0 && !readFailed && !writeFailed; }
};

// Compresses everything `in` holds from its position into `out`.
ImplodeOutcome implodeInto(QIODevice &in, QIODevice &out);
// The same, as the library's result, or CMP_ABORT when reading or writing
// failed.
unsigned int implodeStream(QIODevice &in, QIODevice &out);
// Extracts a stream into `out`, writing at most `maxOutput` bytes (negative:
// no limit).
ExplodeOutcome explodeStream(QIODevice &in, QIODevice &out, qint64 maxOutput = -1);

}  // namespace pkware

class clsCompresorPkware {
public:
    // True when `sSource` was extracted into `sDestiny`, whose content it
    // replaces (the file is created when missing).
    bool bPKWExtract(const QString &sSource, const QString &sDestiny);
    // True when `sSource` was compressed into `sDestiny`, whose content it
    // replaces. The destination is created before the source is opened, so
    // a missing source still leaves it behind, empty.
    bool bPKWCompress(const QString &sSource, const QString &sDestiny);
};

}  // namespace common
