#pragma once
// The options of a print-options dialog, held by key, and their remembered
// part in "QRT.INI" (OpcionesImpresionINI). The main program's dialog and
// the attached-documents library's dialog each give their own keys; both
// remember "LOC", "INT", "ADM" and "IMP" under the same entries.

#include "common/OpcionesImpresionINI.h"

#include <QStringList>

#include <functional>

namespace common {

class OpcionesImpresion {
public:
    // One value per key, in the same order; no key can be added later.
    OpcionesImpresion(QStringList claves, QStringList valores);

    // A key that is not held shows its box ("Get Parametros", "Let
    // Parametro") and gives "", resp. stores nothing.
    QString strValor(const QString &p_strClave) const;
    void setStrValor(const QString &p_strClave, const QString &p_strValor);

    // The place, the two copy counts and the printer: read from the INI file
    // (defaults "", "1", "1", ""), resp. written to it.
    void CargarINI();
    // False when they could not all be written (the user has been told).
    bool GrabarINI() const;

    // The dialogs' "Aceptar": the boxes' values taken into the options,
    // checked, and remembered only when they pass; true when the dialog may
    // close.
    bool booAceptar(const std::function<void()> &p_tomarControles, const std::function<bool()> &p_booValidar);

private:
    QStringList m_claves;
    QStringList m_valores;
};

}  // namespace common
