// What the print module's output components read from outside: zip archives
// to extract, PKWARE streams to explode and XML element definitions. Any
// bytes must be refused or read without a crash, and extraction must write
// nothing outside its folder.
#include "fuzz/FuzzSupport.h"

#include "common/clsCompresorPkware.h"
#include "printing/clsCompresorZip.h"
#include "printing/clsGestor_XML.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    static const bool quiet = (fuzz_support::silenceMessageBoxes(), true);
    (void)quiet;
    if (size < 1) return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    const QString input = dir.filePath(QStringLiteral("entrada.bin"));
    {
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }
    switch (data[0] % 3) {
    case 0: {
        const QString target = dir.filePath(QStringLiteral("destino"));
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        printing::clsCompresorZip zip;
        zip.booDescomprimir(input, target);
        // Only the input and the target folder's tree may exist.
        if (QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() != 2)
            std::abort();
        for (QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            if (it.nextFileInfo().isSymLink()) std::abort();
        }
        break;
    }
    case 1: {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        const auto outcome = common::pkware::explodeStream(in, out, 1 << 20);
        if (outcome.written > (1 << 20) || out.size() != outcome.written) std::abort();
        break;
    }
    default: {
        printing::clsGestor_XML g;
        g.booCargarFormato(input);
        break;
    }
    }
    return 0;
}
