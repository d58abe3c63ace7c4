/*
 * Puts into words how a header was read and what might have suited it better. The first record is
 * parsed with the separator in use and then again with the candidates, and the field counts are
 * compared. A suspicion of UTF-16 without its mark ends the finding before that comparison, since
 * field counts from such bytes would mislead.
 */
#include "dateien/Kopfbefund.h"

#include "dateien/Csv_Leser.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>

namespace {

struct Erster_Satz {
    std::size_t felder = 0;
    bool utf8 = true;
};

// Where no record can be read, `felder` stays 0: no header for the separator in use, and no
// improvement for a candidate.
Erster_Satz Erster_Satz_Von(std::string_view anfang, char trenner)
{
    Speicherquelle quelle(anfang);
    Csv_Leser leser(quelle, trenner);
    Csv_Datensatz satz;
    Erster_Satz erster;
    if (const Versuch<bool> gelesen = leser.Lesen(satz); gelesen && *gelesen) {
        erster.felder = satz.felder.size();
        erster.utf8 = std::all_of(satz.felder.begin(), satz.felder.end(), Ist_Utf8);
    }
    return erster;
}

std::string Trennername(char trenner)
{
    return trenner == '\t' ? std::string("Tab") : "„" + std::string(1, trenner) + "“";
}

// As the command line takes it: a semicolon in quotes, the shell would end
// the command there.
std::string Als_Wert(char trenner)
{
    if (trenner == '\t')
        return "tab";
    return trenner == ';' ? std::string("';'") : std::string(1, trenner);
}

std::string Felderzahl(std::size_t felder)
{
    return felder == 1 ? std::string("1 Feld") : std::to_string(felder) + " Felder";
}

} // namespace

bool Wie_Utf16_Ohne_Bom(std::string_view anfang)
{
    const std::size_t paare = std::min<std::size_t>(anfang.size(), 4096) / 2;
    std::array<std::size_t, 2> nullen{};
    for (std::size_t i = 0; i < paare * 2; ++i)
        nullen[i % 2] += anfang[i] == '\0';
    const auto [wenige, viele] = std::minmax(nullen[0], nullen[1]);
    // Either byte order passes, since only the lesser and the greater count matter. "Name" in
    // UTF-16LE gives 4 pairs with 0 and 4 zeros: 8 >= 4 and 0 < 4 hold. In plain ASCII both counts
    // are 0, and 0 >= 4 fails.
    return paare >= 4 && viele * 2 >= paare && wenige * 8 < paare;
}

std::string Kopfbefund(std::string_view anfang, bool utf16, char trenner, std::string_view trenner_option)
{
    const Erster_Satz kopf = Erster_Satz_Von(anfang, trenner);
    if (kopf.felder == 0)
        return {};
    const std::string_view kodierung = utf16 ? "UTF-16 mit Byte-Order-Mark" : kopf.utf8 ? "UTF-8" : "Windows-1252";
    std::string befund = "Gelesen als " + std::string(kodierung) + ", Feldtrennzeichen " + Trennername(trenner) +
                         ": die Kopfzeile hat so " + Felderzahl(kopf.felder) + ".";
    if (!utf16 && Wie_Utf16_Ohne_Bom(anfang))
        return befund +
               " Jedes zweite Byte ist 0: UTF-16 ohne Byte-Order-Mark? Dann bitte als Unicode-Text "
               "(UTF-16 mit Byte-Order-Mark) oder als CSV UTF-8 speichern.";
    char besser = trenner;
    std::size_t felder = kopf.felder;
    for (const char anderer : {';', '\t', ','}) {
        // Strictly more, so a tie keeps the separator already held. "a;b;c" read with a comma has
        // 1 field; the semicolon gives 3 and is proposed, and the tab's 1 no longer beats it.
        if (const std::size_t n = Erster_Satz_Von(anfang, anderer).felder; n > felder) {
            besser = anderer;
            felder = n;
        }
    }
    if (besser != trenner)
        befund += " Mit " + Trennername(besser) + " als Feldtrennzeichen hätte sie " + Felderzahl(felder) +
                  (trenner_option.empty() ? std::string()
                                          : " (" + std::string(trenner_option) + " " + Als_Wert(besser) + ")") +
                  ".";
    return befund;
}
