#pragma once
// The database engine behind the access objects: one SQLite file opened with
// the meaning of the Jet open flags, record sets read forward only, stored
// queries and table definitions. Every failure raises core::VbError with the
// engine's number and description; callers trap it.
//
// Opening modes
//   shared      read and write; other connections may open the file too.
//   exclusive   read and write (or read-only); fails while any other
//               connection holds the file and keeps every other out while
//               held. The rule is kept by a lock file beside the database
//               (<file>.lck): shared and read-only opens take a shared lock
//               on it, exclusive opens an exclusive one.
//   read-only   SQLITE_OPEN_READONLY with a shared lock.
//   untrusted   read-only, SQLITE_DBCONFIG_DEFENSIVE, trusted_schema=OFF and
//               cell_size_check=ON: for files that come from outside (backups,
//               last year's data), so that their schema cannot run anything.
//   immutable   read-only through the URI "immutable=1": for a copy nothing
//               else writes (a database just extracted), so that whatever
//               journal mode it names, nothing is made beside it.
// Every open sets journal_mode=DELETE (a database is one file) and a busy
// handler, so that the write locks of other connections are waited for (up
// to busyWait(), 30 s) in short steps that let writers take turns. A
// read-write open of a file that can only be read (a read-only folder) is
// refused with FolderReadOnly; it never turns into a read-only connection.
//
// Schema conventions of the databases
//   Text columns are declared COLLATE NOCASE (text compares without case).
//   Stored queries are views, or rows of the query-definition table
//   CV_QUERYDEFS (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL),
//   whose SELECT text names its parameters as :NAME (also @NAME or $NAME);
//   parameter values are always bound, never pasted into the text.
//   The query-definition table is not a table definition of the database.
//
// Error numbers: a duplicate value of a unique index or primary key is 3022;
// the few conditions of this layer have their own numbers below; every other
// engine failure keeps SQLite's result code and message.

#include "core/Variant.h"
#include "core/VbError.h"

#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace database {

namespace engine_error {
constexpr long DuplicateKey = 3022;        // value duplicates a unique index
constexpr long ItemNotFound = 3265;        // no table, query, field or parameter of that name
constexpr long TooFewParameters = 3061;    // a parameter of a stored query has no value
constexpr long TextAfterStatement = 3142;  // more than one statement in one text
constexpr long FileInUse = 3045;           // the lock beside the file is held elsewhere
constexpr long BadName = 3125;             // a name that cannot be written as [name]
constexpr long FolderReadOnly = 3051;      // a read-write open of a file that can only be read
}  // namespace engine_error

// A failure reported by the engine itself, numbered with SQLite's result
// code. Those codes share their range with the run-time library's numbers
// (13 is "disk full" here, a type mismatch there), so the kind of the error
// tells whose catalogue names it.
class EngineError : public core::VbError {
public:
    using core::VbError::VbError;
    EngineError(long number, QString description, int extendedCode, QString path)
        : core::VbError(number, std::move(description)), m_extendedCode(extendedCode), m_path(std::move(path)) {}
    // SQLite's extended result code (the primary one when none finer is known).
    int extendedCode() const { return m_extendedCode ? m_extendedCode : static_cast<int>(number()); }
    // The database file the failure is about; empty when not known.
    const QString &path() const { return m_path; }

private:
    int m_extendedCode = 0;
    QString m_path;
};

// The catalogue text of an error number: the text shown for the number
// itself, as opposed to the description of one failure.
QString engineErrorText(long number);
// The catalogue text of a caught error: the engine's for its own failures
// and numbers, the run-time library's for any other run-time error; empty
// when neither knows the number.
QString catalogueText(const std::exception &error);

// "[" + name + "]". SQLite ends a bracketed name at the first "]", so a name
// holding "]" cannot be quoted and raises BadName instead of reaching SQL.
QString bracketName(const QString &name);

// The literal of a text: between apostrophes, every apostrophe doubled.
QString quoteText(const QString &text);

// True for a number in SQL notation: an optional "-", digits, optionally a
// point and more digits. The only numbers that reach SQL text unquoted.
bool isSqlNumber(const QString &text);

class Database;
using DatabasePtr = std::shared_ptr<Database>;

namespace detail {
struct StatementDeleter {
    void operator()(sqlite3_stmt *stmt) const;
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
}  // namespace detail

// A forward-only, read-only record set; positioned on its first record (or
// at its end) once opened. It keeps its database alive while it lives.
class Recordset {
public:
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    ~Recordset();

    bool EOF_() const { return m_eof; }
    void MoveNext();
    void Close();

    int fieldCount() const { return static_cast<int>(m_names.size()); }
    // Names as the statement gives them; positions are 0-based.
    const QStringList &fieldNames() const { return m_names; }
    // Position of a field by name, letter case ignored; -1 when absent.
    int fieldIndex(const QString &name) const;
    bool isNull(int field) const;
    // The value as text: null gives the empty text, numbers their plain text
    // with "." as decimal mark, text as stored.
    QString text(int field) const;
    // The bytes text() decodes (UTF-8), valid until the next move; a null
    // view for null and for a blob of no bytes, whose text() is empty.
    QByteArrayView utf8(int field) const;
    // The value typed: Null, Long (or Double beyond 32 bits), Double, String.
    core::Variant value(int field) const;

private:
    friend class Database;
    friend class QueryDef;
    Recordset(DatabasePtr db, detail::StatementHandle stmt);
    void step();

    DatabasePtr m_db;
    detail::StatementHandle m_stmt;
    QStringList m_names;
    bool m_eof = true;
};

// A stored query: a view or a row of CV_QUERYDEFS.
class QueryDef {
public:
    const QString &name() const { return m_name; }
    const QString &sql() const { return m_sql; }
    // Parameter names without their prefix character.
    const QStringList &parameters() const { return m_parameters; }
    // Sets a parameter by name (letter case ignored; a leading ":", "@" or
    // "$" and surrounding brackets are allowed); raises ItemNotFound for a
    // name the query does not have.
    void setParameter(const QString &name, const core::Variant &value);
    // The result columns, in order.
    QStringList fields() const;
    // Opens the query with its parameters bound; a parameter without value
    // raises TooFewParameters.
    Recordset OpenRecordset() const;

private:
    friend class Database;
    QueryDef(DatabasePtr db, QString name, QString sql);

    DatabasePtr m_db;
    QString m_name;
    QString m_sql;
    QStringList m_parameters;
    std::vector<core::Variant> m_values;  // by parameter position
    std::vector<bool> m_set;
};

// The names of a database's tables read at once, found as hasTable finds
// them (letter case ignored in the ASCII range, as SQLite compares names).
class TableNameSet {
public:
    bool contains(const QString &table) const { return m_keys.contains(keyOf(table)); }

private:
    friend class Database;
    static QString keyOf(const QString &table);
    QSet<QString> m_keys;
};

class Database : public core::Objeto, public std::enable_shared_from_this<Database> {
public:
    struct OpenOptions {
        bool exclusive = false;
        bool readOnly = false;
        bool untrusted = false;  // implies readOnly
        // A file nothing else changes (a copy just extracted, ours alone):
        // read without the engine's own locks and any journal, so nothing
        // is made beside it, whatever journal mode the file names. Implies
        // readOnly.
        bool immutable = false;
    };

    // Opens an existing file (a missing file is an error, never created).
    static DatabasePtr OpenDatabase(const QString &path, bool exclusive, bool readOnly);
    static DatabasePtr Open(const QString &path, const OpenOptions &options);
    // Creates a new database file from SQL text (statements separated by
    // ";"), all or nothing; an existing file is an error.
    static void CreateDatabase(const QString &path, const QString &script);

    ~Database() override;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return m_path; }
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_readOnly; }

    // Runs one action statement all or nothing (dbFailOnError). Text after
    // the first statement raises TextAfterStatement and nothing runs.
    void Execute(const QString &sql);
    // Rows written by the last action statement itself (not by its triggers).
    int64_t RecordsAffected() const;
    // Runs a script of several statements (for schema building).
    void ExecuteScript(const QString &script);
    // Opens a record set on one SELECT statement.
    Recordset OpenRecordset(const QString &sql);
    // Opens a record set on one statement with values bound to its ?
    // parameters in order (for callers that keep values out of the text).
    Recordset OpenRecordset(const QString &sql, const std::vector<core::Variant> &values);

    // Table definitions: tables only (no views, no CV_QUERYDEFS, no
    // engine tables). Field names in column order.
    QStringList TableNames();
    bool hasTable(const QString &name);
    QStringList TableFields(const QString &table);  // raises ItemNotFound
    // Every table name of TableNames in one set: for checks that look up
    // many tables.
    TableNameSet AllTableNames();
    // True when the table has a column of that name as SQLite looks names up
    // (ASCII letter case ignored; the row id names are not columns here).
    // Asks the loaded schema, without a statement; false also for a view or
    // no table. Unlike TableFields it also finds generated columns (the
    // system's databases have none).
    bool hasDeclaredField(const QString &table, const QString &field);
    // Stored queries: views and CV_QUERYDEFS rows.
    QStringList QueryNames();
    bool hasQuery(const QString &name);
    QueryDef QueryDefByName(const QString &name);  // raises ItemNotFound

    // All-or-nothing group of statements: begun on construction, rolled back
    // on destruction unless committed. Begun while another transaction is
    // open on the connection, it is a savepoint inside it: its commit keeps
    // its statements for the outer transaction to commit or roll back, and
    // its rollback undoes only its own statements.
    class Transaction {
    public:
        explicit Transaction(const DatabasePtr &db);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void Commit();

    private:
        DatabasePtr m_db;
        QString m_strSavepoint;  // empty for an outermost transaction
        bool m_done = false;
    };

    // Closes the file and releases the lock; later calls raise an error.
    void Close();

    // How long a statement waits for another connection's lock (ms) before
    // it fails as busy; for all connections of the process.
    static void setBusyWait(int milliseconds);
    static int busyWait();

    // The raw connection, for code that measures against the plain C API.
    sqlite3 *handle() const { return m_db; }

private:
    Database() = default;
    [[noreturn]] void raiseEngineError(int code) const;
    void requireOpen() const;
    detail::StatementHandle prepareOne(const QString &sql);
    std::vector<QString> queryDefinitionSql(const QString &name);
    static int waitForLock(void *database, int attempt);
    // Turns between writers of several processes: a connection that waits
    // for the write lock says so (a shared flock on the lock file, apart
    // from its fcntl locks); one that has just written pauses briefly when
    // someone waits, so that the lock goes round.
    void showWaiting();
    void endWaiting();
    void letWaitersIn();

    friend class Recordset;
    friend class QueryDef;

    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_readOnly = false;
    struct Lock;
    std::unique_ptr<Lock> m_lock;
    std::chrono::steady_clock::time_point m_waitStart;  // of the lock now waited for
    int m_waitingSignal = -1;                           // descriptor of the flock that says so
};

}  // namespace database
