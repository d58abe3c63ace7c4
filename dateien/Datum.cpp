#include "dateien/Datum.h"

#include <cmath>

std::optional<std::string> Datumstext(double serial, bool datum1904)
{
    if (!(serial >= (datum1904 ? 0.0 : 1.0) && serial < 2958466.0))
        return std::nullopt;
    // Days since 1970-01-01. The 1900 system counts a 29 February 1900 that
    // never was, so serials from 61 on are one day ahead; the 1904 system
    // counts from 1 January 1904.
    auto tage = static_cast<long long>(std::floor(serial));
    if (datum1904)
        tage -= 24107;
    else
        tage -= tage >= 61 ? 25569 : 25568;
    // Civil date from days (proleptic Gregorian calendar).
    tage += 719468;
    const long long era = (tage >= 0 ? tage : tage - 146096) / 146097;
    const long long doe = tage - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long tag = doy - (153 * mp + 2) / 5 + 1;
    const long long monat = mp < 10 ? mp + 3 : mp - 9;
    const long long jahr = yoe + era * 400 + (monat <= 2 ? 1 : 0);
    const auto zweistellig = [](long long zahl) { return (zahl < 10 ? "0" : "") + std::to_string(zahl); };
    return zweistellig(tag) + "." + zweistellig(monat) + "." + std::to_string(jahr);
}
