// The backup manager over a generated working database of about 50 MB
// (100,000 declarants, made from the template), with scripted dialogs and an
// accepting report, beside the bare work in the same run:
//   - making a backup against implode, explode and a byte comparison (the
//     compression and the verification); within 1.3x;
//   - restoring it against explode and a file copy (the extraction and the
//     numbered copy); within 2x;
//   - over a working database of 1,000 declarants, a backup and a restore
//     together against imploding and exploding the same bytes alone; within
//     1.5x (counter "ratio").

#include "backup/Compresion.h"
#include "backup/DialogosCopia.h"
#include "backup/KMG_FIC.h"
#include "common/clsCompresorPkware.h"
#include "backup/clsGestorCopiaSeguridad.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

// Sizes the database that the separate backup and restore benchmarks share. The smaller count
// below it feeds the combined benchmark, where fixed costs weigh more against the bytes handled.
constexpr int kDeclarantes = 100'000;
constexpr int kDeclarantesPequena = 1'000;
const QString kClave = QStringLiteral("CENSO 036 2005");
// Used twice over: as the name of the database file inside trabajo and as the name handed to
// booAgregarFichero. The two must agree, or the manager would be asked for a file that the
// constructor did not make.
const QString kBase = QStringLiteral("CorvaW05.MDB");

// The template's tables with every declarant's person, declarant and one
// declaration row; made once per run.
struct Datos {
    // Owns the folder that holds the database, the copy and the baselines' scratch files. It is
    // removed when the object dies, which for the function-local statics below is at program exit.
    QTemporaryDir dir;
    QString trabajo;
    // Lies beside trabajo and not inside it, so the backup is not written into the folder that it
    // is made from.
    QString copia;
    // Builds the database in three steps: run the template scripts, fill three tables through
    // prepared statements inside one transaction, then finalize, commit and close. Nothing holds
    // the file open afterwards, so the benchmarks can read it as plain bytes.
    explicit Datos(int declarantes) {
        trabajo = dir.filePath(QStringLiteral("trabajo"));
        QDir().mkpath(trabajo);
        copia = dir.filePath(QStringLiteral("copia.QRT"));
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(trabajo + u'/' + kBase).constData(), &db);
        // With a rollback journal the committed data ends up in the one database file. The
        // baselines compress, copy and compare that file alone, so rows left in a separate
        // write-ahead log would be missing from their work.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        const QDir plantilla(QStringLiteral(":/plantilla"));
        // Sorted by name, so the scripts run in a fixed order; a script that needs the tables of
        // another must sort after it.
        for (const QString &f : plantilla.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile sql(plantilla.filePath(f));
            sql.open(QIODevice::ReadOnly);
            // sqlite3_exec runs the statements of the text one after another. The byte array from
            // readAll lives until the call ends, so its pointer stays valid throughout.
            sqlite3_exec(db, sql.readAll().constData(), nullptr, nullptr, nullptr);
        }
        // One transaction around the whole filling. Without it each INSERT would be a commit of
        // its own, with its own wait for the disk, hundreds of thousands of times for the large
        // database.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *persona = nullptr, *declarante = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO PERSONAS (NIF, NOM, SIG, VIA, NUM, PISO, CPO, MUN, PRO, TEL, MAIL, WEB, NACION) "
            "VALUES (?, ?, 'CL', ?, ?, ?, ?, ?, 'BIZKAIA', ?, ?, ?, 'ESPAÑOLA')",
            -1, &persona, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO DECLARANTES (NIF) VALUES (?)", -1, &declarante, nullptr);
        sqlite3_stmt *declaracion = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO DECLARACIONES (NIF, NOMBRE_DECLARACION, EJERCICIO, FECHA, HORA, MODELO, REF_DECL, "
            "VERSION) VALUES (?, ?, 2005, '2005-06-15', '10:20:30', '036', ?, '5.0')",
            -1, &declaracion, nullptr);
        const char *nombres[] = {"GARCIA", "ETXEBARRIA", "LOPEZ", "URIARTE", "MARTINEZ", "AGIRRE", "SANCHEZ", "ZUBIRI"};
        for (int i = 0; i < declarantes; ++i) {
            // Derived from the counter, so no two declarants share it: i = 42 gives 10000042X.
            const QByteArray nif = QByteArray::number(10'000'000 + i) + "X";
            // The first surname changes with each i and the second after eight, which gives 64
            // pairs before they repeat. For i = 10 the indexes are 2 and 1: LOPEZ ETXEBARRIA,
            // PERSONA 10.
            const QByteArray nom =
                QByteArray(nombres[i % 8]) + ' ' + nombres[(i / 8) % 8] + ", PERSONA " + QByteArray::number(i);
            // The street name moves on once the 64 surname pairs are used up. For i = 100 the
            // index is 1 and the text is CALLE ETXEBARRIA DE LA VILLA 100. The differing periods
            // here and below (997, 150, 9, 999, 112, 5000) keep rows from being plain repeats,
            // which matters to a compressor.
            const QByteArray via =
                "CALLE " + QByteArray(nombres[(i / 64) % 8]) + " DE LA VILLA " + QByteArray::number(i % 997);
            const QByteArray num = QByteArray::number(i % 150), piso = QByteArray::number(i % 9) + "IZDA";
            // Runs from 48000 to 48998 and then starts again: i = 1000 gives 48001.
            const QByteArray cpo = QByteArray::number(48'000 + i % 999),
                             mun = "MUNICIPIO " + QByteArray::number(i % 112);
            const QByteArray tel = QByteArray::number(944'000'000 + i);
            const QByteArray mail = "persona" + QByteArray::number(i) + "@correo-de-ejemplo.example";
            const QByteArray web = "https://www.ejemplo-" + QByteArray::number(i % 5000) + ".example/empresa";
            // Must keep the order of the question marks in the PERSONAS statement. SIG, PRO and
            // NACION are literals there, so they have no entry here.
            const QByteArray *valores[] = {&nif, &nom, &via, &num, &piso, &cpo, &mun, &tel, &mail, &web};
            // Bind positions start at 1 while the array starts at 0, hence k + 1. SQLITE_TRANSIENT
            // makes SQLite take its own copy of each text.
            for (int k = 0; k < 10; ++k)
                sqlite3_bind_text(persona, k + 1, valores[k]->constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(persona);
            // A stepped statement must be reset before it is bound and run again. The old bindings
            // survive the reset, but the next round replaces all ten.
            sqlite3_reset(persona);
            sqlite3_bind_text(declarante, 1, nif.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(declarante);
            sqlite3_reset(declarante);
            // Steps the declaration statement twice per declarant, so this table gets twice as
            // many inserts as the other two.
            for (const char *alta : {"ALTA EN EL CENSO DE EMPRESARIOS", "MODIFICACION DE DATOS CENSALES"}) {
                const QByteArray ref = "036" + QByteArray::number(2'005'000'000'000LL + i * 2);
                sqlite3_bind_text(declaracion, 1, nif.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(declaracion, 2, alta, -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(declaracion, 3, ref.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(declaracion);
                sqlite3_reset(declaracion);
            }
        }
        // Statements go before the connection, because sqlite3_close refuses to close while one is
        // still open. The commit must also come before the close, or the rows would be rolled
        // back.
        sqlite3_finalize(persona);
        sqlite3_finalize(declarante);
        sqlite3_finalize(declaracion);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    QString base() const { return trabajo + u'/' + kBase; }
};

// Built at the first call, so a run filtered to other benchmarks does not pay for the large
// database. The callers fetch it before their timing loop, which keeps the building out of the
// measured time.
Datos &datos() {
    static Datos d(kDeclarantes);
    return d;
}

Datos &datosPequena() {
    static Datos d(kDeclarantesPequena);
    return d;
}

// Gives a manager the same settings whether it saves or restores, so that a restore looks for what
// the backup was made with. The default for d is evaluated only when the argument is left out;
// passing the small data set therefore does not build the large one.
void preparar(backup::clsGestorCopiaSeguridad &g, const std::shared_ptr<backup::DialogosGuion> &dialogos,
              const Datos &d = datos()) {
    g.strClave = kClave;
    g.strRuta = d.trabajo;
    g.strModelo = QStringLiteral("036");
    g.intEjercicio = 2005;
    g.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"));
    // The scripted answers replace the user, so the script must hold an entry for each question
    // the operation will ask.
    g.usarDialogos(dialogos);
}

void BM_HacerCopia(benchmark::State &state) {
    Datos &d = datos();
    for (auto _ : state) {
        // A new script and a new manager per iteration, because the answers belong to one
        // operation. Their creation is part of the measured time.
        auto dialogos = std::make_shared<backup::DialogosGuion>();
        dialogos->copiasNuevas.push_back(d.copia);
        backup::clsGestorCopiaSeguridad g;
        preparar(g, dialogos);
        g.booAgregarFichero({}, kBase);
        QString fichero;
        bool cancelado = false;
        // A cancelled backup counts as a failure even when the call returns true, since its time
        // would not be that of a full backup.
        if (!g.booSalvar(fichero, cancelado) || cancelado) state.SkipWithError("backup failed");
        // Deleting the copy is kept off the clock, and the next iteration again saves to a path
        // where no file exists.
        state.PauseTiming();
        QFile::remove(d.copia);
        state.ResumeTiming();
    }
    // Counts the uncompressed size of the database, as the baseline does, so the bytes per second
    // of both can be set side by side.
    state.SetBytesProcessed(state.iterations() * QFileInfo(d.base()).size());
}
// Real time is used because waiting for the disk is part of the cost and would not show as
// processor time.
BENCHMARK(BM_HacerCopia)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HacerCopiaBase(benchmark::State &state) {
    Datos &d = datos();
    const QString comprimido = d.dir.filePath(QStringLiteral("base.cmp"));
    const QString extraido = d.dir.filePath(QStringLiteral("base.ext"));
    common::clsCompresorPkware compresor;
    for (auto _ : state) {
        // The steps are chained with &&, so extraction needs a good compression and the comparison
        // needs a good extraction. After a first good pass both scratch files exist, and later
        // passes write to the same paths.
        bool ok = compresor.bPKWCompress(d.base(), comprimido) && compresor.bPKWExtract(comprimido, extraido) &&
                  backup::KMG_FIC::booCompararFicheros(extraido, d.base());
        if (!ok) state.SkipWithError("round trip failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(d.base()).size());
    QFile::remove(comprimido);
    QFile::remove(extraido);
}
BENCHMARK(BM_HacerCopiaBase)->Unit(benchmark::kMillisecond)->UseRealTime();

// Makes the copy that the restore benchmark reads, unless there is one already. It is needed even
// after BM_HacerCopia has run, since that benchmark deletes its copy at the end of each iteration,
// and also when the restore is run alone.
void asegurarCopia() {
    Datos &d = datos();
    if (QFile::exists(d.copia)) return;
    auto dialogos = std::make_shared<backup::DialogosGuion>();
    dialogos->copiasNuevas.push_back(d.copia);
    backup::clsGestorCopiaSeguridad g;
    preparar(g, dialogos);
    g.booAgregarFichero({}, kBase);
    QString fichero;
    bool cancelado = false;
    g.booSalvar(fichero, cancelado);
}

void BM_RestaurarCopia(benchmark::State &state) {
    Datos &d = datos();
    asegurarCopia();
    for (auto _ : state) {
        auto dialogos = std::make_shared<backup::DialogosGuion>();
        dialogos->copiasRestaurar.push_back(d.copia);
        // The scripted yes to the report; the restore asks for it before going on.
        dialogos->respuestasInforme.push_back(true);
        backup::clsGestorCopiaSeguridad g;
        preparar(g, dialogos);
        g.booAgregarFichero({}, kBase);
        bool cancelado = false;
        if (!g.booRestaurar(cancelado) || cancelado) state.SkipWithError("restore failed");
        state.PauseTiming();
        // Removes what the restore put in _bak while the clock is stopped, so that earlier
        // iterations do not add to the folder and change the work of later ones.
        QDir(d.trabajo + QStringLiteral("/_bak")).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(d.base()).size());
}
BENCHMARK(BM_RestaurarCopia)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RestaurarCopiaBase(benchmark::State &state) {
    Datos &d = datos();
    const QString comprimido = d.dir.filePath(QStringLiteral("base.cmp"));
    const QString extraido = d.dir.filePath(QStringLiteral("base.ext"));
    const QString numerada = d.dir.filePath(QStringLiteral("base.BAK"));
    // Compressed once, before the loop: a restore only extracts, so imploding must not count here.
    common::clsCompresorPkware().bPKWCompress(d.base(), comprimido);
    for (auto _ : state) {
        // The extraction, then a plain copy of the database in place of the manager's numbered
        // copy.
        const bool ok =
            common::clsCompresorPkware().bPKWExtract(comprimido, extraido) && QFile::copy(d.base(), numerada);
        if (!ok) state.SkipWithError("extract failed");
        state.PauseTiming();
        // QFile::copy does not overwrite an existing file, so without this removal the second
        // iteration would fail.
        QFile::remove(numerada);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(d.base()).size());
    QFile::remove(comprimido);
    QFile::remove(extraido);
}
BENCHMARK(BM_RestaurarCopiaBase)->Unit(benchmark::kMillisecond)->UseRealTime();

double segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The backup and the restore of the small database, then the implode and
// the explode of it alone, alternating in each iteration; the iteration
// time is the manager's.
void BM_CopiaYRestauracion1000(benchmark::State &state) {
    Datos &d = datosPequena();
    const QString comprimido = d.dir.filePath(QStringLiteral("base.cmp"));
    const QString extraido = d.dir.filePath(QStringLiteral("base.ext"));
    // Totals in seconds over the iterations; they become means in milliseconds after the loop.
    double gestor = 0, base = 0, sumas = 0, integridad = 0;
    for (auto _ : state) {
        // Holds the first failure until the clock runs again and the iteration can be ended in one
        // place.
        const char *fallo = nullptr;
        const auto t0 = std::chrono::steady_clock::now();
        {
            // One script serves both managers: the path where the backup is saved is also the one
            // offered to the restore.
            auto dialogos = std::make_shared<backup::DialogosGuion>();
            dialogos->copiasNuevas.push_back(d.copia);
            dialogos->copiasRestaurar.push_back(d.copia);
            dialogos->respuestasInforme.push_back(true);
            backup::clsGestorCopiaSeguridad g;
            preparar(g, dialogos, d);
            g.booAgregarFichero({}, kBase);
            QString fichero;
            bool cancelado = false;
            if (!g.booSalvar(fichero, cancelado) || cancelado) fallo = "backup failed";
            // A second manager restores, so nothing held in the first one is reused. Both are
            // destroyed at the closing brace, before t1, and so their destruction counts as
            // manager time.
            backup::clsGestorCopiaSeguridad r;
            preparar(r, dialogos, d);
            r.booAgregarFichero({}, kBase);
            // Tried only after a good backup; otherwise there might be no copy to read, and the
            // first error would be hidden by a second.
            if (!fallo && (!r.booRestaurar(cancelado) || cancelado)) fallo = "restore failed";
        }
        const auto t1 = std::chrono::steady_clock::now();
        // From here to ResumeTiming the benchmark's own clock stands still. The baseline and the
        // checks are timed by hand with steady_clock, and t2 is taken after the deletions, so
        // these fall in neither total.
        state.PauseTiming();
        QFile::remove(d.copia);
        QDir(d.trabajo + QStringLiteral("/_bak")).removeRecursively();
        const auto t2 = std::chrono::steady_clock::now();
        common::clsCompresorPkware compresor;
        const bool ok = compresor.bPKWCompress(d.base(), comprimido) && compresor.bPKWExtract(comprimido, extraido);
        const auto t3 = std::chrono::steady_clock::now();
        QFile::remove(comprimido);
        QFile::remove(extraido);
        // What the checks cost, done apart on the same file: the CRC-32
        // (made at the backup, checked at the restore) and the full
        // integrity check (of the source, and of the extracted database).
        const auto t4 = std::chrono::steady_clock::now();
        // Twice, for the sum made at the backup and the one checked at the restore. DoNotOptimize
        // keeps the unused result from being dropped along with its calculation.
        for (int vez = 0; vez < 2; ++vez) {
            QFile f(d.base());
            if (f.open(QIODevice::ReadOnly)) {
                backup::compresion::Crc32 suma;
                suma.addData(f.readAll());
                benchmark::DoNotOptimize(suma.result());
            }
        }
        const auto t5 = std::chrono::steady_clock::now();
        for (int vez = 0; vez < 2; ++vez) {
            sqlite3 *db = nullptr;
            if (sqlite3_open_v2(QFile::encodeName(d.base()).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK)
                sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr);
            // Called even when the open failed, because SQLite may hand back a connection then
            // too; closing a null one does nothing.
            sqlite3_close(db);
        }
        const auto t6 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        sumas += segundos(t5 - t4);
        integridad += segundos(t6 - t5);
        if (!ok && !fallo) fallo = "round trip failed";
        // Leaves before the manager and baseline totals grow, so a failed iteration does not enter
        // their ratio.
        if (fallo) {
            state.SkipWithError(fallo);
            break;
        }
        gestor += segundos(t1 - t0);
        base += segundos(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["manager_ms"] = gestor / n * 1e3;
    state.counters["baseline_ms"] = base / n * 1e3;
    // The ratio of the totals, not a mean of the ratios of single iterations: 3 s against 2.4 s
    // over 20 iterations shows 150 ms, 120 ms and 1.25. The test avoids dividing by zero when no
    // baseline was added.
    state.counters["ratio"] = base > 0 ? gestor / base : 0;
    state.counters["sums_ms"] = sumas / n * 1e3;
    state.counters["integrity_ms"] = integridad / n * 1e3;
    state.SetBytesProcessed(state.iterations() * QFileInfo(d.base()).size());
}
// A longer minimum time than the default gives more iterations to average, as one pass over the
// small database is short.
BENCHMARK(BM_CopiaYRestauracion1000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
