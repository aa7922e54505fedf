#include "core/Coleccion.h"

#include "core/VbError.h"

#include <algorithm>
#include <memory>

namespace core {

namespace {

// Unpacking makes and drops collections by the hundred, one per field, and
// the general allocator serves that slowly once its small per-thread cache
// is full. Blocks of the one size a shared collection takes are kept here,
// per thread and up to a bound, for the next ones. When the thread ends the
// kept blocks are handed back, and a collection freed after that (by a later
// destructor of the thread or of the program) goes straight back too.
template <class T>
struct BloquesLibres {
    static constexpr size_t kMaximo = 1024;
    static inline thread_local void *cabeza = nullptr;
    static inline thread_local size_t cuenta = 0;
    static inline thread_local bool cerrada = false;

    struct Vaciado {
        ~Vaciado() {
            cerrada = true;
            while (cabeza) {
                void *bloque = cabeza;
                cabeza = *static_cast<void **>(bloque);
                std::allocator<T>().deallocate(static_cast<T *>(bloque), 1);
            }
            cuenta = 0;
        }
    };
    // The first block kept by a thread sets up its hand-back at thread end.
    static void vaciarAlTerminar() {
        static thread_local Vaciado vaciado;
        (void)vaciado;
    }
};

template <class T>
struct AsignadorColeccion {
    using value_type = T;
    AsignadorColeccion() noexcept = default;
    template <class U>
    AsignadorColeccion(const AsignadorColeccion<U> &) noexcept {}
    T *allocate(size_t n) {
        using L = BloquesLibres<T>;
        if (n == 1 && L::cabeza) {
            void *bloque = L::cabeza;
            L::cabeza = *static_cast<void **>(bloque);
            --L::cuenta;
            return static_cast<T *>(bloque);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T *p, size_t n) noexcept {
        using L = BloquesLibres<T>;
        if (n == 1 && !L::cerrada && L::cuenta < L::kMaximo) {
            L::vaciarAlTerminar();
            *reinterpret_cast<void **>(p) = L::cabeza;
            L::cabeza = p;
            ++L::cuenta;
            return;
        }
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const AsignadorColeccion<U> &) const noexcept {
        return true;
    }
};

}  // namespace

Coleccion::Ptr Coleccion::create() { return std::allocate_shared<Coleccion>(AsignadorColeccion<Coleccion>()); }

size_t Coleccion::hashKey(QStringView key) {
    // FNV-1a over the case-folded UTF-16 units: equal for keys that compare
    // equal without regard to case.
    size_t hash = 1469598103934665603ULL;
    for (QChar c : key) {
        const char16_t u = c.unicode();
        const char16_t f = u < 128 ? (u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u) : QChar::toCaseFolded(u);
        hash = (hash ^ f) * 1099511628211ULL;
    }
    return hash;
}

bool Coleccion::sameKey(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x == y) continue;
        // Beyond ASCII the full case-insensitive comparison decides.
        if (x >= 128 || y >= 128) return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= 'A' && x <= 'Z') x = char16_t(x + 32);
        if (y >= 'A' && y <= 'Z') y = char16_t(y + 32);
        if (x != y) return false;
    }
    return true;
}

void Coleccion::buildIndex() const {
    // Room for what the entries were reserved for, at most half full.
    const size_t wanted = std::max(m_items.capacity() - m_head, m_items.size() - m_head) * 2;
    size_t size = 16;
    while (size < wanted) size *= 2;
    m_slots.assign(size, Slot{0, kEmpty});
    m_slotsUsed = 0;
    m_indexValid = true;
    for (size_t i = m_head; i < m_items.size(); ++i)
        if (!m_items[i].key.isEmpty()) indexInsert(hashKey(m_items[i].key), i);
}

void Coleccion::indexInsert(size_t hash, size_t absolute) const {
    if ((m_slotsUsed + 1) * 4 > m_slots.size() * 3) {
        // Too full (or too many removed slots): rebuilt from the entries,
        // where this one already stands.
        buildIndex();
        return;
    }
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.entry == kEmpty || slot.entry == kDeleted) {
            if (slot.entry == kEmpty) ++m_slotsUsed;
            slot = Slot{hash, absolute};
            return;
        }
    }
}

void Coleccion::indexRemove(size_t absolute) const {
    const size_t hash = hashKey(m_items[absolute].key);
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask; m_slots[i].entry != kEmpty; i = (i + 1) & mask) {
        if (m_slots[i].entry == absolute) {
            m_slots[i].entry = kDeleted;
            return;
        }
    }
}

size_t Coleccion::findKey(QStringView key) const {
    if (key.isEmpty()) return npos;
    if (Count() < kScanLimit && !m_indexValid) {
        for (size_t i = m_head; i < m_items.size(); ++i) {
            const QString &k = m_items[i].key;
            if (k.size() == key.size() && sameKey(k, key)) return i;
        }
        return npos;
    }
    return findKey(key, hashKey(key));
}

size_t Coleccion::findKey(QStringView key, size_t hash) const {
    if (!m_indexValid) buildIndex();
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.entry == kEmpty) return npos;
        if (slot.entry != kDeleted && slot.hash == hash && sameKey(m_items[slot.entry].key, key)) return slot.entry;
    }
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
    const bool indexed = !key.isEmpty() && (m_indexValid || Count() >= kScanLimit);
    const size_t hash = indexed ? hashKey(key) : 0;
    if (!key.isEmpty() && (indexed ? findKey(key, hash) : findKey(key)) != npos) raiseError(errnum::DuplicateKey);
    const bool append = absolute == m_items.size();
    if (m_items.capacity() == 0) m_items.reserve(kInline);  // most records are small: the inline room
    // Built in place: the value is moved once, straight into the entry.
    if (append)
        m_items.emplace_back(key, std::move(item));
    else
        m_items.emplace(m_items.begin() + static_cast<std::ptrdiff_t>(absolute), key, std::move(item));
    if (!m_indexValid) return;
    if (!append)
        m_indexValid = false;  // later entries moved
    else if (indexed)
        indexInsert(hash, absolute);
}

void Coleccion::Add(const Variant &item, const QString &key) { insertAt(m_items.size(), Variant(item), key); }

void Coleccion::Add(Variant &&item, const QString &key) { insertAt(m_items.size(), std::move(item), key); }

void Coleccion::Add(const Variant &item, const QString &key, const Variant &before, const Variant &after) {
    const bool hasBefore = !before.isEmpty();
    const bool hasAfter = !after.isEmpty();
    if (hasBefore && hasAfter) raiseError(errnum::InvalidCall);
    if (hasBefore)
        insertAt(resolvePosition(before), Variant(item), key);
    else if (hasAfter)
        insertAt(resolvePosition(after) + 1, Variant(item), key);
    else
        insertAt(m_items.size(), Variant(item), key);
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
        if (m_indexValid && !m_items[absolute].key.isEmpty()) indexRemove(absolute);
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
    m_indexValid = false;  // the slots are kept for the next fill
}

void Coleccion::Set(int position, const Variant &item) { m_items[absoluteOf(position)].value = item; }

void Coleccion::Set(const QString &key, const Variant &item) {
    const size_t i = findKey(key);
    if (i == npos) raiseError(errnum::InvalidCall);
    m_items[i].value = item;
}

}  // namespace core
