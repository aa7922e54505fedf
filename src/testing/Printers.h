#pragma once
// How QString, QByteArray and core::Variant read in a failing check. Every
// test file gets this header before its own (the testing library adds it to
// their compile line), so each binary prints a type one way: left to
// GoogleTest, a QString is a container of 2-byte objects shown as raw bytes.

#include "core/Variant.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <concepts>
#include <ostream>

namespace testing_support {

// Quoted, with control characters, quotes and backslashes escaped. Bytes
// from 0x80 are kept as they are for UTF-8 text (QString), escaped for
// bytes of no known encoding (QByteArray).
inline void printQuoted(const char *data, qsizetype size, bool escapeHighBytes, std::ostream *os) {
    static const char kHex[] = "0123456789ABCDEF";
    *os << '"';
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        switch (c) {
        case '\n': *os << "\\n"; break;
        case '\r': *os << "\\r"; break;
        case '\t': *os << "\\t"; break;
        case '"': *os << "\\\""; break;
        case '\\': *os << "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7F || (c >= 0x80 && escapeHighBytes))
                *os << "\\x" << kHex[c >> 4] << kHex[c & 0xF];
            else
                *os << static_cast<char>(c);
        }
    }
    *os << '"';
}

}  // namespace testing_support

// A template, so that a test file's own older printer of the same signature
// still compiles beside it (and, being a plain function, wins there).
template <class T>
requires std::same_as<T, QString>
void PrintTo(const T &text, std::ostream *os) {
    const QByteArray utf8 = text.toUtf8();
    testing_support::printQuoted(utf8.constData(), utf8.size(), false, os);
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os) {
    testing_support::printQuoted(bytes.constData(), bytes.size(), true, os);
}

// A QString streamed into a failure message, as its text.
inline std::ostream &operator<<(std::ostream &os, const QString &text) { return os << text.toStdString(); }

namespace core {

// The memory type, then the value: Long 5 and String "5" are told apart.
inline void PrintTo(const Variant &value, std::ostream *os) {
    switch (value.type()) {
    case VarType::Empty: *os << "Empty"; return;
    case VarType::Null: *os << "Null"; return;
    case VarType::Object: *os << "Object"; return;
    case VarType::String:
        *os << "String ";
        ::PrintTo(*value.stringPtr(), os);
        return;
    case VarType::Integer: *os << "Integer "; break;
    case VarType::Long: *os << "Long "; break;
    case VarType::Double: *os << "Double "; break;
    case VarType::Currency: *os << "Currency "; break;
    case VarType::Date: *os << "Date "; break;
    case VarType::Boolean: *os << "Boolean "; break;
    }
    *os << value.toString().toStdString();
}

}  // namespace core
