#pragma once
// The state every value validator keeps about the value it checks: the
// value, whether one is present, whether it changed since the owner last
// analysed it, the format and value verdicts and the last error number.
// Private to the library; the validators publish it through their own
// members. The coupling rules between the fields are what let an owner
// analyse a value only when it changed.

#include "core/VbError.h"

#include <QString>
#include <cstdint>
#include <exception>

namespace general {

class clsValidacion {
public:
    // Stored value while one is present, else the empty text.
    QString strValor() const { return m_booValor_Iniciado ? m_strValor : QString(); }
    // An equal text that was already analysed changes nothing; any other
    // text clears the verdicts and the error number.
    void strValor(const QString &value);

    bool booValor_Iniciado() const { return m_booValor_Iniciado; }
    void booValor_Iniciado(bool value) { m_booValor_Iniciado = value; }
    bool booValor_Cambiado() const { return m_booValor_Cambiado; }
    void booValor_Cambiado(bool value) { m_booValor_Cambiado = value; }

    bool booFormato_Correcto() const { return m_booValor_Iniciado && m_booFormato_Correcto; }
    // False also clears the value verdict.
    void booFormato_Correcto(bool value);
    // True only while the format is correct too.
    bool booValor_Correcto() const { return booFormato_Correcto() && m_booValor_Correcto; }
    // True also clears the error number.
    void booValor_Correcto(bool value);

    int16_t intError() const { return m_intError; }
    void intError(int16_t value) { m_intError = value; }
    int16_t intTag() const { return m_intTag; }
    void intTag(int16_t value) { m_intTag = value; }
    const QString &strTag() const { return m_strTag; }
    void strTag(const QString &value) { m_strTag = value; }

private:
    QString m_strValor;
    bool m_booValor_Iniciado = false;
    bool m_booValor_Cambiado = false;
    bool m_booFormato_Correcto = false;
    bool m_booValor_Correcto = false;
    int16_t m_intError = 0;
    int16_t m_intTag = 0;
    QString m_strTag;
};

// A character "0" to "9" (the validators accept no other digits).
inline bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// The box a validator shows when one of its steps fails at run time:
// "[number]:description" under the step's title. Nothing reads the answer.
void showValidatorErrorBox(long number, const QString &description, const QString &title);

// Runs one validator step, trapping its run-time error: on failure the
// validator error box is shown and the error's number handed back
// (0 when the step succeeded).
template <class Step>
long runValidatorStep(const QString &title, Step &&step) {
    try {
        step();
        return 0;
    } catch (const core::VbError &e) {
        showValidatorErrorBox(e.number(), e.description(), title);
        return e.number();
    } catch (const std::exception &e) {
        // Anything else counts as the out-of-memory or internal error it is.
        showValidatorErrorBox(core::errnum::OutOfMemory, QString::fromUtf8(e.what()), title);
        return core::errnum::OutOfMemory;
    }
}

}  // namespace general
