#pragma once
// Small helpers shared by the container and custom-format tests.

#include "core/Coleccion.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace fp_test {

inline void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The items of a collection as texts.
inline QStringList texts(const core::Coleccion &c) {
    QStringList out;
    for (const core::Variant &v : c) out << v.toString();
    return out;
}

// The items as "key=text", in order.
inline QStringList keyedTexts(const core::Coleccion &c) {
    QStringList out;
    for (int i = 1; i <= c.Count(); ++i) out << c.KeyAt(i) + "=" + c.Item(i).toString();
    return out;
}

}  // namespace fp_test
