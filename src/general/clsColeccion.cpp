#include "general/clsColeccion.h"

#include "general/FuncionesBasicas.h"

#include <exception>

namespace general {

namespace {
const core::Coleccion kVacia;
}  // namespace

void clsColeccion::Add(const core::Variant &p_varItem, const QString &p_strClave) {
    try {
        if (!m_items) m_items = core::Coleccion::create();
        if (FuncionesBasicas::booStrVacio(p_strClave))
            m_items->Add(p_varItem);
        else
            m_items->Add(p_varItem, p_strClave);
    } catch (const std::exception &) {
        // A key already in use: nothing is added.
    }
}

QList<core::Variant> clsColeccion::NewEnum() const {
    QList<core::Variant> items;
    if (m_items)
        for (const core::Variant &v : *m_items) items.append(v);
    return items;
}

void clsColeccion::Remove(const core::Variant &p_varClave) {
    try {
        if (m_items) m_items->Remove(p_varClave);
    } catch (const std::exception &) {
        // A key or position that is not there: nothing to remove.
    }
}

core::Variant clsColeccion::Item(const core::Variant &p_varClave) const {
    try {
        if (m_items) return m_items->Item(p_varClave);
    } catch (const std::exception &) {
        // A key or position that is not there gives the empty value.
    }
    return {};
}

QString clsColeccion::strClave(int32_t p_lngIndice) const {
    if (!m_items || p_lngIndice < 1 || p_lngIndice > m_items->Count()) return {};
    return m_items->KeyAt(p_lngIndice);
}

int32_t clsColeccion::lngIndice(const QString &p_strClave) const { return m_items ? m_items->IndexOf(p_strClave) : 0; }

void clsColeccion::Clear() {
    try {
        FuncionesBasicas::lngBorrarColeccion(m_items);
    } catch (const std::exception &) {
        // A collection that cannot be emptied item by item is dropped whole.
        m_items.reset();
    }
}

core::Coleccion::const_iterator clsColeccion::begin() const { return m_items ? m_items->begin() : kVacia.begin(); }
core::Coleccion::const_iterator clsColeccion::end() const { return m_items ? m_items->end() : kVacia.end(); }

}  // namespace general
