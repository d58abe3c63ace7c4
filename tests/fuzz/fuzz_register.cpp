// Whole CSV documents through the pipeline into qbw's output, read as a
// stream in sections of a record or a few: whatever the bytes, it ends, and
// unless it refuses the input as a whole, it writes one record for every
// record it read, each with at least the header's fields and the results.

#include "dateien/Csv_Ausgabe.h"
#include "dateien/Verarbeitung.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

std::vector<Csv_Datensatz> Lesen(std::string_view text, char trenner, std::deque<std::string>& halter)
{
    std::vector<Csv_Datensatz> saetze;
    Speicherquelle quelle(text);
    Csv_Leser leser(quelle, trenner);
    // From memory nothing fails: the end is the only way out.
    for (Csv_Datensatz satz; *leser.Lesen(satz);) {
        // The fields are views into the reader's buffer; keep copies where
        // they stay put.
        for (std::string_view& feld : satz.felder)
            feld = halter.emplace_back(feld);
        saetze.push_back(satz);
    }
    return saetze;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge)
{
    if (laenge < 2)
        return 0;
    constexpr char Trenner[] = {';', ',', '\t', '|'};
    Leseauftrag auftrag;
    auftrag.trenner = Trenner[daten[0] % 4];
    auftrag.gewaehlte_konvention = Dezimalzeichen(daten[1] % 2 ? ',' : '.');
    // Sections of a record or a few, or of the usual size.
    auftrag.plan = {2, daten[1] % 4 < 2 ? std::uint64_t{16} : Abschnittsgroesse, 64};
    const bool begruendung = daten[1] % 8 < 4;
    const std::string_view text(reinterpret_cast<const char*>(daten + 2), laenge - 2);

    std::deque<std::string> kopien;
    const std::vector<Csv_Datensatz> ein = Lesen(text, *auftrag.trenner, kopien);

    Speicherquelle quelle(text);
    Speichersenke aus;
    Csv_Ausgabe senke(aus, begruendung, {}, {});
    const Lesebefund befund = Strom_Verarbeiten(quelle, auftrag, senke);

    if (!befund.gelesen) {
        if (!aus.text.empty() || befund.gelesen.Meldung().empty())
            std::abort();
    } else {
        std::deque<std::string> kopien_aus;
        const std::vector<Csv_Datensatz> raus = Lesen(aus.text, *auftrag.trenner, kopien_aus);
        if (raus.size() != ein.size())
            std::abort();
        // The header's own columns (earlier results are replaced) and the results.
        std::vector<std::string> kopf;
        for (const std::string_view name : ein.front().felder)
            kopf.push_back(Als_Utf8(name));
        const std::vector<std::string_view> namen(kopf.begin(), kopf.end());
        const std::size_t eigene = Eigene_Spalten(namen).size();
        const std::size_t mindestens = eigene + Ergebnisspalten(begruendung).size();
        for (const Csv_Datensatz& satz : raus)
            if (satz.felder.size() < mindestens || satz.offenes_zitat)
                std::abort();
    }
    return 0;
}
