#include "evaluation/Zahlformat.h"

#include "evaluation/Leerraum.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int Signifikant = 18;

// value = 0.ziffern × 10^exponent; no digits means zero.
struct Ziffernfolge {
    bool negativ = false;
    int exponent = 0;
    int anzahl = 0;
    std::array<char, Signifikant + 1> ziffern{};
};

// The value's first 18 significant digits, cut down to at most `stellen`
// significant digits and at most `nachkomma` decimals, whichever leaves fewer.
// A 5 or more in the first dropped place carries into the kept ones.
Ziffernfolge Runde(double wert, int stellen, int nachkomma)
{
    Ziffernfolge d;
    d.negativ = std::signbit(wert);
    if (wert == 0.0)
        return d;

    // "d.ddddddddddddddddde±xx", correctly rounded to 18 significant digits.
    std::array<char, 32> puffer{};
    const auto ende = std::to_chars(puffer.data(), puffer.data() + puffer.size(), std::fabs(wert),
                                    std::chars_format::scientific, Signifikant - 1)
                          .ptr;
    std::array<char, Signifikant> alle{};
    alle[0] = puffer[0];
    std::copy_n(puffer.begin() + 2, Signifikant - 1, alle.begin() + 1);
    int exponent10 = 0;
    std::from_chars(puffer.data() + Signifikant + 2 + (puffer[Signifikant + 2] == '+'), ende, exponent10);
    const int exponent = exponent10 + 1;

    const int behalten = std::min({stellen, exponent + nachkomma, Signifikant});
    if (behalten < 0)
        return {d.negativ, 0, 0, {}};

    d.exponent = exponent;
    d.anzahl = behalten;
    std::copy_n(alle.begin(), behalten, d.ziffern.begin());
    if (behalten < Signifikant && alle[static_cast<std::size_t>(behalten)] >= '5') {
        int i = behalten - 1;
        while (i >= 0 && d.ziffern[static_cast<std::size_t>(i)] == '9')
            --i;
        if (i < 0) {
            d.ziffern[0] = '1';
            d.anzahl = 1;
            ++d.exponent;
        } else {
            ++d.ziffern[static_cast<std::size_t>(i)];
            d.anzahl = i + 1;
        }
    }
    while (d.anzahl > 0 && d.ziffern[static_cast<std::size_t>(d.anzahl - 1)] == '0')
        --d.anzahl;
    if (d.anzahl == 0)
        d.exponent = 0;
    return d;
}

char Ziffer(const Ziffernfolge& d, int position)
{
    return position >= 0 && position < d.anzahl ? d.ziffern[static_cast<std::size_t>(position)] : '0';
}

// [-]digits, the separator and `nachkomma` decimals.
std::size_t Fest(const Ziffernfolge& d, int nachkomma, Dezimalzeichen dezimal, char* ziel)
{
    char* p = ziel;
    if (d.negativ && d.anzahl > 0)
        *p++ = '-';
    if (d.exponent <= 0)
        *p++ = '0';
    for (int i = 0; i < d.exponent; ++i)
        *p++ = Ziffer(d, i);
    if (nachkomma > 0) {
        p = dezimal.Schreiben(p);
        for (int i = 0; i < nachkomma; ++i)
            *p++ = Ziffer(d, d.exponent + i);
    }
    return static_cast<std::size_t>(p - ziel);
}

// The first digit, the separator and the further digits where there are
// any, "E" and the power of ten.
std::size_t Wissenschaftlich(const Ziffernfolge& d, Dezimalzeichen dezimal, char* ziel)
{
    char* p = ziel;
    if (d.negativ)
        *p++ = '-';
    *p++ = d.ziffern[0];
    if (d.anzahl > 1) {
        p = dezimal.Schreiben(p);
        for (int i = 1; i < d.anzahl; ++i)
            *p++ = d.ziffern[static_cast<std::size_t>(i)];
    }
    *p++ = 'E';
    return static_cast<std::size_t>(std::to_chars(p, p + 8, d.exponent - 1).ptr - ziel);
}

// The everyday case without writing out 18 digits: the value times
// 10^decimals, rounded half up, is the same as what the digits decide unless
// the product lies so close to a rounding step that either the product's own
// rounding or the 18-digit form could tip it. Nothing (0) then, where the
// value needs the long way, and for a score where it takes the scientific
// form.
constexpr double Zehnerpotenz[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// "00" to "99" one after the other.
constexpr auto Paare = [] {
    std::array<char, 200> paare{};
    for (std::size_t i = 0; i < 100; ++i) {
        paare[2 * i] = static_cast<char>('0' + i / 10);
        paare[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return paare;
}();
constexpr std::uint64_t Ganze_Zehnerpotenz[] = {1,           10,           100,          1000,      10000,
                                                100000,      1000000,      10000000,     100000000, 1000000000,
                                                10000000000, 100000000000, 1000000000000};

std::size_t Fest_Schnell(double wert, int stellen, int nachkomma, Dezimalzeichen dezimal, char* ziel)
{
    const double betrag = std::fabs(wert);
    if (!(betrag < 1e6) || nachkomma > 6)
        return 0;

    int ganzstellen = 0;
    while (ganzstellen < 6 && betrag >= Zehnerpotenz[ganzstellen])
        ++ganzstellen;
    const int nach = std::min(stellen - ganzstellen, nachkomma);
    if (nach < 0)
        return 0;

    const double skaliert = betrag * Zehnerpotenz[nach];
    const auto ganz = static_cast<std::uint64_t>(skaliert);
    const double rest = skaliert - static_cast<double>(ganz);
    if (std::fabs(rest - 0.5) <= skaliert * 1e-12)
        return 0;
    const std::uint64_t zahl = ganz + (rest > 0.5 ? 1 : 0);

    // The digits, at least one before the separator, written from the last
    // on: zeros the value lacks, decimals, separator, whole part.
    int ziffern = nach + 1;
    while (ziffern < 13 && zahl >= Ganze_Zehnerpotenz[ziffern])
        ++ziffern;
    const int ganze = ziffern - nach;
    if (ganze > stellen)
        return 0; // more integer digits than the format keeps: the scientific form

    char* p = ziel;
    if (std::signbit(wert) && zahl > 0)
        *p++ = '-';
    const std::string_view trenner = dezimal.Text();
    char* const ende = p + ganze + (nachkomma > 0 ? trenner.size() + static_cast<std::size_t>(nachkomma) : 0);
    char* q = ende;
    for (int i = nach; i < nachkomma; ++i)
        *--q = '0';
    std::uint64_t uebrig = zahl;
    const auto ziffern_schreiben = [&q, &uebrig](int anzahl) {
        for (; anzahl >= 2; anzahl -= 2, uebrig /= 100) {
            q -= 2;
            std::memcpy(q, &Paare[2 * (uebrig % 100)], 2);
        }
        if (anzahl == 1) {
            *--q = static_cast<char>('0' + uebrig % 10);
            uebrig /= 10;
        }
    };
    ziffern_schreiben(nach);
    if (nachkomma > 0) {
        q -= trenner.size();
        std::copy(trenner.begin(), trenner.end(), q);
    }
    ziffern_schreiben(ganze);
    return static_cast<std::size_t>(ende - ziel);
}

// Digits with at most one separator, as most numbers in files are: with at
// most 15 digits they make an integer below 2^53 and a power of ten up to
// 10^15, both exact as doubles, so one division is the correctly rounded
// value of the text, the same double as the general reading gives. False for
// any other text, which then takes the general way.
bool Schlichte_Zahl(std::string_view text, char dezimal, double& wert)
{
    static constexpr double Zehnerpotenz[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t zahl = 0;
    int ziffern = 0;
    int nachkomma = -1; // digits after the separator; -1 without one
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            zahl = zahl * 10 + static_cast<unsigned>(c - '0');
            ++ziffern;
            nachkomma += nachkomma >= 0;
        } else if (c == dezimal && nachkomma < 0) {
            nachkomma = 0;
        } else {
            return false;
        }
    }
    if (ziffern == 0 || ziffern > 15)
        return false;
    wert = static_cast<double>(zahl) / Zehnerpotenz[std::max(nachkomma, 0)];
    return true;
}

std::size_t Nicht_Endlich(double wert, char* ziel)
{
    const std::string_view text = std::isnan(wert) ? "NAN" : (wert < 0 ? "-INF" : "INF");
    std::copy(text.begin(), text.end(), ziel);
    return text.size();
}

} // namespace

std::size_t Format_Bewertung(double wert, Dezimalzeichen dezimal, char* ziel)
{
    constexpr int Stellen = 5;
    constexpr int Nachkomma = 2;
    if (!std::isfinite(wert))
        return Nicht_Endlich(wert, ziel);
    if (const std::size_t laenge = Fest_Schnell(wert, Stellen, Nachkomma, dezimal, ziel))
        return laenge;
    const Ziffernfolge d = Runde(wert, Stellen, Nachkomma);
    if (d.exponent > Stellen)
        return Wissenschaftlich(d, dezimal, ziel);
    return Fest(d, Nachkomma, dezimal, ziel);
}

std::string Format_Bewertung(double wert, Dezimalzeichen dezimal)
{
    char text[Format_Bewertung_Max];
    return {text, Format_Bewertung(wert, dezimal, text)};
}

std::size_t Format_Fest(double wert, int nachkomma, Dezimalzeichen dezimal, char* ziel)
{
    if (!std::isfinite(wert))
        return Nicht_Endlich(wert, ziel);
    nachkomma = std::clamp(nachkomma, 0, Signifikant);
    if (const std::size_t laenge = Fest_Schnell(wert, Signifikant, nachkomma, dezimal, ziel))
        return laenge;
    return Fest(Runde(wert, Signifikant, nachkomma), nachkomma, dezimal, ziel);
}

std::string Format_Fest(double wert, int nachkomma, Dezimalzeichen dezimal)
{
    std::array<char, Format_Fest_Max> text{};
    return {text.data(), Format_Fest(wert, nachkomma, dezimal, text.data())};
}

double Gerundet(double wert, int nachkomma)
{
    if (!std::isfinite(wert))
        return wert;
    char text[Format_Fest_Max];
    const std::size_t laenge = Format_Fest(wert, nachkomma, '.', text);
    double zahl = 0.0;
    std::from_chars(text, text + laenge, zahl);
    return zahl;
}

std::string Format_Kuerzeste(double wert, Dezimalzeichen dezimal)
{
    // Plain decimals where they stay short (0.00009, not 9e-05).
    const double betrag = std::fabs(wert);
    const bool fest = betrag == 0.0 || (betrag >= 1e-6 && betrag < 1e15);
    std::array<char, 64> puffer{};
    const auto ende = std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert,
                                    fest ? std::chars_format::fixed : std::chars_format::general)
                          .ptr;
    std::string text(puffer.data(), ende);
    if (const std::size_t punkt = text.find('.'); punkt != std::string::npos)
        text.replace(punkt, 1, dezimal.Text());
    return text;
}

std::optional<double> Lies_Zahl(std::string_view text, Dezimalzeichen dezimal)
{
    text = Getrimmt(text);
    if (double wert = 0.0; dezimal.Laenge() == 1 && Schlichte_Zahl(text, dezimal.Text().front(), wert))
        return wert;

    // Rebuild the text in the one form std::from_chars reads, checking the
    // shape on the way: [sign] digits [sep digits] [e [sign] digits].
    std::string normal;
    normal.reserve(text.size());
    std::size_t i = 0;
    const auto ziffern = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            normal += text[i++];
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            normal += '-';
        ++i;
    }
    std::size_t mantisse = ziffern();
    if (text.substr(i).starts_with(dezimal.Text())) {
        normal += '.';
        i += dezimal.Laenge();
        mantisse += ziffern();
    }
    if (mantisse == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            normal += text[i++];
        if (ziffern() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double wert = 0.0;
    const auto [ende, fehler] = std::from_chars(normal.data(), normal.data() + normal.size(), wert);
    if (fehler != std::errc{} || ende != normal.data() + normal.size())
        return std::nullopt;
    return wert;
}
