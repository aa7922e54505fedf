#include "platform/FileRights.h"

#include "platform/FileLock.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path) {
    struct stat s {};
    ::stat(QFile::encodeName(path).constData(), &s);
    return s.st_mode & 07777;
}

// A umask for the length of a test.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_before(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_before); }

private:
    mode_t m_before;
};

// A folder of the given mode in a fresh temporary folder.
QString folderOfMode(const QTemporaryDir &dir, mode_t mode) {
    const QString folder = dir.filePath(QStringLiteral("shared"));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) return {};
    ::chmod(QFile::encodeName(folder).constData(), mode);
    return folder;
}

}  // namespace

// The group gets on a new file or folder what it has on the folder it is
// made in, and others never get anything.
TEST(FileRights, WhatIsMadeGetsTheFoldersGroupRightsAndNothingForOthers) {
    struct Case {
        mode_t folder, file, subfolder;
    };
    const Case cases[] = {
        {02770, 0660, 02770},                      // an office's folder
        {0775, 0660, 0770},   {0750, 0640, 0750},  // the group may read the folder, not write it
        {02750, 0640, 02750}, {0700, 0600, 0700},  // a private folder
        {0777, 0660, 0770},                        // others are given nothing
        {0730, 0620, 0730},   {0710, 0600, 0710},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(platform::newFileMode(c.folder), c.file) << std::oct << c.folder;
        EXPECT_EQ(platform::newFolderMode(c.folder), c.subfolder) << std::oct << c.folder;
    }
}

// The rights come from the folder alone, so a program started under any
// umask makes in an office's folder what every workstation may write.
TEST(FileRights, TheUmaskPlaysNoPart) {
    for (const mode_t mask : {000, 002, 022, 027, 077}) {
        SCOPED_TRACE(std::to_string(mask));
        QTemporaryDir dir;
        const QString folder = folderOfMode(dir, 02770);
        ASSERT_FALSE(folder.isEmpty());
        const ScopedUmask umask(mask);

        const QString file = folder + QStringLiteral("/CorvaW05.MDB");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_TRUE(platform::giveNewFileRights(file));
        EXPECT_EQ(modeOf(file), 0660u);

        const QString made = folder + QStringLiteral("/_bak");
        EXPECT_TRUE(platform::makeFolder(made));
        EXPECT_EQ(modeOf(made), 02770u);
        EXPECT_TRUE(platform::makeFolder(folder + QStringLiteral("/_Usuarios/")));  // as a setting may name it
        EXPECT_EQ(modeOf(folder + QStringLiteral("/_Usuarios")), 02770u);

        platform::FileLock lock;
        ASSERT_TRUE(lock.tryLock(made + QStringLiteral("/Usuario_0001.TXT"), platform::FileLock::Mode::Exclusive));
        EXPECT_EQ(modeOf(made + QStringLiteral("/Usuario_0001.TXT")), 0660u);
    }
}

TEST(FileRights, AFolderOrLockFileFoundThereKeepsItsRights) {
    QTemporaryDir dir;
    const QString folder = folderOfMode(dir, 02770);
    ASSERT_FALSE(folder.isEmpty());
    const QString existing = folder + QStringLiteral("/_Usuarios");
    ASSERT_EQ(::mkdir(QFile::encodeName(existing).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0700), 0);
    int error = 0;
    EXPECT_TRUE(platform::makeFolder(existing, &error));
    EXPECT_EQ(modeOf(existing), 0700u);

    const QString marker = existing + QStringLiteral("/Usuario_0001.TXT");
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::setPermissions(marker, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    platform::FileLock lock;
    ASSERT_TRUE(lock.tryLock(marker, platform::FileLock::Mode::Exclusive));
    EXPECT_EQ(modeOf(marker), 0600u);
}

TEST(FileRights, WhatCannotBeMadeSaysWhy) {
    QTemporaryDir dir;
    const QString folder = folderOfMode(dir, 02770);
    ASSERT_FALSE(folder.isEmpty());
    int error = 0;
    EXPECT_FALSE(platform::makeFolder(folder + QStringLiteral("/missing/_bak"), &error));
    EXPECT_EQ(error, ENOENT);
    QFile f(folder + QStringLiteral("/DA.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    error = 0;
    EXPECT_FALSE(platform::makeFolder(folder + QStringLiteral("/DA.MDB"), &error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_FALSE(platform::makeFolder(QString(), &error));
    EXPECT_FALSE(platform::giveNewFileRights(folder + QStringLiteral("/missing")));
}
