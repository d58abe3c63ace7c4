// Any double, either separator: the score format has its documented shape and
// length, the fixed format reads back as the value rounded.

#include "evaluation/Zahlformat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

// Takes the first eight bytes as the bit pattern of a double, so infinities, NaN and denormals
// come up too, and the ninth byte's parity as the separator. The score format is held against
// patterns, the fixed format against its own reading by Lies_Zahl.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge)
{
    if (laenge < sizeof(double) + 1)
        return 0;
    double wert = 0;
    std::memcpy(&wert, daten, sizeof wert);
    const char dezimal = daten[sizeof wert] % 2 ? ',' : '.';
    const std::string d(1, dezimal);

    const std::string bewertung = Format_Bewertung(wert, dezimal);
    static const std::regex fest_komma(R"(-?\d{1,5},\d\d)"), fest_punkt(R"(-?\d{1,5}\.\d\d)");
    // No zero may end the decimals: "1,23E5" fits, "1,230E5" does not.
    static const std::regex wiss_komma(R"(-?[1-9](,\d{0,3}[1-9])?E\d{1,3})"),
        wiss_punkt(R"(-?[1-9](\.\d{0,3}[1-9])?E\d{1,3})");
    const bool form =
        !std::isfinite(wert)
            ? (bewertung == "INF" || bewertung == "-INF" || bewertung == "NAN")
            : std::regex_match(bewertung, dezimal == ',' ? fest_komma : fest_punkt) ||
                  (std::fabs(wert) >= 99999.5 && std::regex_match(bewertung, dezimal == ',' ? wiss_komma : wiss_punkt));
    // The longest form has eleven characters, as in "-1,2345E300".
    if (!form || bewertung.size() > 11)
        std::abort();

    if (std::isfinite(wert) && std::fabs(wert) < 1e15) {
        const std::string fest = Format_Fest(wert, 4, dezimal);
        const std::optional<double> zurueck = Lies_Zahl(fest, dezimal);
        // Half a unit of the fourth decimal, plus room for the double's own precision in large
        // values.
        if (!zurueck || std::fabs(*zurueck - wert) > 0.00005 + std::fabs(wert) * 1e-15)
            std::abort();
    }
    return 0;
}
