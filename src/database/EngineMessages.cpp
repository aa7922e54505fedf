#include "database/EngineMessages.h"

#include "common/FailureBox.h"
#include "database/Engine.h"
#include "platform/FolderState.h"
#include "platform/MessageBoxes.h"

#include <QFileInfo>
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
    return engineConditionOf(engine->number(), engine->description());
}

QString engineConditionText(EngineCondition condition, const QString &p_language) {
    for (const ConditionTexts &texts : kConditionTexts)
        if (texts.condition == condition)
            return QString::fromUtf16(isBasque(p_language) ? texts.basque : texts.spanish);
    return {};
}

QString engineFailureText(const std::exception &error) {
    const QString detail = common::failureDescription(error);
    const QString text = engineConditionText(engineConditionOf(error), engineMessageLanguage());
    if (text.isEmpty()) return detail;
    return text + QStringLiteral("\r\n\r\n") + detail;
}

void showEngineFailureBox(const std::exception &error, const QString &title) {
    platform::informationBox(engineFailureText(error), title);
}

QString readOnlyFileText(const QString &file) {
    return isBasque(engineMessageLanguage())
               ? QStringLiteral("%1 fitxategia irakurtzeko soilik da, eta ezin da bertan idatzi. Kendu fitxategiari "
                                "irakurtzeko soilik ezaugarria, edo eskatu bertan idazteko baimena, eta saiatu berriro.")
                     .arg(file)
               : QStringLiteral("El fichero %1 es de solo lectura y no admite escritura. Quite al fichero el atributo "
                                "de solo lectura, o pida permiso de escritura en él, y vuelva a intentarlo.")
                     .arg(file);
}

QString readOnlyFolderText(const QString &file) {
    // A folder that takes new files: the file itself is what is read-only
    // (and the lock file beside it is this open's own).
    const QFileInfo info(file);
    if (info.isFile() && !info.isWritable() && platform::canCreateIn(info.absolutePath())) return readOnlyFileText(file);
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
    } catch (...) {
        // The viewer is a help for the developer; its failure changes nothing.
    }
}

}  // namespace database
