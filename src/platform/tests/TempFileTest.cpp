/*
 * Checks temporary files that are held by a lock while in use, and the sweep,
 * removeAbandonedFiles, which deletes the files of a pattern that nobody holds. A HeldTempFile
 * ties the file to the life of an object, while createProcessTempFile gives out a path that stays
 * held until releaseTempFile. The tests look at the lock from outside through held() and at the
 * number of files the sweep reports as removed. Each works on real files in a temporary folder of
 * its own.
 */
#include "platform/TempFile.h"

#include "platform/FileLock.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using platform::AbandonedFiles;
using platform::FileLock;
using platform::HeldTempFile;
using platform::TempRights;

namespace {

// It answers true also for a lock that this same process holds through a HeldTempFile or a process
// temporary file, which the tests depend on.
bool held(const QString &path) { return FileLock::isLockedByOthers(path, FileLock::Mode::Exclusive); }

// Opening for writing makes the empty file, which is closed when f ends. A failed ASSERT_TRUE
// returns from this helper only, not from the test that called it.
void touch(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Matches names such as QRT1.tmp for the prefix QRT. The keep filter is left unset; a test that
// wants one adds it.
AbandonedFiles ofPrefix(const QString &prefix) {
    AbandonedFiles which;
    which.patterns = {prefix + QStringLiteral("*.tmp")};
    return which;
}

}  // namespace

TEST(HeldTempFile, HeldWhileInUseAndDeletedAtItsEnd) {
    QTemporaryDir dir;
    QString path;
    {
        HeldTempFile file;
        ASSERT_TRUE(file.create(dir.path(), QStringLiteral("ABC"), TempRights::OwnerOnly));
        path = file.path();
        const QFileInfo info(path);
        EXPECT_EQ(info.absolutePath(), dir.path());
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("ABC")));
        EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".tmp")));
        EXPECT_EQ(info.size(), 0);
        // Qt keeps the group's rights in 0x0070 and those of others in 0x0007, so the mask covers
        // both and leaves the owner's out.
        EXPECT_EQ(info.permissions() & 0x00FF, 0) << "nothing for group or others";
        EXPECT_TRUE(held(path));
        EXPECT_EQ(platform::removeAbandonedFiles(dir.path(), ofPrefix(QStringLiteral("ABC"))), 0);
        EXPECT_TRUE(QFileInfo::exists(path)) << "a file in use survives the sweep";
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(HeldTempFile, AReleasedFileStaysAndIsNoLongerHeld) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("final.dat"));
    {
        HeldTempFile file;
        ASSERT_TRUE(file.create(dir.path(), QStringLiteral("ABC")));
        // The file is renamed while still held, so no sweep can take it in between. After
        // release() the object forgets the file, and its end neither deletes nor holds it.
        ASSERT_TRUE(QFile::rename(file.path(), target));
        file.release();
        EXPECT_FALSE(file.isCreated());
    }
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(held(target));
}

TEST(HeldTempFile, FailuresGiveTheSystemsError) {
    QTemporaryDir dir;
    HeldTempFile missing;
    EXPECT_FALSE(missing.create(dir.filePath(QStringLiteral("no/such")), QStringLiteral("ABC")));
    // error() is an errno value: ENOENT for the missing folder here, EEXIST below for a name
    // already taken.
    EXPECT_EQ(missing.error(), ENOENT);
    EXPECT_TRUE(missing.path().isEmpty());

    const QString path = dir.filePath(QStringLiteral("exact.tmp"));
    HeldTempFile first;
    ASSERT_TRUE(first.createAt(path));
    // createAt was given no rights, and the file is still closed to group and others.
    EXPECT_EQ(QFileInfo(path).permissions() & 0x00FF, 0);
    HeldTempFile second;
    EXPECT_FALSE(second.createAt(path)) << "never over a file that is there";
    EXPECT_EQ(second.error(), EEXIST);
    // The failed attempt must not clean up the file of the first object, which is still in use.
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(HeldTempFile, ANewFileReplacesTheObjectsEarlierOne) {
    QTemporaryDir dir;
    HeldTempFile file;
    ASSERT_TRUE(file.create(dir.path(), QStringLiteral("ABC")));
    const QString first = file.path();
    // A second create on the same object lets go of the earlier file and deletes it, so one object
    // has at most one file.
    ASSERT_TRUE(file.create(dir.path(), QStringLiteral("ABC")));
    EXPECT_NE(file.path(), first);
    EXPECT_FALSE(QFileInfo::exists(first));
}

TEST(ProcessTempFile, HeldUntilReleasedThoughTheCallerKeepsTheFile) {
    QTemporaryDir dir;
    const QString path = platform::createProcessTempFile(dir.path(), QStringLiteral("QRT"), TempRights::OwnerOnly);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(held(path));
    EXPECT_EQ(platform::removeAbandonedFiles(dir.path(), ofPrefix(QStringLiteral("QRT"))), 0);
    platform::releaseTempFile(path);
    EXPECT_FALSE(held(path));
    EXPECT_TRUE(QFileInfo::exists(path)) << "the file is the caller's to delete";
    // The same sweep that gave 0 while the file was held now removes it: only the hold had
    // protected it.
    EXPECT_EQ(platform::removeAbandonedFiles(dir.path(), ofPrefix(QStringLiteral("QRT"))), 1);
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Of the files made here just QRT1.tmp may go. QRT2.tmp is spared by the keep filter, ABC3.tmp and
// elsewhere.txt do not match the pattern, QRT4.tmp matches but is a link, and the live file is
// held. That is why the sweep must report 1.
TEST(AbandonedFiles, OnlyUnheldMatchingFilesGoAndWhatIsKeptStays) {
    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("QRT1.tmp"));
    const QString kept = dir.filePath(QStringLiteral("QRT2.tmp"));
    const QString other = dir.filePath(QStringLiteral("ABC3.tmp"));
    const QString outside = dir.filePath(QStringLiteral("elsewhere.txt"));
    const QString link = dir.filePath(QStringLiteral("QRT4.tmp"));
    for (const QString &p : {left, kept, other}) touch(p);
    touch(outside);
    ASSERT_TRUE(QFile::link(outside, link));
    HeldTempFile live;
    ASSERT_TRUE(live.create(dir.path(), QStringLiteral("QRT")));

    AbandonedFiles which = ofPrefix(QStringLiteral("QRT"));
    // The filter is given absolute paths, so the kept file is compared in that form.
    which.keep = [&](const QString &path) { return path == QFileInfo(kept).absoluteFilePath(); };
    EXPECT_EQ(platform::removeAbandonedFiles(dir.path(), which), 1);
    EXPECT_FALSE(QFileInfo::exists(left));
    for (const QString &p : {kept, other, outside, live.path()}) EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "a link is neither followed nor removed";
    EXPECT_EQ(platform::removeAbandonedFiles(QString(), which), 0);
}

// The print run writes its parameters into a temporary file of its own, one
// entry at a time, each write replacing the file whole: the file must stay
// held throughout, or another run's sweep takes it before the print module
// reads it.
TEST(HeldTempFile, AFileOfOursReplacedWholeByAnIniWriteStaysHeld) {
    QTemporaryDir dir;
    HeldTempFile file;
    ASSERT_TRUE(file.create(dir.path(), QStringLiteral("QRT"), TempRights::OwnerOnly));
    const QString processFile =
        platform::createProcessTempFile(dir.path(), QStringLiteral("QRT"), TempRights::OwnerOnly);
    ASSERT_FALSE(processFile.isEmpty());
    // Both kinds of held file are tried, with three writes each, because the hold has to pass to
    // the new file at each replacement and not just at the first.
    for (const QString &path : {file.path(), processFile}) {
        for (const char *key : {"FICHERODATOS", "FICHEROERRORES", "IDIOMA"})
            ASSERT_TRUE(
                platform::writeIniString(path, QStringLiteral("Parametros"), QLatin1String(key), QStringLiteral("x")));
        EXPECT_TRUE(held(path)) << path.toStdString();
    }
    EXPECT_EQ(platform::removeAbandonedFiles(dir.path(), ofPrefix(QStringLiteral("QRT"))), 0);
    for (const QString &path : {file.path(), processFile})
        EXPECT_EQ(platform::readIniString(path, QStringLiteral("Parametros"), QStringLiteral("FICHERODATOS"), {}),
                  QStringLiteral("x"));
    // A file that is no longer there is not made again by the move.
    platform::releaseTempFile(processFile);
    ASSERT_TRUE(QFile::remove(processFile));
    platform::holdReplacedFile(processFile);
    EXPECT_FALSE(QFileInfo::exists(processFile));
}

// Others who can write the folder may take every short name a temporary
// file once had; a new one is still made, and never over what is there.
TEST(HeldTempFile, EveryShortNameTakenStillLeavesRoomForANewFile) {
    QTemporaryDir dir;
    for (unsigned n = 1; n <= 0xFFFF; ++n) {
        const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("QRT%1.tmp").arg(n, 0, 16).toUpper()));
        // O_EXCL makes the open fail on a name already there, so each turn adds a file of its own,
        // which the count at the end relies on.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    HeldTempFile file;
    ASSERT_TRUE(file.create(dir.path(), QStringLiteral("QRT"), TempRights::OwnerOnly)) << file.error();
    EXPECT_EQ(QFileInfo(file.path()).size(), 0);
    // The 65535 files made above plus the new one give 65536; a lower count would mean that one of
    // them had been replaced.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0xFFFF + 1);
}
