/*
 * Checks the rules for European VAT numbers per country, where a country code and a number are set
 * and one call gives the verdict. A table lists the permitted lengths and whether letters may
 * occur, and each country is tried with lengths from 1 to 13. Verdicts depend on length and kind
 * of character: the same run of digits passes at each permitted length.
 */
#include "general/ClsValNifIntra.h"

#include <QStringList>
#include <gtest/gtest.h>

using general::ClsValNifIntra;

namespace {
bool validar(const char *pais, const QString &numero) {
    ClsValNifIntra v;
    v.strCodPais(QString::fromLatin1(pais));
    v.strNifIntraComunitario(numero);
    return v.booValidarNifIntracomunitario();
}
QString digitos(int n) { return QStringLiteral("1234567890123").left(n); }
// Starts with a letter, so a prefix of any length from 1 up breaks a digits-only rule.
QString letras(int n) { return QStringLiteral("U1B2C3D4E5F6G").left(n); }
}  // namespace

TEST(ValNifIntra, FreshInstance) {
    ClsValNifIntra v;
    EXPECT_EQ(v.strCodPais(), QStringLiteral("DK"));
    // The country has a default but there is no number yet, so the result is false.
    EXPECT_FALSE(v.booValidarNifIntracomunitario());
}

TEST(ValNifIntra, EveryCountryRule) {
    struct {
        const char *paises;
        std::vector<int> longitudes;
        bool soloDigitos;
    } reglas[] = {
        {"DK FI LU SI HU MT", {8}, true},
        {"CZ", {8, 9, 10}, true},
        {"IE", {8}, false},
        {"AT CY", {9}, false},
        {"DE BE EL PT EE", {9}, true},
        {"SK", {9, 10}, true},
        {"LT", {9, 12}, true},
        {"PL", {10}, true},
        {"FR", {11}, false},
        {"IT LV", {11}, true},
        {"NL", {12}, false},
        {"SE", {12}, true},
        {"GB", {5, 9, 12}, false},
    };
    for (const auto &r : reglas) {
        for (const QString &pais : QString::fromLatin1(r.paises).split(u' ')) {
            const QByteArray p = pais.toLatin1();
            // The longest permitted length is 12, so 13 tests one beyond it. The sample texts have
            // 13 characters, and a larger bound would need longer ones.
            for (int n = 1; n <= 13; ++n) {
                const bool longitud = std::find(r.longitudes.begin(), r.longitudes.end(), n) != r.longitudes.end();
                SCOPED_TRACE(p.toStdString() + " " + std::to_string(n));
                // Digits alone pass wherever the length fits, even in countries that also admit
                // letters.
                EXPECT_EQ(validar(p.constData(), digitos(n)), longitud);
                EXPECT_EQ(validar(p.constData(), letras(n)), longitud && !r.soloDigitos);
            }
        }
    }
}

TEST(ValNifIntra, EdgeCases) {
    EXPECT_TRUE(validar("DE", QStringLiteral("123456789")));
    EXPECT_FALSE(validar("DE", QStringLiteral("12345678X")));
    EXPECT_FALSE(validar("DE", QStringLiteral("12345678")));
    EXPECT_TRUE(validar("AT", QStringLiteral("U12345678")));
    // Outer spaces around code and number are dropped, but the code must be in capitals. A space
    // inside the number counts as a character that is no digit, and a code outside the table is
    // rejected.
    EXPECT_FALSE(validar("de", QStringLiteral("123456789")));
    EXPECT_FALSE(validar("ES", QStringLiteral("123456789")));
    EXPECT_TRUE(validar(" DE ", QStringLiteral("  123456789 ")));
    EXPECT_FALSE(validar("DE", QStringLiteral("1234 6789")));
    EXPECT_FALSE(validar("DE", QString()));
}
