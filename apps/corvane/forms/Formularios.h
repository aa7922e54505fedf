#pragma once
// Hands the start-up its windows.

#include <QString>

namespace corvane::forms {

// The main window, the installation dialogs and the debug window.
void InstalarFormularios();
// Creates and shows the main window in the language ("E" Basque, else Spanish).
void AbrirMdi(const QString &p_strIdioma);

}  // namespace corvane::forms
