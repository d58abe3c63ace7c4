#pragma once

// Reading the rated fields of a register row, as registers write them. Each
// reader takes the field's text (UTF-8) and gives its value or the German
// message that says why not (several joined by "; ").

#include "evaluation/Dezimalzeichen.h"
#include "register/Versuch.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The decimal convention of a register: its one decimal separator.
struct Dezimalregel {
    Dezimalzeichen zeichen;
};

// A field that says nothing: empty, blanks, a dash ("-", "--", "–", "—"),
// "k.A." or "keine", as tables mark a missing value. The readers below take
// it as no value.
bool Ohne_Angabe(std::string_view feld);

// A cell of R- or H-statements that says the substance is not classified:
// "keine", "nicht eingestuft", "nicht kennzeichnungspflichtig", "kein
// Gefahrstoff". It holds no statement, and leaves no gap in the data.
bool Nicht_Eingestuft(std::string_view feld);

// A MAK value's fraction mark, as TRGS 900 writes it behind the number: "E"
// (einatembare Fraktion) or "A" (alveolengängige Fraktion), also "(E)",
// "(A)". Gives the text without it and the mark ('E', 'A'), or the text as
// it is and 0.
std::pair<std::string_view, char> Fraktion_Abtrennen(std::string_view text);

// A MAK value as a register gives it: the number in mg/m³, and what the
// field says beside it. Its texts lie in the field read.
struct MAK_Angabe {
    double wert = 0.0;
    char fraktion = 0;          // the fraction mark of the value taken, 'E' or 'A'; 0 where none
    std::string_view anmerkung; // a note behind it, "HDI" of "0,035 (HDI)"
    // Of two values ("10 E / 1,25 A"), the one taken, the lower and so the
    // stricter limit: "1,25 A"; empty where the field holds one.
    std::string_view genommen;
};

// A MAK value in mg/m³; an empty field is no value (0). The number uses the
// register's separator; the other one counts only as thousands grouping
// (1.200 and 1.200,5 with a decimal comma, first group not 0). "mg/m³" or
// "mg/m3" may follow the number. ppm, ml/m³, a leading < or >, a negative
// value, and any other use of the other separator are refused, never
// guessed at. A fraction mark may close it (Fraktion_Abtrennen), a note in
// brackets follow it ("300 (Butylacetat)"); two values parted by "/" or ";"
// ("10 E / 1,25 A", "20 E; 5 A") give the lower.
Versuch<MAK_Angabe> MAK_Lesen(std::string_view feld, const Dezimalregel& regel);

// A MAK value as a number, from a spreadsheet's number cell or a field read:
// refused where it is negative (a typo, never "no value"). `feld` is its
// text, for the message.
Versuch<double> MAK_Pruefen(double wert, std::string_view feld);

// The value of a MAK field that is a number and nothing else (thousands
// grouping allowed, no unit): what a spreadsheet keeps as a number cell.
std::optional<double> MAK_Als_Zahl(std::string_view feld, const Dezimalregel& regel);

// Whether MAK_Lesen reads the field with `zeichen` as decimal separator,
// without a message: to tell which convention a register writes.
bool MAK_Lesbar(std::string_view feld, Dezimalzeichen zeichen);

// The EU carcinogenicity class of Directive 67/548/EEC, 0..3; an empty field
// is 0. The carcinogenicity categories of the CLP regulation stand for the
// classes one to one (its Annex VII): Carc. 1A (also 1A, K1A) is class 1,
// Carc. 1B (1B, K1B) class 2, Carc. 2 class 3; case, blanks and the dot do
// not count. A bare 2 stays class 2. The German K1 is class 1 and K3 class
// 3 in old and new lists alike; K2, class 2 in the old and 3 in the new, is
// refused with that reason, as are other categories of the German lists.
Versuch<int> EU_Lesen(std::string_view feld);

// Where the field is a CLP category: its name as the reasons write it
// ("Carc. 1B").
std::optional<std::string_view> CLP_Kategorie(std::string_view feld);

// The water hazard class 0..3, also as "WGK 2"; "nwg" is 0. An empty field
// is 0. "awg" (allgemein wassergefährdend), the status the AwSV gives
// without a class, is rated as class 3, the conservative choice
// (WGK_Allgemein tells it).
Versuch<int> WGK_Lesen(std::string_view feld);
bool WGK_Allgemein(std::string_view feld);
