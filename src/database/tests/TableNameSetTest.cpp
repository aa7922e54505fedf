#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "testing/RecordingMessageBoxes.h"
#include "database/tests/Fixture.h"

#include <gtest/gtest.h>

using database::Database;
using database::DatabasePtr;
using database_test::FixtureFolder;

namespace {

DatabasePtr fixture(FixtureFolder &folder) {
    return Database::OpenDatabase(
        folder.create("t.db", QString(database_test::kPersonasSchema) +
                                  "CREATE TABLE [Otra Tabla] (Z TEXT, [Año] INTEGER, A TEXT);"
                                  "CREATE TABLE ÑANDÚ (X TEXT);"
                                  "CREATE TABLE CON_CLAVE (ID INTEGER PRIMARY KEY, V TEXT);"
                                  "CREATE VIEW TODAS AS SELECT NIF FROM PERSONAS;"
                                  "CREATE TABLE CV_QUERYDEFS (NAME TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT NOT NULL);"
                                  "CREATE INDEX I_NOMBRE ON PERSONAS (NOMBRE); ANALYZE;"),
        false, false);
}

}  // namespace

// The names read at once answer as hasTable does, name by name: views, the
// query-definition table and the engine's own tables are no tables, names
// are found whatever their ASCII letter case.
TEST(TableNameSet, AnswersAsHasTableDoes) {
    FixtureFolder folder;
    DatabasePtr db = fixture(folder);
    const database::TableNameSet all = db->AllTableNames();
    for (const char *name :
         {"PERSONAS", "personas", "Otra Tabla", "OTRA TABLA", "ÑANDÚ", "ñANDÚ", "TODAS", "CV_QUERYDEFS", "cv_querydefs",
          "sqlite_master", "sqlite_stat1", "SQLITE_STAT1", "NADA", ""})
        EXPECT_EQ(all.contains(QString::fromUtf8(name)), db->hasTable(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(all.contains("ñandú"));  // SQLite folds ASCII letters only
}

// What SQLite finds as a column, the table's field list holds; it never
// finds a column the list lacks.
TEST(TableNameSet, DeclaredFieldsAreFieldsOfTheList) {
    FixtureFolder folder;
    DatabasePtr db = fixture(folder);
    struct Case {
        const char *table, *field;
        bool found;
    } cases[] = {
        {"PERSONAS", "NIF", true},     {"personas", "nombre", true}, {"Otra Tabla", "año", true},
        {"OTRA TABLA", "AÑO", false},  {"PERSONAS", "NADA", false},  {"PERSONAS", "rowid", false},
        {"CON_CLAVE", "ROWID", false}, {"CON_CLAVE", "oid", false},  {"CON_CLAVE", "_rowid_", false},
        {"CON_CLAVE", "id", true},     {"TODAS", "NIF", false},      {"NADA", "NIF", false},
        {"PERSONAS", "", false},
    };
    for (const Case &c : cases) {
        const bool found = db->hasDeclaredField(QString::fromUtf8(c.table), QString::fromUtf8(c.field));
        EXPECT_EQ(found, c.found) << c.table << "." << c.field;
        if (found) {
            EXPECT_TRUE(
                db->TableFields(QString::fromUtf8(c.table)).contains(QString::fromUtf8(c.field), Qt::CaseInsensitive));
        }
    }
}

// The design check finds a field whatever the letter case of its name, also
// beyond the ASCII letters SQLite folds; a missing one still stops it.
TEST(TableNameSet, TheDesignCheckComparesFieldNamesWithoutCase) {
    FixtureFolder folder;
    const QString file = fixture(folder)->path();
    testing_support::ScopedRecordingBoxes boxes;
    database::clsInterfazAlmacDAO36 access;
    ASSERT_TRUE(access.booConectar(file, false, false));
    auto item = [](const char *table, std::initializer_list<const char *> fields) {
        auto names = core::Coleccion::create();
        for (const char *f : fields) names->Add(QString::fromUtf8(f));
        auto c = core::Coleccion::create();
        c->Add(QString::fromUtf8(table), "TABLA");
        c->Add(names, "CAMPOS");
        return c;
    };
    core::Coleccion design;
    design.Add(item("[OTRA TABLA]", {"[AÑO]", "[z]", "a"}));
    design.Add(item("[personas]", {"[nif]", "NOMBRE"}));
    EXPECT_TRUE(access.booValidarDiseñoBaseDatos(design).toBool());
    EXPECT_EQ(boxes->count(), 0);
    design.Add(item("[Otra Tabla]", {"AÑO", "ROWID"}));
    EXPECT_FALSE(access.booValidarDiseñoBaseDatos(design).toBool());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No existe el campo 'ROWID' en la Tabla '[Otra Tabla]' de la base de datos.");
}
