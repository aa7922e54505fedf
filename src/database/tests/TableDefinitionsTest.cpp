#include "database/Engine.h"
#include "database/tests/Fixture.h"

#include <gtest/gtest.h>

using database::Database;
using database::DatabasePtr;
using database_test::FixtureFolder;

// The definitions read at once answer as hasTable and TableFields do, table
// by table: views, the query-definition table and the engine's own tables
// are no tables, names are found whatever their ASCII letter case.
TEST(TableDefinitions, AnswerAsTheTableByTableReadsDo) {
    FixtureFolder folder;
    DatabasePtr db = Database::OpenDatabase(
        folder.create("t.db", QString(database_test::kPersonasSchema) +
                                  "CREATE TABLE [Otra Tabla] (Z TEXT, [Año] INTEGER, A TEXT);"
                                  "CREATE TABLE ÑANDÚ (X TEXT);"
                                  "CREATE VIEW TODAS AS SELECT NIF FROM PERSONAS;"
                                  "CREATE TABLE CV_QUERYDEFS (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL);"
                                  "CREATE INDEX I_NOMBRE ON PERSONAS (NOMBRE); ANALYZE;"),
        false, false);
    const database::TableDefinitions all = db->AllTableDefinitions();
    for (const char *name : {"PERSONAS", "personas", "Otra Tabla", "OTRA TABLA", "ÑANDÚ", "ñANDÚ", "TODAS",
                             "CV_QUERYDEFS", "cv_querydefs", "sqlite_master", "sqlite_stat1", "NADA", ""}) {
        const QString table = QString::fromUtf8(name);
        const QStringList *fields = all.fields(table);
        ASSERT_EQ(fields != nullptr, db->hasTable(table)) << name;
        if (fields) EXPECT_EQ(*fields, db->TableFields(table)) << name;
    }
    EXPECT_EQ(*all.fields("otra tabla"), (QStringList{"Z", "Año", "A"}));
    EXPECT_EQ(all.fields("ñandú"), nullptr);  // SQLite folds ASCII letters only
}
