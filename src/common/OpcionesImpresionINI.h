#pragma once
// The remembered print options of the print-options dialogs (the main
// program's and the attached-documents library's): file "QRT.INI" in the
// Windows folder, one section, four entries.

#include <QString>

namespace common::OpcionesImpresionINI {
inline const QString kFichero = QStringLiteral("QRT.INI");
inline const QString kCarpeta = QStringLiteral("($WINDIR)");
inline const QString kSeccion = QStringLiteral("OPCIONES IMPRESION");
inline const QString kLocalidad = QStringLiteral("Localidad");
inline const QString kInteresado = QStringLiteral("Interesado");
inline const QString kAdministracion = QStringLiteral("Administracion");
inline const QString kImpresora = QStringLiteral("Impresora");
}  // namespace common::OpcionesImpresionINI
