/*
 * Checks reading and writing of INI values, and the search for another program's data folder that
 * builds on them. The INI files are written byte by byte into a temporary directory, and for the
 * search the Windows folder setting is pointed there as well. No case may show a message box, not
 * even one with a missing file, section or key.
 */
#include "common/KMG_FINI.h"
#include "platform/Folders.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common;

namespace {

// Makes the parent folders first, since the tests name folders that do not exist yet. The file is
// closed on return, so the bytes are on hand for the reader.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray withBackslashes(const QString &path) { return QString(path).replace('/', '\\').toUtf8(); }

}  // namespace

TEST(KMG_FINI, ReadsTrimmedValuesOfUpTo255Characters) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("prog.ini");
    writeBytes(ini, "[Idioma]\r\nActual=  EUS  \r\nVacio=\r\nLargo=" + QByteArray(300, 'L') + "\r\n");
    // Section and key match in any case. A key that is present but empty gives an empty text, not
    // the default; the default is trimmed like a value. The 300 characters of Largo come back as
    // 255.
    struct Case {
        QString section, key, def, result;
    } cases[] = {
        {"idioma", "actual", "CAS", "EUS"},         {"Idioma", "Vacio", "CAS", ""},
        {"Idioma", "Falta", "  CAS  ", "CAS"},      {"Falta", "Actual", "", ""},
        {"Idioma", "Largo", "", QString(255, 'L')},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases)
        EXPECT_EQ(KMG_FINI::strLeerINI(ini, c.section, c.key, c.def), c.result) << c.key.toStdString();
    KMG_FINI::EscribirINI(ini, "Idioma", "Actual", "CAS");
    // Read with an empty default, so "CAS" can only come from the file.
    EXPECT_EQ(KMG_FINI::strLeerINI(ini, "Idioma", "Actual", ""), "CAS");
    EXPECT_EQ(boxes->count(), 0);
}

TEST(KMG_FINI, FindsTheDataFolderOfAnotherProgram) {
    QTemporaryDir dir;
    platform::setWindowsFolder(dir.filePath("WINDOWS"));
    const QString local = dir.filePath("local/bin/");
    const QString network = dir.filePath("red/bin/");
    // Maps each key to the path of a program. Only the folder of that path counts, and none of the
    // programs is ever created.
    writeBytes(dir.filePath("WINDOWS/QRT.INI"),
               "[PROGRAMAS DE AYUDA]\r\n"
               "LOCAL=" +
                   withBackslashes(local + "prog.exe") +
                   "\r\n"
                   "RED=" +
                   (network + "prog.exe").toUtf8() +
                   "\r\n"
                   "REDVACIA=" +
                   (network + "otro.exe").toUtf8() +
                   "\r\n"
                   "SININI=" +
                   dir.filePath("nada/prog.exe").toUtf8() +
                   "\r\n"
                   "BLANCO=   \r\n");
    // CarpetaRed is filled in on purpose: a LOCAL installation has to ignore it and answer the
    // program's own folder.
    writeBytes(local + "prog.ini", "[Instalacion]\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=/no/usar\r\n");
    // The type is accepted in lower case and with blanks around it, and the backslashes of the
    // network folder come back as "/".
    writeBytes(network + "prog.ini", "[Instalacion]\r\nTipoInstalacion= red \r\nCarpetaRed=\\\\SERVIDOR\\DATOS\r\n");
    writeBytes(network + "vacia.ini", "[Instalacion]\r\nTipoInstalacion=RED\r\n");
    // RED without a CarpetaRed gives an empty text, but a program folder without an INI file
    // counts as local. A blank or unlisted entry also gives an empty text.
    struct Case {
        QString key, iniName, result;
    } cases[] = {
        {"LOCAL", "prog.ini", local},
        {"local", "prog.ini", local},
        {"RED", "prog.ini", "//SERVIDOR/DATOS"},
        {"REDVACIA", "vacia.ini", ""},
        {"SININI", "prog.ini", dir.filePath("nada/")},
        {"BLANCO", "prog.ini", ""},
        {"NOLISTADO", "prog.ini", ""},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (auto c : cases)
        EXPECT_EQ(KMG_FINI::strCarpetaProgramaAyuda(c.key, c.iniName), c.result) << c.key.toStdString();
    EXPECT_EQ(boxes->count(), 0);
    // Emptied again, because the setting would otherwise still point into the deleted directory
    // for later tests.
    platform::setWindowsFolder(QString());
}
