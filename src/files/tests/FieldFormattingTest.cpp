// The text a value takes in a record, by field type.

#include "FilesTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using files_test::campo;

namespace {

// Runs tables of type, length, value and expected text through fields made by campo, and checks
// the fixed-width text each value becomes in a record. A recording box scope stands in each test
// that formats a value, because a refusal shows up in two ways: a message box and a fallback text
// of the same width. Accepted values must leave the box count at zero. The last test calls the
// static number and zero-stripping helpers directly, without a field.
struct Example {
    const char *tipo;
    int longitud;
    const char *valor;
    const char *texto;  // "_" stands for a blank
};

// Every underscore turns into a blank, so an expected text written this way cannot hold a real
// underscore.
QString blanks(const char *s) { return QString::fromUtf8(s).replace(u'_', u' '); }

}  // namespace

TEST(FieldFormatting, WorkedExamplesOfEveryType) {
    const Example examples[] = {
        {"TXT", 6, "Sol", "Sol___"},         {"TXT", 6, "Estrellas", "Estrel"},  {"NUM", 5, "123", "00123"},
        {"NUM+-", 6, "-42", "-00042"},       {"NUM+-", 6, "42", "+00042"},       {"DEC3", 8, "12.5", "0012.500"},
        {"DEC3+-", 9, "-12.5", "-0012.500"}, {"CENT", 6, "12.5", "001250"},      {"CENT+-", 7, "-12.56", "-001256"},
        {"CENT3", 7, "12.5", "0012500"},     {"CENT3+-", 8, "12.5", "+0012500"}, {"NE+", 5, "123", "*@+00123#"},
        {"NNE+", 5, "7", "*&+00007#"},       {"INE+", 5, "7", "*\\+00007#"},     {"NE+-", 6, "-123", "*@-00123#"},
        {"NNE+-", 6, "123", "*&+00123#"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const Example &e : examples) {
        const auto c = campo(QString::fromUtf8(e.tipo), e.longitud);
        bool encaja = true;
        const QString texto = c->strFormatearValorFichero(QString::fromUtf8(e.valor), &encaja);
        // The sign counts inside the declared length: NUM+- of 6 gives "-00042", a sign and five
        // digits. CENT drops the point and keeps two decimals, so "12.5" becomes 1250 and then
        // "001250"; CENT3 keeps three and gives "0012500".
        EXPECT_EQ(texto, blanks(e.texto)) << e.tipo << " " << e.valor;
        // Text that is cut still counts as fitting: "Estrellas" in a TXT of 6 becomes "Estrel" and
        // the flag stays true.
        EXPECT_TRUE(encaja) << e.tipo << " " << e.valor;
        // The real length can exceed the declared one: NE+ of 5 takes 9 characters, "*@+" before
        // the five digits and "#" after them.
        EXPECT_EQ(texto.size(), c->lngLongRealCampo()) << e.tipo;
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST(FieldFormatting, EdgeCasesWithoutBox) {
    const Example examples[] = {
        {"TXT", 4, "", "____"},          {"NUM", 4, "", "0000"},
        {"CENT", 4, "", "0000"},         {"NUM+-", 4, "", "+000"},
        {"CENT+-", 5, "", "+0000"},      {"DEC3", 8, "", "0000.000"},
        {"NUM+-", 6, "-0", "-00000"},    {"NUM+-", 6, "007", "+00007"},
        {"NUM", 3, "000123", "123"},     {"DEC3", 8, "1.2340", "0001.234"},
        {"CENT", 6, "+12.5", "001250"},  {"TXT", 5, " ab\t\r\nc ", "abc__"},
        {"NUM", 5, " 12 ", "00012"},     {"NE+", 5, "123", "*@+00123#"},
        {"NE+-", 6, "123", "*@+00123#"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    for (const Example &e : examples) {
        const auto c = campo(QString::fromUtf8(e.tipo), e.longitud);
        // Zeros that carry no value go before the length is judged: "000123" fits a NUM of 3, and
        // "1.2340" fits three decimals. A negative zero keeps its sign, and an empty value becomes
        // zeros, with a plus where the type is signed.
        EXPECT_EQ(c->strFormatearValorFichero(QString::fromUtf8(e.valor)), blanks(e.texto)) << e.tipo << " " << e.valor;
    }
    EXPECT_EQ(boxes->count(), 0);
}

// The fallback is the text an empty value would give, so the record keeps its layout after a
// refusal. Blanks and signs are judged by type: NUM takes " 12 " but refuses "+12", while CENT
// takes "+12.5" but refuses " 12".
TEST(FieldFormatting, RefusedValueShowsTheKindsBoxAndKeepsTheWidth) {
    struct Refusal {
        const char *tipo;
        int longitud;
        const char *valor;
        const char *fallback;
        const char *mensaje;
    } refusals[] = {
        {"NUM", 4, "+12", "0000", "Intenta asignar un valor no numérico '+12' en un campo numérico 'CAMPO'"},
        {"NUM", 4, "-1", "0000", "Intenta asignar un valor no numérico '-1' en un campo numérico 'CAMPO'"},
        {"NUM", 3, "1234", "000", "Intenta asignar un valor no numérico '1234' en un campo numérico 'CAMPO'"},
        {"NUM+-", 4, "12a", "+000",
         "Intenta asignar un valor no numérico con signo '12a' en un campo numérico 'CAMPO'"},
        {"DEC3", 8, "1.2345", "0000.000",
         "Intenta asignar un valor no numérico con 3 decimales '1.2345' en un campo numérico 'CAMPO'"},
        {"DEC3+-", 9, "1,5", "+0000.000",
         "Intenta asignar un valor no numérico con 3 decimales '1,5' en un campo numérico 'CAMPO'"},
        {"CENT", 6, " 12", "000000", "Intenta asignar un valor incorrecto ' 12' en el campo 'CAMPO'"},
        {"CENT", 6, "-12", "000000", "Intenta asignar un valor incorrecto '-12' en el campo 'CAMPO'"},
        {"CENT3+-", 8, "1.2.3", "+0000000", "Intenta asignar un valor incorrecto '1.2.3' en el campo 'CAMPO'"},
        {"NE+", 5, "-123", "*@+00000#", "Intenta asignar un valor no numérico '-123' en un campo numérico 'CAMPO'"},
    };
    for (const Refusal &r : refusals) {
        // A new recorder for each row makes the count below that row's own.
        testing_support::ScopedRecordingBoxes boxes;
        const auto c = campo(QString::fromUtf8(r.tipo), r.longitud);
        // Starts true so that the check for false proves the call cleared it.
        bool encaja = true;
        EXPECT_EQ(c->strFormatearValorFichero(QString::fromUtf8(r.valor), &encaja), QString::fromUtf8(r.fallback))
            << r.tipo << " " << r.valor;
        EXPECT_FALSE(encaja);
        // Stops the test here when no box came, before last() is read.
        ASSERT_EQ(boxes->count(), 1) << r.tipo << " " << r.valor;
        EXPECT_EQ(boxes->last().title, "Formatear Valor Fichero");
        EXPECT_EQ(boxes->last().text, QString::fromUtf8(r.mensaje));
    }
}

TEST(FieldFormatting, DefaultsByKindAndBlindValue) {
    struct Case {
        const char *tipo;
        int longitud;
        const char *ciego;
        const char *defecto;
        const char *texto;
    } cases[] = {
        {"TXT", 3, "", "", "   "},
        {"TXT", 3, "r05", "R05", "R05"},
        {"NUM", 4, "FILLER", "0", "0000"},
        {"NUM+-", 4, "", "+0", "+000"},
        {"DEC3+-", 9, "", "+0.000", "+0000.000"},
        {"DEC3", 8, "filler", "0.000", "0000.000"},
        {"CENT", 4, "", "", "0000"},
        {"NNE+", 3, "", "0", "*&+000#"},
        {"NUM", 4, "12", "12", "0012"},
    };
    testing_support::ScopedRecordingBoxes boxes;
    // An empty blind value and FILLER in either case both lead to the type's own default; another
    // value is used itself, in capitals for "r05". The default is the short form and the record
    // text the padded one: "+0.000" becomes "+0000.000" in a DEC3+- of 9.
    for (const Case &k : cases) {
        const auto c = campo(QString::fromUtf8(k.tipo), k.longitud, QString::fromUtf8(k.ciego));
        EXPECT_EQ(c->strValorDefectoTipo(), QString::fromUtf8(k.defecto)) << k.tipo << " " << k.ciego;
        EXPECT_EQ(c->strValorFichero_ValDefect(), QString::fromUtf8(k.texto)) << k.tipo << " " << k.ciego;
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST(FieldFormatting, UnknownTypeIsTextAfterItsBox) {
    testing_support::ScopedRecordingBoxes boxes;
    const auto c = campo(QStringLiteral("XYZ"), 4);
    EXPECT_EQ(c->lngLongRealCampo(), 4);
    EXPECT_EQ(c->strFormatearValorFichero(QStringLiteral("ab")), "ab  ");
    // One box in all for making the field, asking its length and formatting a value.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Tipo de campo desconocido 'XYZ'");
}

TEST(FieldFormatting, LengthTooShortForTheTypeStillKeepsTheWidth) {
    testing_support::ScopedRecordingBoxes boxes;
    // None of these fits in one character: three decimals and their point alone need four. Only
    // the width is checked, since a wrong one would shift the fields after it; the number of boxes
    // is left open.
    for (const char *tipo : {"DEC3", "DEC3+-", "CENT3+-", "NUM+-"}) {
        const auto c = campo(QString::fromUtf8(tipo), 1);
        EXPECT_EQ(c->strFormatearValorFichero(QStringLiteral("5")).size(), 1) << tipo;
        EXPECT_EQ(c->strValorFichero_ValDefect().size(), 1) << tipo;
    }
}

TEST(FieldFormatting, NumberTextTests) {
    using files::ClsCampo;
    // Empty text passes as numeric, in line with the empty NUM value above that gives "0000"
    // without a box.
    EXPECT_TRUE(ClsCampo::booEsNumerico(QString()));
    EXPECT_FALSE(ClsCampo::booEsNumerico(QStringLiteral("1 2")));
    EXPECT_TRUE(ClsCampo::booNumeroConSigno(QStringLiteral("-0")));
    EXPECT_FALSE(ClsCampo::booNumeroConSigno(QStringLiteral("+")));
    // The signed test demands a sign and at least one digit, so plain "12" fails as "+" does.
    EXPECT_FALSE(ClsCampo::booNumeroConSigno(QStringLiteral("12")));
    EXPECT_TRUE(ClsCampo::booDecimalConSigno(QStringLiteral("+0012.500"), 3));
    EXPECT_FALSE(ClsCampo::booDecimalConSigno(QStringLiteral("0012.500+"), 3));
    EXPECT_FALSE(ClsCampo::booDecimalConSigno(QStringLiteral("+0012,500"), 3));
    EXPECT_TRUE(ClsCampo::booDecimalSinSigno(QStringLiteral("0012.500"), 3));
    // The decimals must be exactly as many as asked: "001.2500" has four, not three.
    EXPECT_FALSE(ClsCampo::booDecimalSinSigno(QStringLiteral("001.2500"), 3));
    EXPECT_EQ(ClsCampo::strQuitarCerosIzquierda(QStringLiteral("0070")), "70");
    // Stripping leaves one zero when there is nothing else, so zero never becomes an empty text.
    EXPECT_EQ(ClsCampo::strQuitarCerosIzquierda(QStringLiteral("000")), "0");
    EXPECT_EQ(ClsCampo::strQuitarCerosDerecha(QStringLiteral("500")), "5");
    EXPECT_EQ(ClsCampo::strQuitarCerosDerecha(QStringLiteral("050")), "05");
    EXPECT_EQ(ClsCampo::strQuitarCerosDerecha(QStringLiteral("000")), "0");
}
