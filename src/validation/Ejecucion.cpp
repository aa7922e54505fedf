/*
 * Passes caught errors to the shared failure box and adds a run's entries to the caller's list,
 * trapping what the list throws.
 */
#include "validation/Ejecucion.h"

#include "common/FailureBox.h"

namespace validation::detail {

void mostrarFallo(const std::exception &error, const QString &titulo) { common::showFailureBox(error, titulo); }

void Ejecucion::error(int32_t codigo, const QString &objeto, const QString &campo, const QString &valor,
                      const QString &campoAdicional, const QString &complemento) {
    // Set first, because booAgregarError can throw.
    m_booErrores = true;
    try {
        m_lista.booAgregarError(codigo, objeto, 0, campo, campoAdicional, 0, 0, valor, {}, complemento);
    } catch (const std::exception &e) {
        fallo(e);
    }
}

}  // namespace validation::detail
