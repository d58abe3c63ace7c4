#pragma once

// Dates of a workbook: a number of days shown with a date format.

#include <optional>
#include <string>

// A serial date of a workbook as "TT.MM.JJJJ"; nothing where it is no day.
// `datum1904`: the workbook counts from 1904, as old Macintosh ones do.
std::optional<std::string> Datumstext(double serial, bool datum1904);
