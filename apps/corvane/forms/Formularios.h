#pragma once
// Hands the start-up its windows.

#include <QColor>
#include <QIcon>
#include <QString>

namespace corvane::forms {

// The main window, the installation dialogs, the debug window and the
// backup manager of the backup and restore commands.
void InstalarFormularios();
// The program's icon: a census form sheet, for its windows and the corner
// of the main window's menu bar when a child window is maximised.
QIcon IconoPrograma();
// Creates and shows the main window in the language ("E" Basque, else Spanish).
void AbrirMdi(const QString &p_strIdioma);
// The program's look: the Fusion style and the small face the screens are
// laid out for (Liberation Sans 8.25 pt), with the disabled controls'
// text in kTextoDeshabilitado.
void AplicarAspectoPrograma();
inline const QColor kTextoDeshabilitado{0x5c, 0x5c, 0x5c};

}  // namespace corvane::forms
