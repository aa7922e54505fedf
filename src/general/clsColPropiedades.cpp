/*
 * Reads typed values through one lookup, buscar, which turns an absent key into a null pointer.
 * The typed readers ask booTieneValor first and then look the key up again to convert the item.
 * Conversion runs outside the try block of buscar, so its errors reach the caller.
 */
#include "general/clsColPropiedades.h"

#include "core/VbError.h"

#include <exception>

namespace general {

// The pointer refers to what the collection's Item returns, not to a copy, so use it before the
// collection changes.
const core::Variant *clsColPropiedades::buscar(const core::Variant &p_varClave) const {
    if (!m_coleccion) return nullptr;
    try {
        return &m_coleccion->Item(p_varClave);
    } catch (const std::exception &) {
        // A key that is not there: no property.
        return nullptr;
    }
}

core::Variant clsColPropiedades::Propiedad(const core::Variant &p_varClave) const {
    // Without this check a reader with no collection set would dereference a null pointer.
    if (!m_coleccion) core::raiseError(core::errnum::ObjectNotSet);
    return m_coleccion->Item(p_varClave);
}

bool clsColPropiedades::booExiste(const core::Variant &p_varClave) const { return buscar(p_varClave) != nullptr; }

bool clsColPropiedades::booExiste(const core::Variant &p_varClave, core::Variant &p_varValor) const {
    const core::Variant *item = buscar(p_varClave);
    if (item) p_varValor = *item;
    return item != nullptr;
}

// The typed readers rely on this test before dereferencing the result of buscar.
bool clsColPropiedades::booTieneValor(const core::Variant &p_varClave) const {
    const core::Variant *item = buscar(p_varClave);
    return item && !item->isEmpty() && !item->isNull();
}

bool clsColPropiedades::booTieneValor(const core::Variant &p_varClave, core::Variant &p_varValor) const {
    if (!booTieneValor(p_varClave)) return false;
    // The second lookup finds the item again because nothing changes the collection in between.
    p_varValor = *buscar(p_varClave);
    return true;
}

QString clsColPropiedades::strPropiedad(const core::Variant &p_varClave) const {
    return booTieneValor(p_varClave) ? buscar(p_varClave)->toString() : QString();
}

int32_t clsColPropiedades::lngPropiedad(const core::Variant &p_varClave) const {
    return booTieneValor(p_varClave) ? buscar(p_varClave)->toLong() : 0;
}

int16_t clsColPropiedades::intPropiedad(const core::Variant &p_varClave) const {
    return booTieneValor(p_varClave) ? buscar(p_varClave)->toInteger() : int16_t(0);
}

core::Currency clsColPropiedades::curPropiedad(const core::Variant &p_varClave) const {
    return booTieneValor(p_varClave) ? buscar(p_varClave)->toCurrency() : core::Currency();
}

double clsColPropiedades::dblPropiedad(const core::Variant &p_varClave) const {
    return booTieneValor(p_varClave) ? buscar(p_varClave)->toDouble() : 0.0;
}

}  // namespace general
