/*
 * Runs the INI, buffer, process and keyboard helpers against real files, real programs and a shown
 * Qt form. INI tests first point the Windows folder into a temporary directory, so "($WINDIR)"
 * resolves there. Where a message box is expected or must not appear, a recorder is set up before
 * the call, and its count and last box are checked afterwards. The Windows folder and the box
 * language are set through free functions and outlive the call, so the order of settings and calls
 * within a test matters.
 */
#include "common/B_Utilidades_Comun.h"
#include "platform/Folders.h"
#include "testing/RecordingMessageBoxes.h"

#include "platform/QtMessageBoxes.h"
#include "platform/SystemErrors.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cerrno>

using namespace common;
namespace B = common::B_Utilidades_Comun;

namespace {

// A Windows folder of the test's own for the life of the guard.
class ScopedWindowsFolder {
public:
    // m_dir is built before this body runs, so its path is already valid. The class only hands
    // over the name of the subfolder and does not create it.
    ScopedWindowsFolder() { platform::setWindowsFolder(m_dir.filePath("WINDOWS")); }
    // The body runs before m_dir is destroyed, so the setting is changed while the directory still
    // exists.
    ~ScopedWindowsFolder() { platform::setWindowsFolder(QString()); }
    QString path() const { return m_dir.filePath("WINDOWS"); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The "<missing>" text keeps a file that cannot be opened apart from one that is there but empty.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(B_Utilidades_Comun, IniPathFromFolderAndFileName) {
    ScopedWindowsFolder win;
    // The placeholder counts in either case and with blanks around it, and the file name is
    // trimmed too. A folder's final "/" is not doubled: "/datos/" and "/datos" both lead to
    // "/datos/x.ini". With no folder given, the path starts at the current directory.
    struct Case {
        QString folder, file, path;
    } cases[] = {
        {"($windir) ", "QRT.INI", win.path() + "/QRT.INI"},
        {" ($WINDIR)", " QRT.INI ", win.path() + "/QRT.INI"},
        {"", "x.ini", QDir::currentPath() + "/x.ini"},
        {"/datos/", "x.ini", "/datos/x.ini"},
        {"/datos", " x.ini ", "/datos/x.ini"},
    };
    for (const auto &c : cases) EXPECT_EQ(B::strRutaINI(c.folder, c.file), c.path) << c.folder.toStdString();
    EXPECT_EQ(B::strCarpetaWindows(), win.path());
}

TEST(B_Utilidades_Comun, CutsBuffers) {
    // For the six letters of "abcdef", 3 keeps "abc", 0 and -1 both give an empty text, and 10
    // gives the whole text without padding.
    struct Case {
        int32_t length;
        QString result;
    } cases[] = {{3, "abc"}, {0, ""}, {-1, ""}, {6, "abcdef"}, {10, "abcdef"}};
    for (auto c : cases) {
        // Made anew for each case, so that a call which altered it could not affect the next one.
        QString buffer = "abcdef";
        EXPECT_EQ(B::strCortarBuffer(buffer, c.length), c.result) << c.length;
    }
}

TEST(B_Utilidades_Comun, ReadsAndWritesIniValues) {
    ScopedWindowsFolder win;
    testing_support::ScopedRecordingBoxes boxes;
    B::EscribirINI("($WINDIR)", "QRT.INI", "OPCIONES IMPRESION", "Copias", "2");
    // The section is spelled in lower case here and must still land in the one written above,
    // keeping that one's spelling.
    B::EscribirINIRuta(win.path() + "/QRT.INI", "opciones impresion", "Largo", QString(1100, 'z'));
    EXPECT_EQ(readBytes(win.path() + "/QRT.INI"),
              "[OPCIONES IMPRESION]\r\nCopias=2\r\nLargo=" + QByteArray(1100, 'z') + "\r\n");

    EXPECT_EQ(B::strLeerINI("($WINDIR)", "QRT.INI", "Opciones Impresion", "COPIAS", "1"), "2");
    // Writing keeps all 1100 characters, as the bytes above show, but reading gives back 1023 at
    // most.
    EXPECT_EQ(B::strLeerINI("($WINDIR)", "QRT.INI", "OPCIONES IMPRESION", "Largo", ""), QString(1023, 'z'));
    // A default comes back with its blanks untouched. It serves for a missing key and, in the next
    // check, for a missing file.
    EXPECT_EQ(B::strLeerINI("($WINDIR)", "QRT.INI", "OPCIONES IMPRESION", "Falta", " por defecto "), " por defecto ");
    EXPECT_EQ(B::strLeerINI("($WINDIR)", "NOHAY.INI", "S", "K", ""), "");
}

// A setting the system refuses to write is told, once for the file, with
// the system's reason in the boxes' language; again only after the file has
// been written since.
TEST(B_Utilidades_Comun, ASettingThatCannotBeWrittenIsToldOnceWithItsReason) {
    ScopedWindowsFolder win;
    testing_support::ScopedRecordingBoxes boxes;
    const QString carpeta = win.filePath("no/such");
    const QString fichero = carpeta + "/x.ini";
    for (const char *idioma : {"E", "C"}) {
        SCOPED_TRACE(idioma);
        platform::setBoxButtonsLanguage(idioma);
        // Both passes use one recorder, so it is emptied for the counts 1 and 2 to hold in each
        // language.
        boxes->clear();
        EXPECT_FALSE(B::EscribirINI(carpeta, "x.ini", "S", "K", "V"));
        // Another key of the same file: the telling goes by file, not by setting, so no second box
        // may appear.
        EXPECT_FALSE(B::EscribirINI(carpeta, "x.ini", "S", "OTRA", "V"));
        ASSERT_EQ(boxes->count(), 1) << "told once";
        const QString texto = boxes->last().text;
        EXPECT_TRUE(texto.contains(fichero)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(platform::systemErrorText(ENOENT, idioma))) << texto.toStdString();
        // Written at last, and refused again: told again.
        ASSERT_TRUE(QDir().mkpath(carpeta));
        EXPECT_TRUE(B::EscribirINI(carpeta, "x.ini", "S", "K", "V"));
        // Removing "no" takes "no/such" and the INI file with it, so the next write meets a
        // missing folder again.
        ASSERT_TRUE(QDir(win.filePath("no")).removeRecursively());
        EXPECT_FALSE(B::EscribirINI(carpeta, "x.ini", "S", "K", "V"));
        EXPECT_EQ(boxes->count(), 2);
        // This last successful write ends the "already told" state of the file, so the next
        // language's first refusal gets its box. The folder is then removed again, because that
        // pass has to start without it.
        ASSERT_TRUE(QDir().mkpath(carpeta));
        EXPECT_TRUE(B::EscribirINI(carpeta, "x.ini", "S", "K", "V"));
        ASSERT_TRUE(QDir(win.filePath("no")).removeRecursively());
    }
    platform::setBoxButtonsLanguage("C");
}

TEST(B_Utilidades_Comun, StartsProgramsAndWaitsForThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("con blancos")));
    // The blanks in both folder and file name mean the program is found only if the quotes in the
    // command line are honoured.
    const QString shell = dir.filePath("con blancos/mi shell");
    ASSERT_TRUE(QFile::copy("/bin/sh", shell));
    const QString marker = dir.filePath("hecho");
    // The result tells whether the program ran, not how it judged its work: "exit 3" gives true,
    // while a shell that kills itself with signal 9 gives false and a box. A line of spaces only
    // is accepted silently, but a lone tab or an empty pair of quotes counts as a program that is
    // not found.
    struct Case {
        QString commandLine;
        bool wait, result;
        QString boxText;
    } cases[] = {
        {"   ", true, true, ""},
        {"/bin/true", true, true, ""},
        {"/bin/sh -c \"exit 3\"", true, true, ""},  // the exit code is the program's business
        {"\"" + shell + "\" -c \"exit 0\"", true, true, ""},
        {"/bin/sh -c \"sleep 0.1; touch '" + marker + "'\"", true, true, ""},
        {"/bin/true", false, true, ""},
        {"/no/existe/programa.exe -x", true, false, "No se encontró el archivo"},
        {"/no/existe/programa.exe", false, false, "No se encontró el archivo"},
        {dir.path(), true, false, "Permiso denegado"},  // a folder cannot be started
        {"/bin/sh -c \"kill -9 $$\"", true, false, "No se ha podido esperar al final del programa /bin/sh."},
        // A line that names no program starts nothing and says so.
        {"\"\"", true, false, "No se encontró el archivo"},
        {"\t", true, false, "No se encontró el archivo"},
        {"\"\" -x", false, false, "No se encontró el archivo"},
    };
    for (const auto &c : cases) {
        // One recorder per case, so a box from one command line is not counted for the next.
        testing_support::ScopedRecordingBoxes boxes;
        EXPECT_EQ(B::booLanzarProceso(c.commandLine, c.wait), c.result) << c.commandLine.toStdString();
        if (c.boxText.isEmpty()) {
            EXPECT_EQ(boxes->count(), 0) << c.commandLine.toStdString();
        } else {
            ASSERT_EQ(boxes->count(), 1) << c.commandLine.toStdString();
            EXPECT_EQ(boxes->last().title, "booLanzarProceso");
            EXPECT_EQ(boxes->last().text, c.boxText);
            EXPECT_EQ(boxes->last().icon, platform::Icon::Information);
        }
    }
    EXPECT_TRUE(QFile::exists(marker));  // waited until the program had done its work
}

TEST(B_Utilidades_Comun, StartsAProgramFromItsArguments) {
    QTemporaryDir dir;
    testing_support::ScopedRecordingBoxes boxes;
    // The blanks and the semicolon must reach the program as part of a single argument. Any
    // splitting, or a shell in between, would create files under other names.
    const QString target = dir.filePath("a b; c.txt");
    EXPECT_TRUE(B::booLanzarProceso("/bin/touch", {target}, true));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(B::booLanzarProceso(" ", {"x"}, true));
    EXPECT_FALSE(B::booLanzarProceso("/no/such program", {}, true));
    // The count covers all three calls: only the program that does not exist shows a box, while
    // the blank program name gives true without one.
    EXPECT_EQ(boxes->count(), 1);
}

TEST(B_Utilidades_Comun, EnterMovesTheFocusAsTab) {
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *first = new QLineEdit(&form);
    auto *second = new QLineEdit(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    form.show();
    form.activateWindow();
    // A widget reports hasFocus() only in the active window, so without this wait the check on the
    // second field could fail for reasons outside the helper.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();

    testing_support::ScopedRecordingBoxes boxes;
    // The code is passed by reference and comes back as 0 once the key has been handled. The focus
    // goes to the second field because Qt's default tab order follows the order in which the
    // widgets were made.
    int16_t keyCode = 13;
    B::EnviarTecla_Tab(keyCode);
    EXPECT_EQ(keyCode, 0);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(boxes->count(), 0);
}
