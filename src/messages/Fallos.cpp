#include "messages/Fallos.h"

#include "core/Vb.h"

namespace messages::detail {

QString normalizado(const QString &texto) { return vb::UCase(vb::Trim(texto)); }

}  // namespace messages::detail
