#pragma once
// Hands the start-up its windows.

#include <QString>

namespace corvane::forms {

// The main window, the installation dialogs, the debug window and the
// backup manager of the backup and restore commands.
void InstalarFormularios();
// Creates and shows the main window in the language ("E" Basque, else Spanish).
void AbrirMdi(const QString &p_strIdioma);

}  // namespace corvane::forms
