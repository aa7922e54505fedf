#pragma once
// The import of the previous edition's persons, declarants and
// representatives (Corva_MAIN::RecuperarDatosEjercicioAnterior, declared
// with the start-up) and its settings.

#include <QString>

namespace corvane::Corva_MAIN {

// --- the previous edition ---
inline const QString kFicheroINIAnterior = QStringLiteral("Corva04.ini");
inline const QString kBDEscrituraAnterior = QStringLiteral("CorvaW04.MDB");

// The previous edition's default installation folder, proposed when the
// register does not know it: the program INI's "Instalacion" /
// "CarpetaEjercicioAnterior", else the folder "2004" beside the program
// folder (the editions of the program install side by side).
QString strCarpetaEjercicioAnterior();

// Copies the three tables of the previous edition's working database
// p_strAnterior into this year's working database p_strDestino, all of them
// or none. The previous file is opened read-only as an outside file and
// named to the engine only as a bound parameter; only the columns both
// tables have are copied. False with the reason in p_strMotivo when nothing
// was imported (a key already present, a table that is not a table, nothing
// to import, an engine failure).
bool booImportarEjercicioAnterior(const QString &p_strAnterior, const QString &p_strDestino, QString &p_strMotivo);

}  // namespace corvane::Corva_MAIN
