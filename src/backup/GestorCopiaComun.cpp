#include "backup/GestorCopiaComun.h"

#include "platform/SystemErrors.h"

#include <QFile>
#include <cerrno>
#include <sqlite3.h>

namespace backup::comun {

const QString kQRT = QStringLiteral("QRT");
const QString kDeclarantes = QStringLiteral("RESUMEN_DECLARANTES");
const QByteArray kCabeceraBase("SQLite format 3\0", 16);

bool discoLleno(int error) { return error == ENOSPC || error == EDQUOT; }

QString motivoSistema(int error, const QString &idioma) { return platform::systemErrorText(error, idioma); }

int errorOEio() { return errno ? errno : EIO; }

QString faltaDeIntegridad(sqlite3 *db) {
    QString resultado;
    char *error = nullptr;
    const int rc = sqlite3_exec(
        db, "PRAGMA integrity_check(20)",
        [](void *p, int, char **valores, char **) {
            QString &r = *static_cast<QString *>(p);
            if (r.isEmpty()) r = QString::fromUtf8(valores[0] ? valores[0] : "");
            return 0;
        },
        &resultado, &error);
    if (rc != SQLITE_OK) resultado = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    return resultado == u"ok" ? QString() : (resultado.isEmpty() ? QStringLiteral("?") : resultado);
}

QString faltaDeIntegridad(const QString &ruta) {
    sqlite3 *db = nullptr;
    QString falta;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        falta = QString::fromUtf8(sqlite3_errmsg(db));
    else
        falta = faltaDeIntegridad(db);
    sqlite3_close(db);
    return falta;
}

}  // namespace backup::comun
