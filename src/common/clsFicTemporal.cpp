#include "common/clsFicTemporal.h"

#include "platform/Folders.h"
#include "platform/TempFile.h"

#include <QFileInfo>

namespace common {

namespace {

const QString kPrefijo = QStringLiteral("QRT");

}  // namespace

QString clsFicTemporal::strGetTempPath() const { return platform::tempFolder(); }

void clsFicTemporal::soltar(const QString &p_strRuta) { platform::releaseTempFile(p_strRuta); }

QString clsFicTemporal::strCrear() const {
    return platform::createProcessTempFile(strGetTempPath(), kPrefijo, platform::TempRights::OwnerOnly);
}

int clsFicTemporal::intBorrarAbandonados(const QStringList &p_Conservar) const {
    QStringList conservar;
    for (const QString &f : p_Conservar) conservar << QFileInfo(f).absoluteFilePath();
    platform::AbandonedFiles restos;
    restos.patterns = {kPrefijo + QStringLiteral("*.tmp")};
    restos.keep = [&](const QString &ruta) { return conservar.contains(ruta); };
    return platform::removeAbandonedFiles(strGetTempPath(), restos);
}

}  // namespace common
