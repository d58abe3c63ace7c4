#pragma once

// What an Excel worksheet holds: read and written by the same bounds.

#include <cstddef>
#include <cstdint>

inline constexpr std::uint64_t Excel_Max_Zeilen = 1048576;
inline constexpr std::size_t Excel_Max_Spalten = 16384;
// Characters of one cell.
inline constexpr std::size_t Excel_Max_Zeichen = 32767;
