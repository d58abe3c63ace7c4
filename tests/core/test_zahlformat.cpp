/*
 * Checks how doubles are turned into text and back, with a comma, a point or a multi-byte
 * character as the decimal separator. Tables pin chosen values and edge cases for the score format
 * and for reading. Referenz works out the expected text a second way, on decimal digits, and a
 * random test holds both formatting functions to it. The short way of reading is compared with
 * std::from_chars in the same manner. The random tests use fixed seeds and share no state, so the
 * order in which the tests run does not matter.
 */
#include "evaluation/Zahlformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// Row names for the tables: the row number and its text, letters and digits only.
std::string Zeilenname(std::size_t nummer, std::string_view text)
{
    // GoogleTest demands unique, non-empty names. The number keeps "12,5" and "12.5" apart, which
    // both turn into 12_5, and gives the empty text a name too.
    std::string name = std::to_string(nummer) + "_";
    // A minus gets a letter of its own so that the sign stays readable: row 5 of the score table,
    // "-0,13", becomes 5_m0_13.
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : (c == '-' ? 'm' : '_');
    return name;
}

struct Fall {
    double wert;
    const char* komma;
    const char* punkt;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fall;
// otherwise a failure prints the raw bytes of the struct.
void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.komma;
}

class ScoreFormat : public testing::TestWithParam<Fall> {};

TEST_P(ScoreFormat, Text)
{
    // Both separators are checked for each row, since the scientific form carries one as well.
    EXPECT_EQ(Format_Bewertung(GetParam().wert, ','), GetParam().komma);
    EXPECT_EQ(Format_Bewertung(GetParam().wert, '.'), GetParam().punkt);
}

// 1.005 and 2.675 lie just below the half as doubles and so round down, while 0.005 lies just
// above and rounds up. Of 1234.567 five digits remain, 1234.6, and a zero fills the second
// decimal. Zero and negative values that round to zero lose their sign.
INSTANTIATE_TEST_SUITE_P(
    Werte, ScoreFormat,
    testing::Values(Fall{0.0, "0,00", "0.00"}, Fall{-0.0, "0,00", "0.00"}, Fall{7.0, "7,00", "7.00"},
                    Fall{12.5, "12,50", "12.50"},
                    // half away from zero, decided on the decimal digits of the double
                    Fall{0.125, "0,13", "0.13"}, Fall{-0.125, "-0,13", "-0.13"}, Fall{1.005, "1,00", "1.00"},
                    Fall{2.675, "2,67", "2.67"}, Fall{0.005, "0,01", "0.01"}, Fall{0.0049999, "0,00", "0.00"},
                    Fall{0.0001, "0,00", "0.00"}, Fall{-0.001, "0,00", "0.00"}, Fall{9.995, "9,99", "9.99"},
                    Fall{9.996, "10,00", "10.00"}, Fall{-3.5, "-3,50", "-3.50"},
                    // five significant digits at most
                    Fall{1234.567, "1234,60", "1234.60"}, Fall{12345.678, "12346,00", "12346.00"},
                    Fall{99999.4, "99999,00", "99999.00"}, Fall{10000, "10000,00", "10000.00"},
                    // from 99999.5 on, the scientific form
                    Fall{99999.5, "1E5", "1E5"}, Fall{100000, "1E5", "1E5"}, Fall{250000, "2,5E5", "2.5E5"},
                    Fall{123456789, "1,2346E8", "1.2346E8"}, Fall{1e20, "1E20", "1E20"},
                    Fall{-250000, "-2,5E5", "-2.5E5"}, Fall{1.7976931348623157e308, "1,7977E308", "1.7977E308"},
                    Fall{std::numeric_limits<double>::infinity(), "INF", "INF"}, Fall{std::nan(""), "NAN", "NAN"}),
    [](const auto& info) { return Zeilenname(info.index, info.param.komma); });

// An independent reading of the rule, on decimal strings: write the value to
// 18 significant digits, cut to `stellen` significant digits and
// `nachkomma` decimals, carry a dropped 5 or more. Fixed-point result only.
std::string Referenz(double wert, int stellen, int nachkomma)
{
    char puffer[64];
    // Taking the magnitude keeps the layout fixed: one digit, the point, 17 digits, the exponent.
    // The sign is put back at the end.
    std::snprintf(puffer, sizeof puffer, "%.17e", std::fabs(wert));
    std::string ziffern = std::string(1, puffer[0]) + std::string(puffer + 2, 17);
    // 12.5 prints as 1.25000000000000000e+01, which gives the digits 125000... and the exponent 2,
    // that is 0.125 × 10^2.
    int exponent = std::atoi(std::strchr(puffer, 'e') + 1) + 1; // 0.ziffern × 10^exponent
    if (wert == 0)
        ziffern.assign(18, '0'), exponent = 1;
    // Whichever limit comes first wins. For 1234.567 with 5 digits and 2 decimals it is min(5, 4 +
    // 2, 18) = 5. The count is 0 for 0.005, whose first digit is the one that decides the
    // rounding, and negative for 0.0001, which lies too low to round up.
    const int behalten = std::min({stellen, exponent + nachkomma, 18});
    std::string kopf = behalten > 0 ? ziffern.substr(0, static_cast<std::size_t>(behalten)) : "";
    if (behalten >= 0 && behalten < 18 && ziffern[static_cast<std::size_t>(behalten)] >= '5') {
        // Nines turn to zero until a digit can take the carry. If none can, a 1 goes in front and
        // the number grows by a place: 9.996 keeps 999, becomes 1000 with exponent 2 and ends as
        // 10,00.
        int i = static_cast<int>(kopf.size()) - 1;
        while (i >= 0 && kopf[static_cast<std::size_t>(i)] == '9')
            kopf[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            kopf.insert(0, "1"), ++exponent;
        else
            ++kopf[static_cast<std::size_t>(i)];
    }
    // kopf holds the digits from 10^(exponent-1) down; pad to the decimals.
    std::string ganz, nach;
    // stelle is the power of ten of the current digit; places beyond the kept digits are filled
    // with zeros.
    for (int stelle = exponent - 1, k = 0; stelle >= -nachkomma; --stelle, ++k) {
        const char z = k < static_cast<int>(kopf.size()) && behalten >= 0 ? kopf[static_cast<std::size_t>(k)] : '0';
        (stelle >= 0 ? ganz : nach) += z;
    }
    // Below 1 the loop starts to the right of the separator and misses the zeros in between, so
    // the decimals are built anew. 0.005 has the digit 1 and the exponent -1 after its carry: one
    // zero, then 1, gives 01.
    if (exponent <= 0) {
        nach.clear();
        std::string alle(static_cast<std::size_t>(-exponent), '0');
        alle += behalten >= 0 ? kopf : "";
        alle.resize(static_cast<std::size_t>(nachkomma), '0');
        nach = alle;
    }
    // With nothing but zeros the search returns npos; the minimum then erases the whole text, and
    // a single 0 takes its place.
    ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size()));
    if (ganz.empty())
        ganz = "0";
    // Judged on the rounded digits, not on the value, so that -0.001 gives 0,00 without a minus.
    const bool null = (ganz + nach).find_first_not_of('0') == std::string::npos;
    return (wert < 0 && !null ? "-" : "") + ganz + (nachkomma > 0 ? "," + nach : "");
}

// Random values across the magnitudes the calculator shows, and values right
// at a rounding step and one or two ulps either side of it.
TEST(ScoreFormat, StimmtMitDerRegelUeberein)
{
    std::mt19937_64 zufall(20261215);
    std::vector<double> werte;
    std::uniform_real_distribution<double> anteil(0.0, 1.0);
    for (int i = 0; i < 100000; ++i) {
        // The powers run from -6 to 5, so the values stay below 100000.
        const double wert = anteil(zufall) * std::pow(10.0, static_cast<int>(zufall() % 12) - 6);
        werte.push_back(wert);
        const double stufe = std::round(wert * 200) / 200; // a multiple of 0.005
        // Starts two doubles below the step and walks up through five; 1e9 only sets the
        // direction. At step 0 it cannot go lower and takes 0 and the four doubles above it.
        for (double w = std::nextafter(std::nextafter(stufe, 0), 0), n = 0; n < 5; ++n, w = std::nextafter(w, 1e9))
            werte.push_back(w);
    }
    for (double wert : werte) {
        for (double w : {wert, -wert}) {
            // From here on the score takes its scientific form, which Referenz cannot write.
            if (std::fabs(w) >= 99999.5)
                continue;
            ASSERT_EQ(Format_Bewertung(w, ','), Referenz(w, 5, 2)) << std::setprecision(17) << w;
            // Format_Fest has no limit of five digits. Below 99999.5 at most 5 + 6 = 11 digits are
            // needed, so the 18 never cuts anything off.
            ASSERT_EQ(Format_Fest(w, 4, ','), Referenz(w, 18, 4)) << std::setprecision(17) << w;
            ASSERT_EQ(Format_Fest(w, 6, ','), Referenz(w, 18, 6)) << std::setprecision(17) << w;
        }
    }
}

TEST(FestFormat, Nachkommastellen)
{
    EXPECT_EQ(Format_Fest(18.951105935809288, 4, ','), "18,9511");
    EXPECT_EQ(Format_Fest(0, 4, ','), "0,0000");
    EXPECT_EQ(Format_Fest(0, 6, '.'), "0.000000");
    EXPECT_EQ(Format_Fest(100, 4, ','), "100,0000");
    EXPECT_EQ(Format_Fest(12.5, 6, ','), "12,500000");
    EXPECT_EQ(Format_Fest(0.0001, 6, ','), "0,000100");
    EXPECT_EQ(Format_Fest(1234.567, 6, ','), "1234,567000");
    EXPECT_EQ(Format_Fest(0.00000049, 6, ','), "0,000000");
    EXPECT_EQ(Format_Fest(0.0000005, 6, ','), "0,000000"); // 4.99999999999999977e-7
    EXPECT_EQ(Format_Fest(0.00000051, 6, ','), "0,000001");
    // Without decimals the separator goes as well, and the half still rounds away from zero.
    EXPECT_EQ(Format_Fest(-2.5, 0, ','), "-3");
    EXPECT_EQ(Format_Fest(99.99995, 4, ','), "99,9999"); // 99.9999499999999955
    EXPECT_EQ(Format_Fest(99.99996, 4, ','), "100,0000");
    // Stays written out in full, where Format_Bewertung gives 1E20.
    EXPECT_EQ(Format_Fest(1e20, 4, ','), "100000000000000000000,0000");
}

// An empty wert means that the text must be refused.
struct Lesefall {
    const char* text;
    char dezimal;
    std::optional<double> wert;
};

// The quotes make an empty text and outer spaces visible in a failure message.
void PrintTo(const Lesefall& fall, std::ostream* os)
{
    *os << '"' << fall.text << '"';
}

class Lesen : public testing::TestWithParam<Lesefall> {};

TEST_P(Lesen, Zahl)
{
    EXPECT_EQ(Lies_Zahl(GetParam().text, GetParam().dezimal), GetParam().wert) << GetParam().text;
}

// Digits on one side of the separator are enough, but a separator alone is refused. Spaces may
// surround a number, not split it. A value too large for a double is refused rather than read as
// infinity.
INSTANTIATE_TEST_SUITE_P(Texte, Lesen,
                         testing::Values(Lesefall{"12,5", ',', 12.5}, Lesefall{"12.5", '.', 12.5},
                                         Lesefall{"12.5", ',', std::nullopt}, Lesefall{"-0,000100", ',', -0.0001},
                                         Lesefall{"+3", ',', 3.0}, Lesefall{" 7 ", ',', 7.0},
                                         Lesefall{"1e-4", ',', 1e-4}, Lesefall{"2,5E5", ',', 250000.0},
                                         Lesefall{",5", ',', 0.5}, Lesefall{"5,", ',', 5.0},
                                         Lesefall{"", ',', std::nullopt}, Lesefall{",", ',', std::nullopt},
                                         Lesefall{"-", ',', std::nullopt}, Lesefall{"abc", ',', std::nullopt},
                                         Lesefall{"1e", ',', std::nullopt}, Lesefall{"1,2,3", ',', std::nullopt},
                                         Lesefall{"inf", ',', std::nullopt}, Lesefall{"nan", ',', std::nullopt},
                                         Lesefall{"1e999", ',', std::nullopt}, Lesefall{"1 000", ',', std::nullopt}),
                         [](const auto& info) { return Zeilenname(info.index, info.param.text); });

// A separator of another script is written and read as its UTF-8 bytes,
// in every form a number takes; a point there is no separator.
TEST(Dezimalzeichen, AusEinerAnderenSchrift)
{
    const Dezimalzeichen arabisch = *Dezimalzeichen::Aus_Utf8("\u066B");
    EXPECT_EQ(arabisch.Fuer_Dateien(), Dezimalzeichen('.'));
    EXPECT_EQ(Format_Bewertung(12.5, arabisch), "12\u066B50");
    EXPECT_EQ(Format_Bewertung(250000, arabisch), "2\u066B5E5");
    EXPECT_EQ(Format_Bewertung(0.125, arabisch), "0\u066B13");
    EXPECT_EQ(Format_Fest(-1234.5678, 6, arabisch), "-1234\u066B567800");
    EXPECT_EQ(Format_Fest(1e20, 2, arabisch), "100000000000000000000\u066B00");
    EXPECT_EQ(Format_Kuerzeste(6.4, arabisch), "6\u066B4");
    EXPECT_EQ(Lies_Zahl("12\u066B5", arabisch), 12.5);
    EXPECT_EQ(Lies_Zahl("12.5", arabisch), std::nullopt);
    // D9 opens a two-byte sequence and is incomplete alone; the next line shows that two
    // characters are refused too.
    EXPECT_EQ(Dezimalzeichen::Aus_Utf8("\xD9"), std::nullopt);
    EXPECT_EQ(Dezimalzeichen::Aus_Utf8(",."), std::nullopt);
}

// Plain digit strings are read on a short way; around its limits (15 and 16
// digits, leading zeros, a separator first or last) it must give the very
// double the general reading does.
TEST(Lesen, KurzerWegGibtDieselbeZahl)
{
    std::mt19937_64 zufall(20261216);
    for (int i = 0; i < 200000; ++i) {
        std::string text(1 + zufall() % 20, '0');
        // About a third of the digits are drawn from 0 and 1 only, which makes leading zeros
        // frequent.
        for (char& c : text)
            c = static_cast<char>('0' + zufall() % (zufall() % 3 == 0 ? 2 : 10));
        // Three texts in four get a separator, at any position including both ends; at least one
        // digit is always there.
        if (zufall() % 4 != 0)
            text.insert(zufall() % (text.size() + 1), 1, ',');
        // std::from_chars knows only the point, whatever the locale.
        std::string punkt = text;
        std::replace(punkt.begin(), punkt.end(), ',', '.');
        double erwartet = 0.0;
        const auto [ende, fehler] = std::from_chars(punkt.data(), punkt.data() + punkt.size(), erwartet);
        ASSERT_TRUE(fehler == std::errc{} && ende == punkt.data() + punkt.size()) << punkt;
        const std::optional<double> gelesen = Lies_Zahl(text, ',');
        ASSERT_TRUE(gelesen) << text;
        // Compares the bytes, which is stricter than ==: a zero of the wrong sign would fail as
        // well.
        ASSERT_EQ(std::memcmp(&*gelesen, &erwartet, sizeof erwartet), 0) << text;
    }
}

} // namespace
