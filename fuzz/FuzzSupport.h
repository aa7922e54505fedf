#pragma once
// Shared by the fuzz targets: boxes are answered at once and never shown;
// the input as a file.

#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz_support {

// Each box gets its default answer, but an offer to try again is declined:
// the same input would fail the same way for ever.
class SilentBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &r) override {
        if (r.buttons == platform::Buttons::RetryCancel) return platform::Answer::Cancel;
        if (r.buttons == platform::Buttons::AbortRetryIgnore) return platform::Answer::Abort;
        return platform::answerAt(r.buttons, r.defaultButton);
    }
};

// Installs the silent boxes once; returns true so it can seed a static.
inline bool silenceMessageBoxes() {
    platform::setMessageBoxes(std::make_shared<SilentBoxes>());
    return true;
}

// A folder of the run's own, removed when the run ends. It lies in memory
// where the system has a folder for that (/dev/shm): the flushes to the
// disk of a backup or restore would otherwise set the pace of the run.
inline QTemporaryDir &inputFolder() {
    static QTemporaryDir folder = [] {
        const QFileInfo memoria(QStringLiteral("/dev/shm"));
        return memoria.isDir() && memoria.isWritable() ? QTemporaryDir(QStringLiteral("/dev/shm/corvane_fuzz-XXXXXX"))
                                                       : QTemporaryDir();
    }();
    return folder;
}

// The input written to a file of that name in inputFolder(), replacing what
// the last input left. A file that cannot be written stops the run: the
// target would otherwise read no input and report nothing.
inline QString writeInputFile(const QString &name, const uint8_t *data, size_t size) {
    const QString path = inputFolder().filePath(name);
    QFile f(path);
    const qint64 length = static_cast<qint64>(size);
    if (!inputFolder().isValid() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char *>(data), length) != length || !f.flush()) {
        std::fprintf(stderr, "cannot write the input to %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// The bytes of a file; empty when it cannot be read.
inline QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a file of a scratch folder; a file that cannot be written stops the run.
inline void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
}

// Every entry under a folder: a file with its bytes, a link with where it
// points, a folder as "<name>/" with its own entries after it.
inline QMap<QString, QByteArray> folderContents(const QString &folder) {
    QMap<QString, QByteArray> out;
    const QDir::Filters all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const QFileInfo &i : QDir(folder).entryInfoList(all)) {
        if (i.isDir() && !i.isSymLink()) {
            out.insert(i.fileName() + u'/', {});
            const QMap<QString, QByteArray> inside = folderContents(i.filePath());
            for (auto it = inside.begin(); it != inside.end(); ++it)
                out.insert(i.fileName() + u'/' + it.key(), it.value());
        } else {
            out.insert(i.fileName(), i.isSymLink() ? i.symLinkTarget().toUtf8() : readFile(i.filePath()));
        }
    }
    return out;
}

}  // namespace fuzz_support
