#include "files/TextFile.h"

#include "core/VbError.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace files::detail {

namespace {

// Paths from definition files and settings may be written with "\".
QString localPath(const QString &path) { return QDir::fromNativeSeparators(QString(path).replace(u'\\', u'/')); }

[[noreturn]] void raiseOpenError(const QString &path, bool forWriting) {
    const QFileInfo info(path);
    if (path.isEmpty()) core::raiseError(core::errnum::BadFileName);
    if (!info.absoluteDir().exists()) core::raiseError(core::errnum::PathNotFound);
    if (!forWriting && !info.exists()) core::raiseError(core::errnum::FileNotFound);
    if (info.isDir()) core::raiseError(core::errnum::PathFileAccess);
    core::raiseError(core::errnum::PermissionDenied);
}

}  // namespace

QStringList readAnsiLines(const QString &path) {
    const QString local = localPath(path);
    QFile file(local);
    if (QFileInfo(local).isDir() || !file.open(QIODevice::ReadOnly)) raiseOpenError(local, false);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) core::raiseError(core::errnum::DeviceIoError);
    const QString text = platform::fromAnsi(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

void writeAnsiLines(const QString &path, const QStringList &lines, bool lastWithoutBreak) {
    const QString local = localPath(path);
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bytes += platform::toAnsi(lines[i]);
        if (!(lastWithoutBreak && i + 1 == lines.size())) bytes += "\r\n";
    }
    // Written beside the target and renamed over it, so a write that fails
    // half-way (a full disk) leaves the earlier file whole. A folder that
    // takes no new files still lets an existing file be written in place.
    QSaveFile file(local);
    file.setDirectWriteFallback(true);
    if (QFileInfo(local).isDir() || !file.open(QIODevice::WriteOnly)) raiseOpenError(local, true);
    if (file.write(bytes) != bytes.size()) core::raiseError(core::errnum::DeviceIoError);
    if (!file.commit()) core::raiseError(core::errnum::DeviceIoError);
}

}  // namespace files::detail
