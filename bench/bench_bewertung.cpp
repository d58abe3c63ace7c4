/*
 * Times the rating and the two number formatters with Google Benchmark. Inputs are built before
 * the timed loops, so that only the calls count.
 */
#include "evaluation/Bew_Berechnen.h"
#include "evaluation/Zahlformat.h"

#include <benchmark/benchmark.h>

#include <numeric>

namespace {

TBew_Eingabe Eingabe(int saetze)
{
    TBew_Eingabe e{12.5, 3, 2, {}};
    const int beispiel[] = {28, 105, 11, 52};
    // Past the four fixed entries the formula scatters numbers over 1 to 130: i = 4 gives 1 + 148
    // % 130 = 19.
    for (int i = 0; i < saetze; ++i)
        e.R_Liste.push_back(i < 4 ? beispiel[i] : 1 + (i * 37) % 130);
    return e;
}

void BM_Bew_Berechnen(benchmark::State& state)
{
    const TBew_Eingabe e = Eingabe(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Bew_Berechnen(e, ','));
}
BENCHMARK(BM_Bew_Berechnen)->Arg(0)->Arg(4)->Arg(20);

void BM_Format_Bewertung(benchmark::State& state)
{
    double wert = 3.0019518758662485;
    for (auto _ : state) {
        // Makes the compiler assume that the value may have changed, so it cannot work out the
        // text once and reuse it.
        benchmark::DoNotOptimize(wert);
        benchmark::DoNotOptimize(Format_Bewertung(wert, ','));
    }
}
BENCHMARK(BM_Format_Bewertung);

void BM_Format_Fest(benchmark::State& state)
{
    double wert = 18.951105935809288;
    for (auto _ : state) {
        benchmark::DoNotOptimize(wert);
        benchmark::DoNotOptimize(Format_Fest(wert, 4, ','));
    }
}
BENCHMARK(BM_Format_Fest);

} // namespace
