#pragma once

// The hazard statements of a text copied from a safety data sheet, as the
// calculator takes them onto its list of R-phrases: the R-phrases the text
// names, those its H-statements are rated by (register/H_Ableitung.h) with
// the reasons, and the codes it names that are none the program knows.

#include <string>
#include <string_view>
#include <vector>

// One H-statement of the text and how it is rated.
struct Ableitungsschritt {
    std::string code;   // "H225", "EUH066", as the table writes it
    std::string grund;  // "H225 → R11 (CLP Anhang VII, ungünstigste Entsprechung)"
    std::vector<int> r; // catalogue indices it is rated by; empty where it has no R-phrase
};

struct Gefahrenhinweise {
    // Catalogue indices, each once, in the order the text names the phrase
    // or the first statement rated by it.
    std::vector<int> r_saetze;
    // Each H-statement once, in the text's order.
    std::vector<Ableitungsschritt> ableitung;
    // What looks like a code of an H-statement or an R-phrase and is none,
    // each once, as written: "H399", "R13".
    std::vector<std::string> unbekannt;
};

// Reads a text as safety data sheets give it (UTF-8): headings, the wording
// after a code, P-statements and numbers are passed over; codes are read as
// a register's cells write them ("H301+H311+H331", "H300-310-330", "EUH
// 066", "R36/38", "R 11-36/38"); a code named twice counts once. The
// category of a statement stands in its wording ("H314 (1B)") or in the
// classes named anywhere in the text ("Skin Corr. 1B; Acute Tox. 3").
Gefahrenhinweise Gefahrenhinweise_Lesen(std::string_view text);
