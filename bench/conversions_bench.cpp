// Amount conversions run once per field per record: each benchmark sits
// beside a baseline of plain Qt number formatting (or reading) of the same
// values, so a slowdown shows up as a ratio rather than an absolute time.

#include "common/FuncConversionYColecciones.h"
#include "common/KMG_FOR.h"

#include <QString>
#include <array>
#include <benchmark/benchmark.h>

namespace fc = common::FuncConversionYColecciones;
using core::Currency;

namespace {

// A spread of amounts: small, large, negative, zero, with 0..4 decimals.
const std::array<Currency, 8> &amounts() {
    // The integers count ten-thousandths: -12345000 is -1234.5, 40 is 0.004 and -5 is -0.0005.
    // Both text lists below follow the same order, so a change here needs one in each of them.
    static const std::array<Currency, 8> values = {
        Currency::fromScaled(12345678912), Currency::fromScaled(-12345000),          Currency::fromScaled(40),
        Currency::fromScaled(0),           Currency::fromScaled(99999999999995),     Currency::fromScaled(-5),
        Currency::fromScaled(1000000),     Currency::fromScaled(123456789012345678),
    };
    return values;
}

const std::array<QString, 8> &screenTexts() {
    // Dots group the thousands and a comma marks the decimals. The empty text stands where the
    // amounts have zero, so reading a blank field is part of the mix.
    static const std::array<QString, 8> texts = {
        QStringLiteral("1.234.567,89"),
        QStringLiteral("-1.234,5"),
        QStringLiteral("0,004"),
        QStringLiteral(""),
        QStringLiteral("9.999.999.999,9995"),
        QStringLiteral("-0,0005"),
        QStringLiteral("100"),
        QStringLiteral("12.345.678.901.234,5678"),
    };
    return texts;
}

// Same numbers as plain texts, for the reading baseline.
const std::array<QString, 8> &plainTexts() {
    static const std::array<QString, 8> texts = {
        QStringLiteral("1234567.89"),
        QStringLiteral("-1234.5"),
        QStringLiteral("0.004"),
        QStringLiteral("0"),
        QStringLiteral("9999999999.9995"),
        QStringLiteral("-0.0005"),
        QStringLiteral("100"),
        QStringLiteral("12345678901234.5678"),
    };
    return texts;
}

// Runs f on one amount per iteration, going round the list: after index 7, (7 + 1) % 8 returns to
// 0. The reported time is therefore a mean over the mix, and one item means one conversion. The
// cost of the cycling is the same for baselines and measured functions.
template <class F>
void overAmounts(benchmark::State &state, F f) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(amounts()[i]));
        i = (i + 1) % amounts().size();
    }
    state.SetItemsProcessed(state.iterations());
}

// The same cycle over a list chosen by the caller, so that the screen reader and its baseline each
// get the format they can read.
template <class F>
void overTexts(benchmark::State &state, const std::array<QString, 8> &texts, F f) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(texts[i]));
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// --- baselines ---

void BM_Baseline_QStringNumber_Fixed2(benchmark::State &state) {
    // Includes the step from amount to double, after which Qt rounds to two decimals: 12345678912
    // becomes 1234567.89.
    overAmounts(state, [](Currency c) { return QString::number(c.toDouble(), 'f', 2); });
}
BENCHMARK(BM_Baseline_QStringNumber_Fixed2);

void BM_Baseline_QStringNumber_Integer(benchmark::State &state) {
    // Formats the bare scaled integer without placing a decimal point, so it is a lower mark than
    // the fixed-decimals baseline.
    overAmounts(state, [](Currency c) { return QString::number(c.scaled()); });
}
BENCHMARK(BM_Baseline_QStringNumber_Integer);

void BM_Baseline_QString_toDouble(benchmark::State &state) {
    overTexts(state, plainTexts(), [](const QString &t) { return t.toDouble(); });
}
BENCHMARK(BM_Baseline_QString_toDouble);

// --- memory to screen and database ---

void BM_strMEM_PAN_Currency_Grouped(benchmark::State &state) {
    overAmounts(state, [](Currency c) { return fc::strMEM_PAN_Currency(c, true, 2, false); });
}
BENCHMARK(BM_strMEM_PAN_Currency_Grouped);

void BM_strMEM_PAN_Currency_Plain(benchmark::State &state) {
    // Differs from the grouped call in both flags, not just in the grouping.
    overAmounts(state, [](Currency c) { return fc::strMEM_PAN_Currency(c, false, 2, true); });
}
BENCHMARK(BM_strMEM_PAN_Currency_Plain);

void BM_strMEM_BAS_Currency(benchmark::State &state) {
    const int32_t decimals = 2;
    overAmounts(state, [decimals](const Currency &c) { return fc::strMEM_BAS_Currency(c, decimals); });
}
BENCHMARK(BM_strMEM_BAS_Currency);

void BM_curRedondear(benchmark::State &state) {
    overAmounts(state, [](Currency c) { return fc::curRedondear(c, 2); });
}
BENCHMARK(BM_curRedondear);

// --- screen text back to an amount ---

void BM_SepararNumeroEnPartes_curFormarCurrency(benchmark::State &state) {
    overTexts(state, screenTexts(), [](const QString &t) {
        // New strings per call, filled by the split and then joined into an amount. Both halves
        // and the strings' memory are in the measured time, as they would be for a field read from
        // the screen.
        QString sign, integer, decimals;
        fc::SepararNumeroEnPartes(t, fc::strSeparadorDecimal(), sign, integer, decimals, 4);
        return fc::curFormarCurrency(sign, integer, decimals);
    });
}
BENCHMARK(BM_SepararNumeroEnPartes_curFormarCurrency);

// --- long hostile texts: the time must grow with the length, not its square ---

void BM_strEliminarSeparadoresDeMiles_Long(benchmark::State &state) {
    // A digit, then range(0) separators, then a digit, so nearly the whole text has to be removed:
    // 1000 gives 1002 characters. Removing them one by one, moving the rest each time, would show
    // up as quadratic growth.
    const QString text = QStringLiteral("1") + QString(state.range(0), u'.') + QStringLiteral("2");
    for (auto _ : state)
        benchmark::DoNotOptimize(common::KMG_FOR::strEliminarSeparadoresDeMiles(text, QStringLiteral(".")));
    state.SetComplexityN(state.range(0));
}
// Runs with 1000, 10000, 100000 and 1000000 separators. Complexity fits a growth curve to the
// times, using the N set in the function.
BENCHMARK(BM_strEliminarSeparadoresDeMiles_Long)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();

}  // namespace
