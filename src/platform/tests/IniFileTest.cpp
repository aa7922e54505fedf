#include "platform/IniFile.h"

#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Written by hand as an editor would leave it: comments, blank lines, odd
// spacing, a section written twice, LF-only lines and no final line end.
const QByteArray kFixture =
    "; program settings\r\n"
    "[General]\r\n"
    "Idioma=EUS\r\n"
    "  Espacios  =   con blancos   \r\n"
    "Vacia=\r\n"
    "Igual=a=b=c\r\n"
    "Repetida=primera\r\n"
    "REPETIDA=segunda\r\n"
    "Comillas=\" entre comillas \"\r\n"
    "Simple='x'\r\n"
    "Media=\"abierta\r\n"
    "Euro=\x80 y \xf1\r\n"
    "SinIgual\r\n"
    ";Comentada=1\r\n"
    "\r\n"
    "[GENERAL]\r\n"
    "Idioma=CAS\r\n"
    "Tardia=1\r\n"
    "[Otra]\n"
    "Clave=valor lf\n"
    "Ultima=sin fin";

ino_t inode(const QString &path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST(IniFile, ReadsAsTheProfileFunctions) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prog.ini"));
    writeBytes(path, kFixture);
    struct Case {
        QString file, section, key, def;
        int buffer;
        QString expected;
    } cases[] = {
        {path, "General", "Idioma", "def", 0, "EUS"},
        {path, "general", "IDIOMA", "def", 0, "EUS"},
        {path, " General ", " Idioma ", "def", 0, "EUS"},
        {path, "General", "Espacios", "def", 0, "con blancos"},
        {path, "General", "Vacia", "def", 0, ""},
        {path, "General", "Igual", "def", 0, "a=b=c"},
        {path, "General", "Repetida", "def", 0, "primera"},
        {path, "general", "Tardia", "def", 0, "def"},  // only the first header of a section counts
        {path, "General", "Comillas", "def", 0, " entre comillas "},
        {path, "General", "Simple", "def", 0, "x"},
        {path, "General", "Media", "def", 0, "\"abierta"},
        {path, "General", "Euro", "def", 0, QString::fromUtf8("€ y ñ")},
        {path, "General", "SinIgual", "def", 0, "def"},
        {path, "General", "Comentada", "def", 0, "def"},
        {path, "General", "Clave", "def", 0, "def"},  // belongs to the next section
        {path, "OTRA", "clave", "def", 0, "valor lf"},
        {path, "Otra", "Ultima", "def", 0, "sin fin"},
        {path, "Falta", "Idioma", "def", 0, "def"},
        {path, "General", "Falta", "  def  ", 0, "  def  "},
        {dir.filePath("missing.ini"), "General", "Idioma", "def", 0, "def"},
        {path, "General", "Idioma", "def", 3, "EU"},
        {path, "General", "Idioma", "def", 1, ""},
        {path, "General", "Falta", "abcdef", 4, "abc"},
        {QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')), "General", "Idioma", "def", 0, "EUS"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readIniString(c.file, c.section, c.key, c.def, c.buffer), c.expected)
            << c.section.toStdString() << "/" << c.key.toStdString() << " buffer " << c.buffer;
}

TEST(IniFile, LongValuesAreCutToTheBuffer) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.ini"));
    writeBytes(path, "[S]\r\nK=" + QByteArray(300, 'x') + "\r\n");
    EXPECT_EQ(readIniString(path, "S", "K", "", 256).size(), 255);
    EXPECT_EQ(readIniString(path, "S", "K", "", 0).size(), 300);
}

TEST(IniFile, WritesChangeOnlyTheirLine) {
    const QByteArray base =
        "; settings\r\n"
        "[Instalacion]\r\n"
        "TipoInstalacion = LOCAL\r\n"
        "\r\n"
        "[Otra]\n"
        "x=1";
    struct Case {
        const char *what;
        std::function<bool(const QString &)> change;
        QByteArray expected;
    } cases[] = {
        {"existing key in another case",
         [](const QString &p) { return writeIniString(p, "instalacion", "tipoinstalacion", "RED"); },
         "; settings\r\n[Instalacion]\r\nTipoInstalacion=RED\r\n\r\n[Otra]\nx=1"},
        {"new key goes after the section's last line",
         [](const QString &p) { return writeIniString(p, "Instalacion", "CarpetaRed", "/srv/a b=c"); },
         "; settings\r\n[Instalacion]\r\nTipoInstalacion = LOCAL\r\nCarpetaRed=/srv/a b=c\r\n\r\n[Otra]\nx=1"},
        {"new key after a last line without line end",
         [](const QString &p) { return writeIniString(p, "Otra", "y", QString::fromUtf8("€ñ")); },
         "; settings\r\n[Instalacion]\r\nTipoInstalacion = LOCAL\r\n\r\n[Otra]\nx=1\r\ny=\x80\xf1\r\n"},
        {"new section at the end", [](const QString &p) { return writeIniString(p, "Nueva", "k", ""); },
         base + "\r\n[Nueva]\r\nk=\r\n"},
        {"remove a key", [](const QString &p) { return removeIniKey(p, "INSTALACION", "tipoinstalacion"); },
         "; settings\r\n[Instalacion]\r\n\r\n[Otra]\nx=1"},
        {"remove a missing key", [](const QString &p) { return removeIniKey(p, "Otra", "nada"); }, base},
        {"remove a section", [](const QString &p) { return removeIniSection(p, "instalacion"); },
         "; settings\r\n[Otra]\nx=1"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.ini"));
        writeBytes(path, base);
        EXPECT_TRUE(c.change(path)) << c.what;
        EXPECT_EQ(readBytes(path), c.expected) << c.what;
    }
}

TEST(IniFile, WriteCreatesTheFileButNotItsFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ini"));
    EXPECT_TRUE(writeIniString(path, "Seccion", "Clave", "valor"));
    EXPECT_EQ(readBytes(path), QByteArray("[Seccion]\r\nClave=valor\r\n"));
    // The file is replaced by a new one: it keeps its permissions.
    const auto restricted = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, restricted));
    EXPECT_TRUE(writeIniString(path, "Seccion", "Otra", "x"));
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), restricted);
    EXPECT_FALSE(writeIniString(dir.filePath("no/such/folder/x.ini"), "S", "K", "V"));
    EXPECT_FALSE(QFile::exists(dir.filePath("no")));
}

TEST(IniFile, RefusedWritesLeaveTheFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.ini"));
    const QByteArray base = "[S]\r\nK=1\r\n";
    writeBytes(path, base);
    // Each would add lines or keys of its own, or not read back.
    EXPECT_FALSE(writeIniString(path, "S", "K", "2\r\n[T]\r\nX=3"));
    EXPECT_FALSE(writeIniString(path, "S", "A=B", "1"));
    EXPECT_FALSE(writeIniString(path, "S]", "K", "1"));
    EXPECT_FALSE(writeIniString(path, "", "K", "1"));
    EXPECT_FALSE(writeIniString(path, "S", " ", "1"));
    EXPECT_EQ(readBytes(path), base);

    // A folder where the file should be.
    EXPECT_EQ(readIniString(dir.path(), "S", "K", "def"), "def");
    EXPECT_FALSE(writeIniString(dir.path(), "S", "K", "1"));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());

    if (::geteuid() != 0) {  // root writes read-only files all the same
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        EXPECT_FALSE(writeIniString(path, "S", "K", "2"));
        EXPECT_FALSE(removeIniKey(path, "S", "K"));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(readBytes(path), base);
    }
}

TEST(IniFile, ListsSectionsAndKeysInFileOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prog.ini"));
    writeBytes(path, kFixture);
    EXPECT_EQ(iniSectionNames(path), QStringList({"General", "Otra"}));
    EXPECT_EQ(iniKeys(path, "otra"), QStringList({"Clave", "Ultima"}));
    EXPECT_EQ(iniKeys(path, "General"),
              QStringList({"Idioma", "Espacios", "Vacia", "Igual", "Repetida", "Comillas", "Simple", "Media", "Euro"}));
    EXPECT_TRUE(iniKeys(path, "Falta").isEmpty());
    EXPECT_TRUE(iniSectionNames(dir.filePath("missing.ini")).isEmpty());
}

// Only a regular file is read or written as an INI file: a folder or a pipe
// gives the default at once and refuses the write.
TEST(IniFile, FoldersAndPipesAreNoIniFiles) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString &path : {dir.path(), pipe}) {
        EXPECT_EQ(readIniString(path, "S", "K", "def"), "def") << path.toStdString();
        EXPECT_FALSE(writeIniString(path, "S", "K", "v")) << path.toStdString();
        EXPECT_TRUE(iniSectionNames(path).isEmpty()) << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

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

// A write killed between naming its new content and the rename leaves that
// file beside the INI file; the next write of the file removes it, whatever
// it writes. A write in progress (its file held), another file's and the
// user's own files of like names stay, and a write leaves nothing beside.
TEST(IniFile, AWriteRemovesWhatKilledWritesOfTheFileLeft) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corvane.INI"));
    writeBytes(path, "[S]\r\nK=1\r\n");
    writeBytes(path + ".0123abcd.tmp", "[S]\r\nK=0\r\n");
    writeBytes(path + ".89ef4567.tmp", "");
    const QString inProgress = path + ".fedcba98.tmp";
    writeBytes(inProgress, "");
    platform::FileLock writer;
    ASSERT_TRUE(writer.tryLock(inProgress, platform::FileLock::Mode::Shared, false));
    for (const char *name :
         {"Corvane.INI.bak", "Corvane.INI.old.tmp", "Corvane.INI.0123ABCD.tmp", "QRT.INI.0123abcd.tmp"})
        writeBytes(dir.filePath(QLatin1String(name)), "mine");
    const QStringList stays{"Corvane.INI",         "Corvane.INI.0123ABCD.tmp",
                            "Corvane.INI.bak",     "Corvane.INI.fedcba98.tmp",
                            "Corvane.INI.old.tmp", "QRT.INI.0123abcd.tmp"};
    const auto listing = [&] {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    };
    // A write of what the file holds already rewrites nothing, and still sweeps.
    EXPECT_TRUE(writeIniString(path, "S", "K", "1"));
    EXPECT_EQ(listing(), stays);
    EXPECT_TRUE(writeIniString(path, "S", "K", "2"));
    EXPECT_TRUE(removeIniKey(path, "S", "Falta"));
    EXPECT_EQ(listing(), stays);
    EXPECT_EQ(readBytes(path), QByteArray("[S]\r\nK=2\r\n"));
    EXPECT_EQ(readBytes(dir.filePath("QRT.INI.0123abcd.tmp")), QByteArray("mine"));
}

// A new INI file gets the rights of a new file of its folder, whatever the
// umask: a group folder's group reads and writes it.
TEST(IniFile, ANewFileGetsTheRightsOfItsFolder) {
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0770), 0);
    const mode_t before = ::umask(077);
    const QString path = dir.filePath(QStringLiteral("QRT.INI"));
    const bool written = writeIniString(path, "S", "K", "1");
    ::umask(before);
    EXPECT_TRUE(written);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
}

// A file reached through a symbolic link is written where the link points,
// and the link stays.
TEST(IniFile, AWriteThroughASymbolicLinkWritesItsTarget) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("real")));
    const QString target = dir.filePath("real/p.ini"), link = dir.filePath("p.ini");
    writeBytes(target, "[S]\r\nK=1\r\n");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(writeIniString(link, "S", "K", "2"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(target), QByteArray("[S]\r\nK=2\r\n"));
    EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"p.ini"});
}
