#include "general/clsValidacion.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using general::clsValidacion;

namespace {

// What an owner does after analysing: both verdicts set, change flag off.
void analizar(clsValidacion &s, bool formato, bool valor, int16_t error) {
    if (error) s.intError(error);
    if (formato) s.booFormato_Correcto(true);
    if (valor) s.booValor_Correcto(true);
    s.booValor_Cambiado(false);
}

}  // namespace

TEST(Validacion, FreshStateReadsEmpty) {
    clsValidacion s;
    EXPECT_EQ(s.strValor(), QString());
    EXPECT_FALSE(s.booValor_Iniciado());
    EXPECT_FALSE(s.booValor_Cambiado());
    EXPECT_FALSE(s.booFormato_Correcto());
    EXPECT_FALSE(s.booValor_Correcto());
    EXPECT_EQ(s.intError(), 0);
    s.strValor(QString());
    EXPECT_FALSE(s.booValor_Iniciado());
    EXPECT_FALSE(s.booValor_Cambiado());
}

TEST(Validacion, NewValueWaitsForAnalysis) {
    clsValidacion s;
    s.strValor(QStringLiteral("ABC"));
    EXPECT_TRUE(s.booValor_Iniciado());
    EXPECT_TRUE(s.booValor_Cambiado());
    EXPECT_FALSE(s.booFormato_Correcto());
    EXPECT_FALSE(s.booValor_Correcto());
    EXPECT_EQ(s.strValor(), QStringLiteral("ABC"));
}

TEST(Validacion, SameValueKeepsOutcomeDifferentCaseClearsIt) {
    clsValidacion s;
    s.strValor(QStringLiteral("ABC"));
    analizar(s, true, false, 7);
    s.strValor(QStringLiteral("ABC"));
    EXPECT_EQ(s.intError(), 7);
    EXPECT_TRUE(s.booFormato_Correcto());
    EXPECT_FALSE(s.booValor_Cambiado());
    s.strValor(QStringLiteral("abc"));
    EXPECT_EQ(s.intError(), 0);
    EXPECT_FALSE(s.booFormato_Correcto());
    EXPECT_TRUE(s.booValor_Cambiado());
}

TEST(Validacion, ValueVerdictNeedsFormatVerdict) {
    clsValidacion s;
    s.strValor(QStringLiteral("X"));
    s.booValor_Correcto(true);
    EXPECT_FALSE(s.booValor_Correcto());
    s.booFormato_Correcto(true);
    s.booValor_Correcto(true);
    EXPECT_TRUE(s.booValor_Correcto());
    s.booFormato_Correcto(false);
    EXPECT_FALSE(s.booValor_Correcto());
    EXPECT_FALSE(s.booFormato_Correcto());
}

TEST(Validacion, CorrectValueClearsError) {
    clsValidacion s;
    s.strValor(QStringLiteral("X"));
    s.intError(12);
    s.booFormato_Correcto(true);
    s.booValor_Correcto(true);
    EXPECT_EQ(s.intError(), 0);
}

TEST(Validacion, EmptyAfterAnalysedValue) {
    clsValidacion s;
    s.strValor(QStringLiteral("X"));
    s.intError(3);
    s.booValor_Cambiado(true);
    s.strValor(QString());
    EXPECT_EQ(s.strValor(), QString());
    EXPECT_FALSE(s.booFormato_Correcto());
    EXPECT_FALSE(s.booValor_Correcto());
    EXPECT_EQ(s.intError(), 0);
    EXPECT_TRUE(s.booValor_Cambiado());  // kept
}

TEST(Validacion, ErrorBoxShowsNumberAndDescription) {
    testing_support::ScopedRecordingBoxes boxes;
    const long n = general::runValidatorStep(QStringLiteral("Paso"),
                                             [] { core::raiseError(6, QStringLiteral("Desbordamiento")); });
    EXPECT_EQ(n, 6);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("[6]:Desbordamiento"));
    EXPECT_EQ(boxes->last().title, QStringLiteral("Paso"));
}
