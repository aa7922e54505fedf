#include "documents/ProcesadorDocumentos.h"

#include <QFileInfo>

namespace documents::PRINCIPAL {

bool booCrearProcesadorImpresion(const QString &p_strFicheroPaginas) { return QFileInfo(p_strFicheroPaginas).isFile(); }

void PonerBorrador(const QString &) {}

void PonerCarpetaImagenes(const QString &) {}

}  // namespace documents::PRINCIPAL
