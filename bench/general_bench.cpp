// The validators run once per box a user leaves; the replacement and the
// splitting run over whole files of text.
#include "general/FuncionesBasicas.h"
#include "general/clsValFecha.h"
#include "general/clsValNIF.h"

#include <benchmark/benchmark.h>

static void BM_ValNIF(benchmark::State &state) {
    const QString ids[] = {QStringLiteral("12345678Z"), QStringLiteral("B12345674"), QStringLiteral("X1234567L")};
    size_t i = 0;
    for (auto _ : state) {
        general::clsValNIF v;
        v.strValor(ids[i++ % 3]);
        benchmark::DoNotOptimize(v.booVal_Correcto());
    }
}
BENCHMARK(BM_ValNIF);

static void BM_ValFecha(benchmark::State &state) {
    for (auto _ : state) {
        general::clsValFecha v;
        v.strValor(QStringLiteral("29/2/2004"));
        benchmark::DoNotOptimize(v.strFechaS());
    }
}
BENCHMARK(BM_ValFecha);

// Replacing every occurrence in a long text stays linear in its length.
static void BM_SustituirTodo(benchmark::State &state) {
    const QString texto = QStringLiteral("linea;").repeated(static_cast<qsizetype>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(general::FuncionesBasicas::strSustituirString(texto, QStringLiteral(";"),
                                                                               QStringLiteral("\r\n"), true, -1));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SustituirTodo)->Range(1 << 8, 1 << 16)->Complexity();

static void BM_Trocear(benchmark::State &state) {
    const QString linea = QStringLiteral("campo,").repeated(5000);
    QStringList piezas;
    for (auto _ : state)
        benchmark::DoNotOptimize(general::FuncionesBasicas::intTrocear(linea, QStringLiteral(","), piezas));
}
BENCHMARK(BM_Trocear);
