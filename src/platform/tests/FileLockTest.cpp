#include "platform/FileLock.h"

#include <QFile>
#include <cerrno>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using platform::FileLock;
using Mode = platform::FileLock::Mode;

namespace {

const char *modeName(Mode mode) { return mode == Mode::Shared ? "shared" : "exclusive"; }

// Whether another process can take the lock right now.
bool otherProcessCanLock(const QString &path, Mode mode) {
    QProcess helper;
    helper.start(CV_PLATFORM_TEST_HELPER, {"try", path, modeName(mode)});
    EXPECT_TRUE(helper.waitForFinished(-1));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    return helper.exitCode() == 0;
}

// Another process that takes the lock and holds it until its input closes
// or it is killed.
std::unique_ptr<QProcess> otherProcessHolding(const QString &path, Mode mode) {
    auto helper = std::make_unique<QProcess>();
    helper->start(CV_PLATFORM_TEST_HELPER, {"hold", path, modeName(mode)});
    EXPECT_TRUE(helper->waitForStarted(-1));
    while (!helper->canReadLine() && helper->state() == QProcess::Running) helper->waitForReadyRead(-1);
    EXPECT_EQ(helper->readLine().trimmed(), QByteArray("locked"));
    return helper;
}

}  // namespace

TEST(FileLock, ConflictsWithAnotherProcessAsTheModesSay) {
    QTemporaryDir dir;
    const QString path = dir.filePath("marker.lck");
    struct Case {
        Mode held, asked;
        bool granted;
    } cases[] = {
        {Mode::Exclusive, Mode::Exclusive, false},
        {Mode::Exclusive, Mode::Shared, false},
        {Mode::Shared, Mode::Exclusive, false},
        {Mode::Shared, Mode::Shared, true},
    };
    for (const auto &c : cases) {
        FileLock lock;
        ASSERT_TRUE(lock.tryLock(path, c.held));
        EXPECT_TRUE(lock.isLocked());
        EXPECT_EQ(otherProcessCanLock(path, c.asked), c.granted) << modeName(c.held) << " " << modeName(c.asked);
        lock.unlock();
        EXPECT_FALSE(lock.isLocked());
        EXPECT_TRUE(otherProcessCanLock(path, Mode::Exclusive)) << "after unlock";
    }
}

TEST(FileLock, ReleasedWhenTheHoldingProcessEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath("db.lck");
    for (bool killed : {true, false}) {
        auto holder = otherProcessHolding(path, Mode::Exclusive);
        FileLock lock;
        EXPECT_FALSE(lock.tryLock(path, Mode::Shared));
        EXPECT_FALSE(lock.tryLock(path, Mode::Exclusive));
        if (killed)
            holder->kill();
        else
            holder->closeWriteChannel();
        ASSERT_TRUE(holder->waitForFinished(-1));
        EXPECT_TRUE(lock.tryLock(path, Mode::Exclusive)) << (killed ? "killed" : "ended");
    }
}

TEST(FileLock, SharedHoldersCoexist) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shared.lck");
    auto holder = otherProcessHolding(path, Mode::Shared);
    FileLock lock;
    EXPECT_TRUE(lock.tryLock(path, Mode::Shared));
    lock.unlock();
    EXPECT_FALSE(lock.tryLock(path, Mode::Exclusive));
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(-1));
}

TEST(FileLock, HoldsWithinTheProcessAndMovesWithTheObject) {
    QTemporaryDir dir;
    const QString path = dir.filePath("own.lck");
    FileLock first;
    ASSERT_TRUE(first.tryLock(path, Mode::Exclusive));
    FileLock second;
    EXPECT_FALSE(second.tryLock(path, Mode::Exclusive));  // a second open of the file conflicts too

    FileLock moved(std::move(first));
    EXPECT_FALSE(first.isLocked());
    EXPECT_TRUE(moved.isLocked());
    EXPECT_EQ(moved.path(), path);
    EXPECT_FALSE(otherProcessCanLock(path, Mode::Shared));
    moved = FileLock();
    EXPECT_TRUE(otherProcessCanLock(path, Mode::Exclusive));

    EXPECT_FALSE(second.tryLock(dir.filePath("absent.lck"), Mode::Shared, false));
    EXPECT_FALSE(QFile::exists(dir.filePath("absent.lck")));
}

TEST(FileLock, KnowsWhetherItsPathStillLeadsToTheLockedFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("counter.txt");
    FileLock lock;
    EXPECT_FALSE(lock.holdsFileAtPath());
    EXPECT_EQ(lock.lockedSize(), -1);
    ASSERT_TRUE(lock.tryLock(path, Mode::Exclusive));
    EXPECT_TRUE(lock.holdsFileAtPath());
    EXPECT_EQ(lock.lockedSize(), 0);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("abc");
    }
    EXPECT_EQ(lock.lockedSize(), 3);

    ASSERT_TRUE(QFile::remove(path));  // deleted under the lock
    EXPECT_FALSE(lock.holdsFileAtPath());
    {
        QFile f(path);  // and made anew by someone else
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(lock.holdsFileAtPath());
    EXPECT_EQ(lock.lockedSize(), 3);  // still the file it locked
    FileLock other;
    EXPECT_TRUE(other.tryLock(path, Mode::Exclusive));  // the new file is free
    EXPECT_TRUE(other.holdsFileAtPath());
}

// A file made locked is held under its name from the start, has only its
// owner's rights, and never takes the name of a file that is there.
TEST(FileLock, AFileMadeLockedIsHeldFromItsFirstMomentAndNeverReplacesOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nuevo.pdf.part"));
    FileLock held;
    ASSERT_TRUE(held.createLocked(path, Mode::Shared));
    EXPECT_TRUE(held.holdsFileAtPath());
    EXPECT_TRUE(FileLock::isLockedByOthers(path, Mode::Exclusive));
    EXPECT_FALSE(otherProcessCanLock(path, Mode::Exclusive));
    EXPECT_EQ(QFile::permissions(path) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    const QString taken = dir.filePath(QStringLiteral("tomado"));
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    FileLock second;
    EXPECT_FALSE(second.createLocked(taken, Mode::Shared));
    EXPECT_EQ(second.failure(), FileLock::Failure::CannotOpen);
    EXPECT_EQ(second.openError(), EEXIST);
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));

    FileLock missing;
    EXPECT_FALSE(missing.createLocked(dir.filePath(QStringLiteral("no/such/folder/x")), Mode::Shared));
    EXPECT_EQ(missing.openError(), ENOENT);
}
