/*
 * Checks where the platform code puts the program's folders and temporary files. The answers
 * depend on environment variables, which ScopedEnv changes for one block, and on the folder given
 * to setWindowsFolder, which stays until it is cleared. Some calls only name a path while others
 * also create it, and the tests pin down which.
 */
#include "platform/Folders.h"

#include "testing/ScopedEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

using testing_support::ScopedEnv;

TEST(Folders, WindowsFolderComesFromSettingEnvironmentOrConfigHome) {
    QTemporaryDir dir;
    {
        // Mixed separators and the final slash are tidied, so win\dir/ becomes win/dir, and asking
        // for the folder creates it with its parent.
        ScopedEnv env("CORVANE_WINDOWS_DIR", dir.filePath("win\\dir/"));
        EXPECT_EQ(windowsFolder(), dir.filePath("win/dir"));
        EXPECT_TRUE(QFileInfo(dir.filePath("win/dir")).isDir());
        EXPECT_EQ(systemFolder(), dir.filePath("win/dir/system"));
        EXPECT_TRUE(QFileInfo(dir.filePath("win/dir/system")).isDir());

        setWindowsFolder(dir.filePath("own"));
        EXPECT_EQ(windowsFolder(), dir.filePath("own"));
        // An empty name drops the set folder, which ranks above the variable; left in place it
        // would also answer in later tests.
        setWindowsFolder(QString());
        EXPECT_EQ(windowsFolder(), dir.filePath("win/dir"));
    }
    ScopedEnv noOverride("CORVANE_WINDOWS_DIR", QString());
    ScopedEnv config("XDG_CONFIG_HOME", dir.path());
    EXPECT_EQ(windowsFolder(), dir.filePath("corvane"));
}

TEST(Folders, TempFolderEndsWithSlash) {
    {
        ScopedEnv env("TMPDIR", "/var/tmp");
        EXPECT_EQ(tempFolder(), "/var/tmp/");
    }
    ScopedEnv env("TMPDIR", QString());
    EXPECT_EQ(tempFolder(), "/tmp/");
}

TEST(Folders, TempFileNamesAreNewAndCreatedEmpty) {
    QTemporaryDir dir;
    // Three letters of the prefix, then one to four uppercase hex digits. The path is escaped
    // because it may hold characters special to a pattern.
    const QRegularExpression shape("^" + QRegularExpression::escape(dir.path()) + "/abc[0-9A-F]{1,4}\\.tmp$");
    QSet<QString> names;
    for (int i = 0; i < 300; ++i) {
        const QString name = tempFileName(dir.path(), "abcdef");
        ASSERT_TRUE(shape.match(name).hasMatch()) << name.toStdString();
        ASSERT_EQ(QFileInfo(name).size(), 0);
        names.insert(name);
    }
    // A repeated name would leave the set short of 300.
    EXPECT_EQ(names.size(), 300);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 300);
}

TEST(Folders, TempFileNameFromAGivenNumberCreatesNothing) {
    QTemporaryDir dir;
    // The number is used as given, in hex, and a final slash on the folder is not doubled.
    EXPECT_EQ(tempFileName(dir.path() + "/", "QR", 0x1a2b), dir.filePath("QR1A2B.tmp"));
    EXPECT_EQ(tempFileName(dir.path(), "QRTX", 0x12345), dir.filePath("QRT2345.tmp"));  // 16 bits
    EXPECT_FALSE(QFile::exists(dir.filePath("QR1A2B.tmp")));
    // The folder must exist even though no file is made.
    EXPECT_EQ(tempFileName(dir.filePath("missing"), "QRT"), QString());
}

TEST(Folders, ShortPathIsThePathWhenItExists) {
    QTemporaryDir dir;
    EXPECT_EQ(shortPathName(dir.path()), dir.path());
    EXPECT_EQ(shortPathName(dir.filePath("missing.txt")), QString());
    EXPECT_EQ(shortPathName(QString()), QString());
}

TEST(Folders, SmallServices) {
    EXPECT_EQ(toSlashes("C:\\A\\B.TXT"), "C:/A/B.TXT");
    EXPECT_EQ(currentFolder(), QDir::currentPath());
    // Only the root may end with a slash.
    EXPECT_FALSE(currentFolder().endsWith('/') && currentFolder() != "/");
    EXPECT_FALSE(computerName().isEmpty());
}

// The user's folders follow the user's environment: the XDG data folder
// when set, else under the home folder; documents under the home folder
// (no user-dirs file there); the settings folder is the Windows folder.
TEST(Folders, TheUsersFoldersComeFromTheUsersEnvironment) {
    QTemporaryDir home;
    ScopedEnv h("HOME", home.path());
    // This variable would win over the home folder, so it is taken out of play.
    ScopedEnv noOverride("CORVANE_WINDOWS_DIR", QString());
    ScopedEnv config("XDG_CONFIG_HOME", QString());
    {
        ScopedEnv data("XDG_DATA_HOME", QString());
        EXPECT_EQ(userDataFolder(), home.filePath(".local/share/corvane"));
        EXPECT_TRUE(QFileInfo(userDataFolder()).isDir());
    }
    ScopedEnv data("XDG_DATA_HOME", home.filePath("datos"));
    EXPECT_EQ(userDataFolder(), home.filePath("datos/corvane"));
    EXPECT_EQ(settingsFolder(), home.filePath(".config/corvane"));
    EXPECT_EQ(userDocumentsFolder(), home.filePath("Documents/Corvane"));
    EXPECT_EQ(internetFolder(), home.filePath("Documents/Corvane/Internet"));
    EXPECT_EQ(pdfFolder(), home.filePath("Documents/Corvane/PDF"));
    // Comes after the calls that name these folders, so it shows that naming them creates nothing,
    // unlike userDataFolder.
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Documents"))) << "made by what writes there";
}
