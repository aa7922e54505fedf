#include "platform/FileRights.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString &path) {
    struct stat s {};
    ::stat(QFile::encodeName(path).constData(), &s);
    return s.st_mode & 07777;
}

}  // namespace

// The group gets on a new file what it has on the folder, the umask has the
// last word, and others never get anything.
TEST(FileRights, ANewFileGetsTheFoldersGroupRightsLessTheUmask) {
    struct Case {
        mode_t folder, umask, file;
    };
    const Case cases[] = {
        {02770, 002, 0660},  // an office's folder
        {02770, 022, 0640},  // ... under Debian's default umask
        {02770, 077, 0600},
        {0775, 002, 0660},
        {0750, 002, 0640},   // the group may read the folder, not write it
        {0700, 002, 0600},   // a private folder
        {0777, 000, 0660},   // others are given nothing
        {0730, 002, 0620},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::newFileMode(c.folder, c.umask), c.file)
            << std::oct << c.folder << " umask " << c.umask;
}

TEST(FileRights, TheUmaskIsReadWithoutChangingIt) {
    const mode_t before = ::umask(027);
    EXPECT_EQ(platform::currentUmask(), 027u);
    EXPECT_EQ(platform::currentUmask(), 027u);
    ::umask(before);
    EXPECT_EQ(platform::currentUmask(), before);
}

TEST(FileRights, AFileMadeOwnerOnlyTakesTheRightsOfItsFolder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared"));
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    const QString file = folder + QStringLiteral("/CorvaW05.MDB");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const mode_t before = ::umask(002);
    EXPECT_TRUE(platform::giveNewFileRights(file));
    ::umask(before);
    EXPECT_EQ(modeOf(file), 0660u);
    EXPECT_FALSE(platform::giveNewFileRights(folder + QStringLiteral("/missing")));
}
