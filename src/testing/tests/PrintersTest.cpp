// What a failing check shows for the Qt types and the variant: the text
// itself, quoted, with what cannot be seen escaped.

#include "core/Variant.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Each row pairs what the printer gives with the text expected, and PrintToString runs for the
// whole table before the first comparison. Backslashes in `expected` are doubled for C++, so
// "\"\\x01\"" stands for a quote, \x01 and a quote.
TEST(Printers, TextsAndBytesReadAsTheyAreWithTheInvisibleSpelledOut) {
    const struct {
        const char *name;
        std::string shown, expected;
    } cases[] = {
        {"a Spanish text", testing::PrintToString(QString::fromUtf8("Declaración: sí")), "\"Declaración: sí\""},
        {"line ends and a tab", testing::PrintToString(QStringLiteral("a\r\nb\tc")), "\"a\\r\\nb\\tc\""},
        {"quotes and backslash", testing::PrintToString(QStringLiteral("\"C:\\x\"")), "\"\\\"C:\\\\x\\\"\""},
        {"a control character", testing::PrintToString(QString(QChar(0x01))), "\"\\x01\""},
        {"an empty text", testing::PrintToString(QString()), "\"\""},
        {"a list of texts", testing::PrintToString(QStringList{QStringLiteral("S"), QStringLiteral("_")}),
         "{ \"S\", \"_\" }"},
        {"Windows-1252 bytes", testing::PrintToString(QByteArray("S\xED\r\n")), "\"S\\xED\\r\\n\""},
        {"bytes with a zero", testing::PrintToString(QByteArray("a\0b", 3)), "\"a\\x00b\""},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the others; the name tells which
    // row failed.
    for (const auto &c : cases) EXPECT_EQ(c.shown, c.expected) << c.name;
}

// The same 5 appears as String, Long and Integer: the type in front is what tells two variants
// apart when their values read alike. The date prints day first, so 5 March 2005 gives 05/03/2005.
TEST(Printers, AVariantShowsItsMemoryTypeBeforeItsValue) {
    const struct {
        core::Variant value;
        std::string expected;
    } cases[] = {
        {core::Variant(), "Empty"},
        {core::Variant::null(), "Null"},
        {core::Variant(QStringLiteral("5")), "String \"5\""},
        {core::Variant(int32_t(5)), "Long 5"},
        {core::Variant::integer(5), "Integer 5"},
        {core::Variant(true), "Boolean True"},
        {core::Variant(QDate(2005, 3, 5)), "Date 05/03/2005"},
        {core::Variant(std::make_shared<core::Objeto>()), "Object"},
    };
    for (const auto &c : cases) EXPECT_EQ(testing::PrintToString(c.value), c.expected);
}

// Streaming goes another way than PrintToString: the text comes out without the quotes that the
// tests above expect.
TEST(Printers, ATextStreamedIntoAFailureMessageIsItsText) {
    EXPECT_EQ((testing::Message() << QString::fromUtf8("Sí")).GetString(), "Sí");
}

}  // namespace
