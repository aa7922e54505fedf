#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
QByteArray everyByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    return all;
}
}  // namespace

TEST(CodePage, EveryByteRoundTrips) {
    EXPECT_EQ(toAnsi(fromAnsi(everyByte())), everyByte());
    EXPECT_EQ(toOem(fromOem(everyByte())), everyByte());
}

TEST(CodePage, ConvertsTheCharactersOfEachPage) {
    struct Case {
        const char *utf8;
        QByteArray ansi, oem;
    } cases[] = {
        {"€", "\x80", "?"},  // no euro in 850
        {"ñÑ", "\xf1\xd1", "\xa4\xa5"},
        {"áéíóú", "\xe1\xe9\xed\xf3\xfa", "\xa0\x82\xa1\xa2\xa3"},
        {"Çü", "\xc7\xfc", "\x80\x81"},
        {"ı", "?", "\xd5"},  // dotless i is 850 only
        {"─╬", "??", "\xc4\xce"},
        {"‚ŠŸ", "\x82\x8a\x9f", "???"},
        {"日本", "??", "??"},
        {"A=1;", "A=1;", "A=1;"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(toAnsi(text), c.ansi) << c.utf8;
        EXPECT_EQ(toOem(text), c.oem) << c.utf8;
        if (!c.ansi.contains('?')) {
            EXPECT_EQ(fromAnsi(c.ansi), text) << c.utf8;
            EXPECT_TRUE(fitsAnsi(text)) << c.utf8;
        } else {
            EXPECT_FALSE(fitsAnsi(text)) << c.utf8;
        }
        if (!c.oem.contains('?')) {
            EXPECT_EQ(fromOem(c.oem), text) << c.utf8;
        }
    }
}

TEST(CodePage, OemToCharReadsTheAnsiBytesAsOem) {
    // "¤" is byte A4 in 1252, which is "ñ" in 850.
    EXPECT_EQ(oemToChar(QString::fromUtf8("¤")), QString::fromUtf8("ñ"));
    EXPECT_EQ(charToOem(QString::fromUtf8("ñ")), QString::fromUtf8("¤"));
    const QString mixed = QString::fromUtf8("Año: Çé");
    EXPECT_EQ(oemToChar(charToOem(mixed)), mixed);
}
