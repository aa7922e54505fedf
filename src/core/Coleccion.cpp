#include "core/Coleccion.h"

#include "core/VbError.h"

namespace core {

void Coleccion::Add(const Variant &item, const QString &key) { insertAt(m_items.size(), item, key); }

void Coleccion::Add(const Variant &item, const QString &key, const Variant &before, const Variant &after) {
    const bool hasBefore = !before.isEmpty();
    const bool hasAfter = !after.isEmpty();
    if (hasBefore && hasAfter) raiseError(errnum::InvalidCall);
    if (hasBefore) {
        insertAt(static_cast<size_t>(resolvePosition(before)), item, key);
    } else if (hasAfter) {
        insertAt(static_cast<size_t>(resolvePosition(after)) + 1, item, key);
    } else {
        insertAt(m_items.size(), item, key);
    }
}

void Coleccion::insertAt(size_t pos, const Variant &item, const QString &key) {
    auto entry = std::make_unique<detail::ColeccionEntry>(detail::ColeccionEntry{key, item});
    if (!key.isEmpty()) {
        const QString folded = foldKey(key);
        if (m_byKey.contains(folded)) raiseError(errnum::DuplicateKey);
        m_byKey.insert(folded, entry.get());
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(pos), std::move(entry));
}

int Coleccion::resolvePosition(const Variant &indexOrKey) const {
    if (indexOrKey.isNumber()) {
        const int position = indexOrKey.toLong();
        if (position < 1 || position > Count()) raiseError(errnum::SubscriptOutOfRange);
        return position - 1;
    }
    if (indexOrKey.isString()) {
        const int position = IndexOf(*indexOrKey.stringPtr());
        if (position == 0) raiseError(errnum::InvalidCall);
        return position - 1;
    }
    raiseError(errnum::TypeMismatch);
}

const Variant &Coleccion::Item(int position) const {
    if (position < 1 || position > Count()) raiseError(errnum::SubscriptOutOfRange);
    return m_items[static_cast<size_t>(position - 1)]->value;
}

const Variant &Coleccion::Item(const QString &key) const {
    const Variant *v = Find(key);
    if (!v) raiseError(errnum::InvalidCall);
    return *v;
}

const Variant &Coleccion::Item(const Variant &indexOrKey) const {
    return m_items[static_cast<size_t>(resolvePosition(indexOrKey))]->value;
}

const Variant *Coleccion::Find(const QString &key) const {
    if (key.isEmpty()) return nullptr;
    const auto it = m_byKey.constFind(foldKey(key));
    return it == m_byKey.constEnd() ? nullptr : &(*it)->value;
}

bool Coleccion::Contains(const QString &key) const { return Find(key) != nullptr; }

int Coleccion::IndexOf(const QString &key) const {
    if (key.isEmpty()) return 0;
    const auto it = m_byKey.constFind(foldKey(key));
    if (it == m_byKey.constEnd()) return 0;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == *it) return static_cast<int>(i) + 1;
    return 0;
}

QString Coleccion::KeyAt(int position) const {
    if (position < 1 || position > Count()) raiseError(errnum::SubscriptOutOfRange);
    return m_items[static_cast<size_t>(position - 1)]->key;
}

void Coleccion::eraseAt(size_t pos) {
    const QString &key = m_items[pos]->key;
    if (!key.isEmpty()) m_byKey.remove(foldKey(key));
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(pos));
}

void Coleccion::Remove(int position) {
    if (position < 1 || position > Count()) raiseError(errnum::SubscriptOutOfRange);
    eraseAt(static_cast<size_t>(position - 1));
}

void Coleccion::Remove(const QString &key) {
    const int position = IndexOf(key);
    if (position == 0) raiseError(errnum::InvalidCall);
    eraseAt(static_cast<size_t>(position - 1));
}

void Coleccion::Remove(const Variant &indexOrKey) { eraseAt(static_cast<size_t>(resolvePosition(indexOrKey))); }

void Coleccion::Clear() {
    m_byKey.clear();
    m_items.clear();
}

void Coleccion::Set(int position, const Variant &item) {
    if (position < 1 || position > Count()) raiseError(errnum::SubscriptOutOfRange);
    m_items[static_cast<size_t>(position - 1)]->value = item;
}

void Coleccion::Set(const QString &key, const Variant &item) {
    if (key.isEmpty()) raiseError(errnum::InvalidCall);
    const auto it = m_byKey.find(foldKey(key));
    if (it == m_byKey.end()) raiseError(errnum::InvalidCall);
    (*it)->value = item;
}

}  // namespace core
