/*
 * Keeps the verdict, error and change flags of a validated value consistent with each other, and
 * shows the error box.
 */
#include "general/clsValidacion.h"

#include "platform/MessageBoxes.h"

namespace general {

void clsValidacion::strValor(const QString &value) {
    // All three conditions are needed: an owner can force a new analysis of the same text by
    // setting the changed flag, and an empty text never takes this shortcut.
    if (value == m_strValor && !m_booValor_Cambiado && m_booValor_Iniciado) return;
    m_strValor = value;
    booFormato_Correcto(false);
    m_intError = 0;
    if (!m_strValor.isEmpty()) {
        m_booValor_Iniciado = true;
        m_booValor_Cambiado = true;
    } else {
        m_booValor_Iniciado = false;
    }
}

void clsValidacion::booFormato_Correcto(bool value) {
    m_booFormato_Correcto = value;
    if (!value) booValor_Correcto(false);
}

void clsValidacion::booValor_Correcto(bool value) {
    m_booValor_Correcto = value;
    if (value) m_intError = 0;
}

void showValidatorErrorBox(long number, const QString &description, const QString &title) {
    platform::showBox(QStringLiteral("[%1]:%2").arg(number).arg(description), title, platform::Icon::Information,
                      platform::Buttons::OK);
}

}  // namespace general
