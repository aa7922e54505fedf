#include "core/Variant.h"

#include "core/Vb.h"
#include "core/VbError.h"

#include <cmath>

namespace core {

// The virtual destructor makes Objeto polymorphic, which the dynamic cast in Variant::as()
// requires.
Objeto::~Objeto() = default;

VarType Variant::type() const {
    // The cases follow the order of the alternatives in m_v, not the VarType numbers; reordering
    // or inserting an alternative there means renumbering them here.
    switch (m_v.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Integer;
    case 3: return VarType::Long;
    case 4: return VarType::Double;
    case 5: return VarType::Currency;
    case 6: return VarType::Date;
    case 7: return VarType::Boolean;
    case 8: return VarType::String;
    default: return VarType::Object;
    }
}

bool Variant::isNumber() const {
    switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency: return true;
    default: return false;
    }
}

QString Variant::toString() const {
    switch (type()) {
    case VarType::Empty: return {};
    // raiseError does not return, so this case cannot fall through to the next.
    case VarType::Null: raiseError(errnum::InvalidUseOfNull);
    case VarType::Integer: return QString::number(std::get<int16_t>(m_v));
    case VarType::Long: return QString::number(std::get<int32_t>(m_v));
    case VarType::Double: return vb::doubleToString(std::get<double>(m_v));
    case VarType::Currency: return std::get<Currency>(m_v).toString();
    case VarType::Date: {
        const QDateTime &d = std::get<QDateTime>(m_v);
        // A time of exactly midnight is left out of the text, so it reads the same as a plain
        // date.
        if (d.time() == QTime(0, 0)) return d.toString(QStringLiteral("dd/MM/yyyy"));
        return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case VarType::Boolean: return std::get<bool>(m_v) ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::String: return std::get<QString>(m_v);
    case VarType::Object: raiseError(errnum::TypeMismatch);
    }
    return {};
}

double Variant::toDouble() const {
    switch (type()) {
    case VarType::Empty: return 0;
    case VarType::Null: raiseError(errnum::InvalidUseOfNull);
    case VarType::Integer: return std::get<int16_t>(m_v);
    case VarType::Long: return std::get<int32_t>(m_v);
    case VarType::Double: return std::get<double>(m_v);
    case VarType::Currency: return std::get<Currency>(m_v).toDouble();
    case VarType::Date: {
        // Days since 30-12-1899, the fraction for the time.
        const QDateTime &d = std::get<QDateTime>(m_v);
        // Noon on 1 January 1900 is 2 days after the base date plus half a day, giving 2.5.
        const qint64 days = QDate(1899, 12, 30).daysTo(d.date());
        return static_cast<double>(days) + d.time().msecsSinceStartOfDay() / 86400000.0;
    }
    // True is -1 in Basic, so it also becomes -1 in the conversions that pass through here.
    case VarType::Boolean: return std::get<bool>(m_v) ? -1 : 0;
    case VarType::String: {
        return vb::numberFromText(std::get<QString>(m_v));
    }
    case VarType::Object: raiseError(errnum::TypeMismatch);
    }
    return 0;
}

int32_t Variant::toLong() const {
    switch (type()) {
    case VarType::Integer: return std::get<int16_t>(m_v);
    case VarType::Long: return std::get<int32_t>(m_v);
    case VarType::Currency: {
        const int64_t s = std::get<Currency>(m_v).scaled();
        int64_t q = s / Currency::Scale;
        const int64_t r = s % Currency::Scale;
        const int64_t twice = (r < 0 ? -r : r) * 2;
        // Halves go to the even neighbour: 2.5 (25000) stays 2, 3.5 becomes 4. The sign comes from
        // s because q may be 0, as for -0.6, which must give -1.
        if (twice > Currency::Scale || (twice == Currency::Scale && (q % 2 != 0))) q += (s < 0) ? -1 : 1;
        if (q > INT32_MAX || q < INT32_MIN) raiseError(errnum::Overflow);
        return static_cast<int32_t>(q);
    }
    default: {
        const double d = vb::roundHalfEven(toDouble());
        // Tested after rounding, so 2147483647.4 still fits. The negated form also catches NaN,
        // for which both comparisons are false.
        if (!(d >= -2147483648.0 && d <= 2147483647.0)) raiseError(errnum::Overflow);
        return static_cast<int32_t>(d);
    }
    }
}

int16_t Variant::toInteger() const {
    // A Long is already whole and fits a double exactly, so it skips the rounding and needs only
    // the range test.
    const double d = type() == VarType::Long ? std::get<int32_t>(m_v) : vb::roundHalfEven(toDouble());
    if (!(d >= -32768.0 && d <= 32767.0)) raiseError(errnum::Overflow);
    return static_cast<int16_t>(d);
}

Currency Variant::toCurrency() const {
    switch (type()) {
    case VarType::Integer: return Currency::fromUnits(std::get<int16_t>(m_v));
    case VarType::Long: return Currency::fromUnits(std::get<int32_t>(m_v));
    case VarType::Currency: return std::get<Currency>(m_v);
    case VarType::String: {
        Currency c;
        // Parsing the text directly keeps its decimal digits exact; only text that tryParse
        // refuses takes the route through a double.
        if (Currency::tryParse(std::get<QString>(m_v), &c)) return c;
        return Currency::fromDouble(vb::numberFromText(std::get<QString>(m_v)));
    }
    default: return Currency::fromDouble(toDouble());
    }
}

bool Variant::toBool() const {
    switch (type()) {
    case VarType::Boolean: return std::get<bool>(m_v);
    case VarType::String: {
        const QString t = std::get<QString>(m_v).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0)
            return false;
        // Text that is none of the four words is judged as a number, so "0" is False.
        return vb::numberFromText(t) != 0;
    }
    case VarType::Currency: return !std::get<Currency>(m_v).isZero();
    default: return toDouble() != 0;
    }
}

QDateTime Variant::toDate() const {
    switch (type()) {
    case VarType::Date: return std::get<QDateTime>(m_v);
    case VarType::String: {
        const QString t = std::get<QString>(m_v).trimmed();
        // The first format that fits wins, and slashed dates are read day first: "3/4/2024" is 3
        // April. Text holding a bare serial number such as "45000" fits none and raises type
        // mismatch.
        for (const char *fmt : {"d/M/yyyy", "d-M-yyyy", "yyyy-MM-dd", "d/M/yyyy H:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
            const QDateTime d = QDateTime::fromString(t, QLatin1String(fmt));
            if (d.isValid()) return d;
            const QDate dd = QDate::fromString(t, QLatin1String(fmt));
            if (dd.isValid()) return QDateTime(dd, QTime(0, 0));
        }
        raiseError(errnum::TypeMismatch);
    }
    case VarType::Null: raiseError(errnum::InvalidUseOfNull);
    case VarType::Object: raiseError(errnum::TypeMismatch);
    default: {
        const double serial = toDouble();
        const double days = std::floor(serial);
        const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
        const int ms = static_cast<int>(std::llround((serial - days) * 86400000.0));
        return QDateTime(date, QTime(0, 0).addMSecs(ms));
    }
    }
}

// The caller gets its own share of the object. A null result can also come from a variant of type
// Object that holds an empty pointer.
ObjetoPtr Variant::object() const {
    if (const auto *p = std::get_if<ObjetoPtr>(&m_v)) return *p;
    return nullptr;
}

// The alternatives are compared before the values and nothing is converted: Integer 1 differs from
// Long 1, and text is case-sensitive. Two Nulls are equal.
bool Variant::operator==(const Variant &o) const { return m_v == o.m_v; }

}  // namespace core
