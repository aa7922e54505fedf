/*
 * Checks how the platform code judges the folder of a data file, such as missing, usable or in
 * use, from the data file's path and its lock file's. Temporary folders show both the answer and
 * that getting it leaves no files. FileLock objects made here play the other user, so a lock lasts
 * as long as its object. The last test turns states into text for the user.
 */
#include "platform/FileLock.h"
#include "platform/FolderState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

using platform::FileLock;
using platform::FolderState;

namespace {

TEST(FolderState, TellsAMissingFolderAUsableOneAndALockHeldElsewhere) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("DATOS.MDB"));
    const QString lock = file + QStringLiteral(".lck");
    EXPECT_EQ(platform::folderStateOf(dir.filePath(QStringLiteral("no/DATOS.MDB")), lock), FolderState::Missing);
    EXPECT_EQ(platform::folderStateOf(file, lock), FolderState::Usable);
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    {
        // A shared lock is enough to count as in use. It has to end with this block, or the last
        // check would still see a holder.
        FileLock other;
        ASSERT_TRUE(other.tryLock(lock, FileLock::Mode::Shared));
        EXPECT_EQ(platform::folderStateOf(file, lock), FolderState::InUse);
    }
    // A lock file nobody holds is no use.
    EXPECT_EQ(platform::folderStateOf(file, lock), FolderState::Usable);
}

// Nothing the writability check makes has a name in the folder, so a kill
// during the check leaves nothing there.
TEST(FolderState, TheWritabilityCheckNamesNoFileInTheFolder) {
    QTemporaryDir dir;
    // Non-blocking, so that the read below fails at once when there are no events instead of
    // hanging the test.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE | IN_MOVED_TO), 0);
    EXPECT_TRUE(platform::canCreateIn(dir.path()));
    EXPECT_EQ(platform::folderStateOf(dir.filePath(QStringLiteral("DATOS.MDB")),
                                      dir.filePath(QStringLiteral("DATOS.MDB.lck"))),
              FolderState::Usable);
    // A buffer too small for the next event would also make the read fail and pass for silence;
    // one event with the longest name takes 272 bytes.
    char event[4096];
    EXPECT_LT(::read(watch, event, sizeof event), 0) << "a file was named in the folder";
    ::close(watch);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// What a run killed during the check left (a file system that makes no
// unnamed files): this user's probe files nobody holds go, anything else
// stays.
TEST(FolderState, LeftoverProbesOfThisUserThatNobodyHoldsAreRemoved) {
    QTemporaryDir dir;
    const auto make = [&](const char *name) {
        QFile f(dir.filePath(QLatin1String(name)));
        // EXPECT and not ASSERT, which returns without a value and so does not compile in a lambda
        // that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return f.fileName();
    };
    make(".cvprobe1a2b3c4d.tmp");
    make(".cvprobe9.tmp");
    const QString held = make(".cvprobeffff0000.tmp");
    const QString otherUsers = make(".cvprobe00000001.tmp");
    // Giving a file to another user needs root. Without it this probe stays the user's own and
    // goes too: 1a2b3c4d, 9 and 00000001 make 3 removed instead of 2.
    const bool asAnotherUser =
        ::geteuid() == 0 && ::chown(QFile::encodeName(otherUsers).constData(), 65534, 65534) == 0;
    // Near misses, without the leading dot or with another ending, must survive.
    make("cvprobe1.tmp");
    make(".cvprobe1.txt");
    FileLock holder;
    ASSERT_TRUE(holder.tryLock(held, FileLock::Mode::Shared, false));
    EXPECT_EQ(platform::removeAbandonedProbes(dir.path()), asAnotherUser ? 2 : 3);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected{".cvprobe1.txt", ".cvprobeffff0000.tmp", "cvprobe1.tmp"};
    if (asAnotherUser) expected.insert(0, ".cvprobe00000001.tmp");
    EXPECT_EQ(left, expected);
    EXPECT_EQ(platform::removeAbandonedProbes(dir.filePath(QStringLiteral("no"))), 0);
}

TEST(FolderState, EachStateHasItsTextInBothLanguagesAndOnlyInUseSaysSo) {
    const QString file = QStringLiteral("/datos/corvane/CorvaW05.MDB");
    for (const FolderState state :
         {FolderState::Missing, FolderState::ReadOnly, FolderState::ReadOnlyWithLockFile, FolderState::InUse}) {
        const QString cas = platform::folderStateText(state, file, QStringLiteral("C"));
        const QString eus = platform::folderStateText(state, file, QStringLiteral("E"));
        EXPECT_FALSE(cas.isEmpty());
        EXPECT_NE(cas, eus);
        // An unknown language letter falls back to the text for C.
        EXPECT_EQ(platform::folderStateText(state, file, QStringLiteral("X")), cas);
        // The space after the folder proves that the text names the folder alone: the full file
        // path has a slash there.
        EXPECT_TRUE(cas.contains(state == FolderState::InUse ? file : QStringLiteral("/datos/corvane ")));
        EXPECT_TRUE(eus.contains(state == FolderState::InUse ? file : QStringLiteral("/datos/corvane ")));
        EXPECT_EQ(cas.contains(QStringLiteral("en uso")), state == FolderState::InUse);
    }
    EXPECT_TRUE(platform::folderStateText(FolderState::Usable, file, QStringLiteral("C")).isEmpty());
}

}  // namespace
