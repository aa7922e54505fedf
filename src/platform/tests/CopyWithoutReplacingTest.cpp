#include "platform/CopyWithoutReplacing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using platform::CopyResult;
using platform::CopyRights;

namespace {

void write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every name in the folder, hidden ones too.
QStringList names(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t modeOf(const QString &path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

}  // namespace

TEST(CopyWithoutReplacing, CopiesWholeUnderTheNewNameAndLeavesNothingElse) {
    QTemporaryDir from, to;
    const QByteArray bytes = QByteArray(200'000, 'x') + "fin";
    write(from.filePath("a.mdb"), bytes);
    const QString target = to.filePath("a.mdb");
    EXPECT_EQ(platform::copyWithoutReplacing(from.filePath("a.mdb"), target), CopyResult::Copied);
    EXPECT_EQ(read(target), bytes);
    EXPECT_EQ(modeOf(target), mode_t(0600));
    EXPECT_EQ(names(to.path()), QStringList{"a.mdb"});
}

TEST(CopyWithoutReplacing, TheRightsOfANewFileOfTheFolderWhenAsked) {
    QTemporaryDir from, to;
    write(from.filePath("a.mdb"), "datos");
    ASSERT_EQ(::chmod(QFile::encodeName(to.path()).constData(), 0770), 0);
    const QString target = to.filePath("a.mdb");
    EXPECT_EQ(platform::copyWithoutReplacing(from.filePath("a.mdb"), target, CopyRights::NewFileOfFolder),
              CopyResult::Copied);
    EXPECT_EQ(modeOf(target), mode_t(0660));
}

TEST(CopyWithoutReplacing, AnExistingFileIsNeverReplaced) {
    QTemporaryDir dir;
    write(dir.filePath("nuevo"), "nuevo");
    write(dir.filePath("usuario"), "del usuario");
    EXPECT_EQ(platform::copyWithoutReplacing(dir.filePath("nuevo"), dir.filePath("usuario")), CopyResult::TargetExists);
    EXPECT_EQ(read(dir.filePath("usuario")), "del usuario");
    EXPECT_EQ(names(dir.path()), (QStringList{"nuevo", "usuario"})) << "no temporary copy left behind";
}

TEST(CopyWithoutReplacing, FailuresSayWhichStepFailed) {
    QTemporaryDir dir;
    write(dir.filePath("a"), "a");
    EXPECT_EQ(platform::copyWithoutReplacing(dir.filePath("no"), dir.filePath("b")), CopyResult::SourceUnreadable);
    EXPECT_EQ(platform::copyWithoutReplacing(dir.filePath("a"), dir.filePath("no/b")), CopyResult::CannotCreate);
    EXPECT_EQ(names(dir.path()), QStringList{"a"});
}

TEST(RenameWithoutReplacing, RenamesOnlyToAFreeName) {
    QTemporaryDir dir;
    write(dir.filePath("a"), "a");
    write(dir.filePath("b"), "b");
    errno = 0;
    EXPECT_FALSE(platform::renameWithoutReplacing(dir.filePath("a"), dir.filePath("b")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(read(dir.filePath("a")), "a");
    EXPECT_EQ(read(dir.filePath("b")), "b");
    EXPECT_TRUE(platform::renameWithoutReplacing(dir.filePath("a"), dir.filePath("c")));
    EXPECT_EQ(names(dir.path()), (QStringList{"b", "c"}));
    EXPECT_EQ(read(dir.filePath("c")), "a");
}
