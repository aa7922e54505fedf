// The database access and the SQL mapping beside the same work done directly
// through the SQLite C API, in the same run:
//   - loading 10,000 rows into row sets (collections of field texts);
//   - generating and running 10,000 INSERT statements of one table.
// The mapping path should stay within 3x of the direct path.

#include "database/Engine.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

// The script in filledPersonas repeats this number as a literal. Both must change together, or the
// row counts checked in the loading benchmarks will not match.
constexpr int kRows = 10000;

// The column order matters: filledPersonas inserts by position, without naming columns. NIF is the
// primary key, so a save can be repeated only after the earlier rows are deleted.
const char *kPersonas =
    "CREATE TABLE PERSONAS (FEC_ALTA TEXT COLLATE NOCASE, HIJOS INTEGER, NIF TEXT COLLATE NOCASE PRIMARY KEY, "
    "NOMBRE TEXT COLLATE NOCASE);";

// Writes the two tables from which the mapping path learns its work: OBJETOS describes the
// properties of PERSONA, and INTERFACES_BAS ties each column of PERSONAS to one of them.
QString referenceScript() {
    QString s =
        "CREATE TABLE OBJETOS (OBJETO TEXT, ORDEN INTEGER, CAMPO TEXT, DES_CAS TEXT, DES_EUS TEXT, TIPO TEXT, "
        "OBLIGATORIO TEXT, VAL_DEF TEXT, NUM INTEGER, TAG TEXT, CONTADOR INTEGER, PARTIDA INTEGER, SUBPARTIDA TEXT, "
        "TIPO_DATO TEXT, DECIMALES INTEGER, TIPO_EXT TEXT, LON_EXT INTEGER, TIPO_SAL TEXT, LON_SAL INTEGER, "
        "ADMITE_NEG TEXT, CONTADOR_ALTERNATIVO INTEGER, MODALIDAD TEXT);"
        "CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, OBJETO TEXT, PROPIEDAD TEXT, "
        "TIPO_BAS TEXT);";
    // Order number, property name, type and the value for NUM, in the order of the markers %1 to
    // %4 below.
    const char *props[][4] = {{"1", "FECHA", "STR", "10"},
                              {"2", "HIJOS", "LNG", "0"},
                              {"3", "NIF", "STR", "9"},
                              {"4", "NOMBRE", "STR", "40"}};
    // The four texts go into one arg call, which replaces the markers in a single pass, so a value
    // is not searched for markers itself.
    for (const auto &p : props)
        s += QString(
                 "INSERT INTO OBJETOS VALUES ('PERSONA', %1, '%2', '', '', '%3', 'N', '', %4, '', 0, 0, '', "
                 "'TEXTO', 0, '', 0, '', 0, 'N', 0, '');")
                 .arg(p[0], p[1], p[2], p[3]);
    // FEC_ALTA is tied to the property FECHA, the one pair whose names differ, and NIF alone has S
    // in the CLAVE column. A property renamed in the list above must be renamed here too.
    s += "INSERT INTO INTERFACES_BAS VALUES ('PERSONAS', 'PERSONAS', 'FEC_ALTA', 'N', 'PERSONA', 'FECHA', 'FEC'),"
         "('PERSONAS', 'PERSONAS', 'HIJOS', 'N', 'PERSONA', 'HIJOS', 'NUM'),"
         "('PERSONAS', 'PERSONAS', 'NIF', 'S', 'PERSONA', 'NIF', 'TXT'),"
         "('PERSONAS', 'PERSONAS', 'NOMBRE', 'N', 'PERSONA', 'NOMBRE', 'TXT');";
    return s;
}

// The recursive query counts from 1 to 10000 inside SQLite, so no row passes through Qt. For i = 8
// the row is 2005-12-25, 1, N8, NOMBRE 8.
QString filledPersonas() {
    return QString(kPersonas) +
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
           "INSERT INTO PERSONAS SELECT '2005-12-25', i % 7, 'N' || i, 'NOMBRE ' || i FROM n;";
}

const QString kSelect = "SELECT FEC_ALTA, HIJOS, NIF, NOMBRE FROM PERSONAS";

void LoadRows_Access(benchmark::State &state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("w.mdb");
    database::Database::CreateDatabase(file, filledPersonas());
    database::clsInterfazAlmacDAO36 access;
    // Connected once, before the loop, so that opening the database is not part of the time, here
    // or in the direct version.
    access.booConectar(file, false, true);
    for (auto _ : state) {
        core::Coleccion rows;
        // Checking the count as well as the result catches a fetch that ends early and would look
        // fast. The row set is new in each iteration, so freeing it is measured too.
        if (!access.booRecuperarDatosSQL(kSelect, rows) || rows.Count() != kRows) state.SkipWithError("fetch failed");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(LoadRows_Access)->Unit(benchmark::kMillisecond);

void LoadRows_DirectCApi(benchmark::State &state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("w.mdb");
    database::Database::CreateDatabase(file, filledPersonas());
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = kSelect.toUtf8();
    for (auto _ : state) {
        std::vector<std::vector<QString>> rows;
        sqlite3_stmt *stmt = nullptr;
        // Prepared anew in each iteration, since the access path is also given the SQL as text
        // each time.
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<QString> row;
            row.reserve(static_cast<size_t>(columns));
            // Each field becomes a trimmed text, even the integer HIJOS, which sqlite3_column_text
            // converts. The length comes from SQLite, so the text is not scanned for its end.
            for (int i = 0; i < columns; ++i)
                row.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)),
                                                sqlite3_column_bytes(stmt, i))
                                  .trimmed());
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        if (rows.size() != kRows) state.SkipWithError("fetch failed");
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(LoadRows_DirectCApi)->Unit(benchmark::kMillisecond);

// The share of the row sets themselves: the same 10,000 rows of four texts
// built as collections from texts already in memory, without any database.
void LoadRows_CollectionsOnly(benchmark::State &state) {
    const QStringList cells = {"2005-12-25", "3", "N1234", "NOMBRE 1234"};
    for (auto _ : state) {
        core::Coleccion rows;
        for (int i = 0; i < kRows; ++i) {
            auto row = core::Coleccion::create();
            // Builds the text from its characters to force a real copy. Copying the QString itself
            // would just share the data, and the memory taken for 40,000 texts would go
            // unmeasured.
            for (const QString &cell : cells) row->Add(QString(cell.constData(), cell.size()));
            rows.Add(row);
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(LoadRows_CollectionsOnly)->Unit(benchmark::kMillisecond);

void Inserts_Mapping(benchmark::State &state) {
    QTemporaryDir dir;
    // The first connection holds the descriptions and the second receives the rows, so saving does
    // not touch the tables that the mapping was loaded from.
    database::clsInterfazAlmacDAO36 reference, working;
    const QString referenceFile = dir.filePath("r.mdb"), workingFile = dir.filePath("w.mdb");
    database::Database::CreateDatabase(referenceFile, referenceScript());
    database::Database::CreateDatabase(workingFile, kPersonas);
    reference.booConectar(referenceFile, false, true);
    working.booConectar(workingFile, false, false);
    objects::clsgestorObjetos objects;
    database::clsGestorConexSQL mapping;
    // The descriptions are loaded once, before the loop; what is measured is their use, not their
    // reading.
    objects.booCargarGestorObjetos(reference);
    mapping.booCargarConexiones(reference);
    core::Coleccion data;
    auto person = core::Coleccion::create();
    objects.booCrearObjeto("PERSONA", *person);
    // The loop assigns values to *person but hands data to the mapping, so the entry under PERSONA
    // must be that same collection for new values to reach the statements.
    data.Add(person, "PERSONA");
    core::Variant date = QString("25-12-2005");
    // Set once, as the date is the same in all rows; the loop changes the other three properties.
    objects.AsignarValor("PERSONA", "FECHA", date, *person);

    for (auto _ : state) {
        state.PauseTiming();
        // Off the clock, and needed from the second iteration on: the same NIF values come back
        // and would break the primary key.
        working.booEjecutarSQL("DELETE FROM PERSONAS", true, true);
        state.ResumeTiming();
        core::Coleccion statements;
        for (int i = 1; i <= kRows; ++i) {
            core::Variant nif = QString("N%1").arg(i), name = QString("NOMBRE %1").arg(i), children = int32_t(i % 7);
            objects.AsignarValor("PERSONA", "NIF", nif, *person);
            objects.AsignarValor("PERSONA", "NOMBRE", name, *person);
            objects.AsignarValor("PERSONA", "HIJOS", children, *person);
            // Adds one statement to the collection; none runs until the loop over the rows has
            // ended. For i = 9 the row has N9, NOMBRE 9 and 2 children.
            mapping.booGenerarINSERT("PERSONAS", data, objects, statements);
        }
        // A missing statement counts as a failure before anything is run. Generating and running
        // are both inside the measured time.
        if (statements.Count() != kRows || !working.booEjecutarTransaccion(statements, true, true))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(Inserts_Mapping)->Unit(benchmark::kMillisecond);

// The same statements written and run one by one with the C API, in one
// transaction.
void Inserts_DirectCApi(benchmark::State &state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("w.mdb");
    database::Database::CreateDatabase(file, kPersonas);
    sqlite3 *db = nullptr;
    // Opened without the create flag, so the file has to be there already; CreateDatabase has just
    // made it.
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM PERSONAS", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // Takes the write lock at the start and makes the 10,000 inserts one commit, like the
        // single transaction call of the mapping path.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 1; i <= kRows; ++i) {
            // The full text is written per row, not bound to one prepared statement, so that both
            // paths pay for building and parsing 10,000 texts. %Q adds the quotes and doubles any
            // quote inside the value.
            char *sql =
                sqlite3_mprintf("INSERT INTO [PERSONAS] ([FEC_ALTA], [HIJOS], [NIF], [NOMBRE]) VALUES (%Q, %d, %Q, %Q)",
                                "2005-12-25", i % 7, QByteArray("N" + QByteArray::number(i)).constData(),
                                QByteArray("NOMBRE " + QByteArray::number(i)).constData());
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_finalize(stmt);
            // Memory from sqlite3_mprintf belongs to the caller and must go back through
            // sqlite3_free. The statement is finalized first and does not outlive its round.
            sqlite3_free(sql);
        }
        // Inside the timed part, so writing to disk counts here as it does in the mapping path.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(Inserts_DirectCApi)->Unit(benchmark::kMillisecond);

}  // namespace
