// The line count of the observations and the closing date of the general
// data, as the two screens use them.

#include "corvane/lib/FechaCierre.h"
#include "corvane/lib/Observaciones.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

namespace O = corvane::Observaciones;
namespace F = corvane::FechaCierre;

QString lineas(int cuantas, int largo) {
    QStringList l;
    for (int i = 0; i < cuantas; ++i) l << QString(largo, u'A');
    return l.join(QStringLiteral("\r\n"));
}

TEST(LineasObservaciones, CountBreaksAsStoredAndTheLastLineOnce) {
    const struct {
        const char *nombre;
        QString texto;
        int lineas;
    } casos[] = {
        {"empty", QString(), 1},
        {"35 lines of 98", lineas(35, 98), 35},
        {"36 lines of 98", lineas(36, 98), 36},
        {"35 lines and a final break", lineas(35, 98) + QStringLiteral("\r\n"), 36},
        // A line's carriage return is one of its characters: 98 and CR LF
        // is one line, 99 and CR LF two; the empty text after the last
        // break is one more.
        {"98 characters and a break", QString(98, u'A') + QStringLiteral("\r\nB"), 2},
        {"99 characters and a break", QString(99, u'A') + QStringLiteral("\r\nB"), 3},
        {"99 characters and a final break", QString(99, u'A') + QStringLiteral("\r\n"), 3},
        {"198 characters and a break", QString(198, u'A') + QStringLiteral("\r\nB"), 3},
        {"one long line", QString(5000, u'A'), 1},
        {"a lone line feed", QStringLiteral("A\nB"), 2},
    };
    for (const auto &c : casos) EXPECT_EQ(O::intLineas(c.texto), c.lineas) << c.nombre;
}

TEST(LineasObservaciones, ApostrophesBecomeDoubleQuotes) {
    EXPECT_EQ(O::strSinApostrofes(QStringLiteral("l'a 'b'")), QStringLiteral("l\"a \"b\""));
    EXPECT_EQ(O::strSinApostrofes(QStringLiteral("sin")), QStringLiteral("sin"));
}

TEST(FechaCierre, DayAndMonthAsTypedWithTheEditionsYearWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(F::strComponer("5", "3"), "5/3/2005");
    EXPECT_EQ(F::strComponer("31", ""), "31//2005");
    EXPECT_EQ(F::strComponer("", "12"), "/12/2005");
    EXPECT_EQ(F::strComponer(" ", ""), "");
    QString dia = "x", mes = "y";
    EXPECT_TRUE(F::booDescomponer("05/03/2005", dia, mes));
    EXPECT_EQ(dia, "05");
    EXPECT_EQ(mes, "03");
    EXPECT_TRUE(F::booDescomponer("5-3-1999", dia, mes));
    EXPECT_EQ(dia, "05");
    dia = "x";
    for (const char *mala : {"", "31/02/2005", "31//2005", "abc"}) {
        EXPECT_FALSE(F::booDescomponer(mala, dia, mes)) << mala;
        EXPECT_EQ(dia, "x");
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
