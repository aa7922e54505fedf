#include "core/Coleccion.h"

#include "core/VbError.h"

#include <optional>

namespace core {

Coleccion::KeyRef::KeyRef(const QString &key) : text(key), hash(1469598103934665603ULL) {
    // FNV-1a over the case-folded UTF-16 units: equal for keys that compare
    // equal without regard to case.
    for (QChar c : key) {
        const char16_t u = c.unicode();
        const char16_t f = u < 128 ? (u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u) : QChar::toCaseFolded(u);
        hash = (hash ^ f) * 1099511628211ULL;
    }
}

size_t qHash(const Coleccion::KeyRef &key, size_t seed) noexcept { return key.hash ^ seed; }

void Coleccion::buildIndex() const {
    m_index.clear();
    m_index.reserve(static_cast<qsizetype>(m_items.capacity() - m_head));
    for (size_t i = m_head; i < m_items.size(); ++i)
        if (!m_items[i].key.isEmpty()) m_index.insert(KeyRef(m_items[i].key), i);
    m_indexValid = true;
}

size_t Coleccion::findKey(const QString &key) const { return findKey(key, nullptr); }

size_t Coleccion::findKey(const QString &key, const KeyRef *hashed) const {
    if (key.isEmpty()) return npos;
    if (Count() < kScanLimit && !m_indexValid) {
        for (size_t i = m_head; i < m_items.size(); ++i) {
            const QString &k = m_items[i].key;
            if (k.size() == key.size() && k.compare(key, Qt::CaseInsensitive) == 0) return i;
        }
        return npos;
    }
    if (!m_indexValid) buildIndex();
    const auto it = hashed ? m_index.constFind(*hashed) : m_index.constFind(KeyRef{key});
    return it == m_index.constEnd() ? npos : *it;
}

size_t Coleccion::absoluteOf(int position) const {
    if (position < 1 || position > Count()) raiseError(errnum::SubscriptOutOfRange);
    return m_head + static_cast<size_t>(position - 1);
}

size_t Coleccion::resolvePosition(const Variant &indexOrKey) const {
    if (indexOrKey.isNumber()) return absoluteOf(indexOrKey.toLong());
    if (indexOrKey.isString()) {
        const size_t i = findKey(*indexOrKey.stringPtr());
        if (i == npos) raiseError(errnum::InvalidCall);
        return i;
    }
    raiseError(errnum::TypeMismatch);
}

void Coleccion::insertAt(size_t absolute, Variant &&item, const QString &key) {
    // The key is hashed once, for the duplicate check and the index alike.
    std::optional<KeyRef> hashed;
    if (!key.isEmpty()) {
        if (m_indexValid || Count() >= kScanLimit) hashed.emplace(key);
        if (findKey(key, hashed ? &*hashed : nullptr) != npos) raiseError(errnum::DuplicateKey);
    }
    const bool append = absolute == m_items.size();
    if (m_items.capacity() == 0) m_items.reserve(4);  // most records are small: one allocation
    if (append) m_items.push_back(Entry{key, std::move(item)});
    else m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(absolute), Entry{key, std::move(item)});
    if (!m_indexValid) return;
    if (!append) m_indexValid = false;  // later entries moved
    else if (hashed) m_index.insert(*hashed, absolute);
}

// The copy is made before the entries can move, so an item of this very
// collection can be added again.
void Coleccion::Add(const Variant &item, const QString &key) { insertAt(m_items.size(), Variant(item), key); }

void Coleccion::Add(Variant &&item, const QString &key) { insertAt(m_items.size(), std::move(item), key); }

void Coleccion::Add(const Variant &item, const QString &key, const Variant &before, const Variant &after) {
    const bool hasBefore = !before.isEmpty();
    const bool hasAfter = !after.isEmpty();
    if (hasBefore && hasAfter) raiseError(errnum::InvalidCall);
    if (hasBefore) insertAt(resolvePosition(before), Variant(item), key);
    else if (hasAfter) insertAt(resolvePosition(after) + 1, Variant(item), key);
    else insertAt(m_items.size(), Variant(item), key);
}

const Variant &Coleccion::Item(int position) const { return m_items[absoluteOf(position)].value; }

const Variant &Coleccion::Item(const QString &key) const {
    const size_t i = findKey(key);
    if (i == npos) raiseError(errnum::InvalidCall);
    return m_items[i].value;
}

const Variant &Coleccion::Item(const Variant &indexOrKey) const { return m_items[resolvePosition(indexOrKey)].value; }

const Variant *Coleccion::Find(const QString &key) const {
    const size_t i = findKey(key);
    return i == npos ? nullptr : &m_items[i].value;
}

int Coleccion::IndexOf(const QString &key) const {
    const size_t i = findKey(key);
    return i == npos ? 0 : static_cast<int>(i - m_head) + 1;
}

QString Coleccion::KeyAt(int position) const { return m_items[absoluteOf(position)].key; }

void Coleccion::eraseAt(size_t absolute) {
    if (absolute == m_head) {
        // Removing the first item: the entry is emptied and the head moves on,
        // so every other index stays valid.
        if (m_indexValid && !m_items[absolute].key.isEmpty()) m_index.remove(KeyRef(m_items[absolute].key));
        m_items[absolute] = Entry{};
        ++m_head;
        if (m_head == m_items.size()) {
            Clear();
        } else if (m_head >= 64 && m_head * 2 >= m_items.size()) {
            m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
            m_head = 0;
            m_indexValid = false;
        }
        return;
    }
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(absolute));
    m_indexValid = false;
}

void Coleccion::Remove(int position) { eraseAt(absoluteOf(position)); }

void Coleccion::Remove(const QString &key) {
    const size_t i = findKey(key);
    if (i == npos) raiseError(errnum::InvalidCall);
    eraseAt(i);
}

void Coleccion::Remove(const Variant &indexOrKey) { eraseAt(resolvePosition(indexOrKey)); }

void Coleccion::Clear() {
    m_items.clear();
    m_head = 0;
    m_index.clear();
    m_indexValid = false;
}

void Coleccion::Set(int position, const Variant &item) { m_items[absoluteOf(position)].value = item; }

void Coleccion::Set(const QString &key, const Variant &item) {
    const size_t i = findKey(key);
    if (i == npos) raiseError(errnum::InvalidCall);
    m_items[i].value = item;
}

}  // namespace core
