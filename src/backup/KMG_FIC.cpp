#include "backup/KMG_FIC.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/KMG_STR.h"
#include "core/Vb.h"
#include "core/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace backup::KMG_FIC {

QString strExtraerNombreSinExtension(const QString &p_strRuta) {
    QString result;
    try {
        const QString nombre = common::KMG_FIC::strExtraerNombreFichero(vb::Trim(p_strRuta));
        const int32_t punto = common::KMG_STR::strBurcarCaracterDesdeElFinal(nombre, QStringLiteral("."));
        if (punto == 0) result = nombre;
        else if (punto >= 2) result = vb::Trim(vb::Left(nombre, punto - 1));
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Extraer Nombre Sin Extension"));
    }
    return result;
}

bool booBorrarFichero(const QString &p_strRuta) {
    try {
        return common::KMG_FIC::booBorrarFichero(p_strRuta);
    } catch (const std::exception &) {
        return false;
    }
}

void CrearCarpeta(const QString &p_strRuta) {
    try {
        if (!p_strRuta.isEmpty()) QDir().mkdir(p_strRuta);
    } catch (const std::exception &) {
    }
}

bool booCompararFicheros(const QString &p_strFichero1, const QString &p_strFichero2) {
    constexpr qint64 kBloque = 5000;
    try {
        QFile a(p_strFichero1);
        QFile b(p_strFichero2);
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
            core::raiseError(core::errnum::FileNotFound);
        if (a.size() != b.size()) return false;
        qint64 quedan = a.size();
        while (quedan > 0) {
            const qint64 n = std::min(kBloque, quedan);
            const QByteArray x = a.read(n);
            const QByteArray y = b.read(n);
            if (x.size() != n || y.size() != n) core::raiseError(core::errnum::DeviceIoError);
            if (x != y) return false;
            quedan -= n;
        }
        return true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Comparar Ficheros"));
        return false;
    }
}

}  // namespace backup::KMG_FIC
