#pragma once
// An identification number of fixed form: an optional leading type letter,
// seven digits and a control letter computed from the digits. The text is
// trimmed, upper-cased and optionally filled with zeros; a bad number shows
// nothing and is numbered in intError (1, 2 or 5). A control letter that
// does not match records no error number.

#include "core/Variant.h"
#include "general/clsValidacion.h"

#include <QString>

namespace general {

class clsValNumFijo {
public:
    int16_t intError() const { return m_estado.intError(); }
    QString strValor() const { return m_estado.strValor(); }
    bool booValCorrecto() const { return m_estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    // Acts on the next assignment; a held value is not analysed again.
    void booAutoFormato(bool value) { m_booAutoFormato = value; }
    bool booFmtCorrecto() const { return m_estado.booFormato_Correcto(); }
    QString strLetraControl() const { return booFmtCorrecto() ? m_strLetraControl : QString(); }
    void strValor(QString value);
    // The type letter of the last analysed number (empty when none),
    // whatever the verdicts.
    core::Variant strTipo() const { return m_strTipo; }

private:
    void Analizar();

    clsValidacion m_estado;
    bool m_booAutoFormato = false;
    QString m_strLetraControl;
    QString m_strTipo;
};

}  // namespace general
