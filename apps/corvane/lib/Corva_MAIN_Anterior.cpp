#include "corvane/lib/Corva_MAIN_Anterior.h"
#include "corvane/lib/Corva_MAIN_Carpetas.h"

#include "common/B_Utilidades_Comun.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsObtenerBdAnterior.h"
#include "database/Engine.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace corvane::Corva_MAIN {

namespace {

const char *const kTablas[] = {"PERSONAS", "DECLARANTES", "REPRESENTANTES"};

// The columns of a table of one schema of the connection, in order.
QStringList columnas(const database::DatabasePtr &db, const QString &esquema, const QString &tabla) {
    QStringList out;
    database::Recordset rs = db->OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                               {core::Variant(tabla), core::Variant(esquema)});
    for (; !rs.EOF_(); rs.MoveNext()) out.append(rs.text(0));
    return out;
}

bool esTabla(const database::DatabasePtr &db, const QString &tabla) {
    database::Recordset rs = db->OpenRecordset(
        QStringLiteral(
            "SELECT COUNT(*) FROM [anterior].sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {core::Variant(tabla)});
    return !rs.EOF_() && rs.text(0) == u"1";
}

// Attaches the previous file read-only under the name "anterior"; its path
// is a bound parameter, never part of the statement's text.
void adjuntar(const database::DatabasePtr &db, const QString &ruta) {
    // The engine's connections attach nothing; this one attaches this file.
    sqlite3_limit(db->handle(), SQLITE_LIMIT_ATTACHED, 1);
    const QString uri = QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro");
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db->handle(), "ATTACH DATABASE ?1 AS anterior", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray texto = uri.toUtf8();
        sqlite3_bind_text(stmt, 1, texto.constData(), static_cast<int>(texto.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) core::raiseError(rc, QString::fromUtf8(sqlite3_errmsg(db->handle())));
}

}  // namespace

QString strCarpetaEjercicioAnterior() {
    const QString junto = QDir::cleanPath(VarGlobal::strCarpetaPrograma() + QStringLiteral("/../2004"));
    return common::B_Utilidades_Comun::strLeerINI(strCarpetaAjustes(), kFicheroINI, QStringLiteral("Instalacion"),
                                                  QStringLiteral("CarpetaEjercicioAnterior"), junto);
}

bool booImportarEjercicioAnterior(const QString &p_strAnterior, const QString &p_strDestino, QString &p_strMotivo) {
    p_strMotivo.clear();
    try {
        database::DatabasePtr db = database::Database::Open(p_strDestino, {});
        // The attached file's schema runs nothing of its own.
        sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        db->ExecuteScript(QStringLiteral("PRAGMA trusted_schema=OFF; PRAGMA cell_size_check=ON;"));
        adjuntar(db, p_strAnterior);
        int filas = 0;
        {
            database::Database::Transaction transaccion(db);
            for (const char *t : kTablas) {
                const QString tabla = QString::fromLatin1(t);
                if (!esTabla(db, tabla))
                    core::raiseError(database::engine_error::ItemNotFound,
                                     QStringLiteral("La base de datos escogida no corresponde al programa del "
                                                    "ejercicio anterior"));
                const QStringList previas = columnas(db, QStringLiteral("anterior"), tabla);
                QStringList comunes;
                for (const QString &c : columnas(db, QStringLiteral("main"), tabla))
                    if (previas.contains(c, Qt::CaseInsensitive)) comunes.append(database::bracketName(c));
                if (comunes.isEmpty()) continue;
                const QString lista = comunes.join(QStringLiteral(", "));
                db->Execute(QStringLiteral("INSERT INTO [main].%1 (%2) SELECT %2 FROM [anterior].%1")
                                .arg(database::bracketName(tabla), lista));
                filas += sqlite3_changes(db->handle());
            }
            if (filas == 0) {
                p_strMotivo = QStringLiteral("La base de datos del ejercicio anterior no tiene datos que importar.");
                return false;
            }
            transaccion.Commit();
        }
        sqlite3_exec(db->handle(), "DETACH DATABASE anterior", nullptr, nullptr, nullptr);
        db->Close();
        return true;
    } catch (const core::VbError &e) {
        if (e.number() == database::engine_error::DuplicateKey)
            p_strMotivo = QStringLiteral(
                "Los datos del ejercicio anterior no se han importado: algunos ya existen "
                "en este ejercicio.");
        else
            p_strMotivo = QStringLiteral("Los datos del ejercicio anterior no se han importado: ") + e.description();
        return false;
    }
}

void RecuperarDatosEjercicioAnterior(const QString &p_strCarpeta, const QString &p_strProducto,
                                     const QString &p_strIdioma) {
    common::pasoConAviso(QStringLiteral("Recuperar Datos Ejercicio Anterior"), [&] {
        clsObtenerBdAnterior localizador;
        localizador.strBaseDatosEscritura = kBDEscrituraAnterior;
        localizador.StrFicheroINI = kFicheroINIAnterior;
        localizador.strRutaInstalacionDefecto = p_strCarpeta;
        localizador.strTituloAplicacion = kSubtituloAplicacion;
        localizador.colCodigos.append(p_strProducto);
        localizador.strIdioma = p_strIdioma;
        QString anterior;
        if (!localizador.booObtenerBdEjAnterior(anterior) || vb::Trim(anterior).isEmpty()) return;
        const QString destino = common::KMG_FIC::strComponerRuta(VarGlobal::strCarpetaTrabajo, kBDEscritura);
        QString motivo;
        if (!booImportarEjercicioAnterior(anterior, destino, motivo))
            platform::showBox(motivo, QStringLiteral("Orbeldia"), platform::Icon::Information);
    });
}

}  // namespace corvane::Corva_MAIN
