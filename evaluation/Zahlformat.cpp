#include "Zahlformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Signifikant = 18;

// value = 0.ziffern × 10^exponent; no digits means zero.
struct Dezimal {
    bool negativ = false;
    int exponent = 0;
    int anzahl = 0;
    std::array<char, Signifikant + 1> ziffern{};
};

// The value's first 18 significant digits, cut down to at most `stellen`
// significant digits and at most `nachkomma` decimals, whichever leaves fewer.
// A 5 or more in the first dropped place carries into the kept ones.
Dezimal Runde(double wert, int stellen, int nachkomma)
{
    Dezimal d;
    d.negativ = std::signbit(wert);
    if (wert == 0.0)
        return d;

    std::array<char, 40> puffer{};
    std::snprintf(puffer.data(), puffer.size(), "%.*e", Signifikant - 1, std::fabs(wert));
    // "d.ddddddddddddddddde±xx"
    std::array<char, Signifikant> alle{};
    alle[0] = puffer[0];
    std::copy_n(puffer.begin() + 2, Signifikant - 1, alle.begin() + 1);
    const int exponent = std::atoi(puffer.data() + Signifikant + 2) + 1;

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

char Ziffer(const Dezimal& d, int position)
{
    return position >= 0 && position < d.anzahl ? d.ziffern[static_cast<std::size_t>(position)] : '0';
}

std::string Fest(const Dezimal& d, int nachkomma, char dezimal)
{
    std::string text;
    if (d.negativ && d.anzahl > 0)
        text += '-';
    if (d.exponent <= 0)
        text += '0';
    for (int i = 0; i < d.exponent; ++i)
        text += Ziffer(d, i);
    if (nachkomma > 0) {
        text += dezimal;
        for (int i = 0; i < nachkomma; ++i)
            text += Ziffer(d, d.exponent + i);
    }
    return text;
}

std::string Wissenschaftlich(const Dezimal& d, char dezimal)
{
    std::string text;
    if (d.negativ)
        text += '-';
    text += d.ziffern[0];
    if (d.anzahl > 1) {
        text += dezimal;
        text.append(d.ziffern.data() + 1, static_cast<std::size_t>(d.anzahl - 1));
    }
    text += 'E';
    text += std::to_string(d.exponent - 1);
    return text;
}

std::string Nicht_Endlich(double wert)
{
    if (std::isnan(wert))
        return "NAN";
    return wert < 0 ? "-INF" : "INF";
}

} // namespace

std::string Format_Bewertung(double wert, char dezimal)
{
    constexpr int Stellen = 5;
    constexpr int Nachkomma = 2;
    if (!std::isfinite(wert))
        return Nicht_Endlich(wert);
    const Dezimal d = Runde(wert, Stellen, Nachkomma);
    if (d.exponent > Stellen)
        return Wissenschaftlich(d, dezimal);
    return Fest(d, Nachkomma, dezimal);
}

std::string Format_Fest(double wert, int nachkomma, char dezimal)
{
    if (!std::isfinite(wert))
        return Nicht_Endlich(wert);
    nachkomma = std::clamp(nachkomma, 0, Signifikant);
    return Fest(Runde(wert, Signifikant, nachkomma), nachkomma, dezimal);
}

std::optional<double> Lies_Zahl(std::string_view text, char dezimal)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);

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
    if (i < text.size() && text[i] == dezimal) {
        normal += '.';
        ++i;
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
