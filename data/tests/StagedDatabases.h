#pragma once
// The databases built from data/ into the staged program folder, and a small
// read-only SQLite helper for checking their content.

#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <stdexcept>

namespace data_test {

// The staged program folder, or the scratch copy a check is run on.
inline QString stageDir() { return testing_support::carpetaPrograma(CORVANE_STAGE_DIR); }
inline QString stagedFile(const char *name) { return QDir(stageDir()).filePath(QString::fromUtf8(name)); }
inline QString referencePath() { return stagedFile("CorvaR05.MDB"); }
inline QString workingTemplatePath() { return stagedFile("plantillas/CorvaW05.MDB"); }
inline QString networkControlPath() { return stagedFile("plantillas/TvokRED.MDB"); }

using Row = QStringList;

// The recorded boxes, one per line, for failure messages.
inline std::string boxesText(const testing_support::RecordingMessageBoxes &boxes) {
    std::string out;
    for (const auto &b : boxes.boxes()) out += "[" + b.title.toStdString() + "] " + b.text.toStdString() + "\n";
    return out;
}

// One SQLite connection; rows come back as texts (null as "").
class Db {
public:
    explicit Db(const QString &path, bool readOnly = true) {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            const std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw std::runtime_error("cannot open " + path.toStdString() + ": " + msg);
        }
    }
    ~Db() { sqlite3_close(m_db); }
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    QVector<Row> rows(const QString &sql) const {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bad query: ") + sqlite3_errmsg(m_db));
        QVector<Row> out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            out << row;
        }
        sqlite3_finalize(stmt);
        return out;
    }
    QString value(const QString &sql) const {
        const auto r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QString() : r.first().first();
    }
    // The result code of one statement (SQLITE_DONE on success, extended codes).
    int execute(const QString &sql) const {
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return sqlite3_extended_errcode(m_db);
        rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE ? rc : sqlite3_extended_errcode(m_db);
    }
    // Column names of a table or view, in order; empty when there is none.
    QStringList columns(const QString &table) const {
        QStringList out;
        for (const Row &r :
             rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(QString(table).replace('\'', "''"))))
            out << r.first();
        return out;
    }
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// A private copy of the working-database template, for tests that write.
class WorkingCopy {
public:
    WorkingCopy() : m_path(m_dir.filePath(QStringLiteral("CorvaW05.MDB"))) {
        if (!QFile::copy(workingTemplatePath(), m_path)) throw std::runtime_error("cannot copy the working template");
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString &path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

}  // namespace data_test
