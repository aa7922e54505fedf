#include "platform/SystemErrors.h"

#include <cerrno>

namespace platform {

QString systemErrorText(int error, const QString &language) {
    const bool eus = language.trimmed().toUpper() == u"E";
    switch (error) {
    case EIO:
        return eus ? QStringLiteral("diskoaren irakurketa- edo idazketa-errorea")
                   : QStringLiteral("error de lectura o escritura en el disco");
    case ENOSPC:
    case EDQUOT: return eus ? QStringLiteral("diskoa beteta dago") : QStringLiteral("el disco está lleno");
    case EACCES:
    case EPERM:
        return eus ? QStringLiteral("ez dago horretarako baimenik") : QStringLiteral("no hay permiso para ello");
    case EROFS:
        return eus ? QStringLiteral("diskoa irakurtzeko soilik da") : QStringLiteral("el disco es de solo lectura");
    case ENOENT:
        return eus ? QStringLiteral("fitxategia edo karpeta ez dago")
                   : QStringLiteral("el fichero o la carpeta no existe");
    case EXDEV:
        return eus ? QStringLiteral("fitxategiak disko desberdinetan daude")
                   : QStringLiteral("los ficheros están en discos distintos");
    case EBUSY:
    case ETXTBSY:
        return eus ? QStringLiteral("fitxategia erabiltzen ari dira") : QStringLiteral("el fichero está en uso");
    case EEXIST:
        return eus ? QStringLiteral("izen hori duen fitxategi bat badago")
                   : QStringLiteral("ya hay un fichero con ese nombre");
    case ENOTDIR:
        return eus ? QStringLiteral("bideko zati bat ez da karpeta")
                   : QStringLiteral("una parte de la ruta no es una carpeta");
    case EFBIG:
        return eus ? QStringLiteral("fitxategia handiegia da") : QStringLiteral("el fichero es demasiado grande");
    case ENAMETOOLONG:
        return eus ? QStringLiteral("izena luzeegia da") : QStringLiteral("el nombre es demasiado largo");
    default:
        return eus ? QStringLiteral("sistemaren %1. errorea").arg(error)
                   : QStringLiteral("error %1 del sistema").arg(error);
    }
}

}  // namespace platform
