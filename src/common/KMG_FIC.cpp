/*
 * Splits and joins paths written with "/", and tests, deletes and creates files and folders. The
 * text functions and the system folder queries run inside a trapping step and give an empty text
 * after a failure, while the file operations answer only true or false without a box. Splitting
 * rests on lastSeparator, whose position counts from 1.
 */
#include "common/KMG_FIC.h"

#include "common/FailureBox.h"
#include "common/KMG_STR.h"
#include "core/Vb.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace common::KMG_FIC {

namespace {

const QChar kSeparator(QLatin1Char('/'));
// The size of the buffers the system's answers are read into.
constexpr int kPathBuffer = 255;

QString boxTitle(const char *procedure) {
    return QStringLiteral("Funciones generales de ficheros:") + QLatin1String(procedure);
}

// Position of the last separator, 0 when there is none.
int32_t lastSeparator(const QString &path) { return KMG_STR::strBurcarCaracterDesdeElFinal(path, QString(kSeparator)); }

// A platform answer kept only when it would have fitted the buffer.
QString fittingBuffer(const QString &answer) {
    // A longer answer is dropped whole, since a cut path would name something else.
    return answer.size() > 0 && answer.size() <= kPathBuffer ? answer : QString();
}

}  // namespace

QString strExtraerRuta(const QString &path) {
    QString result;
    pasoConAviso(boxTitle("strExtraerRuta"), [&] {
        const QString trimmed = vb::Trim(path);
        const int32_t last = lastSeparator(trimmed);
        // The separator stays in the result: "/a/b.txt" has its last one at 3 and gives "/a/".
        if (last > 0) result = vb::Left(trimmed, last);
    });
    return result;
}

QString strExtraerNombreFichero(const QString &path) {
    QString result;
    pasoConAviso(boxTitle("strExtraerNombreFichero"), [&] {
        const QString trimmed = vb::Trim(path);
        const int32_t last = lastSeparator(trimmed);
        // Without a separator the whole text is the name; with one at the very end, as in "/a/",
        // the result stays empty.
        if (last == 0)
            result = trimmed;
        else if (last < vb::Len(trimmed))
            result = vb::Mid(trimmed, last + 1);
    });
    return result;
}

QString strComponerRuta(const QString &folder, const QString &name) {
    return pasoConValor(boxTitle("strComponerRuta"), {}, [&] {
        QString f = vb::Trim(folder);
        QString n = vb::Trim(name);
        if (f.isEmpty()) return n;
        if (!f.endsWith(kSeparator)) f += kSeparator;
        // Drops one leading separator so that "/a" and "/b.txt" join as "/a/b.txt"; with a blank
        // folder the name was already returned unchanged.
        if (n.startsWith(kSeparator)) n = vb::Trim(vb::Mid(n, 2));
        return f + n;
    });
}

QString strRutaCorta(const QString &path) {
    return pasoConValor(boxTitle("strRutaCorta"), {},
                        [&] { return vb::Trim(fittingBuffer(platform::shortPathName(path))); });
}

QString strDirectorioWindows() {
    return pasoConValor(boxTitle("strDirectorioWindows"), {},
                        [&] { return vb::Trim(fittingBuffer(platform::windowsFolder())); });
}

bool booExisteFichero(const QString &path) {
    const QString trimmed = vb::Trim(path);
    return !trimmed.isEmpty() && QFileInfo(trimmed).isFile();
}

bool booEsDirectorio(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool booQuitarAtributos(const QString &path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return false;
    // Adds write permission to the existing ones, leaving the others as they are.
    return QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool booBorrarFichero(const QString &path) {
    // The answer is ignored: removal is tried even if the permissions could not be changed.
    booQuitarAtributos(path);
    return !path.isEmpty() && QFile::remove(path);
}

bool booCrearCarpeta(const QString &path) { return !path.isEmpty() && QDir().mkdir(path); }

bool booCrearRuta(const QString &path) {
    QString full = path;
    // The closing separator makes the loop test the last folder too.
    if (!full.isEmpty() && !full.endsWith(kSeparator)) full += kSeparator;
    QString prefix;
    // mkdir makes one level, so parents come first: "/a/b" tries "/a", then "/a/b". A failure
    // stops the loop and leaves the folders already made; an empty path gives true.
    for (const QChar c : full) {
        // The empty prefix before the first "/" of an absolute path is the root.
        if (c == kSeparator && !prefix.isEmpty() && !booEsDirectorio(prefix) && !booCrearCarpeta(prefix)) return false;
        prefix += c;
    }
    return true;
}

}  // namespace common::KMG_FIC
