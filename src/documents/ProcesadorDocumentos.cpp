/*
 * Fills the shared print processor and passes settings to it; the settings do nothing until
 * booCrearProcesadorImpresion has run.
 */
#include "documents/ProcesadorDocumentos.h"

#include "documents/VARGLOBAL.h"
#include "printing/ClsProcesadorImpresion.h"

namespace documents::PRINCIPAL {

using VARGLOBAL::objProcesadorImpresion;

// The new processor replaces the old one before loading, so earlier settings must be given again.
bool booCrearProcesadorImpresion(const QString &p_strFicheroPaginas) {
    objProcesadorImpresion = std::make_shared<printing::ClsProcesadorImpresion>();
    return objProcesadorImpresion->booCargar(p_strFicheroPaginas);
}

void PonerBorrador(const QString &p_strImagen) {
    if (objProcesadorImpresion) objProcesadorImpresion->strBorradorWMF(p_strImagen);
}

void PonerCarpetaImagenes(const QString &p_strCarpeta) {
    if (objProcesadorImpresion) objProcesadorImpresion->strRutaArchivo(p_strCarpeta);
}

}  // namespace documents::PRINCIPAL
