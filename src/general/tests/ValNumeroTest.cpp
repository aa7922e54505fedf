/*
 * Checks a validator that splits a number written as text into sign, integer digits and decimals,
 * with queries for each part, its numeric value and a grouped layout. Assigning a text or changing
 * the permitted decimal separators starts the analysis, and later queries read its result.
 * Ordinary bad input gives a small error number, while conversions that fail are trapped, give
 * error 100 and show a message box. Generated numbers are rebuilt from known parts to confirm the
 * split.
 */
#include "general/clsValNumero.h"
#include "testing/RecordingMessageBoxes.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

using general::clsValNumero;

TEST(ValNumero, FreshInstance) {
    clsValNumero v;
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strSeparadores_Decimales_Validos(), QStringLiteral(".,"));
    EXPECT_EQ(v.strEntero_con_miles(), QString());
}

TEST(ValNumero, ErrorNumbers) {
    // The error number tells where reading stopped: 1 at the first character, 2 among the integer
    // digits, 3 among the decimals. The first separator found is the decimal one, so 1.234,5 fails
    // at the comma with 3. A single leading space is taken as a sign, and a second one is an
    // error.
    struct {
        const char *texto;
        int error;
    } casos[] = {
        {"1234,56", 0}, {"-0,05", 0}, {"007", 0}, {"+", 0},    {"-", 0},   {" ", 0},       {" 5", 0},
        {"5.", 0},      {"+,5", 0},   {"5 ", 2},  {"  5", 2},  {",5", 1},  {"1.234,5", 3}, {"12a", 2},
        {"1,2,3", 3},   {"a1", 1},    {"1 5", 2}, {"1,5 ", 3}, {"1e5", 2},
    };
    for (const auto &c : casos) {
        clsValNumero v;
        v.strValor(QString::fromLatin1(c.texto));
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.booVal_Correcto(), c.error == 0);
        EXPECT_EQ(v.booFmt_Correcto(), c.error == 0);
    }
}

TEST(ValNumero, PartsOfANumber) {
    clsValNumero v;
    v.strValor(QStringLiteral("1234,56"));
    EXPECT_EQ(v.strValor_Entero(), QStringLiteral("1234"));
    EXPECT_EQ(v.strValor_Decimal(), QStringLiteral("56"));
    EXPECT_EQ(v.intNum_Enteros(), 4);
    EXPECT_EQ(v.intNum_Decimales(), 2);
    EXPECT_EQ(v.dblValor_Entero(), 1234);
    // The decimals are read as a whole number, 56 and not 0.56; in the same way 05 below gives 5.
    // Only dblValor_Numerico puts them in their place.
    EXPECT_EQ(v.dblValor_Decimal(), 56);
    EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), 1234.56);
    EXPECT_EQ(v.strSeparador_Decimal(), QStringLiteral(","));
    EXPECT_FALSE(v.booTiene_Signo());
    EXPECT_TRUE(v.booPositivo());
    EXPECT_EQ(v.strSigno(), QString());

    v.strValor(QStringLiteral("-0,05"));
    EXPECT_TRUE(v.booNegativo());
    EXPECT_FALSE(v.booPositivo());
    EXPECT_EQ(v.strSigno(), QStringLiteral("-"));
    EXPECT_EQ(v.strValor_Entero(), QStringLiteral("0"));
    // Zeros are counted as leading only if another digit follows in the integer part, so a lone 0
    // counts none and 000 counts two.
    EXPECT_EQ(v.intNum_Ceros_Izquierda(), 0);
    EXPECT_EQ(v.dblValor_Decimal(), 5);
    EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), -0.05);
    EXPECT_FALSE(v.booEs_Cero());

    v.strValor(QStringLiteral("007"));
    EXPECT_EQ(v.strValor_Entero(), QStringLiteral("7"));
    EXPECT_EQ(v.intNum_Ceros_Izquierda(), 2);
    EXPECT_EQ(v.intNum_Enteros(), 1);
    v.strValor(QStringLiteral("000"));
    EXPECT_EQ(v.strValor_Entero(), QStringLiteral("0"));
    EXPECT_EQ(v.intNum_Enteros(), 1);
    EXPECT_EQ(v.intNum_Ceros_Izquierda(), 2);
    EXPECT_TRUE(v.booEs_Cero());
    v.strValor(QStringLiteral("100"));
    EXPECT_EQ(v.strValor_Entero(), QStringLiteral("100"));

    // A sign alone is a valid number with the value zero and no integer digits.
    for (const char *signo : {"+", "-", " "}) {
        v.strValor(QString::fromLatin1(signo));
        EXPECT_TRUE(v.booVal_Correcto());
        EXPECT_TRUE(v.booEs_Cero());
        EXPECT_EQ(v.intNum_Enteros(), 0);
        EXPECT_EQ(v.strSigno(), QString::fromLatin1(signo));
    }
    v.strValor(QStringLiteral(" 5"));
    EXPECT_TRUE(v.booTiene_Signo());
    EXPECT_EQ(v.strSigno(), QStringLiteral(" "));
    v.strValor(QStringLiteral("5."));
    EXPECT_TRUE(v.booEs_Decimal());
    EXPECT_EQ(v.intNum_Decimales(), 0);
    EXPECT_EQ(v.strValor_Decimal(), QString());
    EXPECT_EQ(v.dblValor_Numerico(), 5);
    v.strValor(QStringLiteral("+,5"));
    EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), 0.5);
    v.strValor(QStringLiteral("12"));
    // Without a separator the query returns a space, not an empty text.
    EXPECT_EQ(v.strSeparador_Decimal(), QStringLiteral(" "));
    EXPECT_EQ(v.strValor_Decimal(), QString());
    v.strValor(QString());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strValor_Entero(), QString());
}

TEST(ValNumero, SeparatorSet) {
    clsValNumero v;
    v.strValor(QStringLiteral("1.5"));
    EXPECT_TRUE(v.booVal_Correcto());
    v.strSeparadores_Decimales_Validos(QStringLiteral(","));  // re-analysed at once
    EXPECT_EQ(v.intError(), 2);
    // An empty set admits any character as separator, even a letter.
    v.strSeparadores_Decimales_Validos(QString());
    v.strValor(QStringLiteral("1x5"));
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.strSeparador_Decimal(), QStringLiteral("x"));
}

TEST(ValNumero, ThousandsGrouping) {
    clsValNumero v;
    v.strValor(QStringLiteral("-1234567,89"));
    // The sign and the decimals are left out. The argument works by its first character, and an
    // empty one turns grouping off.
    EXPECT_EQ(v.strEntero_con_miles(), QStringLiteral("1.234.567"));
    EXPECT_EQ(v.strEntero_con_miles(QStringLiteral(" ")), QStringLiteral("1 234 567"));
    EXPECT_EQ(v.strEntero_con_miles(QString()), QStringLiteral("1234567"));
    EXPECT_EQ(v.strEntero_con_miles(QStringLiteral("'x")), QStringLiteral("1'234'567"));
    v.strValor(QStringLiteral("123456"));
    EXPECT_EQ(v.strEntero_con_miles(), QStringLiteral("123.456"));
    v.strValor(QStringLiteral("0012"));
    EXPECT_EQ(v.strEntero_con_miles(), QStringLiteral("12"));
    v.strValor(QStringLiteral("+,5"));
    EXPECT_EQ(v.strEntero_con_miles(), QString());
}

TEST(ValNumero, GroupingSeparatorThatIsNoTextIsTrapped) {
    testing_support::ScopedRecordingBoxes boxes;
    clsValNumero v;
    v.strValor(QStringLiteral("1234"));
    // A null separator can't be turned into text, so the error is trapped in the method and the
    // result is empty.
    EXPECT_EQ(v.strEntero_con_miles(core::Variant::null()), QString());
    EXPECT_EQ(v.intError(), 100);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("[ValNumero]strEntero_con_miles"));
}

TEST(ValNumero, OverflowIsTrapped) {
    testing_support::ScopedRecordingBoxes boxes;
    clsValNumero v;
    // 400 nines lie beyond the range of a double, about 1.8e308, so the conversion fails after the
    // characters themselves were accepted.
    v.strValor(QString(400, u'9'));
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 100);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Analizar"));
    // A very long decimal part is trapped as well. The object stays usable, and the next ordinary
    // number is analysed as usual.
    v.strValor(QStringLiteral("1,") + QString(32766, u'1'));
    EXPECT_EQ(v.intError(), 100);
    v.strValor(QStringLiteral("1,5"));
    EXPECT_TRUE(v.booVal_Correcto());
}

TEST(ValNumero, GeneratedNumbers) {
    std::mt19937 rnd(5106);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); };
    for (int i = 0; i < 300; ++i) {
        const QString signo = QStringList{QString(), "+", "-", " "}[entre(0, 3)];
        const int ceros = entre(0, 3);
        const long entero = entre(0, 999999);
        const int decimales = entre(0, 4);
        // The fraction is below 10 to the power of decimales and is padded to that width: 5 with
        // three decimals is written 005 and is worth 0.005.
        const int fraccion = decimales ? entre(0, static_cast<int>(std::pow(10, decimales)) - 1) : 0;
        const QString sep = decimales ? QString(QStringLiteral(".,")[entre(0, 1)]) : QString();
        const QString cifrasDec =
            decimales ? QStringLiteral("%1").arg(fraccion, decimales, 10, QChar(u'0')) : QString();
        const QString texto = signo + QString(ceros, u'0') + QString::number(entero) + sep + cifrasDec;
        clsValNumero v;
        v.strValor(texto);
        SCOPED_TRACE(texto.toStdString());
        ASSERT_TRUE(v.booVal_Correcto());
        // With 12, fraction 5 and two decimals this is 12 + 5/100 = 12.05. Only a minus changes
        // the sign; a plus or a space leaves the value positive.
        const double esperado = (entero + fraccion / std::pow(10.0, decimales)) * (signo == "-" ? -1 : 1);
        EXPECT_DOUBLE_EQ(v.dblValor_Numerico(), esperado);
        EXPECT_EQ(v.strValor_Entero(), QString::number(entero));
        EXPECT_EQ(v.intNum_Decimales(), decimales);
        EXPECT_EQ(v.booEs_Cero(), entero == 0 && fraccion == 0);
        // German grouping uses a dot every three digits, the same as the default of
        // strEntero_con_miles, so Qt serves as the reference.
        QString miles = QLocale(QLocale::German).toString(static_cast<qlonglong>(entero));
        EXPECT_EQ(v.strEntero_con_miles(), miles);
    }
}
