#pragma once
// Fixture databases for the tests: real SQLite files made from SQL text in a
// temporary folder that goes with the fixture.

#include "database/Engine.h"

#include <QTemporaryDir>

namespace database_test {

class FixtureFolder {
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Creates <name> from the script and gives its path.
    QString create(const QString &name, const QString &script) const {
        const QString file = path(name);
        database::Database::CreateDatabase(file, script);
        return file;
    }

private:
    QTemporaryDir m_dir;
};

// A table of persons with a text key, as the declarations' tables are made.
inline const char *kPersonasSchema =
    "CREATE TABLE PERSONAS (FEC_ALTA TEXT COLLATE NOCASE, HIJOS INTEGER, "
    "NIF TEXT COLLATE NOCASE PRIMARY KEY, NOMBRE TEXT COLLATE NOCASE);";

}  // namespace database_test
