/*
 * Opens SQLite databases, runs statements, stored queries and record sets on them, and turns
 * SQLite's failures into numbered errors. Opening takes a lock file first, then the connection,
 * then tests that the file can be read and, if asked for, written. Single statements are compiled
 * by prepareOne, while scripts go to SQLite whole. Record sets and query definitions share
 * ownership of their Database, so the object outlives them. A connection that waits for a write
 * lock shows it by a second lock on the lock file, and a writer that has just finished pauses when
 * it sees one.
 */
#include "database/Engine.h"

#include "core/Vb.h"
#include "database/EngineMessages.h"
#include "platform/FileLock.h"
#include "platform/FolderState.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <QUrl>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace database {

namespace {

const QString kQueryDefTable = QStringLiteral("CV_QUERYDEFS");
// How long a statement waits for the write lock of another connection before
// it reports the database busy: as long as a user waits for a save.
constexpr int kDefaultBusyWaitMs = 30000;
// Shared by all connections of the process and read at each wait step, so a change also reaches a
// wait under way.
std::atomic<int> s_busyWaitMs{kDefaultBusyWaitMs};
constexpr long kInvalidStatement = 3129;  // empty or no statement
constexpr long kInvalidOperation = 3219;  // a record set on a statement that writes

QString lockPathOf(const QString &path) { return path + QStringLiteral(".lck"); }

// Whether a lock file could be opened for locking at all: when it cannot
// (a read-only folder, as for an installed reference database), nobody can
// hold it exclusively, and a read-only open goes on without it.
bool lockFileUsable(const QString &lockPath) {
    // An existing file must itself be writable, a missing one needs a folder that takes new files.
    // Open asks this after a failed lock, to tell a database in use from a place where no lock can
    // be made.
    const QFileInfo info(lockPath);
    if (info.exists()) return info.isWritable();
    return QFileInfo(info.absolutePath()).isWritable();
}

// The engine's code for a system error, so that the failure is told by
// its true cause; the text names the lock file and that cause.
EngineError systemFailure(const QString &text, int error) {
    const int code = error == ENOSPC || error == EDQUOT  ? SQLITE_FULL
                     : error == EROFS                    ? SQLITE_READONLY
                     : error == EACCES || error == EPERM ? SQLITE_PERM
                                                         : SQLITE_IOERR;
    // No path: the condition is the system's, not guessed from the folder.
    return EngineError(code, text, code, QString());
}

EngineError lockFileFailure(const QString &lockPath, int error) {
    const QString language = engineMessageLanguage();
    return systemFailure(language.trimmed().compare(u"E", Qt::CaseInsensitive) == 0
                             ? QStringLiteral("Ezin da %1 blokeo-fitxategia egin: %2.")
                                   .arg(lockPath, platform::systemErrorText(error, language))
                             : QStringLiteral("No se puede crear el fichero de bloqueo %1: %2.")
                                   .arg(lockPath, platform::systemErrorText(error, language)),
                         error);
}

// A folder where the disk (not its rights) kept a file from being made.
EngineError folderFailure(const QString &folder, int error) {
    const QString language = engineMessageLanguage();
    return systemFailure(
        language.trimmed().compare(u"E", Qt::CaseInsensitive) == 0
            ? QStringLiteral("Ezin da %1 karpetan idatzi: %2.").arg(folder, platform::systemErrorText(error, language))
            : QStringLiteral("No se puede escribir en la carpeta %1: %2.")
                  .arg(folder, platform::systemErrorText(error, language)),
        error);
}

// A parameter may be named in several ways: [:CODE], :CODE, @CODE and CODE all give CODE. The
// brackets go first, because the sign may stand inside them.
QString stripPrefix(QString name) {
    name = vb::Trim(name);
    if (name.startsWith(u'[') && name.endsWith(u']') && name.size() >= 2) name = name.mid(1, name.size() - 2);
    if (!name.isEmpty() && (name[0] == u':' || name[0] == u'@' || name[0] == u'$')) name.remove(0, 1);
    return name;
}

// Looks at what follows the first statement. A closing semicolon and line ends are accepted; a
// second statement or a comment is not.
bool onlyBlanksOrSemicolons(const char *tail) {
    for (const char *p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') return false;
    }
    return true;
}

// index counts from 1, as SQLite's parameters do. Dates are bound as ISO text, which sorts in time
// order, without the time when it is midnight. SQLITE_TRANSIENT makes SQLite copy the text, as the
// utf8 buffer is gone before the statement runs.
void bindValue(sqlite3_stmt *stmt, int index, const core::Variant &value) {
    using core::VarType;
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null: sqlite3_bind_null(stmt, index); break;
    case VarType::Integer:
    case VarType::Long: sqlite3_bind_int64(stmt, index, value.toLong()); break;
    case VarType::Boolean: sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0); break;
    case VarType::Double:
    case VarType::Currency: sqlite3_bind_double(stmt, index, value.toDouble()); break;
    case VarType::Date: {
        const QDateTime d = value.toDate();
        const QString text = d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("yyyy-MM-dd"))
                                                     : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::String: {
        const QByteArray utf8 = value.stringPtr()->toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Object: core::raiseError(core::errnum::TypeMismatch);
    }
}

}  // namespace

// Numbers with a text of their own come first. Of the rest, 1 to 255 are taken as SQLite primary
// result codes and the others go to the run-time library's descriptions.
QString engineErrorText(long number) {
    switch (number) {
    case engine_error::DuplicateKey:
        if (engineMessageLanguage().trimmed().compare(u"E", Qt::CaseInsensitive) == 0)
            return QStringLiteral(
                "Ez dira egin taulan eskatutako aldaketak, indizean, gako nagusian edo erlazioan "
                "balio bikoiztuak sortuko lituzketelako.");
        return QStringLiteral(
            "No se realizaron los cambios solicitados en la tabla porque crearían valores "
            "duplicados en el índice, la clave principal o la relación.");
    case engine_error::ItemNotFound: return QStringLiteral("Elemento no encontrado en esta colección.");
    case engine_error::TooFewParameters: return QStringLiteral("Pocos parámetros.");
    case engine_error::TextAfterStatement:
        return QStringLiteral("Se encontraron caracteres después del final de la instrucción SQL.");
    case engine_error::FileInUse: return QStringLiteral("El archivo ya está en uso.");
    case engine_error::BadName: return QStringLiteral("Nombre no válido en la instrucción SQL.");
    case engine_error::FolderReadOnly: return QStringLiteral("No se puede abrir el archivo para escribir en él.");
    case kInvalidStatement: return QStringLiteral("Instrucción SQL no válida.");
    case kInvalidOperation: return QStringLiteral("Operación no válida.");
    default: break;
    }
    if (number > 0 && number < 256) return QString::fromUtf8(sqlite3_errstr(static_cast<int>(number)));
    return core::VbError::standardDescription(number);
}

// Gives an empty text for an exception without a number. EngineError is recognised by its type
// too, because SQLite's codes are small and overlap the run-time library's: 13 is SQLITE_FULL, but
// a type mismatch in Visual Basic.
QString catalogueText(const std::exception &error) {
    const auto *vbError = dynamic_cast<const core::VbError *>(&error);
    if (!vbError) return {};
    const long number = vbError->number();
    // The engine's own numbers lie above the run-time library's.
    if (dynamic_cast<const EngineError *>(&error) || number >= 3000) return engineErrorText(number);
    return core::VbError::standardDescription(number);
}

// SQLite has no escape for a closing bracket inside a bracketed name: a]b would end the name after
// a. Such a name is therefore refused.
QString bracketName(const QString &name) {
    if (name.contains(u']'))
        core::raiseError(engine_error::BadName,
                         engineErrorText(engine_error::BadName) + QStringLiteral(" '") + name + QStringLiteral("'"));
    return QStringLiteral("[") + name + QStringLiteral("]");
}

QString quoteText(const QString &text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'\'';
    for (const QChar c : text) {
        if (c == u'\'') out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

// Accepts an optional minus, digits, and optionally a point with digits after it. For -12.50 the
// sign is skipped, 12 is read, then the point and 50 reach the end of the text. An empty text, 5.,
// .5, +5 and 1e3 fail. The accepted text is written into statements without quotes, so nothing
// else may pass.
bool isSqlNumber(const QString &text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    if (i < n && text[i] == u'-') ++i;
    const int digitsStart = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
    if (i == digitsStart) return false;
    if (i < n && text[i] == u'.') {
        ++i;
        const int decimalsStart = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
        if (i == decimalsStart) return false;
    }
    return i == n;
}

namespace detail {
void StatementDeleter::operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
}  // namespace detail

// --- Recordset ---

Recordset::Recordset(DatabasePtr db, detail::StatementHandle stmt) : m_db(std::move(db)), m_stmt(std::move(stmt)) {
    // The constructor already moves to the first row, or to the end if there is none, so callers
    // test EOF_ before they read. m_eof starts as false because step only changes it to true.
    const int n = sqlite3_column_count(m_stmt.get());
    for (int i = 0; i < n; ++i) m_names << QString::fromUtf8(sqlite3_column_name(m_stmt.get(), i));
    m_eof = false;
    step();
}

Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

// Moves one row on. m_eof is set before anything is raised, so a record set that failed cannot be
// read further. The isOpen test catches a database closed while the record set was still in use.
void Recordset::step() {
    if (!m_stmt || !m_db || !m_db->isOpen()) {
        m_eof = true;
        core::raiseError(core::errnum::ObjectNotSet);
    }
    const int rc = sqlite3_step(m_stmt.get());
    m_db->endWaiting();
    if (rc == SQLITE_ROW) return;
    m_eof = true;
    if (rc != SQLITE_DONE) m_db->raiseEngineError(rc);
}

void Recordset::MoveNext() {
    // Once a statement is done, another sqlite3_step would run it again from the start, so moving
    // past the end raises.
    if (m_eof) core::raiseError(engine_error::ItemNotFound, QStringLiteral("No hay registro activo."));
    step();
}

// Finalizing the statement also gives up the read lock it may hold; until then an unfinished
// record set can keep a writer from committing.
void Recordset::Close() {
    m_stmt.reset();
    m_eof = true;
}

// The first of two equal names wins. The -1 for an unknown name can be passed on: isNull, text,
// utf8 and value answer it with an item-not-found error.
int Recordset::fieldIndex(const QString &name) const {
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Recordset::isNull(int field) const {
    if (m_eof || field < 0 || field >= fieldCount()) core::raiseError(engine_error::ItemNotFound);
    return sqlite3_column_type(m_stmt.get(), field) == SQLITE_NULL;
}

QString Recordset::text(int field) const {
    if (isNull(field)) return {};
    return QString::fromUtf8(utf8(field));
}

// The view points into SQLite's own buffer for the current row. It is no longer valid after the
// next MoveNext or Close, so a caller that keeps the text must copy it.
QByteArrayView Recordset::utf8(int field) const {
    if (m_eof || field < 0 || field >= fieldCount()) core::raiseError(engine_error::ItemNotFound);
    // The text first, then its length: the order SQLite asks for. SQLite
    // answers null for a null value and for a blob of no bytes.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt.get(), field));
    if (!p) return {};
    return QByteArrayView(p, sqlite3_column_bytes(m_stmt.get(), field));
}

// Integers that fit 32 bits stay integers, larger ones become Double, so 3000000000 comes back as
// a Double. Doubles hold whole numbers exactly up to 2 to the power of 53. Blobs reach the default
// case and are read as text.
core::Variant Recordset::value(int field) const {
    if (isNull(field)) return core::Variant::null();
    switch (sqlite3_column_type(m_stmt.get(), field)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(m_stmt.get(), field);
        if (v >= INT32_MIN && v <= INT32_MAX) return core::Variant(static_cast<int32_t>(v));
        return core::Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT: return core::Variant(sqlite3_column_double(m_stmt.get(), field));
    default: return core::Variant(text(field));
    }
}

// --- QueryDef ---

QueryDef::QueryDef(DatabasePtr db, QString name, QString sql)
    : m_db(std::move(db)), m_name(std::move(name)), m_sql(std::move(sql)) {
    // Prepares the SQL only to learn its parameters, which also brings out bad SQL before a value
    // is set. The statement is then dropped and OpenRecordset prepares its own, so one query can
    // have several record sets open. p + 1 skips the sign, so :CODE is kept as CODE. A bare ? has
    // no name and gets an empty entry, which keeps the positions in step.
    const detail::StatementHandle stmt = m_db->prepareOne(m_sql);
    const int n = sqlite3_bind_parameter_count(stmt.get());
    for (int i = 1; i <= n; ++i) {
        const char *p = sqlite3_bind_parameter_name(stmt.get(), i);
        m_parameters << (p ? QString::fromUtf8(p + 1) : QString());
    }
    m_values.resize(static_cast<size_t>(n));
    m_set.resize(static_cast<size_t>(n), false);
}

// An empty name matches nothing, or it would set the nameless parameters. The loop goes on after a
// hit because SQLite counts :CODE and @CODE as two parameters while they are one name here; both
// get the value.
void QueryDef::setParameter(const QString &name, const core::Variant &value) {
    const QString wanted = stripPrefix(name);
    bool found = false;
    for (int i = 0; i < m_parameters.size(); ++i) {
        if (!wanted.isEmpty() && m_parameters[i].compare(wanted, Qt::CaseInsensitive) == 0) {
            m_values[static_cast<size_t>(i)] = value;
            m_set[static_cast<size_t>(i)] = true;
            found = true;
        }
    }
    if (!found)
        core::raiseError(engine_error::ItemNotFound, engineErrorText(engine_error::ItemNotFound) +
                                                         QStringLiteral(" (parámetro '") + name + QStringLiteral("')"));
}

QStringList QueryDef::fields() const {
    const detail::StatementHandle stmt = m_db->prepareOne(m_sql);
    QStringList names;
    const int n = sqlite3_column_count(stmt.get());
    for (int i = 0; i < n; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt.get(), i));
    return names;
}

// A parameter that was not set raises, with the count of those missing, rather than being bound as
// NULL unnoticed. m_set keeps this apart from an empty value set on purpose.
Recordset QueryDef::OpenRecordset() const {
    int missing = 0;
    for (bool set : m_set)
        if (!set) ++missing;
    if (missing > 0)
        core::raiseError(engine_error::TooFewParameters, engineErrorText(engine_error::TooFewParameters) +
                                                             QStringLiteral(" Se esperaba ") +
                                                             QString::number(missing) + QStringLiteral("."));
    detail::StatementHandle stmt = m_db->prepareOne(m_sql);
    // Refused before the Recordset is made, because its constructor takes the first step and would
    // carry out the write.
    if (!sqlite3_stmt_readonly(stmt.get())) core::raiseError(kInvalidOperation, engineErrorText(kInvalidOperation));
    for (size_t i = 0; i < m_values.size(); ++i) bindValue(stmt.get(), static_cast<int>(i) + 1, m_values[i]);
    return Recordset(m_db, std::move(stmt));
}

// --- Database ---

struct Database::Lock {
    platform::FileLock file;
};

Database::~Database() { Close(); }

DatabasePtr Database::OpenDatabase(const QString &path, bool exclusive, bool readOnly) {
    return Open(path, OpenOptions{exclusive, readOnly, false});
}

// Runs the checks in order: the file, the lock file, the connection, the write test, the settings
// and a first read. An exception on the way drops db, whose destructor closes the connection and
// releases the lock, so no half-open database reaches the caller.
DatabasePtr Database::Open(const QString &path, const OpenOptions &options) {
    DatabasePtr db(new Database);
    db->m_path = path;
    // The untrusted and immutable options imply read-only, so the write test and the journal
    // setting below are skipped for them.
    db->m_readOnly = options.readOnly || options.untrusted || options.immutable;

    // Jet never creates a file on open; neither do we (nor its lock file).
    if (!QFileInfo(path).isFile()) {
        throw EngineError(
            SQLITE_CANTOPEN,
            QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)) + QStringLiteral(": '") + path + QStringLiteral("'"),
            SQLITE_CANTOPEN, path);
    }

    // A link at a database's name is never opened: in a folder others can
    // write it could lead anywhere.
    if (!platform::plainFileOrNothingAt(path, platform::SecondNames::Allowed))
        throw EngineError(SQLITE_CANTOPEN, platform::notAFileText(path, engineMessageLanguage()),
                          SQLITE_CANTOPEN_SYMLINK, path);

    // The lock is taken before the connection and kept until Close. Ordinary opens share it, an
    // exclusive one needs it alone. SQLite's own locks would not do for this, as they come and go
    // with its transactions.
    db->m_lock = std::make_unique<Lock>();
    const QString lockPath = lockPathOf(path);
    const auto mode = options.exclusive ? platform::FileLock::Mode::Exclusive : platform::FileLock::Mode::Shared;
    if (!db->m_lock->file.tryLock(lockPath, mode)) {
        if (db->m_lock->file.failure() == platform::FileLock::Failure::NotAFile)
            throw EngineError(SQLITE_CANTOPEN, platform::notAFileText(lockPath, engineMessageLanguage()),
                              SQLITE_CANTOPEN_SYMLINK, lockPath);
        const bool usable = lockFileUsable(lockPath);
        // A lock file the folder would take but the system could not make
        // (a full disk, an input/output error) is told as what it is.
        if (usable && db->m_lock->file.failure() == platform::FileLock::Failure::CannotOpen)
            throw lockFileFailure(lockPath, db->m_lock->file.openError());
        if (usable)
            core::raiseError(
                engine_error::FileInUse,
                engineMessageLanguage().trimmed().compare(u"E", Qt::CaseInsensitive) == 0
                    ? QStringLiteral("Ezin da '") + path + QStringLiteral("' erabili; fitxategia erabiltzen ari dira.")
                    : QStringLiteral("No se puede usar '") + path + QStringLiteral("'; el archivo ya está en uso."));
        // Nobody can hold a lock that cannot be made: a read-only open goes on.
        if (!db->m_readOnly || options.exclusive)
            core::raiseError(engine_error::FolderReadOnly, readOnlyFolderText(path));
    }

    // An immutable file is named by a URI, the only way to ask for it; the
    // URI escapes every character that would end the path.
    const QByteArray file = options.immutable ? QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
                                                    QByteArrayLiteral("?immutable=1")
                                              : QFile::encodeName(path);
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's mutex for the connection, so a Database and its
    // record sets must not be used by two threads at once.
    const int flags = (db->m_readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                      SQLITE_OPEN_NOFOLLOW | (options.immutable ? SQLITE_OPEN_URI : 0);
    const int rc = sqlite3_open_v2(file.constData(), &db->m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can give a handle even when the open failed, and the message and extended code
        // sit in it. Both are read before Close, which drops the handle.
        const QString message =
            db->m_db ? QString::fromUtf8(sqlite3_errmsg(db->m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int extended = db->m_db ? sqlite3_extended_errcode(db->m_db) : rc;
        db->Close();
        throw EngineError(rc & 0xff, message, extended, path);
    }
    // SQLite opens a file it may not write read-only without a word, and a
    // writable file in a folder where its journal cannot be made just the
    // same; either way the first save would fail. A read-write open is
    // refused here instead.
    int createError = 0;
    if (!db->m_readOnly && (sqlite3_db_readonly(db->m_db, "main") == 1 ||
                            !platform::canCreateIn(QFileInfo(path).absolutePath(), &createError))) {
        db->Close();
        // A cause such as a full disk is told as itself. Missing rights, or a database that SQLite
        // could open only for reading, give the read-only text.
        if (createError && !platform::isReadOnlyError(createError))
            throw folderFailure(QFileInfo(path).absolutePath(), createError);
        core::raiseError(engine_error::FolderReadOnly, readOnlyFolderText(path));
    }
    sqlite3_extended_result_codes(db->m_db, 1);
    // The file's stored queries run as written there (a restored file, or a
    // colleague's in the shared folder): none of them may attach another of
    // the user's databases. The previous edition's import raises it for its
    // own connection.
    sqlite3_limit(db->m_db, SQLITE_LIMIT_ATTACHED, 0);
    // Set before the first query, so that the schema read below can already wait for a lock. The
    // raw pointer holds because the Database owns the connection that uses it.
    sqlite3_busy_handler(db->m_db, &Database::waitForLock, db.get());
    try {
        if (options.untrusted) {
            sqlite3_db_config(db->m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            sqlite3_db_config(db->m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            db->ExecuteScript(QStringLiteral("PRAGMA trusted_schema=OFF; PRAGMA cell_size_check=ON;"));
        }
        // Reading the schema tells a damaged or foreign file at once, as the
        // Jet open does.
        db->ExecuteScript(QStringLiteral("SELECT count(*) FROM sqlite_master;"));
        // The journal mode can be stored in the file, as WAL is, so changing it may write; that is
        // why a read-only connection leaves it alone.
        if (!db->m_readOnly) db->ExecuteScript(QStringLiteral("PRAGMA journal_mode=DELETE;"));
    } catch (const std::exception &) {
        db->Close();
        throw;
    }
    return db;
}

void Database::CreateDatabase(const QString &path, const QString &script) {
    // This test has to come first, because the failure branch below deletes the file at path. The
    // script runs in one transaction, so a new database holds all of it or is removed.
    if (QFileInfo::exists(path))
        core::raiseError(core::errnum::FileExists, core::VbError::standardDescription(core::errnum::FileExists));
    DatabasePtr db(new Database);
    db->m_path = path;
    const QByteArray file = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(file.constData(), &db->m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK) db->raiseEngineError(rc);
        sqlite3_extended_result_codes(db->m_db, 1);
        db->ExecuteScript(QStringLiteral("PRAGMA journal_mode=DELETE;"));
        // The line end before the last semicolon closes a -- comment on the script's last line,
        // which would otherwise swallow the COMMIT. The script must not begin a transaction
        // itself, as SQLite refuses BEGIN inside another.
        db->ExecuteScript(QStringLiteral("BEGIN;") + script + QStringLiteral("\n;COMMIT;"));
        db->Close();
    } catch (const std::exception &) {
        db->Close();
        QFile::remove(path);
        throw;
    }
}

void Database::setBusyWait(int milliseconds) { s_busyWaitMs = milliseconds; }
int Database::busyWait() { return s_busyWaitMs; }

// Waits in short steps of random length, so that the writers of several
// processes get the lock in turns rather than the one that waits least:
// SQLite's own timeout sleeps ever longer, and a waiter that sleeps 100 ms
// loses every time to a writer that takes the lock again at once.
int Database::waitForLock(void *database, int attempt) {
    // SQLite passes attempt 0 for a new wait, which starts the clock. Returning 0 gives up and
    // lets the busy error through, 1 tries again. A step asks for 200 to 1999 microseconds, below
    // the 3000 that letWaitersIn pauses, so the two have to be changed together.
    auto *db = static_cast<Database *>(database);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) db->m_waitStart = now;
    if (now - db->m_waitStart >= std::chrono::milliseconds(s_busyWaitMs.load())) return 0;
    db->showWaiting();
    thread_local std::minstd_rand random(std::random_device{}());
    std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 1800));
    return 1;
}

// Holds a shared flock on the lock file for as long as the descriptor stays open, which is what
// letWaitersIn looks for in other connections. If the lock file cannot be opened, only the signal
// is lost and the wait goes on.
void Database::showWaiting() {
    if (m_waitingSignal >= 0) return;
    const QByteArray lock = QFile::encodeName(lockPathOf(m_path));
    const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);  // a writer is looking right now; said at the next step
        return;
    }
    m_waitingSignal = fd;
}

// Closing the descriptor drops the flock with it. A signal left behind would make other writers
// pause for nobody.
void Database::endWaiting() {
    if (m_waitingSignal < 0) return;
    ::close(m_waitingSignal);
    m_waitingSignal = -1;
}

// Pauses for longer than the longest step of a waiter (waitForLock), so that
// every waiter tries once while the lock is free. Where flock cannot be told
// apart from the fcntl locks (some network file systems), every write pauses.
void Database::letWaitersIn() {
    // The connection's own signal goes first, since flock treats a second descriptor of the same
    // process as another holder. The exclusive request fails while anyone holds a shared lock, and
    // that failure is the answer wanted; closing the descriptor gives up a lock that was granted.
    endWaiting();
    const QByteArray lock = QFile::encodeName(lockPathOf(m_path));
    const int fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const bool waiters = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    if (waiters) std::this_thread::sleep_for(std::chrono::microseconds(3000));
}

// With extended codes on, code carries detail above its low byte: 2067, a unique violation, is 8
// times 256 plus 19, and 19 is the primary code raised. The connection's extended code is passed
// along only if it shares that primary code; otherwise code itself is used. Duplicate keys get a
// number of their own instead.
void Database::raiseEngineError(int code) const {
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : code;
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY)
        core::raiseError(engine_error::DuplicateKey, engineErrorText(engine_error::DuplicateKey));
    const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    throw EngineError(code & 0xff, message, (extended & 0xff) == (code & 0xff) ? extended : code, m_path);
}

void Database::requireOpen() const {
    if (!m_db)
        core::raiseError(core::errnum::ObjectNotSet, core::VbError::standardDescription(core::errnum::ObjectNotSet));
}

// The handle takes raw before rc is tested, so a failure cannot leak it. SQLite reports success
// without a statement for an empty text or a mere comment, hence the separate test. SELECT 1;
// SELECT 2 compiles the first part and raises for the tail, where the second would otherwise be
// dropped unnoticed. tail points into utf8, which must live until then.
detail::StatementHandle Database::prepareOne(const QString &sql) {
    requireOpen();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &raw, &tail);
    detail::StatementHandle stmt(raw);
    if (rc != SQLITE_OK) raiseEngineError(rc);
    if (!stmt) core::raiseError(kInvalidStatement, engineErrorText(kInvalidStatement));
    if (!onlyBlanksOrSemicolons(tail))
        core::raiseError(engine_error::TextAfterStatement, engineErrorText(engine_error::TextAfterStatement));
    return stmt;
}

void Database::Execute(const QString &sql) {
    const detail::StatementHandle stmt = prepareOne(sql);
    int rc;
    // Rows are passed over, but the statement has to be stepped to its end to complete.
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {}
    endWaiting();
    if (rc != SQLITE_DONE) raiseEngineError(rc);
    // A write of its own (outside a transaction) has just let the lock go.
    if (!m_readOnly && sqlite3_get_autocommit(m_db) && !sqlite3_stmt_readonly(stmt.get())) letWaitersIn();
}

int64_t Database::RecordsAffected() const {
    requireOpen();
    return sqlite3_changes64(m_db);
}

void Database::ExecuteScript(const QString &script) {
    requireOpen();
    char *error = nullptr;
    // Stops at the first statement that fails; the ones before it stay in effect unless a
    // transaction is open. The message SQLite allocates is freed unused, because raiseEngineError
    // reads the text from the connection.
    const int rc = sqlite3_exec(m_db, script.toUtf8().constData(), nullptr, nullptr, &error);
    endWaiting();
    if (rc != SQLITE_OK) {
        sqlite3_free(error);
        raiseEngineError(rc);
    }
}

Recordset Database::OpenRecordset(const QString &sql) { return OpenRecordset(sql, {}); }

Recordset Database::OpenRecordset(const QString &sql, const std::vector<core::Variant> &values) {
    detail::StatementHandle stmt = prepareOne(sql);
    if (!sqlite3_stmt_readonly(stmt.get())) core::raiseError(kInvalidOperation, engineErrorText(kInvalidOperation));
    const int n = sqlite3_bind_parameter_count(stmt.get());
    // Too many values raise the same error as too few.
    if (n != static_cast<int>(values.size()))
        core::raiseError(engine_error::TooFewParameters, engineErrorText(engine_error::TooFewParameters));
    for (int i = 0; i < n; ++i) bindValue(stmt.get(), i + 1, values[static_cast<size_t>(i)]);
    return Recordset(shared_from_this(), std::move(stmt));
}

namespace {
// The underscore is escaped because LIKE takes it for any one character: without that, a table
// named sqlitedata would be hidden too. Callers add further conditions with AND.
const char *kTablesWhere =
    "type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> 'CV_QUERYDEFS' COLLATE NOCASE";

// Takes the record set by value, so its statement is finalized once the list is complete.
QStringList firstColumn(Recordset rs) {
    QStringList out;
    while (!rs.EOF_()) {
        out << rs.text(0);
        rs.MoveNext();
    }
    return out;
}
}  // namespace

QStringList Database::TableNames() {
    return firstColumn(OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE %1 ORDER BY name").arg(QLatin1String(kTablesWhere))));
}

bool Database::hasTable(const QString &name) {
    const Recordset rs = OpenRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE %1 AND name=? COLLATE NOCASE")
                                           .arg(QLatin1String(kTablesWhere)),
                                       {core::Variant(name)});
    return !rs.EOF_();
}

QStringList Database::TableFields(const QString &table) {
    if (!hasTable(table)) core::raiseError(engine_error::ItemNotFound, engineErrorText(engine_error::ItemNotFound));
    return firstColumn(
        OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {core::Variant(table)}));
}

TableNameSet Database::AllTableNames() {
    TableNameSet names;
    Recordset rs =
        OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE %1").arg(QLatin1String(kTablesWhere)));
    while (!rs.EOF_()) {
        names.m_keys.insert(TableNameSet::keyOf(rs.text(0)));
        rs.MoveNext();
    }
    return names;
}

// Folds A to Z only, as SQLite's NOCASE does, so a lookup in the set agrees with hasTable:
// CLIENTES and clientes are one name, Ñ and ñ remain two.
QString TableNameSet::keyOf(const QString &table) {
    QString key = table;
    for (QChar &c : key)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

bool Database::hasDeclaredField(const QString &table, const QString &field) {
    requireOpen();
    // SQLite answers the row id's names for every ordinary table.
    for (const char *rowid : {"rowid", "oid", "_rowid_"})
        if (field.compare(QLatin1String(rowid), Qt::CaseInsensitive) == 0) return false;
    const QByteArray t = table.toUtf8();
    const QByteArray f = field.toUtf8();
    return sqlite3_table_column_metadata(m_db, "main", t.constData(), f.constData(), nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

// [name, sql] of the stored query, or nothing.
std::vector<QString> Database::queryDefinitionSql(const QString &name) {
    {
        // A view is looked for first, so it wins over a stored query of the same name. The block
        // ends the view's record set before the next one opens.
        const Recordset view =
            OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type='view' AND name=? COLLATE NOCASE"),
                          {core::Variant(name)});
        if (!view.EOF_()) return {view.text(0), QStringLiteral("SELECT * FROM ") + bracketName(view.text(0))};
    }
    const Recordset table =
        OpenRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                      {core::Variant(kQueryDefTable)});
    // Without the table there are no stored queries, and selecting from it would raise instead of
    // answering that.
    if (table.EOF_()) return {};
    const Recordset row = OpenRecordset(
        QStringLiteral("SELECT NAME, SQL FROM CV_QUERYDEFS WHERE NAME=? COLLATE NOCASE"), {core::Variant(name)});
    if (row.EOF_()) return {};
    return {row.text(0), row.text(1)};
}

QStringList Database::QueryNames() {
    QStringList names = firstColumn(OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type='view'")));
    if (!firstColumn(OpenRecordset(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? "
                                                  "COLLATE NOCASE"),
                                   {core::Variant(kQueryDefTable)}))
             .isEmpty())
        names += firstColumn(OpenRecordset(QStringLiteral("SELECT NAME FROM CV_QUERYDEFS")));
    return names;
}

bool Database::hasQuery(const QString &name) { return !queryDefinitionSql(name).empty(); }

QueryDef Database::QueryDefByName(const QString &name) {
    const std::vector<QString> def = queryDefinitionSql(name);
    if (def.empty())
        core::raiseError(engine_error::ItemNotFound, engineErrorText(engine_error::ItemNotFound) +
                                                         QStringLiteral(" (consulta '") + name + QStringLiteral("')"));
    return QueryDef(shared_from_this(), def[0], def[1]);
}

Database::Transaction::Transaction(const DatabasePtr &db) : m_db(db) {
    m_db->requireOpen();
    // BEGIN fails inside a transaction, so a nested one becomes a savepoint. The counter gives
    // each a name of its own, cv_transaccion_1, then cv_transaccion_2, so that a release meets the
    // right one.
    if (sqlite3_get_autocommit(m_db->m_db) == 0) {
        static std::atomic<unsigned> s_contador{0};
        m_strSavepoint = QStringLiteral("cv_transaccion_%1").arg(++s_contador);
        m_db->ExecuteScript(QStringLiteral("SAVEPOINT ") + m_strSavepoint + u';');
        return;
    }
    // IMMEDIATE takes the write lock at the start, where the busy handler can wait for it. With a
    // plain BEGIN two connections could both read and then block each other at their first write.
    // A read-only connection cannot take that lock.
    m_db->ExecuteScript(m_db->isReadOnly() ? QStringLiteral("BEGIN;") : QStringLiteral("BEGIN IMMEDIATE;"));
}

Database::Transaction::~Transaction() {
    // Undoes the work unless Commit went through. The results of the rollback are ignored, as a
    // destructor must not throw.
    if (m_done || !m_db->isOpen()) return;
    if (m_strSavepoint.isEmpty()) {
        sqlite3_exec(m_db->m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        return;
    }
    // ROLLBACK TO undoes the changes but leaves the savepoint standing; RELEASE then removes it,
    // and the outer transaction goes on.
    const QByteArray deshacer =
        (QStringLiteral("ROLLBACK TO ") + m_strSavepoint + QStringLiteral("; RELEASE ") + m_strSavepoint + u';')
            .toUtf8();
    sqlite3_exec(m_db->m_db, deshacer.constData(), nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    m_db->ExecuteScript(m_strSavepoint.isEmpty() ? QStringLiteral("COMMIT;")
                                                 : QStringLiteral("RELEASE ") + m_strSavepoint + u';');
    // Set after the script has run, so a COMMIT that raises is still rolled back by the
    // destructor.
    m_done = true;
    // Releasing a nested savepoint leaves the write lock with the outer transaction, so a pause
    // would help nobody there.
    if (m_strSavepoint.isEmpty() && !m_db->isReadOnly()) m_db->letWaitersIn();
}

// Can be called again, as each member is tested and cleared. sqlite3_close_v2 accepts statements
// that are still open and frees the connection with the last of them. The lock file is released
// after the connection has been closed, not before.
void Database::Close() {
    endWaiting();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    if (m_lock) m_lock->file.unlock();
    m_lock.reset();
}

}  // namespace database
