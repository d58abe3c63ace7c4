#pragma once

// Writing a rated register as an Excel workbook with libxlsxwriter, from
// the CSV that qbw bewerten writes (with the reasons): the register's own
// columns as text, the scores and the QBW value as numbers, a bold frozen
// header with a filter, columns as wide as their texts.
//
// This runs in a process of its own (qbw-xlsx): Debian's libxlsxwriter and
// QuaZip both bring a minizip under the same symbol names, so the two cannot
// share one process.

#include "register/Csv.h"

#include <optional>
#include <string>

// The rows an Excel worksheet holds, the header included.
inline constexpr std::size_t Xlsx_Max_Zeilen = 1048576;

// Writes the workbook to `ziel`; where that failed, why, in German words
// that fit after "konnte nicht gespeichert werden: ".
std::optional<std::string> Bewertet_Als_Xlsx(Quelle& csv, const std::string& ziel, char trenner, char dezimal);
