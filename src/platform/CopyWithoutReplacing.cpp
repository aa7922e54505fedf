/*
 * Copies a file in blocks to a temporary file in the target's folder, then renames it to the
 * target name. The rename tries the kernel's no-replace call first and falls back only when the
 * file system lacks it; errno carries the reason to the copy, which turns it into a CopyResult.
 */
#include "platform/CopyWithoutReplacing.h"

#include "platform/FileRights.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool renameWithoutReplacing(const QString &from, const QString &to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return true;
    // Other errors, EEXIST among them, are final: the fallbacks serve a missing feature only.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    // A file system without that rename (some network ones): a new link
    // refuses an existing name just as well.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
    // Neither can be had there: the name is looked at just before.
    if (QFileInfo::exists(to)) {
        // Set by hand because copyWithoutReplacing tells a taken name by EEXIST.
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

CopyResult copyWithoutReplacing(const QString &source, const QString &target, CopyRights rights) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return CopyResult::SourceUnreadable;
    const QFileInfo where(target);
    // In the same folder, the final rename stays on one file system. An early return leaves
    // automatic removal on, so an unfinished copy is deleted.
    QTemporaryFile copy(where.path() + QStringLiteral("/.") + where.fileName() + QStringLiteral(".XXXXXX"));
    if (!copy.open()) return CopyResult::CannotCreate;
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) return CopyResult::ReadFailed;
        if (copy.write(block) != block.size()) return CopyResult::WriteFailed;
    }
    // Buffered bytes are handed to the system here, so a refused write shows before the rename.
    if (!copy.flush()) return CopyResult::WriteFailed;
    copy.close();
    // The temporary file is its owner's alone.
    if (rights == CopyRights::NewFileOfFolder && !giveNewFileRights(copy.fileName())) return CopyResult::RightsFailed;
    if (!renameWithoutReplacing(copy.fileName(), target))
        return errno == EEXIST ? CopyResult::TargetExists : CopyResult::CannotPlace;
    copy.setAutoRemove(false);
    return CopyResult::Copied;
}

}  // namespace platform
