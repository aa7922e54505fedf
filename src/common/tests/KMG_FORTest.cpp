/*
 * Pins down the exact texts and amounts that the conversion functions of common::KMG_FOR give,
 * from amounts written for database, screen and file to the splitting and cleaning of digit texts.
 * The tests are mainly tables of inputs and expected outputs walked in a loop. Where message boxes
 * matter, a ScopedRecordingBoxes is set up before the calls, so that a test can require silence
 * for ordinary input or read the title and text of the box that reports a failure. One helper
 * applies the separator removal rule step by step and serves as an independent reference for the
 * real function.
 */
#include "common/KMG_FOR.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "common/tests/ConversionTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

namespace kf = common::KMG_FOR;
using conversion_tests::cur;
using conversion_tests::q;
using core::Currency;

namespace {

// A failure box is titled with a fixed module text and the procedure name joined directly to it,
// so callers pass the colon as well, as in ":lngPotencia".
QString title(const char *procedure) {
    return q("Funciones generales de conversión de formatos") + QLatin1String(procedure);
}

}  // namespace

TEST(KMG_FOR, AmountTexts) {
    struct Case {
        const char *amount, *format, *bas, *pan, *fic;
    } cases[] = {
        {"1234.5", "E", "1234.5", "1.234,50", "123450"},
        {"1234.567", "E", "1234.57", "1.234,57", "123457"},
        {"1234.5", "P", "1235", "1.235", "1235"},
        {"0", "E", "0", "", "0"},
        {"-1234.567", "E", "-1234.57", "-1.234,57", "123457"},
        {"-0.004", "E", "0", "", "0"},
        {"7.5", "E", "7.5", "7,50", "750"},
        {"-7.5", "E", "-7.5", "-7,50", "750"},
        {"0.05", "E", "0.05", "0,05", "005"},
        {"0.005", "E", "0.01", "0,01", "001"},
        {"-0.5", "P", "-1", "-1", "1"},
        {"1234567.5", "X", "1234568", "1.234.568,00", "123456800"},  // only "E" keeps decimals
        {"922337203685477.5807", "E", "922337203685477.58", "922.337.203.685.477,58", "92233720368547758"},
        {"-922337203685477.5808", "E", "-922337203685477.58", "-922.337.203.685.477,58", "92233720368547758"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases) {
        const Currency amount = cur(c.amount);
        const QString format = q(c.format);
        EXPECT_EQ(kf::strCurrencyVAL_BAS(amount, format), q(c.bas)) << c.amount << " " << c.format;
        EXPECT_EQ(kf::strCurrencyVAL_PAN(amount, format), q(c.pan)) << c.amount << " " << c.format;
        EXPECT_EQ(kf::strCurrencyVAL_FIC(amount, format), q(c.fic)) << c.amount << " " << c.format;
    }
    // The table holds both ends of the Currency range, so no box here also means that rounding
    // 922337203685477.5807 to cents stays within that range.
    EXPECT_EQ(boxes->count(), 0);
}

// With a comma present the points are grouping, so 1.234,567 reads as 1234.567 and rounds to
// 1234.57. A lone point is the decimal mark even before three digits, so 1.234 becomes 1.23.
// Halves go away from zero, and a text without digits counts as 0.
TEST(KMG_FOR, ReadsNumberTextsRoundedByFormat) {
    struct Case {
        const char *text, *format, *amount;
    } cases[] = {
        {"1234.567", "E", "1234.57"},
        {"1.234,567", "E", "1234.57"},
        {"-0,005", "E", "-0.01"},
        {"12.5", "P", "13"},
        {"", "E", "0"},
        {"abc", "E", "0"},
        {"+7", "E", "7"},
        {"1.234", "E", "1.23"},
        {"0.995", "E", "1"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases) EXPECT_EQ(kf::curBAS_VAL(q(c.text), q(c.format)), cur(c.amount)) << c.text;
    // The parts -, 12 and 345 stand for -12.345, which "E" rounds away from zero to -12.35.
    EXPECT_EQ(kf::curCrearCurrency(q("-"), q("12"), q("345"), q("E")), cur("-12.35"));
    EXPECT_EQ(kf::curCrearCurrency(q("-"), q("922337203685477"), q("58"), q("E")), cur("-922337203685477.58"));
    // An empty integer part counts as 0, and "P" then rounds the remaining 0.5 up to 1.
    EXPECT_EQ(kf::curCrearCurrency(q("+"), q(""), q("5"), q("P")), cur("1"));
    EXPECT_EQ(boxes->count(), 0);
}

// An overflow does not escape as an exception: it shows one box and the caller receives what had
// been added up so far. With 922337203685477 and 99 the integer part fits, but adding .99 passes
// the maximum, which ends in .5807. With "P" the .6 is rounded to a whole unit first, and that
// unit no longer fits either.
TEST(KMG_FOR, CurrencyOverflowIsReported) {
    // The table keeps a c_str() pointer into this string, so the string must outlive the loop and
    // stay unchanged.
    static const std::string hugeInteger(400, '9');  // beyond the range of every number type
    struct Case {
        const char *integer, *decimals, *format;
        const char *amount;  // what was built before the overflow
    } cases[] = {
        {"922337203685477", "99", "E", "922337203685477"},
        {"922337203685477", "6", "P", "922337203685477"},
        {"922337203685478", "5", "E", "0.5"},  // the integer part counts as 0
        {hugeInteger.c_str(), "5", "E", "0.5"},
    };
    for (const auto &c : cases) {
        // A new recorder for each row, so that the count of exactly one belongs to this row's call
        // alone.
        testing_support::ScopedRecordingBoxes boxes;
        EXPECT_EQ(kf::curCrearCurrency(q("+"), q(c.integer), q(c.decimals), q(c.format)), cur(c.amount)) << c.integer;
        ASSERT_EQ(boxes->count(), 1) << c.integer;
        EXPECT_EQ(boxes->last().title, title(":curCrearCurrency"));
        EXPECT_EQ(boxes->last().text, core::VbError::standardDescription(core::errnum::Overflow));
    }
    // Through the database text: the amount is not written as another one unreported.
    testing_support::ScopedRecordingBoxes boxes;
    // The maximum ends in .5807, which "P" would round up to a unit beyond the range. The returned
    // text is not checked, only that the first box comes from curCrearCurrency; further boxes are
    // allowed.
    kf::strCurrencyVAL_BAS(Currency::max(), q("P"));
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->boxes().first().title, title(":curCrearCurrency"));
}

// The digits are those after the decimal point, so leading zeros count: 5 stays 0.5 while 05 is
// 0.05. Rounding may carry into the integer part, as 995 to two places gives 1, and trailing zeros
// are not written.
TEST(KMG_FOR, RoundsDecimalDigits) {
    struct Case {
        const char *digits;
        int places;
        const char *text;
    } cases[] = {
        {"125", 2, "0.13"}, {"124", 2, "0.12"},   {"5", 2, "0.5"},      {"05", 2, "0.05"},
        {"995", 2, "1"},    {"4", 0, "0"},        {"5", 0, "1"},        {"", 2, "0"},
        {"12", 2, "0.12"},  {"00049999", 3, "0"}, {"0005", 3, "0.001"}, {"1234567890123", 2, "0.12"},
        {"45", 1, "0.5"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const auto &c : cases) EXPECT_EQ(kf::strRedondearDecimales(q(c.digits), c.places), q(c.text)) << c.digits;
    EXPECT_EQ(boxes->count(), 0);

    // The length of the text alone is no failure: 1234567890123 passes in the table above because
    // only two places are kept. Here eleven kept digits, or a scale of ten to the 400, are too
    // large.
    for (const auto &[digits, places] : {std::pair{"99999999999", 11}, std::pair{"12", 400}}) {
        boxes->clear();
        kf::strRedondearDecimales(q(digits), places);  // beyond the 32-bit range
        ASSERT_EQ(boxes->count(), 1) << digits << " @" << places;
        EXPECT_EQ(boxes->last().title, title(":strRedondearDecimales"));
        EXPECT_EQ(boxes->last().text, core::VbError::standardDescription(core::errnum::Overflow));
    }

    // Ten to a negative power is 0: the division fails and nothing is built.
    boxes->clear();
    // A null and an empty QString compare equal, so this check accepts either.
    EXPECT_EQ(kf::strRedondearDecimales(q("5"), -1), QString());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, title(":strRedondearDecimales"));
    EXPECT_EQ(boxes->last().text, core::VbError::standardDescription(core::errnum::DivisionByZero));
}

// Powers are whole numbers: a negative exponent gives 0, an exponent of zero gives 1, and a
// negative base keeps its sign under an odd exponent.
TEST(KMG_FOR, Powers) {
    EXPECT_EQ(kf::lngPotencia(10, -1), 0);
    EXPECT_EQ(kf::lngPotencia(10, 0), 1);
    EXPECT_EQ(kf::lngPotencia(10, 3), 1000);
    EXPECT_EQ(kf::lngPotencia(-2, 3), -8);
    testing_support::ScopedRecordingBoxes boxes;
    // Ten to the 400 is beyond even a double, whose largest value is about 1.8e308. Only the
    // report is fixed here, not the value that comes back with it.
    kf::lngPotencia(10, 400);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, title(":lngPotencia"));
}

// The normal form has a point as decimal mark, no plus, no blanks and no needless zeros, and a
// zero loses its minus. A blank between digits acts as the decimal mark, so "1 234" gives 1.234,
// while the blank after a sign is ignored.
TEST(KMG_FOR, NormalisesDatabaseNumbers) {
    struct Case {
        const char *text, *normal;
    } cases[] = {
        {"", "0"},          {"abc", "0"},       {"-0,050", "-0.05"}, {"+7", "7"},    {"1.234,50", "1234.5"},
        {"1.234", "1.234"}, {"-", "0"},         {"  007  ", "7"},    {"-0", "0"},    {"12.", "12"},
        {".5", "0.5"},      {"1 234", "1.234"}, {"+ 3,10", "3.1"},   {"0.000", "0"},
    };
    for (const auto &c : cases) EXPECT_EQ(kf::strFormalizarValorBaseDatos(q(c.text)), q(c.normal)) << c.text;
}

// voidTrocearNumero works out the mark itself: one point is decimal, several points are grouping,
// and a comma turns the points into grouping. It splits at the first comma, so 1,2,3 gives 1 and
// 23, whereas voidTrocearNumeroSeparador is told the mark and splits 1.2.3 into 12 and 3.
TEST(KMG_FOR, SplitsNumbers) {
    struct Case {
        const char *text, *sign, *integer, *decimals;
    } typed[] = {
        {"1.234", "", "1", "234"}, {"1.234.567", "", "1234567", ""}, {"-1.234,5", "-", "1234", "5"},
        {"", "", "", ""},          {"+12", "+", "12", ""},           {"1,2,3", "", "1", "23"},
    };
    for (const auto &c : typed) {
        // Filled with x beforehand, so that an output the function leaves untouched is noticed; an
        // empty text has to clear all three.
        QString sign = q("x"), integer = q("x"), decimals = q("x");
        kf::voidTrocearNumero(q(c.text), sign, integer, decimals);
        EXPECT_EQ(sign, q(c.sign)) << c.text;
        EXPECT_EQ(integer, q(c.integer)) << c.text;
        EXPECT_EQ(decimals, q(c.decimals)) << c.text;
    }
    // In this variant a missing sign becomes + and a missing part 0, and needless zeros go:
    // -0012.5000 gives 12 and 5. The zero in 05 stays, because it carries the place value of the
    // decimals.
    struct MarkCase {
        const char *text, *mark, *sign, *integer, *decimals;
    } marked[] = {
        {"0.05", ".", "+", "0", "05"},       {"", ".", "+", "0", "0"},
        {"-0012.5000", ".", "-", "12", "5"}, {"1.2.3", ".", "+", "12", "3"},  // the last mark
        {"77", ".", "+", "77", "0"},         {"- 3,5", ",", "-", "3", "5"},
    };
    for (const auto &c : marked) {
        QString sign, integer, decimals;
        kf::voidTrocearNumeroSeparador(q(c.text), sign, integer, decimals, q(c.mark));
        EXPECT_EQ(sign, q(c.sign)) << c.text;
        EXPECT_EQ(integer, q(c.integer)) << c.text;
        EXPECT_EQ(decimals, q(c.decimals)) << c.text;
    }
}

// The text is put together from digits, with decimals padded or cut to the places: 5 becomes 50
// and 999 becomes 99. A zero is shown blank, and the test for zero comes before the cut, so 0 and
// 001 show 0,00. With no places the decimals do not count, so 000 and 7 come out blank.
TEST(KMG_FOR, ScreenTextFromParts) {
    // hugeShown is built from hugeDigits, so their order in this declaration matters.
    static const std::string hugeDigits(1000000, '7'), hugeShown = hugeDigits + ",00";
    struct Case {
        const char *sign, *integer, *decimals;
        int places;
        bool miles;
        const char *text;
    } cases[] = {
        {"-", "0012", "5", 2, false, "-12,50"},
        {"-", "12", "999", 2, true, "-12,99"},  // cut, not rounded
        {"+", "1234567", "", 2, true, "1.234.567,00"},
        {"-", "0", "0", 2, true, ""},
        {"", "", "", 2, true, ""},
        {"", "0", "001", 2, false, "0,00"},  // not zero, though it shows as zero
        {"-", "1234", "5", 0, true, "-1.234"},
        {"+", "000", "7", 0, true, ""},
        {"x", "5", "", 1, false, "5,0"},
        // Too long for any number type, and still not zero.
        {"", hugeDigits.c_str(), "0", 2, false, hugeShown.c_str()},
        {"", hugeDigits.c_str(), "", 0, false, hugeDigits.c_str()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kf::StrValorPantalla(q(c.sign), q(c.integer), q(c.decimals), c.places, c.miles), q(c.text))
            << c.sign << c.integer << "," << c.decimals;
}

// The separator can be longer than one character and is then matched whole, and an empty one
// leaves the text as it was. The zero trimmers keep a single 0 out of 000, yet an empty text stays
// empty; turning blank into 0 is the work of strCeroSiVacio.
TEST(KMG_FOR, DigitTextHelpers) {
    EXPECT_EQ(kf::strIncorporarSeparadoresDeMiles(q(" 1234567 "), q(".")), q("1.234.567"));
    EXPECT_EQ(kf::strIncorporarSeparadoresDeMiles(q("123"), q(".")), q("123"));
    EXPECT_EQ(kf::strIncorporarSeparadoresDeMiles(q("1234"), q("'")), q("1'234"));
    EXPECT_EQ(kf::strEliminarSeparadoresDeMiles(q(".5"), q(".")), q("5"));
    EXPECT_EQ(kf::strEliminarSeparadoresDeMiles(q("1.234.567"), q(".")), q("1234567"));
    EXPECT_EQ(kf::strEliminarSeparadoresDeMiles(q("  7 ."), q(".")), q("7"));
    EXPECT_EQ(kf::strEliminarSeparadoresDeMiles(q("-1 2"), q(" ")), q("-12"));
    EXPECT_EQ(kf::strEliminarSeparadoresDeMiles(q("abc"), q("")), q("abc"));
    EXPECT_EQ(kf::strEliminarSeparadoresDeMiles(q(".a. "), q(".")), q("a"));
    EXPECT_EQ(kf::strEliminarSeparadoresDeMiles(q("1--2--"), q("--")), q("12"));
    EXPECT_EQ(kf::strEliminarCaracteresNoNumericos(q("a1b2")), q("12"));
    EXPECT_EQ(kf::strEliminarCaracteresNoNumericos(q("ab")), q("0"));
    EXPECT_EQ(kf::strEliminarCerosDerecha(q("000")), q("0"));
    EXPECT_EQ(kf::strEliminarCerosIzquierda(q("000")), q("0"));
    EXPECT_EQ(kf::strEliminarCerosIzquierda(q("0120")), q("120"));
    EXPECT_EQ(kf::strEliminarCerosDerecha(q("0120")), q("012"));
    EXPECT_EQ(kf::strEliminarCerosIzquierda(q("")), q(""));
    EXPECT_EQ(kf::strCeroSiVacio(q("   ")), q("0"));
    EXPECT_EQ(kf::strCeroSiVacio(q(" 5 ")), q("5"));
}

namespace {

// The removal rule step by step: find the first occurrence; at the first or
// last position it becomes a blank and the whole text is trimmed, elsewhere
// it is cut out; repeat.
QString removedStepByStep(QString text, const QString &character) {
    // The character must not be empty: it would be found at position 0 every time and the loop
    // would not end.
    for (qsizetype at = text.indexOf(character); at >= 0; at = text.indexOf(character)) {
        if (at == 0 || at + character.size() == text.size()) {
            text.replace(at, character.size(), u' ');
            // When the separator is itself a blank, the replacement changes nothing and this trim
            // is what removes it, so the loop still moves forward.
            text = vb::Trim(text);
        } else {
            text.remove(at, character.size());
        }
    }
    return text;
}

}  // namespace

// Every text of up to seven characters made of a separator, a blank and a
// digit comes out as the step-by-step rule gives.
TEST(KMG_FOR, RemovesSeparatorsAsTheStepByStepRule) {
    const QString alphabet = q(". 1");
    for (const QString &separator : {q("."), q(" ")}) {
        for (int length = 0; length <= 7; ++length) {
            int combinations = 1;
            for (int i = 0; i < length; ++i) combinations *= alphabet.size();
            // n is read in base 3, each digit picking one character, so each text of this length
            // comes up exactly once. For length 2, n = 5 picks index 2 and then index 1, which is
            // the digit 1 followed by a blank.
            for (int n = 0; n < combinations; ++n) {
                QString text;
                for (int i = 0, rest = n; i < length; ++i, rest /= alphabet.size())
                    text += alphabet[rest % alphabet.size()];
                ASSERT_EQ(kf::strEliminarSeparadoresDeMiles(text, separator), removedStepByStep(text, separator))
                    << '"' << text.toStdString() << "\" without \"" << separator.toStdString() << '"';
            }
        }
    }
    // Long texts in one pass.
    const QString dots = q("1") + QString(1000000, u'.') + q("2");
    // Cutting out a million separators one at a time would shift the rest of the text each time,
    // and the work would grow with the square of their number.
    EXPECT_EQ(kf::strEliminarSeparadoresDeMiles(dots, q(".")), q("12"));
}
