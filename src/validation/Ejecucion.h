#pragma once
// One run of a validator: the entries it adds to the caller's error list and
// the run-time failures it traps, step by step.
//
// Every entry carries object index 0 and field indexes 0. A trapped failure
// shows its description in an information box titled with the validator's
// title and marks the run failed, so that a validator whose work was cut
// short never answers that the data are valid.

#include "messages/clsListaErrores.h"

#include <QString>
#include <exception>

namespace validation::detail {

// Shows the failure box of a caught error with the title.
void mostrarFallo(const std::exception &error, const QString &titulo);

class Ejecucion {
public:
    Ejecucion(messages::clsListaErrores &lista, QString titulo) : m_lista(lista), m_titulo(std::move(titulo)) {}

    // Adds one entry; the run counts as failed even when the list refuses it.
    void error(int32_t codigo, const QString &objeto, const QString &campo, const QString &valor = {},
               const QString &campoAdicional = {}, const QString &complemento = {});

    // Runs one step; a trapped failure skips the rest of the step.
    template <class F>
    bool paso(F &&f) {
        try {
            f();
            return true;
        } catch (const std::exception &e) {
            fallo(e);
            return false;
        }
    }

    // Evaluates a rule's condition; a condition that cannot be evaluated
    // counts as met, so the rule reports its error.
    template <class F>
    bool condicion(F &&f) {
        try {
            return f();
        } catch (const std::exception &e) {
            fallo(e);
            return true;
        }
    }

    void fallo(const std::exception &e) {
        mostrarFallo(e, m_titulo);
        m_booFallo = true;
    }
    void marcarFallo() { m_booFallo = true; }

    bool booErrores() const { return m_booErrores; }
    bool booFallo() const { return m_booFallo; }
    // Neither an entry added nor a failure trapped.
    bool booCorrecto() const { return !m_booErrores && !m_booFallo; }

private:
    messages::clsListaErrores &m_lista;
    QString m_titulo;
    bool m_booErrores = false;
    bool m_booFallo = false;
};

}  // namespace validation::detail
