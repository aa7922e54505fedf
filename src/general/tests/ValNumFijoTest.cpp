/*
 * Checks a validator for identifiers made of an optional type letter, seven digits and a control
 * letter. Assigning a text analyses it, and the query methods then give the format, the validity,
 * the expected letter and the type. Short texts can be completed with zeros if that is switched on
 * before the assignment. Generated numbers are compared with a control letter computed in the
 * test.
 */
#include "general/clsValNumFijo.h"

#include <gtest/gtest.h>
#include <random>

using general::clsValNumFijo;

namespace {
struct Caso {
    const char *texto;
    bool formato;
    bool valido;
    int error;
    const char *letra;
    const char *tipo;
};
}  // namespace

TEST(ValNumFijo, EdgeCases) {
    // 1234567 becomes 10481234567: the odd places add up to 21 and the even ones to 20, and 2120
    // leaves 4 when divided by 23, which is E. The letter is reported even when the one typed is
    // wrong. A type letter raises the required length from 8 to 9, so X123456E is too short (error
    // 2), and it does not enter the computation.
    const Caso casos[] = {
        {"1234567E", true, true, 0, "E", ""},   {" 1234567e ", true, true, 0, "E", ""},
        {"1234567A", true, false, 0, "E", ""},  {"X1234567E", true, true, 0, "E", "X"},
        {"X123456E", false, false, 2, "", ""},  {"X12345678E", false, false, 1, "", ""},
        {"12345678", true, false, 0, "E", ""},  {"12A4567E", false, false, 5, "", ""},
        {"XA234567E", false, false, 5, "", ""}, {"X1A34567E", false, false, 5, "", ""},
        {"123456E", false, false, 2, "", ""},   {"123456789E", false, false, 1, "", ""},
        {"0000000C", true, true, 0, "C", ""},   {"0012345L", true, true, 0, "L", ""},
        {"9999999S", true, true, 0, "S", ""},
    };
    for (const Caso &c : casos) {
        clsValNumFijo v;
        v.strValor(QString::fromLatin1(c.texto));
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(v.booFmtCorrecto(), c.formato);
        EXPECT_EQ(v.booValCorrecto(), c.valido);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.strLetraControl(), QString::fromLatin1(c.letra));
        EXPECT_EQ(v.strTipo(), core::Variant(QString::fromLatin1(c.tipo)));
    }
}

TEST(ValNumFijo, AutoFormat) {
    struct {
        const char *texto;
        const char *guardado;
        bool valido;
        int error;
    } casos[] = {
        {"12345E", "0012345E", false, 0},  {"12345L", "0012345L", true, 0},      {"123", "0000123", false, 2},
        {"X12345L", "X0012345L", true, 0}, {"123456789", "123456789", false, 1},
    };
    // Zeros fill the number to seven digits, after the type letter if there is one. The control
    // letter is judged on the completed number: 0012345 gives 1414, remainder 11, so L is right
    // and E is not.
    for (const auto &c : casos) {
        clsValNumFijo v;
        v.booAutoFormato(true);
        v.strValor(QString::fromLatin1(c.texto));
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(v.strValor(), QString::fromLatin1(c.guardado));
        EXPECT_EQ(v.booValCorrecto(), c.valido);
        EXPECT_EQ(v.intError(), c.error);
    }
}

TEST(ValNumFijo, AutoFormatActsOnTheNextAssignmentOnly) {
    clsValNumFijo v;
    v.strValor(QStringLiteral("12345L"));
    EXPECT_EQ(v.intError(), 2);
    v.booAutoFormato(true);
    EXPECT_EQ(v.intError(), 2);
    EXPECT_EQ(v.strValor(), QStringLiteral("12345L"));
    // Assigning the same text again does analyse it again, now with zeros added.
    v.strValor(QStringLiteral("12345L"));
    EXPECT_TRUE(v.booValCorrecto());
}

TEST(ValNumFijo, EmptyKeepsTypeLetter) {
    clsValNumFijo v;
    v.strValor(QStringLiteral("X1234567E"));
    // Blank text clears the results and the control letter, but the type of the previous number
    // remains.
    v.strValor(QStringLiteral("   "));
    EXPECT_FALSE(v.booValCorrecto());
    EXPECT_FALSE(v.booFmtCorrecto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strLetraControl(), QString());
    EXPECT_EQ(v.strTipo(), core::Variant(QStringLiteral("X")));
}

// The control letter written out: "1048" and the digits; the sums of the
// odd and of the even places as two digits each make N; the letter is at
// N mod 23 in the control alphabet.
TEST(ValNumFijo, GeneratedNumbers) {
    std::mt19937 rnd(5107);
    const QString alfabeto = QStringLiteral("ABCDEFGHYJKLMNXPQRSTUVW");
    for (int i = 0; i < 300; ++i) {
        const QString cifras =
            QStringLiteral("%1").arg(std::uniform_int_distribution<int>(0, 9999999)(rnd), 7, 10, QChar(u'0'));
        const QString base = QStringLiteral("1048") + cifras;
        int impar = 0, par = 0;
        // Places count from 1, and the conditional picks which of the two sums receives the digit.
        for (int pos = 1; pos <= 11; ++pos) (pos % 2 ? impar : par) += base[pos - 1].digitValue();
        // Both sums need two places: for 0000000 they are 5 and 8, giving 0508, remainder 2 and
        // letter C, where 58 would give another letter. They can't exceed 41 and 35, so two places
        // are enough.
        const QChar letra =
            alfabeto[QStringLiteral("%1%2").arg(impar, 2, 10, QChar(u'0')).arg(par, 2, 10, QChar(u'0')).toInt() % 23];
        const QString tipo = i % 2 ? QStringLiteral("Z") : QString();
        // Every third number gets a wrong letter: A, or B where A would be right.
        const QChar puesta = i % 3 ? letra : QChar(letra == u'A' ? u'B' : u'A');
        clsValNumFijo v;
        v.strValor(tipo + cifras + puesta);
        SCOPED_TRACE((tipo + cifras + puesta).toStdString());
        EXPECT_EQ(v.strLetraControl(), QString(letra));
        EXPECT_EQ(v.booValCorrecto(), puesta == letra);
        EXPECT_EQ(v.strTipo(), core::Variant(tipo));
    }
}
