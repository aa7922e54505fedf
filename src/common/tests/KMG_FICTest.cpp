/*
 * Checks the text and path helpers, and the file and folder operations against a real disk. The
 * path tests work on text alone and need no such files to exist; the others work inside a
 * temporary directory that vanishes with the test. Failures are expected as a false or empty
 * answer, and the text and path tests also make sure that no box appears.
 */
#include "common/KMG_FIC.h"
#include "common/KMG_STR.h"
#include "platform/Folders.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;

namespace {
// Makes an empty file. The ASSERT leaves only this helper, so a test that calls it goes on after a
// failure here.
void touch(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
}  // namespace

TEST(KMG_STR, FindsTheLastOccurrenceOfTheFirstCharacter) {
    // Positions count from 1, and 0 means not found or nothing to look for. Only the first
    // character of the second text is used: "XY" in "aXbY" finds the X at 2. Counting is by
    // character, not by byte, so the last ñ of "ñañ" is at 3.
    struct Case {
        QString text, character;
        int32_t position;
    } cases[] = {
        {"A\\B\\C", "\\", 4}, {"A/B/C", "/", 4}, {"abc", "", 0},  {"aXbY", "XY", 2},
        {"abc", "z", 0},      {"", "a", 0},      {"ñañ", "ñ", 3}, {"abc", "c", 3},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases)
        EXPECT_EQ(KMG_STR::strBurcarCaracterDesdeElFinal(c.text, c.character), c.position) << c.text.toStdString();
    EXPECT_EQ(boxes->count(), 0);
}

TEST(KMG_FIC, TakesPathsApartAndPutsThemTogether) {
    // The folder keeps its final "/", so folder and name joined give the trimmed path again. Outer
    // blanks go, but the one inside "b c.txt" stays.
    struct Case {
        QString path, folder, name;
    } split[] = {
        {"C:/A/B.TXT", "C:/A/", "B.TXT"},
        {"  /a/b c.txt  ", "/a/", "b c.txt"},
        {"B.TXT", "", "B.TXT"},
        {"C:/A/", "C:/A/", ""},
        {"/", "/", ""},
        {"", "", ""},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : split) {
        EXPECT_EQ(KMG_FIC::strExtraerRuta(c.path), c.folder) << c.path.toStdString();
        EXPECT_EQ(KMG_FIC::strExtraerNombreFichero(c.path), c.name) << c.path.toStdString();
    }
    // Exactly one "/" is dropped from the front of the name, which is why "//B.TXT" leaves a
    // double one. In "/ b" the blank behind the slash goes too. An empty folder adds no "/", while
    // an empty name still leaves the folder ending in one.
    struct Join {
        QString folder, name, path;
    } joins[] = {
        {"C:/A", "/B.TXT", "C:/A/B.TXT"},
        {"C:/A/", "B.TXT", "C:/A/B.TXT"},
        {"", "B.TXT", "B.TXT"},
        {"  ", " B.TXT ", "B.TXT"},
        {"C:/A", "//B.TXT", "C:/A//B.TXT"},
        {"C:/A", "", "C:/A/"},
        {" /a ", " b ", "/a/b"},
        {"/a", "/ b", "/a/b"},
    };
    for (const auto &c : joins)
        EXPECT_EQ(KMG_FIC::strComponerRuta(c.folder, c.name), c.path)
            << c.folder.toStdString() << " + " << c.name.toStdString();
    EXPECT_EQ(boxes->count(), 0);
}

TEST(KMG_FIC, ShortPathAndWindowsFolder) {
    QTemporaryDir dir;
    // More than 300 characters in all, in two names short enough for the file system. The folder
    // does exist, so the empty answer below comes from its length and not from its absence.
    const QString longFolder = dir.filePath(QString(200, 'x') + "/" + QString(100, 'y'));
    ASSERT_TRUE(QDir().mkpath(longFolder));
    EXPECT_EQ(KMG_FIC::strRutaCorta(dir.path()), dir.path());
    EXPECT_EQ(KMG_FIC::strRutaCorta(dir.filePath("missing")), QString());
    EXPECT_EQ(KMG_FIC::strRutaCorta(longFolder), QString());  // would not fit the buffer

    platform::setWindowsFolder(dir.filePath("MiWin/"));
    EXPECT_EQ(KMG_FIC::strDirectorioWindows(), dir.filePath("MiWin"));  // case kept, no final "/"
    // The setting outlives this test, so it is emptied before the temporary directory it points
    // into disappears.
    platform::setWindowsFolder(QString());
}

TEST(KMG_FIC, TestsFilesAndFolders) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a b.txt");
    touch(file);
    // Blanks around a path are ignored. A folder is no file, and a missing or empty path is
    // neither.
    struct Case {
        QString path;
        bool isFile, isFolder;
    } cases[] = {
        {file, true, false},       {"  " + file + " ", true, false},
        {dir.path(), false, true}, {dir.filePath("x"), false, false},
        {"", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KMG_FIC::booExisteFichero(c.path), c.isFile) << c.path.toStdString();
        EXPECT_EQ(KMG_FIC::booEsDirectorio(c.path), c.isFolder) << c.path.toStdString();
    }
}

TEST(KMG_FIC, DeletesFilesEvenReadOnly) {
    QTemporaryDir dir;
    const QString file = dir.filePath("ro.txt");
    touch(file);
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_TRUE(KMG_FIC::booQuitarAtributos(file));
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::WriteOwner);
    // The call above gave the write permission back, so it is taken away again; otherwise the
    // deletion would not meet a read-only file.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    EXPECT_TRUE(KMG_FIC::booBorrarFichero(file));
    EXPECT_FALSE(QFile::exists(file));
    // The file is gone by now, so both calls answer false instead of counting a missing file as
    // done.
    EXPECT_FALSE(KMG_FIC::booBorrarFichero(file));
    EXPECT_FALSE(KMG_FIC::booQuitarAtributos(file));
    // A folder is refused by the file deletion and has to be still there afterwards.
    EXPECT_FALSE(KMG_FIC::booBorrarFichero(dir.path()));
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(KMG_FIC, MakesFoldersAndFolderChains) {
    QTemporaryDir dir;
    EXPECT_TRUE(KMG_FIC::booCrearCarpeta(dir.filePath("uno")));
    EXPECT_FALSE(KMG_FIC::booCrearCarpeta(dir.filePath("uno")));  // exists already
    EXPECT_FALSE(KMG_FIC::booCrearCarpeta(dir.filePath("no/hay/padre")));
    EXPECT_FALSE(KMG_FIC::booCrearCarpeta(""));

    // For a folder that already exists booCrearRuta answers true and adds nothing, where
    // booCrearCarpeta answers false.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_TRUE(KMG_FIC::booCrearRuta(dir.filePath("uno/")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    for (const QString &chain : {dir.filePath("DATOS/2005/"), dir.filePath("otra/a b/c")}) {
        EXPECT_TRUE(KMG_FIC::booCrearRuta(chain)) << chain.toStdString();
        EXPECT_TRUE(QFileInfo(chain).isDir()) << chain.toStdString();
    }
    // A plain file in the middle of the chain cannot become a folder, so the chain fails.
    touch(dir.filePath("fichero"));
    EXPECT_FALSE(KMG_FIC::booCrearRuta(dir.filePath("fichero/sub")));
    EXPECT_TRUE(KMG_FIC::booCrearRuta(""));
}
