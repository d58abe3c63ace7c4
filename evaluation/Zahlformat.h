#pragma once

// Number texts as the calculator shows them. Rounding is decided on the
// value's decimal digits (18 significant ones), half away from zero, so that
// 0.125 shows as 0,13 although its neighbours in binary might suggest
// otherwise. The decimal separator is always the caller's: it comes from the
// user's regional settings or choice and is never fixed here.

#include "evaluation/Dezimalzeichen.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Score format: at most 5 significant digits and exactly 2 decimals
// ("12,50", "1234,60", "0,00"); from 99999.5 on the scientific form
// ("1E5", "2,5E5").
std::string Format_Bewertung(double wert, Dezimalzeichen dezimal);

// The same into a caller's buffer of Format_Bewertung_Max bytes (room for the
// widest separator included); gives the length (no terminating zero).
inline constexpr std::size_t Format_Bewertung_Max = 16 + Dezimalzeichen::Max;
std::size_t Format_Bewertung(double wert, Dezimalzeichen dezimal, char* ziel);

// Fixed point with exactly `nachkomma` decimals (0..18), as a numeric field
// shows it: "18,9511", "0,000000".
std::string Format_Fest(double wert, int nachkomma, Dezimalzeichen dezimal);

// The same into a caller's buffer of Format_Fest_Max bytes (the largest
// double has 309 integer digits); gives the length.
inline constexpr std::size_t Format_Fest_Max = 336;
std::size_t Format_Fest(double wert, int nachkomma, Dezimalzeichen dezimal, char* ziel);

// The number Format_Fest shows with `nachkomma` decimals: what a file that
// keeps numbers as numbers holds where another holds that text.
double Gerundet(double wert, int nachkomma);

// The shortest text that reads back to the same double ("6.4",
// "6.40000009536743", "0.00009"), with the given separator; plain decimals
// from 1e-6 to below 1e15, the exponent form beyond.
std::string Format_Kuerzeste(double wert, Dezimalzeichen dezimal);

// Reads a number written with the given decimal separator: optional sign,
// digits, an optional fraction and an optional exponent ("12,5", "-3",
// "1e-4"); blanks around it are ignored. Anything else, and values out of
// the range of a double, give nothing.
std::optional<double> Lies_Zahl(std::string_view text, Dezimalzeichen dezimal);
