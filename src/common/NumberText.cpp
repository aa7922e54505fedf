#include "common/NumberText.h"

#include "core/VbError.h"

namespace common::numbertext {

bool allDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

QString groupFromRight(QStringView text, QStringView separator) {
    const qsizetype n = text.size();
    if (n <= 3) return text.toString();
    const qsizetype groups = (n - 1) / 3;
    QString out;
    out.reserve(n + groups * separator.size());
    qsizetype head = n - groups * 3;  // 1..3 characters before the first separator
    out.append(text.left(head));
    for (qsizetype i = head; i < n; i += 3) {
        out.append(separator);
        out.append(text.mid(i, 3));
    }
    return out;
}

core::Currency checkedAmount(__int128 scaled) {
    if (scaled > INT64_MAX || scaled < INT64_MIN) core::raiseError(core::errnum::Overflow);
    return core::Currency::fromScaled(static_cast<int64_t>(scaled));
}

int64_t powerOfTen(int exponent) {
    int64_t p = 1;
    for (int i = 0; i < exponent; ++i) p *= 10;
    return p;
}

}  // namespace common::numbertext
