#include "messages/Fallos.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

#include <exception>

namespace messages::detail {

QString normalizado(const QString &texto) { return vb::UCase(vb::Trim(texto)); }

void mostrarErrorCapturado(const QString &titulo) {
    QString descripcion;
    try {
        throw;
    } catch (const core::VbError &e) {
        descripcion = e.description();
    } catch (const std::exception &e) {
        descripcion = QString::fromLocal8Bit(e.what());
    } catch (...) {
        descripcion = core::VbError(core::errnum::UserDefined).description();
    }
    platform::informationBox(descripcion, titulo);
}

}  // namespace messages::detail
