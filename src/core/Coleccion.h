#pragma once
// The keyed collection every record of the system lives in: items in
// insertion order, read by 1-based position or by an optional text key;
// keys compare without regard to letter case. Adding a key already present,
// or reading or removing a missing key or position, raises the run-time
// error the Basic collection raises (457, 5 and 9).
//
// Storage: one vector of entries; removing the first item only moves a head
// mark (code empties collections that way), and keys are looked up by a
// scan while the collection is small and through a hash index over the
// entries once it grows.

#include "core/Variant.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace core {

class Coleccion : public Objeto {
    struct Entry {
        Entry() = default;
        Entry(const QString &k, Variant &&v) : key(k), value(std::move(v)) {}
        QString key;
        Variant value;
    };
    // Room for the first few entries inside the collection itself: most
    // collections are small records, which then take no allocation of
    // their own. A collection never moves (it is neither copied nor moved),
    // so the vector's allocator may point into it.
    static constexpr size_t kInline = 4;
    struct InlineRoom {
        alignas(Entry) unsigned char bytes[kInline * sizeof(Entry)];
        bool used = false;
    };
    template <class T>
    struct InlineAllocator {
        using value_type = T;
        InlineRoom *room;
        explicit InlineAllocator(InlineRoom *r) noexcept : room(r) {}
        template <class U>
        InlineAllocator(const InlineAllocator<U> &o) noexcept : room(o.room) {}
        T *allocate(size_t n) {
            if constexpr (std::is_same_v<T, Entry>) {
                if (n <= kInline && !room->used) {
                    room->used = true;
                    return reinterpret_cast<T *>(room->bytes);
                }
            }
            return std::allocator<T>().allocate(n);
        }
        void deallocate(T *p, size_t n) noexcept {
            if (static_cast<void *>(p) == static_cast<void *>(room->bytes)) {
                room->used = false;
                return;
            }
            std::allocator<T>().deallocate(p, n);
        }
        template <class U>
        bool operator==(const InlineAllocator<U> &o) const noexcept {
            return room == o.room;
        }
    };
    using Entries = std::vector<Entry, InlineAllocator<Entry>>;

public:
    using Ptr = std::shared_ptr<Coleccion>;
    // Made from blocks kept for reuse by the thread (see Coleccion.cpp).
    static Ptr create();

    Coleccion() {}  // user-provided: the inline room is left uninitialised
    Coleccion(const Coleccion &) = delete;
    Coleccion &operator=(const Coleccion &) = delete;

    int Count() const { return static_cast<int>(m_items.size() - m_head); }
    bool isEmpty() const { return Count() == 0; }
    // Room for this many items (a row of known width).
    void reserve(int count) { m_items.reserve(m_head + static_cast<size_t>(count)); }

    // Appends; an empty key means "no key". The rvalue form moves the value
    // in (no reference count traffic for a value built for the collection).
    void Add(const Variant &item, const QString &key = {});
    void Add(Variant &&item, const QString &key = {});
    // Inserts before or after an existing item, named by 1-based position
    // (a number) or by key (a text). At most one of before/after is given.
    void Add(const Variant &item, const QString &key, const Variant &before, const Variant &after = {});
    void AddBefore(const Variant &item, const QString &key, const Variant &before) { Add(item, key, before, {}); }
    void AddAfter(const Variant &item, const QString &key, const Variant &after) { Add(item, key, {}, after); }

    const Variant &Item(int position) const;
    const Variant &Item(const QString &key) const;
    const Variant &Item(const char *key) const { return Item(QString::fromUtf8(key)); }
    // A number is a position, anything else is read as a key.
    const Variant &Item(const Variant &indexOrKey) const;
    const Variant &operator[](int position) const { return Item(position); }
    const Variant &operator[](const QString &key) const { return Item(key); }

    void Remove(int position);
    void Remove(const QString &key);
    void Remove(const char *key) { Remove(QString::fromUtf8(key)); }
    void Remove(const Variant &indexOrKey);
    void Clear();

    // What trapping a failed Item() answers, without the error.
    bool Contains(const QString &key) const { return IndexOf(key) != 0; }
    const Variant *Find(const QString &key) const;
    // 1-based position of the key, 0 when absent.
    int IndexOf(const QString &key) const;
    // The key an item was added under (empty when none).
    QString KeyAt(int position) const;

    // Replaces the item in place, keeping its key and position.
    void Set(int position, const Variant &item);
    void Set(const QString &key, const Variant &item);

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Variant;
        using difference_type = std::ptrdiff_t;
        using pointer = const Variant *;
        using reference = const Variant &;
        const_iterator() = default;
        reference operator*() const { return m_it->value; }
        pointer operator->() const { return &m_it->value; }
        const_iterator &operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            auto t = *this;
            ++m_it;
            return t;
        }
        bool operator==(const const_iterator &o) const { return m_it == o.m_it; }

    private:
        friend class Coleccion;
        explicit const_iterator(Entries::const_iterator it) : m_it(it) {}
        Entries::const_iterator m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.begin() + static_cast<std::ptrdiff_t>(m_head)); }
    const_iterator end() const { return const_iterator(m_items.end()); }

    static QString foldKey(const QString &key) { return key.toCaseFolded(); }

private:
    // Absolute index of the entry holding the key, or npos.
    size_t findKey(QStringView key) const;
    size_t findKey(QStringView key, size_t hash) const;
    size_t resolvePosition(const Variant &indexOrKey) const;  // absolute index, raises
    size_t absoluteOf(int position) const;                    // raises
    void insertAt(size_t absolute, Variant &&item, const QString &key);
    void eraseAt(size_t absolute);

    // The key index: open addressing over the entries' own keys, so that
    // neither a lookup nor an insertion copies a key. Hashes and compares
    // without regard to case.
    struct Slot {
        size_t hash;
        size_t entry;  // absolute index, or kEmpty / kDeleted
    };
    static size_t hashKey(QStringView key);
    static bool sameKey(QStringView a, QStringView b);
    void buildIndex() const;
    void indexInsert(size_t hash, size_t absolute) const;
    void indexRemove(size_t absolute) const;

    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kEmpty = npos;
    static constexpr size_t kDeleted = npos - 1;
    static constexpr int kScanLimit = 12;  // below this, a scan beats hashing

    InlineRoom m_room;  // before the entries: made before and freed after them
    Entries m_items{InlineAllocator<Entry>(&m_room)};
    size_t m_head = 0;                  // entries before it have been removed from the front
    mutable std::vector<Slot> m_slots;  // a power of two in size while valid
    mutable size_t m_slotsUsed = 0;     // live and deleted slots
    mutable bool m_indexValid = false;
};

using ColeccionPtr = Coleccion::Ptr;

}  // namespace core
