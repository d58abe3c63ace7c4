#pragma once

// The rows of a whole register in memory, rated, stored compactly for a
// million rows and more: all fields of all rows in one block of text, the
// numbers of spreadsheet cells beside them, and for each row only what
// sorting, filtering and counting need of its rating. Texts, messages and
// reasons are made again from the stored fields when someone looks, by the
// same rules that rated the row.

#include "register/Dezimalentscheidung.h"
#include "register/Ergebnisspalten.h"
#include "register/Register.h"
#include "register/Registerschreiber.h"
#include "register/Tabellenspeicher.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Registertabelle {
public:
    using Art = Zeilenergebnis::Art;

    Registertabelle() = default;
    // Rows are rated as they are stored where the register's decimal
    // convention is known; else they wait for Bewerten.
    Registertabelle(std::vector<std::string> kopf, const Spalten& spalten, std::optional<Dezimalregel> regel);

    // Stores a row, and rates it where the convention is known.
    void Anhaengen(const Rohzeile& zeile);
    // Stores a row rated by the table's convention into `ergebnis`.
    void Anhaengen(const Rohzeile& zeile, const Zeilenergebnis& ergebnis);
    // Takes over the rows of a table of the same register, read from a
    // section of it, behind its own.
    void Anhaengen(const Registertabelle& abschnitt);
    // No rows any more; the room they took is kept for the next.
    void Leeren();
    // Room for rows to come of about this many bytes of text (a file's real size,
    // never what a file claims), so that a large register grows without
    // copying itself again and again. `hinweis` learns where the reserved
    // blocks lie: a platform can have them backed by huge pages, where
    // touching fresh memory page by page is slow.
    // `zeilen`, where known, is the rows to come; else they are guessed
    // from the bytes.
    using Blockhinweis = void (*)(void* anfang, std::size_t laenge);
    void Reservieren(std::uint64_t bytes, std::optional<std::uint64_t> zeilen = std::nullopt,
                     Blockhinweis hinweis = nullptr);
    // Rates every row by this decimal convention: once the rows read have
    // told which it is.
    void Bewerten(const Dezimalregel& regel);
    // Sets a field of a row to a new text and rates the row again; gives the
    // text it had. A spreadsheet's number in that cell becomes this text,
    // and what the source said of that cell goes with it.
    std::string Aendern(std::size_t zeile, std::size_t spalte, std::string_view text);

    const std::vector<std::string>& Kopf() const { return kopf_; }
    const Spalten& Spaltenzuordnung() const { return spalten_; }
    // Other columns hold what is rated: every row is rated again, by this
    // convention.
    void Zuordnen(const Spalten& spalten, const Dezimalregel& regel);
    // The column that names the substance: the name column where the header
    // has one; else the first of the register's own columns whose first
    // filled cells hold text that is no number (a register may begin with
    // its running numbers), and of the other roles' none; else the first.
    // Only the first rows are looked at.
    std::size_t Namensspalte() const;
    // The convention its rows are rated by; rows are rated once it is known.
    const Dezimalregel& Regel() const { return *regel_; }

    std::size_t Zeilen() const { return zeilen_.size(); }
    // The fields a row has; Feld gives "" past them.
    std::size_t Felder(std::size_t zeile) const { return Block_Lesen(zeilen_[zeile]).felder; }
    std::string_view Feld(std::size_t zeile, std::size_t spalte) const;
    // What a spreadsheet cell holds beyond its text: its number, NaN for
    // text and for CSV fields.
    Zellwert Wert(std::size_t zeile, std::size_t spalte) const;
    // Of a rated row.
    Art Zustand(std::size_t zeile) const { return static_cast<Art>(zeilen_[zeile].art); }
    // Carcinogenic, mutagenic or toxic for reproduction (Zeilenergebnis::kmr).
    bool KMR(std::size_t zeile) const { return zeilen_[zeile].kmr; }
    long Quellzeile(std::size_t zeile) const;

    // The scores and the QBW value of a rated row; NaN for the others. Each
    // is kept for all rows side by side, so that sorting by one reads one
    // compact array. `feld` is a number column (Ergebnisspalte::Zahl).
    std::span<const double> Werte(Ergebnisfeld feld) const;

    // The row's rating again, with its texts and messages.
    Zeilenergebnis Ergebnis(std::size_t zeile, Dezimalzeichen dezimal) const;
    // Why a row could not be rated; empty for the others.
    std::string Fehler(std::size_t zeile) const;

    // Rated rows of each kind.
    std::size_t Anzahl(Art art) const { return anzahl_[static_cast<std::size_t>(art)]; }
    // Cells with something in them past the header that were dropped.
    std::uint64_t Ausgelassen() const { return ausgelassen_; }

    // Writes the register: its header, then every row in its order, rated
    // once on the way. `weiter` is asked now and then with the share written
    // and stops where it says false. Fails where writing failed.
    Versuch<void> Schreiben(Registerschreiber& schreiber, const std::function<bool(double anteil)>& weiter = {}) const;

private:
    // A row: where its block lies in text_, and what sorting, filtering and
    // counting need. The block holds the ends of its fields (one, two or
    // four bytes each, as the row's text needs), its fields one after the
    // other, the source's message about it, its number cells; where it has
    // a message or number cells or more fields than `felder` can count, a
    // head with those counts comes first.
    struct Eintrag {
        std::uint64_t block : 40 = 0;
        std::uint64_t felder : 18 = 0;
        std::uint64_t art : 2 = 0;
        std::uint64_t kmr : 1 = 0;
        std::uint64_t breite : 2 = 0; // log2 of the bytes of a field end
        std::uint64_t kopf : 1 = 0;
    };
    static_assert(sizeof(Eintrag) == 8);
    // A row's block read.
    struct Block {
        const char* enden;
        unsigned breite; // bytes of a field end
        std::uint32_t felder;
        const char* text; // the fields, then the message, then the number cells
        std::uint32_t meldung;
        std::uint32_t zahlzellen;
        std::uint32_t Ende(std::size_t feld) const; // of field `feld` in `text`
        std::uint32_t Felder_Ende() const;          // of the last field: where the message begins
    };
    // A number cell as stored behind a row's text.
    struct Zahlzelle {
        std::uint32_t spalte;
        bool datum;
        double zahl;
    };

    Block Block_Lesen(const Eintrag& eintrag) const;
    std::string_view Meldung(std::size_t zeile) const;
    static Zahlzelle Zahlzelle_Lesen(const Block& block, std::size_t i);
    // The stored row as a source gave it; `felder` and `werte` hold what it
    // points into.
    Rohzeile Roh(std::size_t zeile, std::vector<std::string_view>& felder, std::vector<Zellwert>& werte) const;
    // Stores a row's fields, its message and its number cells at the end of
    // the text.
    void Ablegen(Eintrag& eintrag, const Rohzeile& roh);
    // Stores a row behind the others, not rated yet.
    void Ablegen_Ungewertet(const Rohzeile& roh);
    // Rates a stored row, by the table's convention.
    void Abgelegte_Bewerten(std::size_t zeile, Zeilenergebnis& ergebnis);
    void Ergebnis_Setzen(std::size_t zeile, const Zeilenergebnis& ergebnis);
    // Eintrag::art of a row not rated yet.
    static constexpr std::uint64_t Ungewertet = 3;

    std::vector<std::string> kopf_;
    Spalten spalten_;
    std::optional<Dezimalregel> regel_;
    std::vector<Eintrag, Tabellenspeicher<Eintrag>> zeilen_;
    // Rows follow each other line by line in their source but where a field
    // spans lines or lines are left out: from each row in here on, the
    // source's lines count on from the one given.
    std::vector<std::pair<std::size_t, long>> quellzeilen_;
    std::vector<char, Tabellenspeicher<char>> text_;
    std::array<std::vector<double, Tabellenspeicher<double>>, 4> werte_; // MAK-Norm, WGK-Norm, R-Norm, QBW
    std::array<std::size_t, 4> anzahl_{};                                // by Eintrag::art, those not rated yet last
    std::uint64_t ausgelassen_ = 0;
    Zeilenergebnis ergebnis_; // the memory rows are rated in
};

// Reads every row after the header (Kopf_Lesen has succeeded) into a table,
// rated by `regel` where it is known (Registertabelle), and the MAK values
// written as text into `belege`. `weiter` is asked now and then with the
// bytes read so far and stops the reading where it says false; the table
// then holds the rows read until then. Fails where the source could not be
// read.
Versuch<Registertabelle> Tabelle_Lesen(Registerleser& leser, const std::optional<Dezimalregel>& regel,
                                       Dezimalbelege& belege,
                                       const std::function<bool(std::uint64_t verbraucht)>& weiter,
                                       std::uint64_t bytes = 0, Registertabelle::Blockhinweis hinweis = nullptr);
// The same into `tabelle`, of the same register, behind the rows it has;
// the evidence only where `belege` is given.
Versuch<void> Zeilen_Lesen(Registerleser& leser, Registertabelle& tabelle, Dezimalbelege* belege,
                           const std::function<bool(std::uint64_t verbraucht)>& weiter);
