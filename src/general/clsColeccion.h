#pragma once
// A keyed collection that also answers the key at each position and the
// position of each key. Keys, positions and items always stay in step: a
// removal renumbers the positions of the items behind it. No member raises
// an error; a missing item answers with an empty result.

#include "core/Coleccion.h"

#include <QList>
#include <QString>

namespace general {

class clsColeccion {
public:
    clsColeccion() = default;
    ~clsColeccion() { Clear(); }
    clsColeccion(const clsColeccion &) = delete;
    clsColeccion &operator=(const clsColeccion &) = delete;

    // A blank key adds the item without key; a key already in use adds
    // nothing.
    void Add(const core::Variant &p_varItem, const QString &p_strClave = {});
    // The items in order (a snapshot to iterate over).
    QList<core::Variant> NewEnum() const;
    // By key (text) or position (number); nothing happens when absent.
    void Remove(const core::Variant &p_varClave);
    // The item, an object as the same object; an empty variant when absent.
    core::Variant Item(const core::Variant &p_varClave) const;
    core::Variant operator[](const core::Variant &p_varClave) const { return Item(p_varClave); }
    // The key at that position; empty for an item without key or out of range.
    QString strClave(int32_t p_lngIndice) const;
    // The position of that key; 0 when absent.
    int32_t lngIndice(const QString &p_strClave) const;
    int32_t lngCount() const { return m_items ? m_items->Count() : 0; }
    void Clear();

    core::Coleccion::const_iterator begin() const;
    core::Coleccion::const_iterator end() const;

private:
    core::ColeccionPtr m_items;  // made at the first Add; keeps each item's key
};

}  // namespace general
