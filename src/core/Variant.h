#pragma once
// The value of any memory type, with the Basic conversion rules the
// libraries rely on. Objects (collections, object values, entries) are held
// by shared pointer, so copying a variant shares the object as Basic does.

#include "core/Currency.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <variant>

namespace core {

// The type numbers of the automation variant (VarType).
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Boolean = 11,
};

// Base of everything a variant or a collection can hold as an object.
class Objeto {
public:
    virtual ~Objeto();
};
using ObjetoPtr = std::shared_ptr<Objeto>;

class Variant {
public:
    Variant() = default;  // Empty
    Variant(int32_t v) : m_v(v) {}
    Variant(bool v) : m_v(v) {}
    Variant(double v) : m_v(v) {}
    Variant(Currency v) : m_v(v) {}
    Variant(const QString &v) : m_v(v) {}
    Variant(QString &&v) : m_v(std::move(v)) {}
    Variant(const char *v) : m_v(QString::fromUtf8(v)) {}
    Variant(const QDateTime &v) : m_v(v) {}
    Variant(const QDate &v) : m_v(QDateTime(v, QTime(0, 0))) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<Objeto, T>>>
    Variant(std::shared_ptr<T> obj) : m_v(ObjetoPtr(std::move(obj))) {}

    static Variant null() {
        Variant v;
        v.m_v = NullTag{};
        return v;
    }
    static Variant integer(int16_t v) {
        Variant r;
        r.m_v = v;
        return r;
    }

    VarType type() const;
    int varType() const { return static_cast<int>(type()); }

    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isObject() const { return type() == VarType::Object; }
    bool isString() const { return type() == VarType::String; }
    // Integer, long, double, currency (the numeric memory types).
    bool isNumber() const;

    // Basic conversions: CStr, CLng, CInt, CCur, CDbl, CBool, CDate. They
    // raise type mismatch for a value that does not convert, overflow for a
    // number out of range, and invalid use of Null for Null.
    QString toString() const;
    int32_t toLong() const;
    int16_t toInteger() const;
    Currency toCurrency() const;
    double toDouble() const;
    bool toBool() const;
    QDateTime toDate() const;

    ObjetoPtr object() const;  // null pointer when not an object
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(object());
    }

    // Raw access for code that has checked the type.
    const QString *stringPtr() const { return std::get_if<QString>(&m_v); }
    // The object held, without taking a share of it; null when not an object.
    Objeto *objectPtr() const {
        const ObjetoPtr *p = std::get_if<ObjetoPtr>(&m_v);
        return p ? p->get() : nullptr;
    }

    // Same type and same value; objects compare by identity.
    bool operator==(const Variant &o) const;
    bool operator!=(const Variant &o) const { return !(*this == o); }

private:
    struct NullTag {
        bool operator==(const NullTag &) const { return true; }
    };
    std::variant<std::monostate, NullTag, int16_t, int32_t, double, Currency, QDateTime, bool, QString, ObjetoPtr> m_v;
};

}  // namespace core
