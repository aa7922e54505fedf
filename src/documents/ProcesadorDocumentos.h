#pragma once
// The print processor of a document run: created with the run and loaded
// with the library's page layouts.

#include <QString>

namespace documents::PRINCIPAL {

// Creates the run's print processor and loads the page-layout file; True
// when loaded.
bool booCrearProcesadorImpresion(const QString &p_strFicheroPaginas);
// The draft watermark drawn over every page (test runs), and the folder of
// the page pictures.
void PonerBorrador(const QString &p_strImagen);
void PonerCarpetaImagenes(const QString &p_strCarpeta);

}  // namespace documents::PRINCIPAL
