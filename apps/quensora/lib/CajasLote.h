#pragma once
// The message boxes of a batch run. The print module runs unattended when
// the main program starts it with a parameter file, so no box may wait for
// a click: each one becomes an error item "301" (title, ": ", text) of the
// run, answered with its default button. Once the error file is written
// there is nowhere left to put an item, and a box goes to standard error.

#include "core/Coleccion.h"
#include "platform/MessageBoxes.h"

#include <functional>

namespace quensora {

class CajasLote : public platform::MessageBoxes {
public:
    // p_registrar appends the item; it is called with the box's text.
    using Registrar = std::function<void(const QString &p_strDescripcion)>;

    explicit CajasLote(Registrar p_registrar) : m_registrar(std::move(p_registrar)) {}
    platform::Answer show(const platform::MessageBoxRequest &request) override;

    // From now on boxes go to standard error.
    void Cerrar() { m_registrar = nullptr; }

    static QString strDescripcion(const platform::MessageBoxRequest &request);

private:
    Registrar m_registrar;
};

}  // namespace quensora
