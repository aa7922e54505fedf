#pragma once
// Shared by the fuzz targets: boxes are answered at once and never shown;
// the input as a file.

#include "platform/MessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz_support {

class SilentBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &r) override {
        return platform::answerAt(r.buttons, r.defaultButton);
    }
};

// Installs the silent boxes once; returns true so it can seed a static.
inline bool silenceMessageBoxes() {
    platform::setMessageBoxes(std::make_shared<SilentBoxes>());
    return true;
}

// A folder of the run's own, removed when the run ends.
inline QTemporaryDir &inputFolder() {
    static QTemporaryDir folder;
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

}  // namespace fuzz_support
