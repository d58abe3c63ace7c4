#include "Zahlformat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Row names for the tables: the row number and its text, letters and digits only.
std::string Zeilenname(std::size_t nummer, std::string_view text)
{
    std::string name = std::to_string(nummer) + "_";
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : (c == '-' ? 'm' : '_');
    return name;
}

struct Fall {
    double wert;
    const char* komma;
    const char* punkt;
};

class ScoreFormat : public testing::TestWithParam<Fall> {};

TEST_P(ScoreFormat, Text)
{
    EXPECT_EQ(Format_Bewertung(GetParam().wert, ','), GetParam().komma);
    EXPECT_EQ(Format_Bewertung(GetParam().wert, '.'), GetParam().punkt);
}

INSTANTIATE_TEST_SUITE_P(
    Werte, ScoreFormat,
    testing::Values(
        Fall{0.0, "0,00", "0.00"}, Fall{-0.0, "0,00", "0.00"}, Fall{7.0, "7,00", "7.00"},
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
        Fall{123456789, "1,2346E8", "1.2346E8"}, Fall{1e20, "1E20", "1E20"}, Fall{-250000, "-2,5E5", "-2.5E5"},
        Fall{1.7976931348623157e308, "1,7977E308", "1.7977E308"}, Fall{std::numeric_limits<double>::infinity(), "INF", "INF"},
        Fall{std::nan(""), "NAN", "NAN"}),
    [](const auto& info) { return Zeilenname(info.index, info.param.komma); });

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
    EXPECT_EQ(Format_Fest(-2.5, 0, ','), "-3");
    EXPECT_EQ(Format_Fest(99.99995, 4, ','), "99,9999"); // 99.9999499999999955
    EXPECT_EQ(Format_Fest(99.99996, 4, ','), "100,0000");
    EXPECT_EQ(Format_Fest(1e20, 4, ','), "100000000000000000000,0000");
}

struct Lesefall {
    const char* text;
    char dezimal;
    std::optional<double> wert;
};

class Lesen : public testing::TestWithParam<Lesefall> {};

TEST_P(Lesen, Zahl)
{
    EXPECT_EQ(Lies_Zahl(GetParam().text, GetParam().dezimal), GetParam().wert) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texte, Lesen,
    testing::Values(Lesefall{"12,5", ',', 12.5}, Lesefall{"12.5", '.', 12.5}, Lesefall{"12.5", ',', std::nullopt},
                    Lesefall{"-0,000100", ',', -0.0001}, Lesefall{"+3", ',', 3.0}, Lesefall{" 7 ", ',', 7.0},
                    Lesefall{"1e-4", ',', 1e-4}, Lesefall{"2,5E5", ',', 250000.0}, Lesefall{",5", ',', 0.5},
                    Lesefall{"5,", ',', 5.0}, Lesefall{"", ',', std::nullopt}, Lesefall{",", ',', std::nullopt},
                    Lesefall{"-", ',', std::nullopt}, Lesefall{"abc", ',', std::nullopt},
                    Lesefall{"1e", ',', std::nullopt}, Lesefall{"1,2,3", ',', std::nullopt},
                    Lesefall{"inf", ',', std::nullopt}, Lesefall{"nan", ',', std::nullopt},
                    Lesefall{"1e999", ',', std::nullopt}, Lesefall{"1 000", ',', std::nullopt}),
    [](const auto& info) { return Zeilenname(info.index, info.param.text); });

} // namespace
