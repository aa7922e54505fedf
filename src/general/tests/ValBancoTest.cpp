/*
 * Checks bank account validation by setting the four parts as text and asking booValidar for the
 * verdict. The helper validar does this on a new object per call, so no case inherits parts from
 * another. digitosControl works out the two control digits without using the class, which lets the
 * fixed and generated cases build both matching and deliberately wrong digits.
 */
#include "general/clsValBanco.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

using general::clsValBanco;

namespace {

bool validar(const QString &banco, const QString &sucursal, const QString &dc, const QString &cuenta) {
    clsValBanco v;
    v.strEntidad(banco);
    v.strSucursal(sucursal);
    v.strDC(dc);
    v.strCuenta(cuenta);
    return v.booValidar();
}

// The published rule, written out: the weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6
// over ten digits; "00" + bank + branch gives the first control digit, the
// account the second.
QString digitosControl(const QString &bancoSucursal, const QString &cuenta) {
    const int pesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    auto digito = [&](const QString &diez) {
        int suma = 0;
        // The index runs to 9 unconditionally, so diez must hold ten digits: callers pass eight
        // for bank and branch together and ten for the account.
        for (int i = 0; i < 10; ++i) suma += diez[i].digitValue() * pesos[i];
        // The remainder is 0 to 10, so d is 1 to 11 and only 10 and 11 need mapping to a single
        // digit. For 0021000418 the sum is 95, remainder 7, digit 4; for account 0200051332 the
        // sum is 105, remainder 6, digit 5. That is the pair 45 of the example account below.
        const int d = 11 - suma % 11;
        return d == 11 ? 0 : d == 10 ? 1 : d;
    };
    return QString::number(digito(QStringLiteral("00") + bancoSucursal)) + QString::number(digito(cuenta));
}

}  // namespace

TEST(ValBanco, FreshInstance) {
    clsValBanco v;
    EXPECT_EQ(v.strEntidad(), QStringLiteral("0000"));
    EXPECT_EQ(v.strSucursal(), QStringLiteral("0000"));
    EXPECT_EQ(v.strDC(), QStringLiteral("00"));
    EXPECT_EQ(v.strCuenta(), QStringLiteral("0000000000"));
    EXPECT_FALSE(v.booValidar());
}

TEST(ValBanco, PartsArePaddedAsNumbers) {
    clsValBanco v;
    v.strEntidad(QStringLiteral("49"));
    v.strDC(QStringLiteral("5"));
    // Five digits exceed the width of four and come back whole: padding adds zeros but does not
    // cut.
    v.strSucursal(QStringLiteral("12345"));
    v.strCuenta(QStringLiteral("123"));
    EXPECT_EQ(v.strEntidad(), QStringLiteral("0049"));
    EXPECT_EQ(v.strDC(), QStringLiteral("05"));
    EXPECT_EQ(v.strSucursal(), QStringLiteral("12345"));
    EXPECT_EQ(v.strCuenta(), QStringLiteral("0000000123"));
}

TEST(ValBanco, EdgeCases) {
    // Account 0000000002: sum 12, remainder 1, second digit 1 (10 becomes 1).
    // Account 0000000015: sum 33, remainder 0, second digit 0 (11 becomes 0).
    const QString primero = digitosControl(QStringLiteral("12345678"), QStringLiteral("0000000002")).left(1);
    EXPECT_TRUE(validar("1234", "5678", primero + "1", "0000000002"));
    EXPECT_FALSE(validar("1234", "5678", primero + "0", "0000000002"));
    EXPECT_TRUE(validar("1234", "5678", primero + "0", "0000000015"));
    // A zero account is never valid, even when the digits would be 00.
    EXPECT_EQ(digitosControl(QStringLiteral("12345678"), QStringLiteral("0000000000")).right(1), QStringLiteral("0"));
    // The first digit for 12345678 is 0 as well (sum 231, remainder 0), so 00 is the matching pair
    // and the rejection can only come from the zero account.
    EXPECT_FALSE(validar("1234", "5678", "00", "0000000000"));
    // The digits match here too, so it is the zero bank code that makes the account invalid.
    EXPECT_FALSE(validar("0000", "5678", digitosControl("00005678", "1234567890"), "1234567890"));
    // The bank code enters the computation padded.
    EXPECT_TRUE(validar("49", "1", digitosControl("00490001", "1234567890"), "1234567890"));
    // A published example account.
    EXPECT_TRUE(validar("2100", "0418", "45", "0200051332"));
}

TEST(ValBanco, APartTooLargeForANumberIsJudgedWithoutAnError) {
    // "9D899" and "1e400" read as numbers with an exponent, beyond a double.
    for (const QString &grande : {QStringLiteral("9D899"), QStringLiteral("1e400")}) {
        for (int parte = 0; parte < 4; ++parte) {
            QStringList partes = {"2100", "0418", "45", "0200051332"};
            partes[parte] = grande;
            SCOPED_TRACE(partes.join(u'|').toStdString());
            // Starts as true, so a throw that skips the assignment also fails the check on the
            // control digits below.
            bool valida = true;
            EXPECT_NO_THROW(valida = validar(partes[0], partes[1], partes[2], partes[3]));
            // Control digits that are no digits never fit.
            if (parte == 2) {
                EXPECT_FALSE(valida);
            }
        }
    }
}

TEST(ValBanco, GeneratedAccounts) {
    std::mt19937 rnd(2026);
    std::uniform_int_distribution<int> cifra(0, 9);
    auto cifras = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i) s.append(QChar(u'0' + cifra(rnd)));
        return s;
    };
    for (int i = 0; i < 400; ++i) {
        // A leading digit from 1 to 9 keeps the bank code above zero, and the account likewise,
        // since a zero in either is rejected whatever the control digits.
        const QString banco = QString::number(1 + i % 9) + cifras(3);
        const QString sucursal = cifras(4);
        const QString cuenta = QString::number(1 + i % 9) + cifras(9);
        const QString dc = digitosControl(banco + sucursal, cuenta);
        SCOPED_TRACE((banco + sucursal + dc + cuenta).toStdString());
        EXPECT_TRUE(validar(banco, sucursal, dc, cuenta));
        // The shift is 1 to 8, never a multiple of 10, so the first control digit always differs
        // from the right one.
        const QString otro = QString::number((dc.left(1).toInt() + 1 + i % 8) % 10) + dc.right(1);
        EXPECT_FALSE(validar(banco, sucursal, otro, cuenta));
    }
}
