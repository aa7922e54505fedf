#include "messages/Fallos.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "common/FailureBox.h"
#include "platform/MessageBoxes.h"

#include <exception>

namespace messages::detail {

QString normalizado(const QString &texto) { return vb::UCase(vb::Trim(texto)); }

void mostrarErrorCapturado(const QString &titulo) {
    try {
        throw;
    } catch (const std::exception &e) {
        common::showFailureBox(e, titulo);
    } catch (...) {
        platform::informationBox(core::VbError(core::errnum::UserDefined).description(), titulo);
    }
}

}  // namespace messages::detail
