#pragma once
// The print hand-off's windows: the print-options dialog and the message
// viewer, shown modally over the active window.
namespace corvane::forms {
void InstalarDialogosImpresion();
}
