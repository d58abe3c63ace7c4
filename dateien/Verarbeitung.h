#pragma once

// The one way from a register file to its rated rows, for qbw and the
// register window alike: the file opened and told apart (CSV, a workbook,
// a stream), prepared (its separator, its header, its decimal convention),
// read in sections on the plan's threads, each row rated once and handed to
// a sink (Registersenke), which takes the sections in the register's order.
// The window's table is one sink (Tabellensenke), qbw's CSV output another
// (Csv_Ausgabe).

#include "dateien/Registersenke.h"

#include <cstdint>
#include <memory>

// Reads the register `auftrag` names into `senke`: what it found, and
// whether it could be read. A file that changed while it was read fails
// as such, though what was read of it has gone to the sink.
Lesebefund Register_Verarbeiten(const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter = {});

// The same for a CSV register whose bytes can be read twice, from any
// place: `groesse` bytes, in UTF-8 or Windows-1252, or the UTF-8 a UTF-16
// file stands for (`utf16`, for what is said of its header).
Lesebefund Bereiche_Verarbeiten(std::unique_ptr<Bereichsquelle> bytes, std::uint64_t groesse, bool utf16,
                                const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter = {});
// The same for a CSV register read once, as it comes.
Lesebefund Strom_Verarbeiten(Quelle& strom, const Leseauftrag& auftrag, Registersenke& senke,
                             const Fortschritt& weiter = {});
