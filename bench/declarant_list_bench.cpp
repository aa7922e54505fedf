// The declarant list reloads after every command. Its reload (the grid
// controller set up as the list sets it up, over the installed list query
// "LISTA_DECLARANTES", list item "LST01_ITEM" and its grid bindings) over
// 5,000 declarants, beside a baseline that reads the same view through the
// SQLite C API into a QTableWidget, in the same run. The reload should stay
// within 3x of the baseline.

#include "core/Coleccion.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Keep this at 2500 or more: both reloads end by selecting the 2,500th declarant.
constexpr int kDeclarantes = 5000;

// Widgets need the widget application; made before any benchmark runs, so a
// benchmark that wants a plain GUI application finds this one.
QApplication *aplicacion() {
    // The lambda runs on the first call alone; later calls return the same application, which is
    // never deleted.
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication holds on to argc and argv for its whole life, so they are static rather
        // than locals of the lambda.
        static int argc = 1;
        static char name[] = "corvane_bench";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}
// Initialising this pointer makes the call during static initialisation. Nothing reads it, hence
// maybe_unused.
[[maybe_unused]] QApplication *const kAplicacion = aplicacion();

// Answers OK at once, so a message cannot stall an unattended run, and counts it, so that the
// benchmark can report an error if one was raised.
class CajasCallan : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &) override {
        ++cajas;
        return platform::Answer::OK;
    }
    int cajas = 0;
};

// Copies of the staged databases, the working one holding the declarants.
struct Bases {
    // A failed copy of the working database shows up in ok: sqlite3_open would create an empty
    // file there, and the first INSERT would find no table.
    Bases() {
        const QDir stage(QStringLiteral(CORVANE_STAGE_DIR));
        for (const char *f : {"CorvaR05.MDB", "plantillas/CorvaW05.MDB"}) {
            const QString destino = dir.filePath(QFileInfo(QString::fromLatin1(f)).fileName());
            QFile::copy(stage.filePath(QString::fromLatin1(f)), destino);
            // QFile::copy carries over the source's permissions, so a read-only staged file would
            // otherwise give a copy that refuses the inserts.
            QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        }
        sqlite3 *db = nullptr;
        sqlite3_open(trabajo().toUtf8().constData(), &db);
        // arg() fills the lowest-numbered marker, %1, and leaves the %08d for SQLite's own printf.
        // The recursion yields 1 to 5000; i = 2500 gives the NIF "00002500Z" and the name
        // "DECLARANTE NUMERO 2500". The second INSERT takes every row of PERSONAS, so people
        // already in the template would become declarants too.
        const QString sql =
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO PERSONAS (NIF, NOM) SELECT printf('%08dZ', i), 'DECLARANTE NUMERO ' || i FROM n;"
                "INSERT INTO DECLARANTES (NIF) SELECT NIF FROM PERSONAS;")
                .arg(kDeclarantes);
        // sqlite3_exec stops at the first statement that fails, so one result covers both inserts.
        ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
    }
    QString referencia() const { return dir.filePath(QStringLiteral("CorvaR05.MDB")); }
    QString trabajo() const { return dir.filePath(QStringLiteral("CorvaW05.MDB")); }
    QTemporaryDir dir;
    bool ok = false;
};

void DeclarantList_CargarGrid(benchmark::State &state) {
    auto cajas = std::make_shared<CajasCallan>();
    platform::setMessageBoxes(cajas);
    // Declared ahead of the connections so that it is destroyed after them: its temporary folder
    // is deleted with it.
    Bases bases;
    database::clsInterfazAlmacDAO36 referencia, trabajo;
    objects::clsgestorObjetos objetos;
    database::clsGestorConexSQL conexiones;
    screens::clsGestorPantallas pantallas;
    // The chain stops at the first failure, so the three loaders run only once both databases are
    // connected.
    const bool listo = bases.ok && referencia.booConectar(bases.referencia(), false, true) &&
                       trabajo.booConectar(bases.trabajo(), false, false) &&
                       objetos.booCargarGestorObjetos(referencia) && conexiones.booCargarConexiones(referencia) &&
                       pantallas.booCargarGestorPantallas(referencia);
    if (!listo) {
        state.SkipWithError("the staged databases could not be loaded");
        return;
    }
    // Parent, and so owner, of the grid and the buttons. The controller is handed pointers to this
    // and to the other locals above it, and being declared later it is destroyed before them.
    QWidget form;
    auto *grid = new QTableWidget(&form);
    grid->setObjectName(QStringLiteral("grdDeclarantes"));
    grid->setColumnCount(3);
    screens::clsControladorGrid controlador;
    controlador.AddCampoSeleccion(1);
    for (int i : {1, 2, 3, 5}) {
        auto *b = new QPushButton(&form);
        b->setObjectName(QStringLiteral("cmd_%1").arg(i));
        controlador.AddControlDependiente(QStringLiteral("Cmd"), static_cast<int16_t>(i));
    }
    controlador.AddColumna(1, 0, 0);
    controlador.AddColumna(2, 1200, 3);
    controlador.AddColumna(3, 5900, 0);
    controlador.Inicializar(&pantallas, &conexiones, &trabajo, &objetos, &form, QStringLiteral("LISTA_DECLARANTES"),
                            QStringLiteral("LST01_ITEM"), QStringLiteral("C"), grid);
    for (auto _ : state) {
        controlador.ValoresSeleccion_RESET();
        // The key of the 2,500th person inserted, which the check after the loop expects at row
        // 2499, as rows count from 0.
        controlador.ValoresSeleccion_ADD(QStringLiteral("00002500Z"));
        auto orden = core::Coleccion::create();
        controlador.CargarGrid(*orden, false);
        benchmark::DoNotOptimize(grid->rowCount());
    }
    // Looks at the state left by the last pass, outside the timing: all rows present, no message
    // raised and the wanted row current.
    if (grid->rowCount() != kDeclarantes || cajas->cajas != 0 || grid->currentRow() != 2499)
        state.SkipWithError("the list did not load as expected");
    state.SetItemsProcessed(state.iterations() * kDeclarantes);
}
BENCHMARK(DeclarantList_CargarGrid)->Unit(benchmark::kMillisecond);

// Seeds its own copies, so it reads the same rows whether or not the other benchmark has run.
void DeclarantList_BaselineCApi(benchmark::State &state) {
    Bases bases;
    sqlite3 *db = nullptr;
    if (!bases.ok ||
        sqlite3_open_v2(bases.trabajo().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the working database could not be opened");
        return;
    }
    QTableWidget grid;
    grid.setColumnCount(3);
    for (auto _ : state) {
        // Emptying the grid is timed too, since a reload also has to replace the rows already
        // there.
        grid.clearContents();
        grid.setRowCount(0);
        sqlite3_stmt *stmt = nullptr;
        // Prepared afresh in each pass, so the cost of compiling the query counts as part of the
        // reload.
        sqlite3_prepare_v2(db, "SELECT NIF, NIF_VISIBLE, NOM FROM LISTA_DECLARANTES", -1, &stmt, nullptr);
        int fila = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            grid.insertRow(fila);
            // The text pointer lasts only until the next step, so fromUtf8 copies it; a NULL
            // column becomes an empty cell. The grid takes ownership of each item.
            for (int c = 0; c < 3; ++c)
                grid.setItem(fila, c,
                             new QTableWidgetItem(
                                 QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)))));
            ++fila;
        }
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(stmt);
        // Matches the row that the controller's reload selects.
        grid.setCurrentCell(2499, 1);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kDeclarantes);
}
BENCHMARK(DeclarantList_BaselineCApi)->Unit(benchmark::kMillisecond);

}  // namespace
