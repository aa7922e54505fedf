/*
 * Checks Currency, a number held as a 64-bit integer in ten-thousandths: reading and printing,
 * rounding of halves to even, and errors where the result does not fit. Most checks compare
 * scaled(), the raw integer, so no rounding in the printing can hide a wrong value.
 */
#include "core/Currency.h"
#include "core/VbError.h"

#include "testing/VbErrors.h"

#include <gtest/gtest.h>

using core::Currency;

TEST(Currency, ParseAndPrint) {
    // scaled is the value times 10000. "1.23455" is 12345.5 on that scale and goes to the even
    // 12346, while "1.23445" is 12344.5 and goes to 12344. The last two rows are the ends of the
    // range.
    struct Case {
        const char *text;
        int64_t scaled;
        const char *shortest;
        const char *fixed;
    } cases[] = {
        {"1234.5", 12345000, "1234.5", "1234.5000"},
        {" -0.05 ", -500, "-0.05", "-0.0500"},
        {"+7", 70000, "7", "7.0000"},
        {"0", 0, "0", "0.0000"},
        {"1.23455", 12346, "1.2346", "1.2346"},  // fifth decimal rounds half to even
        {"1.23445", 12344, "1.2344", "1.2344"},
        {"1E3", 10000000, "1000", "1000.0000"},
        {"922337203685477.5807", INT64_MAX, "922337203685477.5807", "922337203685477.5807"},
        {"-922337203685477.5808", INT64_MIN, "-922337203685477.5808", "-922337203685477.5808"},
    };
    for (const auto &c : cases) {
        Currency v;
        // Stops at the first text refused, as the checks below would then look at a value that was
        // not read.
        ASSERT_TRUE(Currency::tryParse(QString::fromLatin1(c.text), &v)) << c.text;
        EXPECT_EQ(v.scaled(), c.scaled) << c.text;
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.shortest)) << c.text;
        EXPECT_EQ(v.toFixed4(), QString::fromLatin1(c.fixed)) << c.text;
    }
}

TEST(Currency, RefusesNonNumbersAndOutOfRange) {
    for (const char *t : {"", "abc", "1,5", "1.2.3", "--1", "922337203685477.5808", "1E20", "12a"}) {
        // Starts from 9 so that a failed reading that wrote anything, even zero, would show.
        Currency v = Currency::fromUnits(9);
        EXPECT_FALSE(Currency::tryParse(QString::fromLatin1(t), &v)) << t;
        EXPECT_EQ(v, Currency::fromUnits(9)) << "untouched on failure: " << t;
    }
}

TEST(Currency, FromDoubleRoundsHalfToEven) {
    EXPECT_EQ(Currency::fromDouble(0.00005).scaled(), 0);
    // 0.00025 is 2.5 ten-thousandths and goes to 2; 0.00035 is 3.5 and goes to 4.
    EXPECT_EQ(Currency::fromDouble(0.00025).scaled(), 2);
    EXPECT_EQ(Currency::fromDouble(0.00035).scaled(), 4);
    EXPECT_EQ(Currency::fromDouble(-2.5).scaled(), -25000);
    EXPECT_EQ(Currency::fromDouble(1234567.891).scaled(), 12345678910);
}

TEST(Currency, ArithmeticOverflowRaisesInsteadOfWrapping) {
    EXPECT_EQ(testing_support::errorOf([] { (void)(Currency::max() + Currency::fromScaled(1)); }),
              core::errnum::Overflow);
    EXPECT_EQ(testing_support::errorOf([] { (void)(Currency::min() - Currency::fromScaled(1)); }),
              core::errnum::Overflow);
    // The lowest 64-bit integer has no positive counterpart, so negating it must raise.
    EXPECT_EQ(testing_support::errorOf([] { (void)(-Currency::min()); }), core::errnum::Overflow);
    // One more than the largest whole amount, 922337203685477.
    EXPECT_EQ(testing_support::errorOf([] { (void)Currency::fromUnits(922337203685478LL); }), core::errnum::Overflow);
    EXPECT_EQ(testing_support::errorOf([] { (void)Currency::fromDouble(1e16); }), core::errnum::Overflow);
    EXPECT_EQ(testing_support::errorOf([] { (void)(Currency::fromUnits(1) / 0); }), core::errnum::DivisionByZero);
}

TEST(Currency, DivisionAndProductRoundHalfToEven) {
    EXPECT_EQ((Currency::fromScaled(5) / 10).scaled(), 0);   // 0.00005 -> 0
    EXPECT_EQ((Currency::fromScaled(15) / 10).scaled(), 2);  // 0.00015 -> 0.0002
    EXPECT_EQ((Currency::fromScaled(-15) / 10).scaled(), -2);
    EXPECT_EQ((Currency::fromScaled(25) / 10).scaled(), 2);
    // The raw product is 15000 * 1; divided by the scale of 10000 it is 1.5, which rounds to 2.
    EXPECT_EQ((Currency::fromDouble(1.5) * Currency::fromDouble(0.0001)).scaled(), 2);  // 0.00015
}
