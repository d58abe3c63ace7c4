#pragma once

// The built-in catalogue of EU risk phrases (R-Sätze). It is constant data,
// complete before any code of the program runs, and never changes.

#include <array>
#include <cstdint>
#include <string_view>

struct TR_Satz {
    std::int32_t Nr = 0;           // the phrase's number in the source register; qbw katalog lists it
    std::string_view Name;         // the code the user sees, e.g. "R 1", "R10 ", "R14/15"
    std::string_view Beschreibung; // the German wording (UTF-8)
    double Bew_R = 0.0;            // score on the R-phrase axis
    double Bew_MAK = 0.0;          // score on the MAK axis
    double Bew_WGK = 0.0;          // score on the WGK axis
};

// 200 slots numbered from 1, as in the register the scores come from; the
// slots after the last entry stay empty.
class TR_Saetze {
public:
    static constexpr int Slots = 200;

    // The index is not checked: callers pass 1..Slots.
    constexpr const TR_Satz& operator[](int index) const { return slots_[static_cast<std::size_t>(index - 1)]; }

    std::array<TR_Satz, Slots> slots_;
};

extern const TR_Saetze R_Saetze;

// Number of filled slots; the entries are 1..R_Satz_Anzahl.
extern const std::int32_t R_Satz_Anzahl;
