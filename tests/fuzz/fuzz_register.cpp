// Whole CSV documents into the register rating: whatever the bytes, it ends,
// and unless it refuses the input as a whole, it writes one record for every
// record it read, each with at least the header's fields and the results.

#include "Csv.h"
#include "Register.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<CsvDatensatz> Lesen(const char* daten, std::size_t laenge, char trenner)
{
    std::vector<CsvDatensatz> saetze;
    if (laenge == 0)
        return saetze;
    std::FILE* datei = fmemopen(const_cast<char*>(daten), laenge, "rb");
    CsvLeser leser(datei, trenner);
    for (CsvDatensatz satz; leser.Lesen(satz);)
        saetze.push_back(satz);
    std::fclose(datei);
    return saetze;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge)
{
    if (laenge < 2)
        return 0;
    constexpr char Trenner[] = {';', ',', '\t', '|'};
    const char trenner = Trenner[daten[0] % 4];
    const char dezimal = daten[1] % 2 ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(daten + 2), laenge - 2);

    const std::vector<CsvDatensatz> ein = Lesen(text.data(), text.size(), trenner);

    std::FILE* eingabe = text.empty() ? std::tmpfile() : fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    char* aus_puffer = nullptr;
    std::size_t aus_laenge = 0;
    std::FILE* aus = open_memstream(&aus_puffer, &aus_laenge);
    std::FILE* meldungen = std::fopen("/dev/null", "wb");
    const Ausgang ausgang = RegisterBewerten(eingabe, aus, meldungen, trenner, dezimal);
    std::fclose(eingabe);
    std::fclose(aus);
    std::fclose(meldungen);

    if (ausgang == Nicht_Bewertbar) {
        if (aus_laenge != 0)
            std::abort();
    } else {
        const std::vector<CsvDatensatz> raus = Lesen(aus_puffer, aus_laenge, trenner);
        if (raus.size() != ein.size())
            std::abort();
        const std::size_t mindestens = ein.front().felder.size() + 8;
        for (const CsvDatensatz& satz : raus)
            if (satz.felder.size() < mindestens || satz.offenes_zitat)
                std::abort();
    }
    std::free(aus_puffer);
    return 0;
}
