/*
 * Checks a date validator that analyses a text on assignment and then answers from the stored
 * result: an error number, the parts of the date and several layouts. Format and value are judged
 * separately, so a well-formed but impossible date still yields its layouts. Changing the layout
 * order, the separator set or the year limits analyses the stored text again without a new
 * assignment. Fixed cases pin the error numbers, and generated dates are compared with QDate and a
 * century rule written out in the test.
 */
#include "general/clsValFecha.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDate>
#include <gtest/gtest.h>
#include <random>

using general::clsValFecha;
using general::tipFormatoFecha;

namespace {

// An empty aaaammdd marks a text whose format is wrong, and comprobar derives the expected
// booFmt_Correcto from it. A date with a good format but a bad value must therefore still carry
// its eight digits, as 32/1/2005 does with 20050132.
struct Caso {
    const char *texto;
    int error;
    bool valido;
    const char *aaaammdd;  // expected when the format is correct
};

void comprobar(clsValFecha &v, const Caso &c) {
    v.strValor(QString::fromLatin1(c.texto));
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(v.intError(), c.error);
    EXPECT_EQ(v.booVal_Correcto(), c.valido);
    EXPECT_EQ(v.strFecha_aaaammdd(), QString::fromLatin1(c.aaaammdd));
    EXPECT_EQ(v.booFmt_Correcto(), c.aaaammdd[0] != 0);
}

}  // namespace

TEST(ValFecha, FreshInstance) {
    clsValFecha v;
    EXPECT_EQ(v.strValor(), QString());
    EXPECT_EQ(v.strFecha(), QString());
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.intDia(), 0);
    EXPECT_EQ(v.strSeparadores_Validos(), QStringLiteral("/-."));
    EXPECT_EQ(v.intAno_Menor_Valido(), 1500);
    EXPECT_EQ(v.intAno_Mayor_Valido(), 2500);
    EXPECT_EQ(v.Formato(), general::tipffDDMMAAAA);
}

TEST(ValFecha, DayMonthYearEdgeCases) {
    // Collects message boxes during the test; the count of zero at the end shows that bad input is
    // reported through intError alone.
    testing_support::ScopedRecordingBoxes boxes;
    // Errors 1 to 4 are format errors and 10 to 16 value errors. The number of year digits written
    // decides the century, not just the value: 5 is 2005, 05 is 1905, 04 is 2004, 499 is 2499 and
    // 500 is 1500. Four digits stand as they are, so 0999 stays 999 and falls below the lower
    // limit with error 13.
    const Caso casos[] = {
        {"05032005", 0, true, "20050305"},
        {"5/3/05", 0, true, "19050305"},
        {"5/3/04", 0, true, "20040305"},
        {"5/3/5", 0, true, "20050305"},
        {"1/1/499", 0, true, "24990101"},
        {"1/1/500", 0, true, "15000101"},
        {"1/1/0999", 13, false, "09990101"},
        {"5/3-2005", 2, false, ""},
        {"0503/2005", 2, false, ""},
        {"5/032005", 0, true, "20050305"},
        {" 5/3/2005", 1, false, ""},
        {"5/3/2005 ", 3, false, ""},
        {"5/3/20051", 4, false, ""},
        {"5//3/2005", 2, false, ""},
        {"5/3/", 3, false, ""},
        {"/5/3/2005", 1, false, ""},
        {"0/1/2005", 10, false, "20050100"},
        {"32/1/2005", 10, false, "20050132"},
        {"1/13/2005", 11, false, "20051301"},
        {"1/0/2005", 11, false, "20050001"},
        {"1/1/2501", 12, false, "25010101"},
        {"1/1/1499", 13, false, "14990101"},
        {"31/4/2005", 14, false, "20050431"},
        {"31/2/2004", 14, false, "20040231"},
        {"30/2/2004", 15, false, "20040230"},
        {"29/2/2005", 16, false, "20050229"},
        {"29/2/1900", 16, false, "19000229"},
        {"29/2/2000", 0, true, "20000229"},
        {"29/2/2004", 0, true, "20040229"},
        {"5.3.2005", 0, true, "20050305"},
        {"5a3a2005", 1, false, ""},
    };
    clsValFecha v;
    // One instance takes all the cases in turn, so each assignment must fully replace the outcome
    // of the one before, errors included.
    for (const Caso &c : casos) comprobar(v, c);
    EXPECT_EQ(boxes->count(), 0);
}

TEST(ValFecha, PartsAndLayouts) {
    clsValFecha v;
    v.strValor(QStringLiteral("5/3/2005"));
    EXPECT_EQ(v.intDia(), 5);
    EXPECT_EQ(v.intMes(), 3);
    EXPECT_EQ(v.intAno(), 2005);
    EXPECT_EQ(v.intAno_con_siglo(), 2005);
    EXPECT_EQ(v.strDia_dd(), QStringLiteral("05"));
    EXPECT_EQ(v.strMes_mm(), QStringLiteral("03"));
    EXPECT_EQ(v.strAno_aa(), QStringLiteral("05"));
    EXPECT_EQ(v.strFecha(), QStringLiteral("05032005"));
    EXPECT_EQ(v.strFecha_ddmmaa(), QStringLiteral("050305"));
    EXPECT_EQ(v.strFecha_aammdd(), core::Variant(QStringLiteral("050305")));
    EXPECT_EQ(v.strFechaS(), QStringLiteral("05/03/2005"));
    EXPECT_EQ(v.strFechaS_aaaammdd(QStringLiteral("-")), QStringLiteral("2005-03-05"));
    EXPECT_EQ(v.strFechaS_aammdd(), QStringLiteral("05/03/05"));
    EXPECT_TRUE(v.booHay_Separador());
    EXPECT_EQ(v.strSeparador(), QStringLiteral("/"));
    EXPECT_EQ(v.intNum_Digitos_Dia(), 1);
    EXPECT_EQ(v.intNum_Digitos_Ano(), 4);

    // Only the first character of the argument is used. A space, an empty text or no argument
    // falls back to the separator the date was written with.
    EXPECT_EQ(v.strFechaS_ddmmaaaa(QStringLiteral("-")), QStringLiteral("05-03-2005"));
    EXPECT_EQ(v.strFechaS_ddmmaaaa(QStringLiteral("-.")), QStringLiteral("05-03-2005"));
    EXPECT_EQ(v.strFechaS_ddmmaaaa(QStringLiteral(" ")), QStringLiteral("05/03/2005"));
    EXPECT_EQ(v.strFechaS_ddmmaaaa(QString()), QStringLiteral("05/03/2005"));
    EXPECT_EQ(v.strFechaS_ddmmaaaa(), QStringLiteral("05/03/2005"));
    v.strValor(QStringLiteral("05.03.2005"));
    EXPECT_EQ(v.strFechaS_ddmmaa(), QStringLiteral("05.03.05"));

    v.strValor(QStringLiteral("05032005"));
    EXPECT_FALSE(v.booHay_Separador());
    // A date written without separators reports "0" here, while the layouts with separators fall
    // back to a slash.
    EXPECT_EQ(v.strSeparador(), QStringLiteral("0"));
    EXPECT_EQ(v.strFechaS(), QStringLiteral("05/03/2005"));

    v.strValor(QStringLiteral("5/3/05"));
    EXPECT_EQ(v.intAno(), 5);
    EXPECT_EQ(v.intAno_con_siglo(), 1905);

    // A date whose value fails still gives its layouts.
    v.strValor(QStringLiteral("31/4/2005"));
    EXPECT_TRUE(v.booFmt_Correcto());
    EXPECT_EQ(v.strFecha(), QStringLiteral("31042005"));
}

TEST(ValFecha, EmptyTextAfterValidDate) {
    clsValFecha v;
    v.strValor(QStringLiteral("5/3/2005"));
    // Empty text clears the earlier date and counts as neither correct nor an error, so intError
    // alone can't tell it from a valid date.
    v.strValor(QString());
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.intDia(), 0);
    EXPECT_EQ(v.strFecha(), QString());
    EXPECT_TRUE(v.strFecha_aammdd().isEmpty());
    EXPECT_EQ(v.strFechaS_ddmmaa(), QString());
}

TEST(ValFecha, YearFirst) {
    clsValFecha v;
    v.Formato(general::tipffaaaammdd);
    // A stray character after the day gives error 1 in this order, while the day-first order gives
    // 3 for the same slip. The century rule is unchanged: 05-03-15 is 15 March 1905.
    const Caso casos[] = {
        {"2005-03-05", 0, true, "20050305"}, {"20050305", 0, true, "20050305"}, {"05-03-15", 0, true, "19050315"},
        {"2005-03-05-", 1, false, ""},       {"2005//03/05", 2, false, ""},     {"2005-3-5 ", 1, false, ""},
    };
    for (const Caso &c : casos) comprobar(v, c);
    v.strValor(QStringLiteral("2005-03-05"));
    EXPECT_EQ(v.strFecha(), QStringLiteral("20050305"));
    EXPECT_EQ(v.strFechaS(), QStringLiteral("2005-03-05"));
}

TEST(ValFecha, SeparatorSet) {
    clsValFecha v;
    // An empty set lifts the restriction, so even a letter serves as separator.
    v.strSeparadores_Validos(QString());
    v.strValor(QStringLiteral("5x3x2005"));
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.strSeparador(), QStringLiteral("x"));
    v.strSeparadores_Validos(QStringLiteral("/"));
    v.strValor(QStringLiteral("5-3-2005"));
    EXPECT_EQ(v.intError(), 1);
    v.strSeparadores_Validos(QStringLiteral("-"));  // re-analysed at once
    EXPECT_TRUE(v.booVal_Correcto());
}

TEST(ValFecha, YearLimitsReanalyse) {
    clsValFecha v;
    v.strValor(QStringLiteral("1/1/2005"));
    EXPECT_TRUE(v.booVal_Correcto());
    // The stored text is judged again at once: 2005 is now above the limit.
    v.intAno_Mayor_Valido(2004);
    EXPECT_EQ(v.intError(), 12);
    // A limit out of range is ignored without notice and the old one stays. The upper limit can't
    // go to 3000, and the lower one can neither reach the upper one (2004) nor drop to 1499.
    v.intAno_Mayor_Valido(3000);
    EXPECT_EQ(v.intAno_Mayor_Valido(), 2004);
    v.intAno_Menor_Valido(2004);
    EXPECT_EQ(v.intAno_Menor_Valido(), 1500);
    v.intAno_Menor_Valido(1499);
    EXPECT_EQ(v.intAno_Menor_Valido(), 1500);
    v.intAno_Menor_Valido(1600);
    EXPECT_EQ(v.intAno_Menor_Valido(), 1600);
    // Raising the upper limit again is allowed while it stays within range, and the date of 2005
    // becomes valid once more.
    v.intAno_Mayor_Valido(2100);
    EXPECT_TRUE(v.booVal_Correcto());
    v.strValor(QStringLiteral("1/1/1599"));
    EXPECT_EQ(v.intError(), 13);
}

TEST(ValFecha, FormatoOutsideTheEnumeration) {
    clsValFecha v;
    v.strValor(QStringLiteral("5/3/2005"));
    // An unknown layout clears the results without an error number, but the text is kept: going
    // back to a known layout makes the date valid again with no new assignment.
    v.Formato(static_cast<tipFormatoFecha>(7));
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strFecha(), QString());
    v.Formato(general::tipffDDMMAAAA);
    EXPECT_TRUE(v.booVal_Correcto());
}

TEST(ValFecha, SeparatorThatIsNoTextIsTrapped) {
    testing_support::ScopedRecordingBoxes boxes;
    clsValFecha v;
    v.strValor(QStringLiteral("5/3/2005"));
    // A null separator can't be turned into text. The error is trapped inside the method, which
    // returns an empty string, sets error 100 and shows one box titled with the method's name.
    EXPECT_EQ(v.strFechaS_ddmmaa(core::Variant::null()), QString());
    EXPECT_EQ(v.intError(), 100);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Get_strFechaS_ddmmaa"));
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("[94]:")));
}

// --- generated dates, checked against the calendar and the century rule
// written out here ---

TEST(ValFecha, GeneratedDates) {
    std::mt19937 rnd(5105);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rnd); };
    const QString separadores = QStringLiteral("/-.");
    for (int i = 0; i < 600; ++i) {
        const bool anoPrimero = i % 2 == 1;
        // Day and month reach one step past both ends of their ranges, so errors 10 and 11 come up
        // along with valid dates.
        const int dia = entre(0, 32);
        const int mes = entre(0, 13);
        const QString sep = i % 5 == 0 ? QString() : QString(separadores[entre(0, 2)]);
        // Without separators the parts need their full widths to be read back.
        const int cifrasAno = sep.isEmpty() && anoPrimero ? 4 : entre(1, 4);
        // Only four-digit years can break the limits of 1500 and 2500, as shorter ones are moved
        // to between 1500 and 2499 by the century rule; hence the range from 1400 to 2600.
        const int ano = cifrasAno == 4 ? entre(1400, 2600) : entre(0, cifrasAno == 1 ? 9 : cifrasAno == 2 ? 99 : 999);
        auto escribir = [&](int v, int minimo) { return QStringLiteral("%1").arg(v, minimo, 10, QChar(u'0')); };
        // The condition groups as (no separator or a coin toss), then 2 or 1. The width is a
        // minimum, so a day such as 12 keeps both digits even when 1 is chosen.
        const QString d = escribir(dia, sep.isEmpty() || entre(0, 1) ? 2 : 1);
        const QString m = escribir(mes, sep.isEmpty() || entre(0, 1) ? 2 : 1);
        const QString a = escribir(ano, cifrasAno);
        const QString texto = anoPrimero ? a + sep + m + sep + d : d + sep + m + sep + a;

        // Decided by the digits written, not by the value: 7 written as "007" becomes 2007, and as
        // "07" it becomes 1907.
        int conSiglo = ano;
        if (cifrasAno == 1) conSiglo = 2000 + ano;
        if (cifrasAno == 2) conSiglo = ano > 4 ? 1900 + ano : 2000 + ano;
        if (cifrasAno == 3) conSiglo = ano >= 500 ? 1000 + ano : 2000 + ano;

        // The order matters, because only the first failure is reported: day, month, year too
        // high, year too low, then the calendar. At that last step the day is 29, 30 or 31, which
        // picks 16, 15 or 14.
        int error = 0;
        if (dia < 1 || dia > 31)
            error = 10;
        else if (mes < 1 || mes > 12)
            error = 11;
        else if (conSiglo > 2500)
            error = 12;
        else if (conSiglo < 1500)
            error = 13;
        else if (!QDate::isValid(conSiglo, mes, dia))
            error = dia == 31 ? 14 : dia == 30 ? 15 : 16;

        clsValFecha v;
        // The order is set before the text, so the text is read only once, in the right order.
        if (anoPrimero) v.Formato(general::tipffaaaammdd);
        v.strValor(texto);
        SCOPED_TRACE(texto.toStdString());
        EXPECT_TRUE(v.booFmt_Correcto());
        EXPECT_EQ(v.intError(), error);
        EXPECT_EQ(v.booVal_Correcto(), error == 0);
        EXPECT_EQ(v.intAno(), ano);
        EXPECT_EQ(v.intAno_con_siglo(), conSiglo);
        // Values out of range are still laid out as read, for example day 32 or month 00.
        EXPECT_EQ(v.strFecha_aaaammdd(), escribir(conSiglo, 4) + escribir(mes, 2) + escribir(dia, 2));
        EXPECT_EQ(v.strFechaS_ddmmaaaa(), escribir(dia, 2) + (sep.isEmpty() ? QStringLiteral("/") : sep) +
                                              escribir(mes, 2) + (sep.isEmpty() ? QStringLiteral("/") : sep) +
                                              escribir(conSiglo, 4));
    }
}
