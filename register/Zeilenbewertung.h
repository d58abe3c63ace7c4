#pragma once

// Rating one row of a register: its rated fields read by the rules of
// Felder.h, then the evaluation; or the German messages that say why not.

#include "evaluation/Bew_Begruenden.h"
#include "evaluation/Bew_Berechnen.h"
#include "register/Felder.h"
#include "register/H_Satzliste.h"
#include "register/KMR_Einstufung.h"
#include "register/Spalten.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a spreadsheet knows of a cell beyond its text.
struct Zellwert {
    double zahl = NAN;  // the number of a number cell; NaN for any other
    bool datum = false; // a number shown as a date; its text is the date
};

// One row as a source gives it.
struct Rohzeile {
    std::span<const std::string_view> felder; // UTF-8, valid until the source's next row
    // Per field, what a spreadsheet cell holds beyond its text; empty where
    // the source has text only (CSV).
    std::span<const Zellwert> werte;
    std::string_view meldung; // a fault of the row as a whole; such a row is not rated
    long zeile = 0;           // where the row starts in the source, for messages
    // Where the row is one line of CSV whose fields need no quotes: that
    // line (without its line break), which written with the same separator
    // is the fields as they stand. Empty for any other row.
    std::string_view schlichte_zeile;
    // Cells with something in them that lay past the width the source was
    // limited to (Zeilenquelle::Breite_Begrenzen) and were dropped.
    std::size_t ausgelassen = 0;
};

// Inputs a row's rating rests on that the register does not give: a WGK
// (an empty cell, "k.A.", or no column: the AwSV counts a substance
// without a class as strongly water-hazardous), and a classification
// (neither R- nor H-statements, nor a word that the substance is not
// classified). An empty MAK is no gap by itself: most substances have no
// limit value.
enum Datenluecke : std::uint8_t { Luecke_WGK = 1U << 0, Luecke_Einstufung = 1U << 1 };

// "WGK, Einstufung"; empty where there is no gap.
std::string Datenluecken_Text(std::uint8_t luecken);

struct Zeilenergebnis {
    enum class Art {
        Bewertet,
        Fehlerhaft,
        Leer // every field empty, as the lines spreadsheets append: no result, no message
    };
    Art art = Art::Leer;
    TBew_Eingabe eingabe;   // what was read, complete where Bewertet
    TBew_Ergebnis ergebnis; // where Bewertet
    std::string fehler;     // where Fehlerhaft
    // Carcinogenic, mutagenic or toxic for reproduction by what could be
    // read of its EU class, R-phrases and H-statements, rated or not
    // (Kmr.h).
    bool kmr = false;
    // Where the EU class came as a CLP category or from the KMR-Einstufung:
    // "Carc. 1B (CLP) = EU-Klasse 2"; where the two columns disagree, which
    // held.
    std::string eu_herkunft;
    // What the KMR-Einstufung said, and whether the EU class is its (the
    // register has no EU column).
    KMR_Einstufung kmr_einstufung;
    bool eu_aus_kmr = false;
    // The H- and EUH-statements read, with the categories given, and
    // whether the row's R-phrases were derived from them: a row without
    // R-phrases of its own is rated by those.
    H_Angaben h;
    bool r_aus_h = false;
    // The MAK value's fraction mark, 'E' or 'A'; 0 where it has none.
    char mak_fraktion = 0;
    // What else the MAK field said: its note, which of two values was
    // taken. Empty for most rows.
    std::string mak_hinweis;
    // The WGK was "awg", rated as class 3.
    bool wgk_allgemein = false;
    // The inputs the register does not give (Datenluecke bits), rated or
    // not.
    std::uint8_t luecken = 0;
};

// Whether every field is empty or blank.
bool Alle_Leer(std::span<const std::string_view> felder);

// Why each score of a rated row is what it is: the evaluation's reasons
// (Bew_Begruenden); before them, on the MAK axis, what the MAK field said
// beside its number and where the EU class came from, on the WGK axis an
// "awg" rated as class 3, and on the R axis how the R-phrases follow from
// the H-statements (or that the H-statements were not used beside
// R-phrases) and the P-statements passed over.
TBew_Begruendung Zeilenbegruendung(const Zeilenergebnis& ergebnis, Dezimalzeichen dezimal);

// Rates `zeile` into `ergebnis`, reusing the memory it holds: the scores
// and the QBW value, not their texts (Zeilentexte). A number cell in the MAK
// column is its number, whatever the convention; a number shown as a date
// in a rated column is refused.
void Zeile_Bewerten(const Rohzeile& zeile, const Spalten& spalten, const Dezimalregel& regel, Zeilenergebnis& ergebnis);

// The texts of a rated row's result (TBew_Ergebnis), with `dezimal`; nothing
// for a row that was not rated.
void Zeilentexte(Zeilenergebnis& ergebnis, Dezimalzeichen dezimal);

// What makes a row a KMR substance, as far as it could be read: its EU class
// ("EU-Klasse 2"), its own R-phrases of that kind ("R45"), its H-statements
// ("H350"). R-phrases derived from H-statements are told by those. Empty
// for a row that is none.
std::vector<std::string> KMR_Gruende(const Zeilenergebnis& zeile);
