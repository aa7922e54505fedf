#include "backup/PlantillaTrabajo.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace backup {

const QList<QPair<QString, QString>> &disparadoresPlantilla() {
    static const QList<QPair<QString, QString>> disparadores = [] {
        QList<QPair<QString, QString>> lista;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return lista;
        }
        // The scripts in name order, as the build runs them.
        const QDir carpeta(QStringLiteral(":/plantilla"));
        for (const QString &nombre : carpeta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(carpeta.filePath(nombre));
            if (f.open(QIODevice::ReadOnly)) sqlite3_exec(db, f.readAll().constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger'", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                lista.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))),
                              QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)))});
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return lista;
    }();
    return disparadores;
}

}  // namespace backup
