/*
 * Collects the header and one record for each filled slot in a string, then writes it with a
 * single call. Only the two text columns go through CsvFeldAnhaengen; the scores are appended
 * unquoted, which holds as long as dezimal is not the separator ';'.
 */
#include "Katalog.h"

#include "Csv.h"
#include "Data_Unit.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

std::string Kuerzeste(double wert, char dezimal)
{
    char puffer[32];
    // to_chars writes a point whatever the locale, and the shortest form of a double fits well
    // within 32 characters. With a comma as separator 0.5 becomes 0,5.
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
    std::string text(puffer, ende);
    std::replace(text.begin(), text.end(), '.', dezimal);
    return text;
}

} // namespace

void KatalogSchreiben(std::FILE* aus, char dezimal)
{
    constexpr char Trenner = ';';
    std::string ausgabe = "Index;Nr;Name;Beschreibung;Bew_R;Bew_MAK;Bew_WGK\n";
    for (int i = 1; i <= R_Satz_Anzahl; ++i) {
        const TR_Satz& satz = R_Saetze[i];
        ausgabe += std::to_string(i) + Trenner + std::to_string(satz.Nr) + Trenner;
        CsvFeldAnhaengen(ausgabe, satz.Name, Trenner);
        ausgabe += Trenner;
        CsvFeldAnhaengen(ausgabe, satz.Beschreibung, Trenner);
        for (double bewertung : {satz.Bew_R, satz.Bew_MAK, satz.Bew_WGK}) {
            ausgabe += Trenner;
            ausgabe += Kuerzeste(bewertung, dezimal);
        }
        ausgabe += '\n';
    }
    std::fwrite(ausgabe.data(), 1, ausgabe.size(), aus);
}
