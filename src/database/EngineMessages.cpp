#include "database/EngineMessages.h"

#include "common/FailureBox.h"
#include "database/Engine.h"
#include "platform/FolderState.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <sqlite3.h>

#include <array>
#include <mutex>

namespace database {

namespace {

struct ConditionTexts {
    EngineCondition condition;
    const char16_t *spanish;
    const char16_t *basque;
};

// The one table of what the user is told about each condition of the
// engine: what happened and what to do about it.
constexpr std::array kConditionTexts{
    ConditionTexts{EngineCondition::DiskFull,
                   u"El disco de la carpeta de datos está lleno y no se han podido guardar los datos. Libere "
                   u"espacio en ese disco y vuelva a intentarlo.",
                   u"Datuen karpetako diskoa beteta dago, eta ezin izan dira datuak gorde. Egin lekua disko "
                   u"horretan eta saiatu berriro."},
    ConditionTexts{EngineCondition::Busy,
                   u"La base de datos está ocupada: otro puesto está guardando datos en ella. Espere un momento y "
                   u"vuelva a intentarlo.",
                   u"Datu-basea lanpetuta dago: beste postu bat datuak gordetzen ari da bertan. Itxaron une bat "
                   u"eta saiatu berriro."},
    ConditionTexts{EngineCondition::ReadOnly,
                   u"La base de datos no admite escritura: la carpeta de datos o el fichero son de solo lectura. "
                   u"Pida permiso de escritura en la carpeta de datos y vuelva a intentarlo.",
                   u"Datu-basean ezin da idatzi: datuen karpeta edo fitxategia irakurtzeko soilik dira. Eskatu "
                   u"datuen karpetan idazteko baimena eta saiatu berriro."},
    ConditionTexts{EngineCondition::Damaged,
                   u"El fichero de la base de datos está dañado. Recupere la última copia de seguridad de los "
                   u"datos.",
                   u"Datu-basearen fitxategia hondatuta dago. Berreskuratu datuen azken segurtasun-kopia."},
    ConditionTexts{EngineCondition::NotADatabase,
                   u"El fichero no es una base de datos del programa. Compruebe que es el fichero de datos del "
                   u"programa o recupere una copia de seguridad.",
                   u"Fitxategia ez da programaren datu-base bat. Egiaztatu programaren datu-fitxategia dela, edo "
                   u"berreskuratu segurtasun-kopia bat."},
    ConditionTexts{EngineCondition::MissingTable,
                   u"A la base de datos le falta una tabla que el programa necesita: no es de esta versión del "
                   u"programa. Vuelva a instalar el programa o recupere una copia de seguridad.",
                   u"Datu-baseak ez du programak behar duen taula bat: ez da programaren bertsio honetakoa. "
                   u"Instalatu berriro programa edo berreskuratu segurtasun-kopia bat."},
    ConditionTexts{EngineCondition::MissingField,
                   u"A la base de datos le falta un campo que el programa necesita: no es de esta versión del "
                   u"programa. Vuelva a instalar el programa o recupere una copia de seguridad.",
                   u"Datu-baseak ez du programak behar duen eremu bat: ez da programaren bertsio honetakoa. "
                   u"Instalatu berriro programa edo berreskuratu segurtasun-kopia bat."},
    ConditionTexts{EngineCondition::DiskIo,
                   u"No se ha podido leer o escribir el fichero de la base de datos. Compruebe el disco o la "
                   u"conexión con la carpeta de red y vuelva a intentarlo.",
                   u"Ezin izan da datu-basearen fitxategia irakurri edo idatzi. Egiaztatu diskoa edo sareko "
                   u"karpetarekiko konexioa eta saiatu berriro."},
    ConditionTexts{EngineCondition::Permission,
                   u"No tiene permiso para usar el fichero de la base de datos. Pida permiso de lectura y escritura "
                   u"en el fichero y en la carpeta de datos, y vuelva a intentarlo.",
                   u"Ez duzu datu-basearen fitxategia erabiltzeko baimenik. Eskatu fitxategian eta datuen karpetan "
                   u"irakurtzeko eta idazteko baimena, eta saiatu berriro."},
    ConditionTexts{EngineCondition::CannotOpen,
                   u"No se encuentra o no se puede abrir el fichero de la base de datos. Compruebe que la carpeta "
                   u"de datos existe y se puede acceder a ella, y vuelva a intentarlo.",
                   u"Ezin da datu-basearen fitxategia aurkitu edo ireki. Egiaztatu datuen karpeta badagoela eta "
                   u"sar daitekeela bertara, eta saiatu berriro."},
};

std::mutex &settingsMutex() {
    static std::mutex m;
    return m;
}
QString &language() {
    static QString l = QStringLiteral("C");
    return l;
}
StatementViewer &viewer() {
    static StatementViewer v;
    return v;
}

bool isBasque(const QString &language) { return language.trimmed().compare(u"E", Qt::CaseInsensitive) == 0; }

}  // namespace

void setEngineMessageLanguage(const QString &p_language) {
    const std::lock_guard guard(settingsMutex());
    language() = p_language;
}

QString engineMessageLanguage() {
    const std::lock_guard guard(settingsMutex());
    return language();
}

EngineCondition engineConditionOf(long code, const QString &detail) {
    switch (code & 0xff) {
    case SQLITE_FULL: return EngineCondition::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return EngineCondition::Busy;
    case SQLITE_READONLY: return EngineCondition::ReadOnly;
    case SQLITE_CORRUPT: return EngineCondition::Damaged;
    case SQLITE_NOTADB: return EngineCondition::NotADatabase;
    case SQLITE_IOERR: return EngineCondition::DiskIo;
    case SQLITE_CANTOPEN: return EngineCondition::CannotOpen;
    case SQLITE_PERM: return EngineCondition::Permission;
    case SQLITE_ERROR:
        // SQLite tells a missing table or column only in its message.
        if (detail.startsWith(u"no such table")) return EngineCondition::MissingTable;
        if (detail.startsWith(u"no such column") || detail.contains(u" has no column named "))
            return EngineCondition::MissingField;
        return EngineCondition::Other;
    default: return EngineCondition::Other;
    }
}

EngineCondition engineConditionOf(const std::exception &error) {
    const auto *engine = dynamic_cast<const EngineError *>(&error);
    if (!engine) return EngineCondition::Other;
    if (engine->extendedCode() == SQLITE_CANTOPEN_SYMLINK) return EngineCondition::NotAFile;
    const EngineCondition condition = engineConditionOf(engine->extendedCode(), engine->description());
    const bool aboutTheFile = condition == EngineCondition::ReadOnly || condition == EngineCondition::DiskIo ||
                              condition == EngineCondition::CannotOpen || condition == EngineCondition::Permission;
    if (!aboutTheFile || engine->path().isEmpty()) return condition;
    // What the user can act on is where the file is, whatever the engine
    // saw of it: a network folder renamed away makes a write "read-only".
    const QFileInfo file(engine->path());
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir() || ::access(QFile::encodeName(folder).constData(), X_OK) != 0)
        return EngineCondition::FolderUnreachable;
    if (!file.exists()) return EngineCondition::FileMissing;
    // A folder that is there but refuses writing: told as read-only, which it
    // is; a disk that fails to make a file there is no read-only folder.
    int createError = 0;
    if ((condition == EngineCondition::CannotOpen || condition == EngineCondition::DiskIo) &&
        !platform::canCreateIn(folder, &createError) && platform::isReadOnlyError(createError))
        return EngineCondition::ReadOnly;
    if (condition == EngineCondition::CannotOpen && ::access(QFile::encodeName(file.filePath()).constData(), R_OK) != 0)
        return EngineCondition::Permission;
    return condition;
}

QString engineDetailText(int extendedCode, const QString &p_language) {
    struct Detail {
        int code;  // extended first, then primary
        const char16_t *spanish;
        const char16_t *basque;
    };
    static constexpr std::array kDetails{
        Detail{SQLITE_READONLY_DBMOVED,
               u"el fichero de la base de datos se ha movido o borrado mientras estaba abierto",
               u"datu-basearen fitxategia lekuz aldatu edo ezabatu da irekita zegoela"},
        Detail{SQLITE_READONLY_DIRECTORY, u"la carpeta de la base de datos no admite escritura",
               u"datu-basearen karpetan ezin da idatzi"},
        Detail{SQLITE_READONLY, u"la base de datos solo se puede leer", u"datu-basea irakurtzeko soilik da"},
        Detail{SQLITE_CANTOPEN, u"no se puede abrir el fichero de la base de datos",
               u"ezin da datu-basearen fitxategia ireki"},
        Detail{SQLITE_IOERR, u"error de lectura o escritura en el disco",
               u"diskoaren irakurketa- edo idazketa-errorea"},
        Detail{SQLITE_FULL, u"el disco está lleno", u"diskoa beteta dago"},
        Detail{SQLITE_BUSY, u"otra conexión tiene bloqueada la base de datos",
               u"beste konexio batek blokeatuta dauka datu-basea"},
        Detail{SQLITE_LOCKED, u"una tabla de la base de datos está bloqueada",
               u"datu-baseko taula bat blokeatuta dago"},
        Detail{SQLITE_CORRUPT, u"la imagen de la base de datos en el disco está dañada",
               u"datu-basearen irudia hondatuta dago diskoan"},
        Detail{SQLITE_NOTADB, u"el fichero no es una base de datos", u"fitxategia ez da datu-base bat"},
        Detail{SQLITE_PERM, u"permiso de acceso denegado", u"sartzeko baimena ukatu da"},
        Detail{SQLITE_AUTH, u"permiso de acceso denegado", u"sartzeko baimena ukatu da"},
    };
    const Detail *found = nullptr;
    for (const Detail &d : kDetails)
        if (d.code == extendedCode) found = &d;
    if (!found)
        for (const Detail &d : kDetails)
            if (d.code == (extendedCode & 0xff)) found = &d;
    if (!found) return {};
    return isBasque(p_language) ? QStringLiteral("Datu-basearen motorraren erantzuna (%1 kodea): %2.")
                                      .arg(extendedCode)
                                      .arg(QString::fromUtf16(found->basque))
                                : QStringLiteral("Respuesta del motor de base de datos (código %1): %2.")
                                      .arg(extendedCode)
                                      .arg(QString::fromUtf16(found->spanish));
}

QString engineConditionText(EngineCondition condition, const QString &p_language) {
    for (const ConditionTexts &texts : kConditionTexts)
        if (texts.condition == condition)
            return QString::fromUtf16(isBasque(p_language) ? texts.basque : texts.spanish);
    return {};
}

QString engineFailureText(const std::exception &error) {
    const QString language = engineMessageLanguage();
    QString detail = common::failureDescription(error);
    const auto *engine = dynamic_cast<const EngineError *>(&error);
    if (engine)
        if (const QString ours = engineDetailText(engine->extendedCode(), language); !ours.isEmpty()) detail = ours;
    const EngineCondition condition = engineConditionOf(error);
    // The refusal names what is at the name, in the user's language already.
    if (condition == EngineCondition::NotAFile) return engine->description();
    QString text;
    if (condition == EngineCondition::FolderUnreachable)
        text = platform::folderStateText(platform::FolderState::Missing, engine->path(), language);
    else if (condition == EngineCondition::FileMissing)
        text = isBasque(language)
                   ? QStringLiteral(
                         "Ez da aurkitzen %1 datu-basearen fitxategia. Egiaztatu datuen karpeta hori dela "
                         "eta sareko unitatea konektatuta dagoela, eta saiatu berriro.")
                         .arg(engine->path())
                   : QStringLiteral(
                         "No se encuentra el fichero de la base de datos %1. Compruebe que esa es la carpeta "
                         "de datos y que la unidad de red está conectada, y vuelva a intentarlo.")
                         .arg(engine->path());
    else
        text = engineConditionText(condition, language);
    if (text.isEmpty()) return detail;
    return text + QStringLiteral("\r\n\r\n") + detail;
}

void showEngineFailureBox(const std::exception &error, const QString &title) {
    platform::informationBox(engineFailureText(error), title);
}

QString readOnlyFileText(const QString &file) {
    return isBasque(engineMessageLanguage())
               ? QStringLiteral(
                     "%1 fitxategia irakurtzeko soilik da, eta ezin da bertan idatzi. Kendu fitxategiari "
                     "irakurtzeko soilik ezaugarria, edo eskatu bertan idazteko baimena, eta saiatu berriro.")
                     .arg(file)
               : QStringLiteral(
                     "El fichero %1 es de solo lectura y no admite escritura. Quite al fichero el atributo "
                     "de solo lectura, o pida permiso de escritura en él, y vuelva a intentarlo.")
                     .arg(file);
}

QString readOnlyFolderText(const QString &file) {
    // A folder that takes new files: the file itself is what is read-only
    // (and the lock file beside it is this open's own).
    const QFileInfo info(file);
    if (info.isFile() && !info.isWritable() && platform::canCreateIn(info.absolutePath()))
        return readOnlyFileText(file);
    // The folder's own texts, which the backup manager shows too; a lock file
    // left by an earlier run is why a read-write open got this far.
    const bool lockFileThere = QFileInfo::exists(file + QStringLiteral(".lck"));
    return platform::folderStateText(
        lockFileThere ? platform::FolderState::ReadOnlyWithLockFile : platform::FolderState::ReadOnly, file,
        engineMessageLanguage());
}

void setFailedStatementViewer(StatementViewer p_viewer) {
    const std::lock_guard guard(settingsMutex());
    viewer() = std::move(p_viewer);
}

void showFailedStatement(const QString &title, const QString &statement) {
    StatementViewer show;
    {
        const std::lock_guard guard(settingsMutex());
        show = viewer();
    }
    if (!show) return;
    try {
        show(title, statement);
    } catch (const std::exception &) {
        // The viewer is a help for the developer; its failure changes nothing.
    }
}

}  // namespace database
