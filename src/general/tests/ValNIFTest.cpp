/*
 * Checks a validator for Spanish tax identifiers of persons and entities, which analyses a text
 * when it is assigned and keeps the outcome for its query methods. The text can come in through a
 * general setter or through one for persons or one for entities, and the route affects both the
 * error number and how the letter W is classed. Two switches change the treatment: one completes
 * short texts with zeros, the other accepts anything for an unknown holder. Generated identifiers
 * are compared with control characters computed in the helpers letraNif and digitoCif.
 */
#include "general/clsValNIF.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>
#include <random>

using general::clsValNIF;

namespace {

enum class Via { Valor, NIF, CIF };

void asignar(clsValNIF &v, const QString &s, Via via) {
    switch (via) {
    case Via::Valor: v.strValor(s); break;
    case Via::NIF: v.strValorNIF(s); break;
    case Via::CIF: v.strValorCIF(s); break;
    }
}

// Format and control character are separate outcomes: 12345678A has a correct format and counts as
// a person, yet it is not valid, and its error number stays 0. A failed check therefore shows in
// valido, not always in error.
struct Caso {
    const char *valor;
    Via via;
    bool formato;
    bool valido;
    int error;
    bool pf;
    bool pj;
};

}  // namespace

TEST(ValNIF, EdgeCases) {
    testing_support::ScopedRecordingBoxes boxes;
    // Outer spaces and lower case are accepted, but inner spaces, dots and hyphens count as
    // characters. More than nine characters give error 1 and fewer give 2. 12345678 leaves
    // remainder 14 when divided by 23, which is Z; in X1234567L the prefix adds nothing, and
    // 1234567 leaves 19, which is L.
    const Caso casos[] = {
        {"12345678Z", Via::Valor, true, true, 0, true, false},
        {"12345678A", Via::Valor, true, false, 0, true, false},
        {"00000000T", Via::Valor, true, true, 0, true, false},
        {"00000001R", Via::Valor, true, false, 0, true, false},  // number 1 gets no letter
        {"X1234567L", Via::Valor, true, true, 0, true, false},
        {"K1234567L", Via::Valor, true, true, 0, true, false},
        {"B12345674", Via::Valor, true, true, 0, false, true},
        {"B1234567D", Via::Valor, true, true, 0, false, true},
        {"P1234567D", Via::Valor, true, true, 0, false, true},
        {"P12345674", Via::Valor, true, false, 4, false, true},  // public body: letter only
        {"N1234567D", Via::Valor, true, true, 0, false, true},
        {"N12345674", Via::Valor, true, false, 4, false, true},
        {"B12345670", Via::Valor, true, false, 4, false, true},  // keeps the person analysis's 4
        {"1234567890", Via::Valor, false, false, 1, false, false},
        {"12345678", Via::Valor, false, false, 2, false, false},
        {"1234A678Z", Via::Valor, false, false, 3, false, false},
        {"1234A678Z", Via::NIF, false, false, 5, false, false},
        {"R1234567X", Via::Valor, false, false, 4, false, false},
        {"12.345.678-Z", Via::Valor, false, false, 1, false, false},
        {"12345678 Z", Via::Valor, false, false, 1, false, false},
        {"  12345678z ", Via::Valor, true, true, 0, true, false},
        {"B12345674", Via::NIF, false, false, 4, false, false},
        {"12345678Z", Via::CIF, false, false, 3, false, false},
        {"W1234567J", Via::Valor, true, false, 0, true, false},
        {"", Via::Valor, false, false, 0, false, false},
    };
    for (const Caso &c : casos) {
        // A new object for each case is required: assigning the same text again keeps the first
        // outcome, so 1234A678Z through strValorNIF would still show error 3 from the row before
        // instead of 5.
        clsValNIF v;
        asignar(v, QString::fromLatin1(c.valor), c.via);
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(v.booVal_Correcto(), c.valido);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.booPF(), c.pf);
        EXPECT_EQ(v.booPJ(), c.pj);
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST(ValNIF, ControlCharactersAndHolderTypes) {
    clsValNIF v;
    v.strValor(QStringLiteral("12345678Z"));
    EXPECT_EQ(v.strLetra_Control(), QStringLiteral("Z"));
    // A person has a control letter only, so the digit stays empty.
    EXPECT_EQ(v.strDigito_Control(), QString());
    EXPECT_TRUE(v.booPFNormal());
    EXPECT_FALSE(v.booPFMenorDeEdad());

    v.strValor(QStringLiteral("B12345674"));
    // For B1234567 the sum is 2+2+6+4+1+6+5 = 26, so the digit is 4, and the letter at index 4 of
    // JABCDEFGHI is D. Both are offered, as this type accepts either.
    EXPECT_EQ(v.strDigito_Control(), QStringLiteral("4"));
    EXPECT_EQ(v.strLetra_Control(), QStringLiteral("D"));
    EXPECT_TRUE(v.booPJSociedadLimitada());
    EXPECT_FALSE(v.booPFNormal());

    v.strValor(QStringLiteral("N1234567D"));
    // This type takes a letter only, and its digit is withheld.
    EXPECT_EQ(v.strDigito_Control(), QString());
    EXPECT_TRUE(v.booPJEntidadNoResidente());

    v.strValor(QStringLiteral("X1234567L"));
    EXPECT_TRUE(v.booPFExtranjeroConNie());
    v.strValor(QStringLiteral("K1234567L"));
    EXPECT_TRUE(v.booPFMenorDeEdad());
    v.strValor(QStringLiteral("P1234567D"));
    // Holder types can overlap: the letter P answers to both queries.
    EXPECT_TRUE(v.booPJCorporacionLocal());
    EXPECT_TRUE(v.booPJOrganismoEstatalLocal());
    v.strValor(QStringLiteral("12345678A"));
    EXPECT_TRUE(v.booPFNormal());  // format correct, control wrong
    v.strValor(QStringLiteral("R1234567X"));
    EXPECT_FALSE(v.booPFNormal());
    EXPECT_EQ(v.strLetra_Control(), QString());
}

TEST(ValNIF, WIsPersonUnlessAssignedAsEntity) {
    clsValNIF a;
    // The general setter takes W as a person, so the control letter is judged by the remainder of
    // 23. Through strValorCIF the same text is an entity and D is its right letter.
    a.strValor(QStringLiteral("W1234567D"));
    EXPECT_TRUE(a.booPFProvisionalQrt());
    EXPECT_FALSE(a.booPJProvisionalQrt());
    clsValNIF b;
    b.strValorCIF(QStringLiteral("W1234567D"));
    EXPECT_TRUE(b.booPJProvisionalQrt());
    EXPECT_TRUE(b.booVal_Correcto());
}

TEST(ValNIF, AutoFormat) {
    struct {
        const char *entrada;
        const char *guardado;
        bool valido;
        int error;
    } casos[] = {
        {" 1234567l ", "01234567L", true, 0},
        {"1234567", "01234567", false, 2},
        {"x123l", "X0000123L", false, 0},
        {"123456789A", "123456789A", false, 1},
    };
    // Zeros go between a prefix letter and the digits: x123l gets seven digits after the X, and a
    // text without a prefix gets eight. Completion doesn't supply a control letter, so 1234567 is
    // still one character short (error 2), and a text that is too long is left uncut.
    for (const auto &c : casos) {
        clsValNIF v;
        v.booAutoFormato(true);
        v.strValor(QString::fromLatin1(c.entrada));
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(v.strValor(), QString::fromLatin1(c.guardado));
        EXPECT_EQ(v.booVal_Correcto(), c.valido);
        EXPECT_EQ(v.intError(), c.error);
    }
    clsValNIF d;
    d.booAutoFormato(true);
    d.booDesconocido(true);
    d.strValor(QStringLiteral("123"));
    EXPECT_EQ(d.strValor(), QStringLiteral("123"));  // nothing completed while unknown
}

TEST(ValNIF, UnknownHolderAcceptsAnything) {
    clsValNIF v;
    // With an unknown holder any text counts as valid, but it is classed as neither person nor
    // entity.
    v.booDesconocido(true);
    v.strValor(QStringLiteral("ABC"));
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_FALSE(v.booPF());
    EXPECT_FALSE(v.booPJ());
    EXPECT_FALSE(v.booPFNormal());
    v.booDesconocido(false);  // analysed again at once
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 2);
}

TEST(ValNIF, UnchangedValueKeepsFirstOutcome) {
    clsValNIF v;
    v.strValor(QStringLiteral("1234A678Z"));
    EXPECT_EQ(v.intError(), 3);
    // The same text is not analysed again, even through another setter, so error 3 stays where a
    // new object would give 5. For the same reason W1234567D remains a person below.
    v.strValorNIF(QStringLiteral("1234A678Z"));
    EXPECT_EQ(v.intError(), 3);
    v.strValor(QStringLiteral("W1234567D"));
    v.strValorCIF(QStringLiteral("W1234567D"));
    EXPECT_TRUE(v.booPF());
    v.strValor(QString());
    EXPECT_EQ(v.strValor(), QString());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_FALSE(v.booPF());
    EXPECT_EQ(v.intError(), 0);
}

// --- generated identifiers, checked against the published rules written
// out here: the NIF letter table indexed by the remainder 0 to 22, and the
// CIF sum over the positions of the whole identifier. ---

namespace {

QChar letraNif(long numero) { return QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE")[static_cast<int>(numero % 23)]; }

// Positions 2 to 8 of the identifier: digits at 3, 5 and 7 added, digits at
// 2, 4, 6 and 8 doubled and their digit sums added.
int digitoCif(const QString &id) {
    int suma = 0;
    for (int pos = 2; pos <= 8; ++pos) {
        const int d = id[pos - 1].digitValue();
        if (pos % 2 == 1) {
            suma += d;
        } else {
            const int doble = d * 2;
            // Subtracting 9 from a two-digit double gives its digit sum: 7 doubles to 14, and 1 +
            // 4 = 5 = 14 - 9.
            suma += doble >= 10 ? doble - 9 : doble;
        }
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of 10.
    return (10 - suma % 10) % 10;
}

}  // namespace

TEST(ValNIF, GeneratedPersons) {
    std::mt19937 rnd(20260521);
    std::uniform_int_distribution<long> numero(0, 99999999);
    std::uniform_int_distribution<int> letra(0, 25);
    const QString prefijos = QStringLiteral("KLXTMW");
    for (int i = 0; i < 300; ++i) {
        long n = numero(rnd);
        QString cuerpo;
        QString prefijo;
        if (i % 3 == 0) {
            prefijo = prefijos[i % prefijos.size()];
            // A prefix takes one of the nine places, leaving seven digits for the number.
            n %= 10000000;
            cuerpo = QStringLiteral("%1").arg(n, 7, 10, QChar(u'0'));
        } else {
            cuerpo = QStringLiteral("%1").arg(n, 8, 10, QChar(u'0'));
        }
        // Number 1 has no valid letter in the class, although letraNif would give R, so it can't
        // be compared.
        if (n == 1) continue;
        const QChar correcta = letraNif(n);
        // Odd rounds use the right letter. Even rounds draw one at random that may happen to be
        // right, so the expectation below compares the letters instead of relying on the round.
        const QChar elegida = i % 2 ? correcta : QChar(u'A' + letra(rnd));
        const QString id = prefijo + cuerpo + elegida;
        clsValNIF v;
        v.strValor(id);
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(v.booPF());
        EXPECT_EQ(v.strLetra_Control(), QString(correcta));
        EXPECT_EQ(v.booVal_Correcto(), elegida == correcta);
        EXPECT_EQ(v.booPFNormal(), prefijo.isEmpty());
        EXPECT_EQ(v.booPFExtranjeroConNie(), prefijo == QStringLiteral("X"));
    }
}

TEST(ValNIF, GeneratedEntities) {
    std::mt19937 rnd(1036);
    std::uniform_int_distribution<int> numero(0, 9999999);
    // W is left out because strValor would class it as a person.
    const QString letras = QStringLiteral("ABCDEFGHNPQS");
    const QString letrasControl = QStringLiteral("JABCDEFGHI");
    for (int i = 0; i < 300; ++i) {
        const QChar tipo = letras[i % letras.size()];
        const QString base = QString(tipo) + QStringLiteral("%1").arg(numero(rnd), 7, 10, QChar(u'0'));
        const int d = digitoCif(base);
        const bool conLetra = tipo == u'N' || tipo == u'P' || tipo == u'Q' || tipo == u'S';
        // Each base is tried with its digit, its letter and a wrong digit.
        const QString conDigito = base + QString::number(d);
        const QString conLetraControl = base + letrasControl[d];
        // The shift is 1 to 9, so the result always differs from the right digit.
        const QString erroneo = base + QString::number((d + 1 + i % 9) % 10);
        struct {
            QString id;
            bool valido;
        } pruebas[] = {
            {conDigito, !conLetra},
            {conLetraControl, true},
            {erroneo, false},
        };
        for (const auto &p : pruebas) {
            clsValNIF v;
            v.strValor(p.id);
            SCOPED_TRACE(p.id.toStdString());
            EXPECT_TRUE(v.booPJ());
            EXPECT_EQ(v.booVal_Correcto(), p.valido);
            // The right control characters are reported whatever was typed, so the wrong digit
            // gets the same answer here as the right one.
            EXPECT_EQ(v.strLetra_Control(), QString(letrasControl[d]));
            EXPECT_EQ(v.strDigito_Control(), tipo == u'N' ? QString() : QString::number(d));
        }
    }
}
