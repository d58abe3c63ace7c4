/*
 * Times the rating of a generated register held in memory, so that no disk access enters the
 * figure. The text is built once, before the timed loop. Each pass then streams it through
 * Strom_Verarbeiten into a CSV output whose sink drops the bytes.
 */
#include "dateien/Csv_Ausgabe.h"
#include "dateien/Verarbeitung.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// A register like the ones safety officers keep: a name, a CAS number and
// the four rated columns, with zero to four phrases a substance.
std::string Verzeichnis(int zeilen)
{
    const char* codes[] = {"R23", "R51/53", "R11", "R36/38", "R10", "R45", "R20/21/22", "R50", "R26", "R 1", "r67"};
    const char* mak[] = {"12,5", "0,1", "1200", "", ""};
    // The fixed seed gives the same register on each run, so that timings can be compared.
    std::mt19937 zufall(1);
    std::string text = "Stoff;CAS;MAK;EU;WGK;R-Sätze\n";
    for (int i = 0; i < zeilen; ++i) {
        text += "Stoff " + std::to_string(i) + ";" + std::to_string(i) + "-00-0;" + mak[zufall() % 5] + ";" +
                std::to_string(zufall() % 4) + ";" + std::to_string(zufall() % 4) + ";";
        const unsigned saetze = zufall() % 5;
        // Steps of three through eleven codes keep a row's phrases distinct, four at most: row 0
        // can take entries 0, 3, 6 and 9, which are R23, R36/38, R20/21/22 and R 1.
        for (unsigned k = 0; k < saetze; ++k)
            text += std::string(k ? "," : "") + codes[(i + k * 3) % 11];
        text += '\n';
    }
    return text;
}

class Nirgends : public Senke {
public:
    Versuch<void> Schreiben(std::string_view bytes) override
    {
        benchmark::DoNotOptimize(bytes.data());
        return {};
    }
};

void BM_RegisterBewerten(benchmark::State& state)
{
    const int zeilen = static_cast<int>(state.range(0));
    const std::string text = Verzeichnis(zeilen);
    Nirgends nirgends;
    Leseauftrag auftrag;
    auftrag.trenner_erkennen = false;
    for (auto _ : state) {
        // Source and output are made inside the loop, so their set-up counts in the time.
        Speicherquelle ein(text);
        Csv_Ausgabe senke(nirgends, false, {}, {});
        benchmark::DoNotOptimize(Strom_Verarbeiten(ein, auftrag, senke).gelesen);
    }
    state.SetItemsProcessed(state.iterations() * zeilen);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_RegisterBewerten)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
