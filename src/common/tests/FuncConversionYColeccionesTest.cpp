/*
 * Checks the conversions between currency amounts and their texts, mostly through tables of input
 * and expected result. Amounts are written out for the screen, the database and files, rounded,
 * split into sign, integer and decimal texts, and built again from such parts. Amounts hold four
 * decimals and end at 922337203685477.5807 and -922337203685477.5808, so many cases sit on those
 * edges. A message box recorder stands by where a conversion may report trouble: it must stay
 * empty for good input and hold one box with the right text for bad input.
 */
#include "common/FuncConversionYColecciones.h"
#include "core/VbError.h"
#include "common/tests/ConversionTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace fc = common::FuncConversionYColecciones;
using conversion_tests::cur;
using conversion_tests::q;
using core::Currency;

namespace {

// Taken from core rather than typed here, so the tests compare with the same text that core gives
// for the error number.
const QString Overflow = core::VbError::standardDescription(core::errnum::Overflow);
const QString TypeMismatch = core::VbError::standardDescription(core::errnum::TypeMismatch);

}  // namespace

TEST(FuncConversionYColecciones, AmountToScreenText) {
    // showZero matters only for an amount that is exactly zero: without it the text is empty, with
    // it the zero is written with its decimals. The miles flag turns the thousands points on; the
    // decimal comma is there either way.
    struct Case {
        const char *amount;
        bool miles;
        int decimals;
        bool showZero;
        const char *text;
    } cases[] = {
        {"1234567.891", true, 2, false, "1.234.567,89"},
        {"1234567.891", false, 2, false, "1234567,89"},
        {"1234567.891", true, 0, false, "1.234.568"},
        {"0", true, 2, false, ""},
        {"0", true, 2, true, "0,00"},
        {"0", false, 0, true, "0"},
        {"0.004", true, 2, false, "0,00"},   // the zero test comes before rounding
        {"-0.004", true, 2, false, "0,00"},  // rounds to zero: no sign
        {"-1234.5", true, 2, false, "-1.234,50"},
        {"1.2345", false, 7, false, "1,2345"},  // 7 decimals act as 4
        {"1.5", false, -1, false, "2"},         // -1 decimals act as 0
        {"2.345", false, 2, false, "2,35"},
        {"-2.345", false, 2, false, "-2,35"},
        {"2.344", false, 2, false, "2,34"},
        {"999.9999", true, 3, false, "1.000,000"},
        {"123", true, 1, false, "123,0"},
        {"-999999.5", true, 0, false, "-1.000.000"},
        {"922337203685477.5807", true, 4, false, "922.337.203.685.477,5807"},
        {"-922337203685477.5808", true, 4, false, "-922.337.203.685.477,5808"},
        {"-922337203685477.5808", false, 2, false, "-922337203685477,58"},
        // Rounded beyond the currency range, and still written exactly.
        {"922337203685477.5807", true, 0, false, "922.337.203.685.478"},
    };
    // One recorder for the whole table, since no case may show a box. That includes the largest
    // amount at 0 decimals, which curRedondear has to report as an overflow.
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases)
        EXPECT_EQ(fc::strMEM_PAN_Currency(cur(c.amount), c.miles, c.decimals, c.showZero), q(c.text))
            << c.amount << " miles=" << c.miles << " decimals=" << c.decimals;
    EXPECT_EQ(boxes->count(), 0);
}

TEST(FuncConversionYColecciones, AmountToDatabaseAndFileText) {
    // The decimal mark is a point here, not the screen's comma, and an exact zero gives an empty
    // text. Halves go away from zero, so 7.25 with one decimal is 7.3, and more than four decimals
    // count as four.
    struct Case {
        const char *amount;
        int32_t decimals;
        const char *text;
    } cases[] = {
        {"-1234.5", 2, "-1234.50"},  // never a thousands separator
        {"0", 2, ""},
        {"1234567.891", 2, "1234567.89"},
        {"0.004", 2, "0.00"},
        {"-0.05", 2, "-0.05"},
        {"7", 0, "7"},
        {"7.25", 1, "7.3"},
        {"1.23456", 9, "1.2346"},
    };
    for (const auto &c : cases) {
        const Currency amount = cur(c.amount);
        // Both writers are held to the same expected text, so a change to one of them alone shows
        // up here.
        EXPECT_EQ(fc::strMEM_BAS_Currency(amount, c.decimals), q(c.text)) << c.amount;
        EXPECT_EQ(fc::strMEM_FIC_Currency(amount, c.decimals), q(c.text)) << c.amount;
    }
}

TEST(FuncConversionYColecciones, RoundsHalfAwayFromZero) {
    // Halves move away from zero on both sides: 0.125 gives 0.13 and -0.125 gives -0.13, where
    // halves to even would give 0.12. Decimals are held between 0 and 4, so 1.25 at -3 becomes 1
    // and 1.2345 at 9 stays as it is.
    struct Case {
        const char *amount;
        int decimals;
        const char *rounded;
    } cases[] = {
        {"0.125", 2, "0.13"},
        {"-0.125", 2, "-0.13"},
        {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},
        {"0.4999", 0, "0"},
        {"9.9995", 3, "10"},
        {"2.345", 2, "2.35"},
        {"-2.345", 2, "-2.35"},
        {"2.344", 2, "2.34"},
        {"1.2345", 4, "1.2345"},
        {"1.2345", 9, "1.2345"},
        {"1.25", -3, "1"},
        {"0", 2, "0"},
        {"-922337203685477.5808", 4, "-922337203685477.5808"},
        {"-922337203685477.5808", 2, "-922337203685477.58"},
        {"922337203685477.5807", 2, "922337203685477.58"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases)
        EXPECT_EQ(fc::curRedondear(cur(c.amount), c.decimals), cur(c.rounded)) << c.amount << " @" << c.decimals;
    EXPECT_EQ(boxes->count(), 0);
}

TEST(FuncConversionYColecciones, RoundingBeyondTheRangeIsReported) {
    // To no decimals these become 922337203685478 and -922337203685478, each just past its end of
    // the range. The same amounts fit at 2 decimals, because .58 is reached by rounding towards
    // zero.
    for (const char *amount : {"922337203685477.5807", "-922337203685477.5808"}) {
        testing_support::ScopedRecordingBoxes boxes;
        // After the report the caller gets a default amount, neither a wrapped value nor the
        // nearest limit.
        EXPECT_EQ(fc::curRedondear(cur(amount), 0), Currency()) << amount;
        ASSERT_EQ(boxes->count(), 1) << amount;
        EXPECT_EQ(boxes->last().title, q("Redondear"));
        EXPECT_EQ(boxes->last().text, Overflow);
        EXPECT_EQ(boxes->last().icon, platform::Icon::Information);
    }
}

TEST(FuncConversionYColecciones, SplitsNumberTexts) {
    // A maximum of 0 means no cut at all, so 12,34567 keeps its five decimals. A part without
    // digits comes back as "0", and a plus sign comes back as no sign. Thousands points are
    // skipped like other characters that are not digits.
    struct Case {
        const char *text;
        const char *mark;
        int maximum;
        const char *sign, *integer, *decimals;
    } cases[] = {
        {"  -1.234,5  ", ",", 4, "-", "1234", "5"},
        {"", ",", 4, "", "0", "0"},
        {"12,34567", ",", 2, "", "12", "34"},  // cut, not rounded
        {"12,34567", ",", 0, "", "12", "34567"},
        {"+7", ",", 4, "", "7", "0"},
        {"1,2,3", ",", 4, "", "1", "23"},   // a second mark changes nothing
        {"1-2a3", ",", 4, "", "123", "0"},  // a sign that is not first is skipped
        {"-,5", ",", 4, "-", "0", "5"},
        {"12.5", ".", 4, "", "12", "5"},
        {"abc", ",", 4, "", "0", "0"},
    };
    for (const auto &c : cases) {
        // Filled with "x" beforehand, so that an output left untouched cannot pass for an empty
        // sign or a right answer.
        QString sign = q("x"), integer = q("x"), decimals = q("x");
        fc::SepararNumeroEnPartes(q(c.text), q(c.mark), sign, integer, decimals, c.maximum);
        EXPECT_EQ(sign, q(c.sign)) << c.text;
        EXPECT_EQ(integer, q(c.integer)) << c.text;
        EXPECT_EQ(decimals, q(c.decimals)) << c.text;
    }
}

TEST(FuncConversionYColecciones, BuildsAmountsFromParts) {
    // Decimals beyond the fourth go one place at a time with halves to even, unlike curRedondear.
    // 0.123450001 first loses its last 1 and then its zeros, and the 0.12345 left over is a half
    // that goes to the even 0.1234; rounded in one go it would be 0.1235. By the same rule 0.00015
    // becomes 0.0002. Blanks around the parts and leading zeros do no harm.
    struct Case {
        const char *sign, *integer, *decimals;
        const char *amount;
    } cases[] = {
        {"-", "12", "05", "-12.05"},
        {"", "", "", "0"},
        {" - ", " 12 ", " 5 ", "-12.5"},
        {"+", "1", "2345", "1.2345"},
        {"", "0", "00005", "0"},  // 0.00005 held to four places: halves to even
        {"", "0", "00015", "0.0002"},
        {"", "0", "123456", "0.1235"},
        {"", "0", "99999", "1"},
        {"", "0", "123450001", "0.1234"},  // rounded one place at a time
        {"", "0", "1234500000000000000000001", "0.1234"},
        {"", "000000000000000000000012", "5", "12.5"},
        {"", "922337203685477", "5807", "922337203685477.5807"},
        {"-", "922337203685477", "5808", "-922337203685477.5808"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases)
        EXPECT_EQ(fc::curFormarCurrency(q(c.sign), q(c.integer), q(c.decimals)), cur(c.amount))
            << c.sign << "|" << c.integer << "|" << c.decimals;
    EXPECT_EQ(boxes->count(), 0);
}

TEST(FuncConversionYColecciones, AmountTooLargeIsReportedNotWrapped) {
    // Beyond the range of every number type, and still an amount too large.
    static const std::string hugeInteger(400, '9');
    // Only the part that does not fit is lost: with sign "-", integer 922337203685478 and decimals
    // 25 the integer counts as 0 and -0.25 remains. When both parts fit but 922337203685477.5808
    // is one ten-thousandth too much, the whole amount is 0; with a minus sign it would still fit.
    // The table holds bare pointers, so the long string has to outlive it.
    struct Case {
        const char *sign, *integer, *decimals;
        const char *amount;  // what the procedure goes on with
    } cases[] = {
        {"", "922337203685478", "", "0"},  // integer part beyond the range counts as 0
        {"-", "922337203685478", "25", "-0.25"}, {"", "99999999999999999999999", "", "0"},
        {"", "922337203685477", "5808", "0"},  // the sum leaves the range
        {"-", hugeInteger.c_str(), "5", "-0.5"},
    };
    for (const auto &c : cases) {
        // Renewed for each case, so that exactly one box per amount is proved, not merely a total.
        testing_support::ScopedRecordingBoxes boxes;
        EXPECT_EQ(fc::curFormarCurrency(q(c.sign), q(c.integer), q(c.decimals)), cur(c.amount)) << c.integer;
        ASSERT_EQ(boxes->count(), 1) << c.integer;
        EXPECT_EQ(boxes->last().text, q("Importe demasiado grande"));
        EXPECT_EQ(boxes->last().title, QString());
        EXPECT_EQ(boxes->last().icon, platform::Icon::Information);
    }
}

TEST(FuncConversionYColecciones, UnreadablePartShowsItsBoxAndCountsAsZero) {
    testing_support::ScopedRecordingBoxes boxes;
    // The integer part "1x" is no number and counts as 0, while the decimals are still used, which
    // leaves 0.5. The box carries the type mismatch text, not the one for too large an amount.
    EXPECT_EQ(fc::curFormarCurrency(q(""), q("1x"), q("5")), cur("0.5"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, q("Formar Currency"));
    EXPECT_EQ(boxes->last().text, TypeMismatch);
}

TEST(FuncConversionYColecciones, GroupsThousands) {
    // Groups of three are counted from the right, so 123456 gets one point and none in front. A
    // plus sign is dropped, a minus stays, blanks around the text or after the sign go, and a sign
    // without digits gives an empty text.
    struct Case {
        const char *text, *grouped;
    } cases[] = {
        {"+1000", "1.000"},  {"-", ""}, {"999", "999"},         {"1234567", "1.234.567"}, {"-1234567", "-1.234.567"},
        {" 1234 ", "1.234"}, {"", ""},  {"- 12345", "-12.345"}, {"123456", "123.456"},    {"+", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(fc::strPonerSeparadoresMiles(q(c.text)), q(c.grouped)) << c.text;
    // The same two marks that the screen texts in the first test are written with.
    EXPECT_EQ(fc::strSeparadorDecimal(), q(","));
    EXPECT_EQ(fc::strSeparadorMiles(), q("."));
}
