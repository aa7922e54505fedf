#pragma once
// Typed reading of the items of a keyed collection the caller hands in
// (the reader keeps a reference, not a copy). The typed readers give the
// type's empty value for a missing or empty item; an item that does not
// convert to the reader's type raises the conversion error, and Propiedad
// raises the collection's error for a missing item: the caller traps them.

#include "core/Coleccion.h"

namespace general {

class clsColPropiedades {
public:
    void colPropiedades(const core::ColeccionPtr &coleccion) { m_coleccion = coleccion; }

    // The item itself; raises when absent or when no collection is set.
    core::Variant Propiedad(const core::Variant &p_varClave) const;
    QString strPropiedad(const core::Variant &p_varClave) const;
    int32_t lngPropiedad(const core::Variant &p_varClave) const;
    int16_t intPropiedad(const core::Variant &p_varClave) const;
    core::Currency curPropiedad(const core::Variant &p_varClave) const;
    double dblPropiedad(const core::Variant &p_varClave) const;
    // True when the collection has that item; it is then copied into
    // p_varValor (left alone otherwise).
    bool booExiste(const core::Variant &p_varClave) const;
    bool booExiste(const core::Variant &p_varClave, core::Variant &p_varValor) const;
    // As booExiste, and the item is neither empty nor null.
    bool booTieneValor(const core::Variant &p_varClave) const;
    bool booTieneValor(const core::Variant &p_varClave, core::Variant &p_varValor) const;

private:
    const core::Variant *buscar(const core::Variant &p_varClave) const;

    core::ColeccionPtr m_coleccion;
};

}  // namespace general
