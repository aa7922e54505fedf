#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform;

namespace {

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

ino_t inode(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// A write whose line the file already holds byte for byte leaves the file
// itself in place; any other write, even of the same value, replaces it as
// before (a written file is a new file beside the old one, renamed over it).
TEST(IniFile, AWriteThatChangesNoByteLeavesTheFileInPlace) {
    struct Case {
        const char *what;
        QByteArray before;
        const char *section, *key, *value;
        QByteArray after;
        bool replaced;
    } cases[] = {
        {"same line", "[S]\r\nK=1\r\nO=2\r\n", "S", "K", "1", "[S]\r\nK=1\r\nO=2\r\n", false},
        {"same line, other letter case in the names", "[Sec]\r\nClave=v\r\n", "SEC", "clave", "v",
         "[Sec]\r\nClave=v\r\n", false},
        {"same value, LF line end", "[S]\nK=1\nO=2\n", "S", "K", "1", "[S]\nK=1\r\nO=2\n", true},
        {"same value, blanks around the sign", "[S]\r\nK = 1\r\n", "S", "K", "1", "[S]\r\nK=1\r\n", true},
        {"same value, last line without its end", "[S]\r\nK=1", "S", "K", "1", "[S]\r\nK=1\r\n", true},
        {"other value", "[S]\r\nK=1\r\n", "S", "K", "2", "[S]\r\nK=2\r\n", true},
        {"new key", "[S]\r\nK=1\r\n", "S", "N", "1", "[S]\r\nK=1\r\nN=1\r\n", true},
        {"new section", "[S]\r\nK=1\r\n", "T", "K", "1", "[S]\r\nK=1\r\n[T]\r\nK=1\r\n", true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.ini"));
        writeBytes(path, c.before);
        const ino_t antes = inode(path);
        EXPECT_TRUE(writeIniString(path, c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(readBytes(path), c.after) << c.what;
        EXPECT_EQ(inode(path) != antes, c.replaced) << c.what;
    }
}
