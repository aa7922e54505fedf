/*
 * Pins the screen manager's conversions with tables of typed and shown texts against the values
 * expected. Two helpers carry most checks: one turns a value into screen text, the other turns a
 * text back into a typed value, both driven by one record of field options, so a round trip uses
 * the same options in both directions. Because the conversions trap their errors and return a
 * default, a result of 0 or an empty text proves little alone; tests therefore also count the
 * recorded message boxes. Direct calls cover the narrower procedures, such as dates, times and
 * database texts.
 */
#include "conversions/FuncConversionYColecciones.h"

#include "common/FuncConversionYColecciones.h"
#include "common/tests/ConversionTestSupport.h"
#include "core/VbError.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace sc = conversions::FuncConversionYColecciones;
using conversion_tests::cur;
using conversion_tests::q;
using core::Currency;
using core::Variant;

namespace {

// The box text expected for numbers beyond 32 bits, taken from the same error table instead of
// being spelled out, so a change of wording there does not break these tests.
const QString Overflow = core::VbError::standardDescription(core::errnum::Overflow);

// Field format of the memory-to-screen and screen-to-memory calls, with the
// defaults of a plain box.
struct Field {
    // With 0 a text is not cut, and a "FECHA" text is then not normalised either: " 1/2/3 " comes
    // back as "1/2/3", while length 10 gives "01-02-2003".
    int32_t length = 0;
    int32_t decimals = 0;
    bool showZero = false;
    // Zero filling depends on this flag: 42 with length 5 and zerosLeft shows "00042" as a code
    // but "42" otherwise.
    bool code = false;
    bool thousands = false;
    const char *kind = "";
    bool zerosLeft = false;
    bool zerosRight = false;
    bool pointToComma = false;
    // On by default so that negative numbers survive a round trip; when off, "-5" reads as 0, not
    // as 5.
    bool signAllowed = true;
};

QString shown(const Variant &value, const Field &f) {
    // The zero flags go left before right here, whereas strMEM_PAN_Long and strMEM_PAN_String take
    // right before left. All are bool, so the compiler accepts a swapped pair without a word.
    return sc::strMEM_PAN(value, f.length, f.decimals, f.showZero, f.code, f.thousands, q(f.kind), f.zerosLeft,
                          f.zerosRight);
}

Variant readBack(const QString &text, const char *memoryType, const Field &f) {
    // varPAN_MEM trims its argument in place through a non-const reference, so it gets a copy and
    // the caller's text stays as it was for failure messages.
    QString typed = text;
    return sc::varPAN_MEM(typed, q(memoryType), f.length, f.decimals, q(f.kind), f.pointToComma, f.signAllowed);
}

}  // namespace

// For "1.234,567" with 2 decimals the point is skipped and the comma marks the decimals, so
// 1234.567 becomes 1234.57. "-0,005" becomes -0.01 because halves go away from zero, unlike the
// integers further down, whose halves go to even.
TEST(ScreenConversions, ScreenAmountsToMemory) {
    struct Case {
        const char *text;
        int32_t decimals;
        bool pointToComma;
        bool signAllowed;
        const char *amount;
    } cases[] = {
        {"1.234,567", 2, false, true, "1234.57"},
        {"-0,005", 2, false, true, "-0.01"},
        {"12,5", 2, false, true, "12.5"},
        {"abc", 2, false, true, "0"},
        {"", 2, false, true, "0"},
        {"12.5", 2, false, true, "125"},  // "." groups thousands on screen
        {"12.5", 2, true, true, "12.5"},
        {"-5", 2, false, false, "0"},
        {"  +3,14159 ", 3, false, true, "3.142"},  // four decimal digits kept, then rounded
        {"1,99999", 4, false, true, "1.9999"},     // more than four digits are cut first
        {"-922.337.203.685.477,5808", 4, false, true, "-922337203685477.5808"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases) {
        Field f;
        f.decimals = c.decimals;
        f.pointToComma = c.pointToComma;
        f.signAllowed = c.signAllowed;
        const Variant value = readBack(q(c.text), "CUR", f);
        // The type is asserted first, so a value of the wrong type ends the test here and is not
        // converted by the next line into something that might match.
        ASSERT_EQ(value.type(), core::VarType::Currency) << c.text;
        EXPECT_EQ(value.toCurrency(), cur(c.amount)) << c.text;
    }
    EXPECT_EQ(sc::curPAN_MEM_Currency(q("1.234,567"), 2), cur("1234.57"));
    // Shows that the zeros for "abc" and the empty text are ordinary results and not the fallback
    // of a trapped error.
    EXPECT_EQ(boxes->count(), 0);
}

TEST(ScreenConversions, ScreenAmountBeyondTheRangeIsReported) {
    testing_support::ScopedRecordingBoxes boxes;
    // Currency ends a little above 922,337,203,685,477, so this amount of nearly ten thousand
    // million million cannot be held and zero comes back along with the box.
    EXPECT_EQ(sc::curPAN_MEM_Currency(q("9.999.999.999.999.999,00"), 2), Currency());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, q("Importe demasiado grande"));
    EXPECT_EQ(boxes->last().title, QString());
}

// The change depends on how many marks there are, not on where they stand: two points ("1.234.5")
// or a comma already present ("1.5,") leave the text alone, while a lone "." still becomes ",".
TEST(ScreenConversions, PointToComma) {
    struct Case {
        const char *text, *result;
    } cases[] = {{"1.234.5", "1.234.5"}, {"1,5", "1,5"}, {"12.5", "12,5"}, {"", ""}, {"1.5,", "1.5,"}, {".", ","}};
    for (const auto &c : cases) EXPECT_EQ(sc::strPuntoAComa(q(c.text)), q(c.result)) << c.text;
}

// A point groups thousands only when the digits fit that pattern: "1.234" is 1234, but "1.2345"
// and "1.234.5" do not fit and read as the leading number, 1.2345 and 1.234, both giving 1. In
// "1.234,9" the decimals are dropped, not rounded up to 1235.
TEST(ScreenConversions, ScreenNumbersToMemory) {
    struct Case {
        const char *text;
        bool signAllowed;
        int32_t number;
    } cases[] = {
        {"12abc", true, 12},
        {"", true, 0},
        {"-5", false, 0},
        {"-5", true, -5},
        {"2.5", true, 2},  // a decimal point: the leading number, halves to even
        {"3.5", true, 4},
        {"1.2345", true, 1},
        {"1.234.5", true, 1},
        // Grouped by thousands as the screen shows integers.
        {"1.234", true, 1234},
        {"1.234.567", true, 1234567},
        {"-1.234.567", true, -1234567},
        {"+1.000", true, 1000},
        {"1.234,9", true, 1234},
        {"2.147.483.647", true, 2147483647},
        {"-2.147.483.648", true, INT32_MIN},
        {"  42  ", true, 42},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases) {
        Field f;
        f.signAllowed = c.signAllowed;
        // The memory type is passed in lower case on purpose here: the type name has to match
        // whatever its case.
        const Variant value = readBack(q(c.text), "lng", f);
        ASSERT_EQ(value.type(), core::VarType::Long) << c.text;
        EXPECT_EQ(value.toLong(), c.number) << c.text;
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST(ScreenConversions, NumberBeyond32BitsIsReported) {
    for (const char *text : {"2.147.483.648", "99999999999", "-3.000.000.000"}) {
        // A new recorder for each text, so the count of exactly one box belongs to that text
        // alone.
        testing_support::ScopedRecordingBoxes boxes;
        EXPECT_EQ(sc::lngPAN_MEM_Long(q(text)), 0) << text;
        ASSERT_EQ(boxes->count(), 1) << text;
        EXPECT_EQ(boxes->last().title, q("PAN->MEM (long)"));
        EXPECT_EQ(boxes->last().text, Overflow);
    }
}

// Only the single letter counts as true, after trimming and in either case; "SI" is false, just
// like an empty or unknown text.
TEST(ScreenConversions, BooleansAndTexts) {
    struct BoolCase {
        const char *text;
        bool value;
    } bools[] = {{"s", true}, {"  S ", true}, {"N", false}, {"X", false}, {"", false}, {"SI", false}};
    for (const auto &c : bools) {
        EXPECT_EQ(readBack(q(c.text), "BOO", Field{}), Variant(c.value)) << c.text;
        EXPECT_EQ(sc::booPAN_MEM_Boolean(q(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(sc::strMEM_PAN_Boolean(true), q("S"));
    EXPECT_EQ(sc::strMEM_PAN_Boolean(false), q("N"));

    EXPECT_EQ(sc::strPAN_MEM_String(q("  abcdef  "), 3, q("")), q("abc"));
    // The cut to 3 characters leaves "ab " and the blank at the end is trimmed again, so trimming
    // has to happen after the cut as well as before it.
    EXPECT_EQ(sc::strPAN_MEM_String(q("ab cdef"), 3, q("TEXTO")), q("ab"));
    EXPECT_EQ(sc::strPAN_MEM_String(q(" 42 "), 5, q("CODIGO")), q("42"));  // no zeros on the way in
    EXPECT_EQ(sc::strPAN_MEM_String(q(" 1/2/3 "), 10, q(" fecha ")), q("01-02-2003"));
    EXPECT_EQ(sc::strPAN_MEM_String(q(" 1/2/3 "), 0, q("FECHA")), q("1/2/3"));
    // A text that names no date reaches memory as typed, for the validator
    // to report as invalid.
    EXPECT_EQ(sc::strPAN_MEM_String(q(" 12-345 "), 10, q("FECHA")), q("12-345"));
    EXPECT_EQ(sc::strPAN_MEM_String(q("31-04-2005"), 10, q("FECHA")), q("31-04-2005"));
    // Six digits split as day 12, month 34, which is no date, so the digits are kept as typed.
    EXPECT_EQ(sc::strPAN_MEM_String(q("123456"), 10, q("FECHA")), q("123456"));
    EXPECT_EQ(sc::strPAN_MEM_String(q("7:5"), 8, q("HORA")), q("07:05:00"));

    QString typed = q("   keep me  ");
    // The type name carries blanks and lower case to show that both are ignored.
    const Variant value = sc::varPAN_MEM(typed, q(" str "), 0, 0, q(""), false, true);
    EXPECT_EQ(typed, q("keep me"));  // the caller's text is trimmed too
    EXPECT_EQ(value, Variant(q("keep me")));
}

TEST(ScreenConversions, UntreatableTypesShowTheirBox) {
    testing_support::ScopedRecordingBoxes boxes;
    QString typed = q(" x ");
    // An unknown type still hands back the trimmed text beside the box, so the user's input is not
    // lost; in the other direction, below, the result is empty.
    EXPECT_EQ(sc::varPAN_MEM(typed, q("DBL"), 0, 0, q(""), false, true), Variant(q("x")));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, q("Variable de tipo no tratable 'DBL'"));
    EXPECT_EQ(boxes->last().title, QString());

    struct Case {
        Variant value;
        const char *text;
    } cases[] = {
        {Variant(), "Variable de tipo no tratable '0'"},
        {Variant::integer(5), "Variable de tipo no tratable '2'"},
        {Variant(2.5), "Variable de tipo no tratable '5'"},
        {Variant(QDate(2005, 3, 7)), "Variable de tipo no tratable '7'"},
    };
    for (const auto &c : cases) {
        // One recorder serves the whole table, so it is emptied before each value; otherwise the
        // count would grow and the assertion of one box would fail from the first case on.
        boxes->clear();
        EXPECT_EQ(shown(c.value, Field{}), QString()) << c.text;
        ASSERT_EQ(boxes->count(), 1) << c.text;
        EXPECT_EQ(boxes->last().text, q(c.text));
        EXPECT_EQ(boxes->last().title, QString());
    }
}

TEST(ScreenConversions, MemoryToScreen) {
    auto amount = [](const char *a, int32_t decimals, bool thousands, bool showZero) {
        Field f;
        f.decimals = decimals;
        f.thousands = thousands;
        f.showZero = showZero;
        return shown(cur(a), f);
    };
    EXPECT_EQ(amount("1234.5", 2, true, false), q("1.234,50"));
    EXPECT_EQ(amount("-1234.5", 2, true, false), q("-1.234,50"));
    EXPECT_EQ(amount("0", 2, true, true), q("0,00"));
    // A zero amount with showZero off is an empty text, which is harmless for reading back since
    // an empty text reads as 0.
    EXPECT_EQ(amount("0", 2, true, false), q(""));

    // Codes lose their sign and are cut to the length: -42 at 5 gives "00042" and 123456 at 4
    // gives "1234". With both zero flags set, the left one wins for numbers. The lowest integer
    // needs care, as its magnitude 2147483648 does not fit in 32 signed bits; padded to 12 it is
    // "002147483648". A negative length neither fills nor cuts, and "-7" keeps its sign.
    struct LongCase {
        int32_t value;
        int32_t length;
        bool showZero, thousands, code, zerosRight, zerosLeft;
        const char *text;
    } longs[] = {
        {1234567, 0, false, true, false, false, false, "1.234.567"},
        {-1234567, 0, false, true, false, false, false, "-1.234.567"},
        {42, 5, false, false, true, false, true, "00042"},
        {123456, 4, false, false, true, false, true, "1234"},
        {-42, 5, false, false, true, false, true, "00042"},
        {42, 5, false, false, true, true, false, "42000"},
        {42, 5, false, false, true, true, true, "00042"},
        {42, 5, false, false, false, false, true, "42"},  // not a code: no zeros
        {0, 5, false, false, true, false, true, ""},
        {0, 3, true, false, true, false, true, "000"},
        {-7, -3, true, false, true, false, true, "-7"},
        {INT32_MIN, 12, false, false, true, false, true, "002147483648"},
    };
    for (const auto &c : longs)
        EXPECT_EQ(sc::strMEM_PAN_Long(c.value, c.length, c.showZero, c.thousands, c.code, c.zerosRight, c.zerosLeft),
                  q(c.text))
            << c.value;

    // With both flags set a text is filled on both sides, unlike a number: "42" at length 5 lacks
    // 3 characters, so three zeros go before and three after, giving "00042000". "4A" is not all
    // digits and gets none. "31-04-2005 x" names no date, so it is merely cut to 10 characters.
    struct TextCase {
        const char *value;
        int32_t length;
        const char *kind;
        bool code, zerosRight, zerosLeft;
        const char *text;
    } texts[] = {
        {"42", 5, "CODIGO", true, false, true, "00042"},
        {"4A", 5, "CODIGO", true, false, true, "4A"},
        {"42", 5, "CODIGO", true, true, true, "00042000"},  // the same run on both sides
        {"  abcdef ", 4, "", false, false, false, "abcd"},
        {"ab  cdef", 4, "", false, false, false, "ab"},
        {"not a date", 10, "FECHA", false, false, false, "not a date"},  // shown as typed, never lost
        {"31-04-2005 x", 10, "FECHA", false, false, false, "31-04-2005"},
        {"not a date", 0, "FECHA", false, false, false, "not a date"},
        {"29-2-2004", 10, "fecha", false, false, false, "29-02-2004"},
        {"23:59:59", 8, "HORA", false, false, false, "23:59:59"},
    };
    for (const auto &c : texts)
        EXPECT_EQ(sc::strMEM_PAN_String(q(c.value), c.length, q(c.kind), c.code, c.zerosRight, c.zerosLeft), q(c.text))
            << c.value;
}

// Letters are dropped and a fourth part runs on into the third, so "1/2/3/4" has year "34", hence
// 2034. A missing year counts as 0 and becomes 2000. Without separators only 6 or 8 digits can be
// split, so the seven of "1022005" give an empty text.
TEST(ScreenConversions, Dates) {
    struct Case {
        const char *text, *date;
    } cases[] = {
        {"1/2/3", "01-02-2003"},
        {"010203", "01-02-2003"},
        {"01022003", "01-02-2003"},
        {"1.1.50", "01-01-2050"},
        {"1-1-51", "01-01-1951"},
        {"12-05", "12-05-2000"},
        {"29-02-2004", "29-02-2004"},
        {"29-02-2005", ""},
        {"31-04-2005", ""},
        {"32-01-2005", ""},
        {"", ""},
        {"   ", ""},
        {" 7-3-2005 ", "07-03-2005"},
        {"1/13/2005", ""},
        {"0/1/2005", ""},
        {"1-1-10000", ""},
        {"1/2/3/4", "01-02-2034"},
        {"1a-2b-2005", "01-02-2005"},
        {"1-1-0999", "01-01-0999"},
        {"99999999999-1-2005", ""},
        {"1022005", ""},
        // Parts of any length: leading zeros count for nothing, a number
        // beyond 32 bits is out of range and never read as year 0 (2000).
        {"1-1-99999999999", ""},
        {"1-1-000000000002005", "01-01-2005"},
        {"0000000000001-02-2005", "01-02-2005"},
        {"1-1-99999999999999999999999999", ""},
    };
    for (const auto &c : cases) EXPECT_EQ(sc::strNormalizarFecha(q(c.text)), q(c.date)) << c.text;

    // Started at -1, a value the call should not leave behind, so the month of 0 checked below
    // proves that the parameter was written.
    int32_t day = -1, month = -1, year = -1;
    // Splitting does not validate: a missing month comes out as 0 and a missing year as 2000.
    // Rejecting such a date is left to the normalising procedures.
    sc::DescomponerFecha(q("5"), day, month, year);
    EXPECT_EQ(day, 5);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(year, 2000);
    EXPECT_EQ(sc::strFechaFormato(q("07/03/2005")), q("07-03-2005"));
    EXPECT_EQ(sc::strFechaFormato(q("31/04/2005")), q(""));

    struct Database {
        const char *text, *date;
    } stored[] = {{"2005-03-07", "07-03-2005"}, {"2005-3-7", ""}, {" 2005-03-07 ", "07-03-2005"},
                  {"2005-02-30", ""},           {"", ""},         {"abcdefghij", ""}};
    for (const auto &c : stored) {
        EXPECT_EQ(sc::strFechaBAS_PAN(q(c.text)), q(c.date)) << c.text;
        // The same rows must give the same dates through the general database reader; length 0 is
        // passed so that no cut interferes, and the kind is matched despite blanks and case.
        EXPECT_EQ(sc::strBAS_MEM_String(q(c.text), 0, q(" fec ")), q(c.date)) << c.text;
    }
}

// Missing parts count as 0, so "0" is midnight, yet an empty text stays empty. Digits without
// colons are not split as they are for dates: "123456" is taken as hours and is out of range.
TEST(ScreenConversions, Times) {
    struct Case {
        const char *text, *time;
    } cases[] = {
        {"7:5", "07:05:00"},
        {"23:59:59", "23:59:59"},
        {"24:00", ""},
        {"12:60", ""},
        {"123456", ""},
        {"", ""},
        {"0", "00:00:00"},
        {"1:2:3:4", "01:02:34"},
        {" 9h:30m ", "09:30:00"},
        {"12:00:60", ""},
        {"99999999999:00", ""},
        {"0:99999999999999999999", ""},
        {"0000000000012:30", "12:30:00"},
    };
    for (const auto &c : cases) EXPECT_EQ(sc::strNormalizarHora(q(c.text)), q(c.time)) << c.text;
}

TEST(ScreenConversions, DatabaseTextsToMemory) {
    EXPECT_EQ(sc::strBAS_MEM_String(q("  abcdef "), 3, q("TXT")), q("abc"));
    EXPECT_EQ(sc::strBAS_MEM_String(q("ab  cdef"), 4, q("TXT")), q("ab"));
    EXPECT_EQ(sc::strBAS_MEM_String(q(" abc "), 0, q("TXT")), q("abc"));
    EXPECT_EQ(sc::strBAS_MEM_String(q(" abc "), 3, q("TXT")), q("abc"));

    // The cut comes before the reading, so "12345" at length 2 gives 12. Blanks between digits are
    // skipped, making "1 2" 12, and halves go to even: 12.5 gives 12 but 13.5 gives 14.
    struct Case {
        const char *text;
        int32_t length;
        int32_t number;
    } cases[] = {
        {"", 20, 0},     {"  ", 20, 0},  {"12", 20, 12},   {"12.5", 20, 12}, {"13.5", 20, 14},
        {"-7x", 20, -7}, {"abc", 20, 0}, {"12345", 2, 12}, {"1 2", 20, 12},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases) {
        // Set to true beforehand because the procedure is only promised to clear the flag on
        // failure, so a caller must not pass it uninitialised.
        bool ok = true;
        EXPECT_EQ(sc::lngBAS_MEM_Long(q(c.text), c.length, &ok), c.number) << c.text;
        EXPECT_TRUE(ok) << c.text << ": a 0 read from a text is a value";
    }
    EXPECT_EQ(boxes->count(), 0);

    bool ok = true;
    EXPECT_EQ(sc::lngBAS_MEM_Long(q("99999999999"), 20, &ok), 0);
    EXPECT_FALSE(ok) << "a number beyond 32 bits is no 0";
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, q("(long) BAS -> MEM"));
    EXPECT_EQ(boxes->last().text, Overflow);
}

TEST(ScreenConversions, DigitsAndDecimalMark) {
    EXPECT_TRUE(sc::booSoloDigitos(q("")));
    EXPECT_TRUE(sc::booSoloDigitos(q("0123456789")));
    EXPECT_FALSE(sc::booSoloDigitos(q("12 ")));
    EXPECT_FALSE(sc::booSoloDigitos(q("-1")));
    EXPECT_EQ(sc::strSeparadorDecimal(), q(","));
}

// What a screen shows must read back as the value it was made from.
TEST(ScreenConversions, RoundTripsOfEveryKind) {
    testing_support::ScopedRecordingBoxes boxes;

    // Numbers, with and without thousands separators.
    for (int32_t n :
         {0, 1, -1, 7, 999, 1000, -1000, 1234, 12345, 123456, 1234567, -1234567, 1000000, INT32_MAX, INT32_MIN}) {
        for (bool thousands : {false, true}) {
            Field f;
            f.thousands = thousands;
            // Both settings are tried: with showZero on, 0 is shown as a digit; with it off,
            // further down, 0 is shown as an empty text and must still read back as 0.
            f.showZero = true;
            const QString text = shown(Variant(n), f);
            EXPECT_EQ(readBack(text, "LNG", f), Variant(n)) << n << " shown as " << text.toStdString();
            f.showZero = false;
            EXPECT_EQ(readBack(shown(Variant(n), f), "LNG", f), Variant(n)) << n;
        }
    }

    // Numeric codes that fit their length (zeros on the right change the
    // number by design).
    for (int32_t n : {0, 7, 42, 1234, 99999}) {
        for (bool thousands : {false, true}) {
            Field f;
            f.length = 5;
            f.code = true;
            f.zerosLeft = true;
            f.showZero = true;
            f.thousands = thousands;
            const QString text = shown(Variant(n), f);
            EXPECT_EQ(readBack(text, "LNG", f), Variant(n)) << n << " shown as " << text.toStdString();
        }
    }

    // Text codes: once stored as shown, they stay.
    for (const char *code : {"00042", "4A", "12345", "A"}) {
        Field f;
        f.length = 5;
        f.code = true;
        f.zerosLeft = true;
        f.kind = "CODIGO";
        EXPECT_EQ(readBack(shown(Variant(q(code)), f), "STR", f), Variant(q(code))) << code;
    }
    {
        Field f;
        f.length = 5;
        f.code = true;
        f.zerosLeft = true;
        f.kind = "CODIGO";
        // "42" itself does not come back, because the shown "00042" is what gets stored. The
        // second showing must then leave it alone, so the form settles after one pass.
        const QString once = shown(readBack(shown(Variant(q("42")), f), "STR", f), f);
        EXPECT_EQ(once, q("00042"));
    }

    // Amounts: the amount comes back rounded to the field's decimals.
    for (const char *a : {"0", "0.01", "-0.01", "1234.5", "-1234.5", "1234567.891", "0.005", "-0.005", "999.995",
                          "922337203685477.49", "-922337203685477.49", "0.0001", "-9999.9999"}) {
        // The largest amounts end in .49 so that they fit at each of these decimals: at 0 they
        // round down to 922337203685477, while .50 would round up past the range of Currency.
        for (int32_t decimals : {0, 1, 2, 4}) {
            for (bool thousands : {false, true}) {
                Field f;
                f.decimals = decimals;
                f.thousands = thousands;
                f.showZero = true;
                const Currency amount = cur(a);
                const QString text = shown(amount, f);
                // The screen holds only the rounded amount, so that is what must return, not the
                // original: 0.005 at 2 decimals is expected back as 0.01, and 999.995 as 1000.
                const Currency expected = common::FuncConversionYColecciones::curRedondear(amount, decimals);
                EXPECT_EQ(readBack(text, "CUR", f), Variant(expected))
                    << a << " @" << decimals << " shown as " << text.toStdString();
            }
        }
    }

    // Dates and times, typed any way: the normal form is stable.
    for (const char *d : {"07-03-2005", "29-02-2004", "01-01-2050", "01-01-1951", "31-12-9999", "01-01-0100"}) {
        // The length must be above 0 here, or the date would pass through without being normalised
        // and the check would prove nothing. The year 0100 is the first that is not moved into
        // 1951..2050.
        Field f;
        f.length = 10;
        f.kind = "FECHA";
        EXPECT_EQ(readBack(shown(Variant(q(d)), f), "STR", f), Variant(q(d))) << d;
    }
    for (const char *t : {"00:00:00", "07:05:00", "23:59:59", "12:30:01"}) {
        Field f;
        f.length = 8;
        f.kind = "HORA";
        EXPECT_EQ(readBack(shown(Variant(q(t)), f), "STR", f), Variant(q(t))) << t;
    }

    // Texts within their length, and booleans.
    for (const char *t : {"", "a", "Calle Mayor 1", "ÑANDÚ ÇA", "a  b"}) {
        Field f;
        f.length = 20;
        f.kind = "TEXTO";
        EXPECT_EQ(readBack(shown(Variant(q(t)), f), "STR", f), Variant(q(t))) << t;
    }
    for (bool b : {true, false}) EXPECT_EQ(readBack(shown(Variant(b), Field{}), "BOO", Field{}), Variant(b));

    // Without this check a trapped error whose fallback equals the expected value, such as 0 or an
    // empty text, would pass unnoticed.
    EXPECT_EQ(boxes->count(), 0);
}
