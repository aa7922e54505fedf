// The previous edition's working database and how it is found: the register
// of installed programs (QRT.INI in the Windows folder), that program's INI
// file, and the database it leads to, all left by another program. The
// input is the register, a NUL byte, the program's INI file, a NUL byte, and
// the edits of a copy of this edition's template that stands for the
// previous database (see DamagedDatabase.h); "$D" in the two INI files is
// the run's scratch folder, where the program's folder "anterior" and a
// network folder "red" each hold that database. Whatever they hold, the
// search must end without a crash, a hang or a question, and the import
// must copy the persons, declarants and representatives whole or leave
// this year's database as it was.
#include "fuzz/DamagedDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "corvane/lib/Corva_MAIN_Anterior.h"
#include "corvane/lib/clsObtenerBdAnterior.h"
#include "platform/Folders.h"

#include <QDir>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kPlantilla = QStringLiteral(CORVANE_STAGE_DIR "/plantillas/CorvaW05.MDB");

// The rows of the three tables the import copies; -1 when one cannot be counted.
long long filasImportables(const QString &path) {
    sqlite3 *db = nullptr;
    long long total = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        total = -1;
    for (const char *tabla : {"PERSONAS", "DECLARANTES", "REPRESENTANTES"}) {
        if (total < 0) break;
        sqlite3_stmt *st = nullptr;
        const QByteArray q = QByteArray("SELECT count(*) FROM ") + tabla;
        if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            total += sqlite3_column_int64(st, 0);
        else
            total = -1;
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const fuzz_support::DamagedDatabase &original = []() -> const fuzz_support::DamagedDatabase & {
        fuzz_support::silenceMessageBoxes();
        QDir carpeta(fuzz_support::inputFolder().path());
        for (const char *sub : {"win", "anterior", "red", "actual"}) carpeta.mkpath(QString::fromLatin1(sub));
        platform::setWindowsFolder(carpeta.filePath(QStringLiteral("win")));
        static const fuzz_support::DamagedDatabase db(kPlantilla);
        return db;
    }();
    const QString carpeta = fuzz_support::inputFolder().path();
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype primero = bytes.indexOf('\0');
    const qsizetype segundo = primero < 0 ? -1 : bytes.indexOf('\0', primero + 1);
    if (segundo < 0) return 0;
    const QByteArray d = QFile::encodeName(carpeta);
    fuzz_support::writeFile(carpeta + QStringLiteral("/win/QRT.INI"), bytes.left(primero).replace("$D", d));
    fuzz_support::writeFile(carpeta + QStringLiteral("/anterior/") + corvane::Corva_MAIN::kFicheroINIAnterior,
                            bytes.mid(primero + 1, segundo - primero - 1).replace("$D", d));
    const auto *edits = data + segundo + 1;
    const size_t longitud = size - static_cast<size_t>(segundo) - 1;
    for (const char *sub : {"/anterior/", "/red/"})
        original.write(carpeta + QLatin1String(sub) + corvane::Corva_MAIN::kBDEscrituraAnterior, edits, longitud);

    corvane::clsObtenerBdAnterior localizador;
    localizador.strBaseDatosEscritura = corvane::Corva_MAIN::kBDEscrituraAnterior;
    localizador.StrFicheroINI = corvane::Corva_MAIN::kFicheroINIAnterior;
    localizador.strRutaInstalacionDefecto = carpeta + QStringLiteral("/anterior");
    localizador.booOmitirPregunta = true;
    localizador.colCodigos.append(QStringLiteral("CV2004"));
    QString anterior;
    if (localizador.booObtenerBdEjAnterior(anterior) != !anterior.isEmpty()) std::abort();
    if (anterior.isEmpty()) return 0;

    const QString destino = carpeta + QStringLiteral("/actual/CorvaW05.MDB");
    QFile::remove(destino);
    if (!QFile::copy(kPlantilla, destino)) std::abort();
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const long long antes = filasImportables(destino);
    QString motivo;
    const bool importado = corvane::Corva_MAIN::booImportarEjercicioAnterior(anterior, destino, motivo);
    const long long despues = filasImportables(destino);
    if (importado ? despues <= antes : (despues != antes || motivo.isEmpty())) std::abort();
    return 0;
}
