#pragma once
// Small rules shared by the message, error and help classes: the name
// normalisation of the tables and the object a reference must hold.

#include "core/VbError.h"

#include <QString>
#include <memory>

namespace messages::detail {

// Names read from or compared with the tables: trimmed and in upper case.
QString normalizado(const QString &texto);

// The object behind a reference that must be set; an unset one raises the
// run-time error of an unset object variable (91).
template <class T>
T &requerido(const std::shared_ptr<T> &objeto) {
    if (!objeto) core::raiseError(core::errnum::ObjectNotSet);
    return *objeto;
}

}  // namespace messages::detail
