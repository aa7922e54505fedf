/*
 * Checks the Basic text and number functions together with the Variant conversions they lean on.
 * Most tests walk a table of inputs and expected values; where an error is expected, errorOf runs
 * the call and gives back the error number, 0 when nothing was raised. The edges get the most
 * attention: halves, the limits of the integer types, the two roads for reading whole numbers, and
 * values beyond a double.
 */
#include "core/Vb.h"
#include "core/VbError.h"

#include "testing/VbErrors.h"

#include <cmath>
#include <gtest/gtest.h>

using core::Variant;
namespace errnum = core::errnum;

using testing_support::errorOf;

TEST(Vb, ValReadsTheLeadingNumber) {
    // Reading stops at the first character that does not fit: "1,5" gives 1 because the comma is
    // no decimal mark, and "1e" drops its unfinished exponent. Blanks vanish beforehand, so "- 4"
    // is -4.
    struct Case {
        const char *text;
        double value;
    } cases[] = {
        {"", 0},        {"abc", 0},   {"12abc", 12}, {"  1 2 3", 123}, {"-3.5x", -3.5},
        {"1,5", 1},     {".5", 0.5},  {"1e2", 100},  {"1e", 1},        {"&H1F", 31},
        {"&HFFFF", -1}, {"&O17", 15}, {"+4", 4},     {"- 4", -4},      {"007", 7},
    };
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(vb::Val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Vb, WholeNumberConversionsRoundHalfToEvenAndOverflow) {
    // error is 0 where the conversion must succeed; lng counts only in those rows. An Empty value
    // converts to 0, whereas Null raises.
    struct Case {
        Variant in;
        long error;
        int32_t lng;
    } cases[] = {
        {Variant(2.5), 0, 2},
        {Variant(3.5), 0, 4},
        {Variant(-2.5), 0, -2},
        {Variant(QStringLiteral(" 1.5 ")), 0, 2},
        {Variant(QStringLiteral("2147483647")), 0, 2147483647},
        {Variant(QStringLiteral("2147483648")), errnum::Overflow, 0},
        {Variant(QStringLiteral("12a")), errnum::TypeMismatch, 0},
        {Variant(), 0, 0},
        {Variant::null(), errnum::InvalidUseOfNull, 0},
        {Variant(core::Currency::fromDouble(0.5)), 0, 0},
        {Variant(core::Currency::fromDouble(1.5)), 0, 2},
        {Variant(true), 0, -1},
    };
    for (const auto &c : cases) {
        int32_t got = 0;
        // got is set inside the call, so it keeps its 0 when the conversion raises.
        const long err = errorOf([&] { got = vb::CLng(c.in); });
        EXPECT_EQ(err, c.error) << c.in.varType();
        if (!c.error) {
            EXPECT_EQ(got, c.lng);
        }
    }
    // The half goes to the even 32768, one past the 16-bit limit, while 32766.5 on the next line
    // goes down to 32766 and fits.
    EXPECT_EQ(errorOf([] { (void)vb::CInt(Variant(32767.5)); }), errnum::Overflow);
    EXPECT_EQ(vb::CInt(Variant(32766.5)), 32766);
    EXPECT_EQ(vb::CInt(Variant(-32768)), -32768);
}

// Whole-number texts take a short road; it must give what the general
// reading gives, at its edges too.
TEST(Vb, WholeNumberTextsReadAsTheGeneralReadingDoes) {
    // Fifteen digits is the longest text for the short road; those of 16 and 19 digits take the
    // general one, and so does "12." for its point.
    struct Case {
        const char *text;
        double value;
    } cases[] = {
        {"0", 0},
        {"007", 7},
        {"-12", -12},
        {"+12", 12},
        {" 40 ", 40},
        {"999999999999999", 999999999999999.0},
        {"1234567890123456", 1234567890123456.0},
        {"-1234567890123456789", -1234567890123456789.0},
        {"12.", 12},
    };
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(vb::CDbl(Variant(QString::fromLatin1(c.text))), c.value) << c.text;
    // An equality check cannot tell -0.0 from 0.0, so the sign bit is looked at.
    EXPECT_TRUE(std::signbit(vb::CDbl(Variant(QStringLiteral("-0")))));
    // Signs and digits alone do not make a number: a sign after a digit, or with no digit, must be
    // refused.
    EXPECT_EQ(errorOf([] { (void)vb::CDbl(Variant(QStringLiteral("1-2"))); }), errnum::TypeMismatch);
    EXPECT_EQ(errorOf([] { (void)vb::CDbl(Variant(QStringLiteral("-"))); }), errnum::TypeMismatch);
}

TEST(Vb, CurrencyAndBooleanConversions) {
    // 12345678.9 ten-thousandths round to 12345679.
    EXPECT_EQ(vb::CCur(Variant(QStringLiteral("1234.56789"))).scaled(), 12345679);
    EXPECT_EQ(vb::CCur(Variant(7)).scaled(), 70000);
    EXPECT_EQ(errorOf([] { (void)vb::CCur(Variant(QStringLiteral("x"))); }), errnum::TypeMismatch);
    EXPECT_TRUE(vb::CBool(Variant(QStringLiteral("true"))));
    // The Spanish word is accepted besides the English one, but a bare "S" further down is a type
    // mismatch.
    EXPECT_TRUE(vb::CBool(Variant(QStringLiteral("Verdadero"))));
    EXPECT_FALSE(vb::CBool(Variant(QStringLiteral("0"))));
    EXPECT_TRUE(vb::CBool(Variant(-1)));
    EXPECT_EQ(errorOf([] { (void)vb::CBool(Variant(QStringLiteral("S"))); }), errnum::TypeMismatch);
}

TEST(Vb, IsNumeric) {
    for (const char *t : {"1", " -1.5 ", "+.5", "1E5", "&HFF", "007"})
        EXPECT_TRUE(vb::IsNumeric(Variant(QString::fromLatin1(t)))) << t;
    // The whole text must fit, so "1E" fails here although Val reads 1 from it.
    for (const char *t : {"", " ", "abc", "1a", "1,5.3", "1E", "-", "."})
        EXPECT_FALSE(vb::IsNumeric(Variant(QString::fromLatin1(t)))) << t;
    // Empty is numeric although the empty text above is not.
    EXPECT_TRUE(vb::IsNumeric(Variant()));
    EXPECT_FALSE(vb::IsNumeric(Variant::null()));
}

TEST(Vb, TextFunctionsCountCharactersAndTrimBlanksOnly) {
    const QString s = QStringLiteral("Año ñandú");
    EXPECT_EQ(vb::Len(s), 9);
    EXPECT_EQ(vb::Left(s, 3), "Año");
    EXPECT_EQ(vb::Right(s, 5), "ñandú");
    // The fifth character is the ñ after the blank; counting UTF-8 bytes would land elsewhere.
    EXPECT_EQ(vb::Mid(s, 5, 2), "ña");
    EXPECT_EQ(vb::Mid(s, 20, 2), "");
    EXPECT_EQ(vb::Mid(s, 5), "ñandú");
    // The tabs at the ends shield the blanks inside them, so nothing is cut.
    EXPECT_EQ(vb::Trim(QStringLiteral("\t a b \t")), "\t a b \t");
    EXPECT_EQ(vb::Trim(QStringLiteral("  a b  ")), "a b");
    EXPECT_EQ(vb::UCase(QStringLiteral("ñandú")), "ÑANDÚ");
    EXPECT_EQ(vb::InStr(QStringLiteral("A\\B\\C"), QStringLiteral("\\")), 2);
    // The search begins at position 3, past the first backslash at 2, yet the answer counts from
    // the start of the text.
    EXPECT_EQ(vb::InStr(3, QStringLiteral("A\\B\\C"), QStringLiteral("\\")), 4);
    EXPECT_EQ(vb::InStrRev(QStringLiteral("A\\B\\C"), QStringLiteral("\\")), 4);
    EXPECT_EQ(vb::InStr(QStringLiteral("abc"), QStringLiteral("")), 1);
    EXPECT_EQ(errorOf([] { (void)vb::Left(QStringLiteral("a"), -1); }), errnum::InvalidCall);
    EXPECT_EQ(errorOf([] { (void)vb::Mid(QStringLiteral("a"), 0, 1); }), errnum::InvalidCall);
    // 128 is the code in Windows-1252, not the Unicode one, which would be 8364.
    EXPECT_EQ(vb::Asc(QStringLiteral("€")), 128);
    EXPECT_EQ(vb::Chr(241), "ñ");
}

TEST(Vb, DoubleText) {
    // 1e15 is the first whole power of ten written with an exponent; the 15-digit number below it
    // is still plain. 0.1 + 0.2 loses its stray last digits because 15 are kept.
    struct Case {
        double v;
        const char *text;
    } cases[] = {
        {0, "0"},           {1.5, "1.5"},    {-0.05, "-0.05"},    {1234567.891, "1234567.891"},
        {0.1 + 0.2, "0.3"}, {1e15, "1E+15"}, {1.5e-5, "1.5E-05"}, {123456789012345.0, "123456789012345"},
    };
    for (const auto &c : cases) EXPECT_EQ(vb::doubleToString(c.v), QString::fromLatin1(c.text)) << c.v;
}

TEST(Variant, TypesAndStrings) {
    // The numbers are the Basic type codes. A plain C++ int makes a Long (3); the 16-bit Integer
    // (2) has to be asked for with integer().
    EXPECT_EQ(Variant().varType(), 0);
    EXPECT_EQ(Variant::null().varType(), 1);
    EXPECT_EQ(Variant::integer(3).varType(), 2);
    EXPECT_EQ(Variant(3).varType(), 3);
    EXPECT_EQ(Variant(3.0).varType(), 5);
    EXPECT_EQ(Variant(core::Currency()).varType(), 6);
    EXPECT_EQ(Variant(QDate(2005, 1, 2)).varType(), 7);
    EXPECT_EQ(Variant("x").varType(), 8);
    EXPECT_EQ(Variant(false).varType(), 11);
    EXPECT_EQ(Variant(QDate(2005, 1, 2)).toString(), "02/01/2005");
    EXPECT_EQ(Variant(core::Currency::fromDouble(12.5)).toString(), "12.5");
    EXPECT_EQ(Variant(QStringLiteral("02/01/2005")).toDate().date(), QDate(2005, 1, 2));
    // A number read as a date is a count of days, and 38354 falls on 2 January 2005.
    EXPECT_EQ(Variant(38354.0).toDate().date(), QDate(2005, 1, 2));
    EXPECT_TRUE(Variant(1) == Variant(1));
    EXPECT_FALSE(Variant(1) == Variant(1.0)) << "same type and value";
}

TEST(Vb, NumbersBeyondTheRangeOfADoubleOverflow) {
    // A 1 with 400 zeros, beyond the largest double of about 1.8e308.
    const QString huge = QStringLiteral("1") + QString(400, u'0');
    EXPECT_EQ(errorOf([] { (void)vb::Val(QStringLiteral("1e999")); }), errnum::Overflow);
    // The trailing letters end the reading but do not save it: the leading number alone overflows.
    EXPECT_EQ(errorOf([&] { (void)vb::Val(huge + QStringLiteral("abc")); }), errnum::Overflow);
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("1e308x")), 1e308);
    // Too small is not an error and reads as 0, unlike too large.
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("1e-999")), 0);
    // Overflow and type mismatch must stay distinct through each conversion, and toBool has to
    // refuse a huge number as well.
    struct Case {
        std::function<void()> call;
        long error;
    } cases[] = {
        {[&] { (void)Variant(huge).toCurrency(); }, errnum::Overflow},
        {[&] { (void)Variant(huge).toLong(); }, errnum::Overflow},
        {[&] { (void)Variant(huge).toDouble(); }, errnum::Overflow},
        {[] { (void)Variant(QStringLiteral("1e999")).toBool(); }, errnum::Overflow},
        {[] { (void)Variant(QStringLiteral("12x")).toCurrency(); }, errnum::TypeMismatch},
        {[] { (void)Variant(QStringLiteral("")).toLong(); }, errnum::TypeMismatch},
    };
    for (const auto &c : cases) EXPECT_EQ(errorOf(c.call), c.error);
    EXPECT_FALSE(vb::IsNumeric(Variant(huge))) << "IsNumeric answers false, it never raises";
}
