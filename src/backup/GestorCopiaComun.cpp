#include "backup/GestorCopiaComun.h"

#include <QFile>
#include <cerrno>
#include <sqlite3.h>

namespace backup::comun {

const QString kQRT = QStringLiteral("QRT");
const QString kDeclarantes = QStringLiteral("RESUMEN_DECLARANTES");
const QByteArray kCabeceraBase("SQLite format 3\0", 16);

bool discoLleno(int error) { return error == ENOSPC || error == EDQUOT; }

QString motivoSistema(int error, const QString &idioma) {
    const bool eus = idioma == u"E";
    switch (error) {
    case EIO: return eus ? QStringLiteral("diskoaren irakurketa- edo idazketa-errorea") : QStringLiteral("error de lectura o escritura en el disco");
    case ENOSPC:
    case EDQUOT: return eus ? QStringLiteral("diskoa beteta dago") : QStringLiteral("el disco está lleno");
    case EACCES:
    case EPERM: return eus ? QStringLiteral("ez dago horretarako baimenik") : QStringLiteral("no hay permiso para ello");
    case EROFS: return eus ? QStringLiteral("diskoa irakurtzeko soilik da") : QStringLiteral("el disco es de solo lectura");
    case ENOENT: return eus ? QStringLiteral("fitxategia edo karpeta ez dago") : QStringLiteral("el fichero o la carpeta no existe");
    case EXDEV: return eus ? QStringLiteral("fitxategiak disko desberdinetan daude") : QStringLiteral("los ficheros están en discos distintos");
    case EBUSY:
    case ETXTBSY: return eus ? QStringLiteral("fitxategia erabiltzen ari dira") : QStringLiteral("el fichero está en uso");
    case EEXIST: return eus ? QStringLiteral("izen hori duen fitxategi bat badago") : QStringLiteral("ya hay un fichero con ese nombre");
    case ENOTDIR: return eus ? QStringLiteral("bideko zati bat ez da karpeta") : QStringLiteral("una parte de la ruta no es una carpeta");
    case ENAMETOOLONG: return eus ? QStringLiteral("izena luzeegia da") : QStringLiteral("el nombre es demasiado largo");
    default:
        return eus ? QStringLiteral("sistemaren %1. errorea").arg(error) : QStringLiteral("error %1 del sistema").arg(error);
    }
}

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
