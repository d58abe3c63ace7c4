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
#include <type_traits>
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
    // Learns where a table's large blocks lie, once made room for: a
    // platform can have them backed by huge pages, where touching fresh
    // memory page by page is slow.
    using Blockhinweis = void (*)(void* anfang, std::size_t laenge);
    // Filling in place, section by section, on several threads at once: a
    // table without rows makes room for `zeilen` rows whose text takes about
    // `bytes` bytes (a CSV register's, after its header: stored, a row takes
    // at most as many as it is read from, but for a few), and each section
    // stores its rows in their place. The memory is touched by the threads
    // that fill it.
    void Platz_Machen(std::uint64_t zeilen, std::uint64_t bytes, Blockhinweis hinweis = nullptr);
    // The rows from `erste` on, `zeilen` of them, and their text from `von`
    // to `bis`: a section of a table made room for, filled by one thread
    // while others fill the others.
    class Abschnitt {
    public:
        // Stores the section's next row, rated by the table's convention
        // into `ergebnis`.
        void Anhaengen(const Rohzeile& zeile, const Zeilenergebnis& ergebnis);

    private:
        friend class Registertabelle;
        Abschnitt(Registertabelle& tabelle, std::size_t erste, std::size_t zeilen, std::uint64_t von,
                  std::uint64_t bis);

        Registertabelle* tabelle_;
        std::size_t naechste_;
        std::size_t ende_;
        std::uint64_t schreibstelle_;
        std::uint64_t text_ende_;
        bool zu_viele_ = false;
        long letzte_quellzeile_ = 0;
        std::vector<std::pair<std::size_t, long>> quellzeilen_;
        std::array<std::size_t, 4> anzahl_{};
        std::size_t mit_luecken_ = 0;
        std::uint64_t ausgelassen_ = 0;
        // The text of rows longer than the place left: the rows, where it
        // begins.
        std::vector<char> ueberlauf_;
        std::vector<std::pair<std::size_t, std::size_t>> uebergelaufen_;
    };
    Abschnitt Abschnitt_Fuellen(std::size_t erste, std::size_t zeilen, std::uint64_t von, std::uint64_t bis);
    // A section filled, in the register's order; fails where it had other
    // rows than room was made for. Once all are, the text of the rows that
    // did not fit their place goes behind the rest.
    Versuch<void> Uebernehmen(Abschnitt abschnitt);
    void Abschnitte_Beenden();
    // Rates every row by this decimal convention: once the rows read have
    // told which it is.
    void Bewerten(const Dezimalregel& regel);
    // Sets a field of a row to a new text and rates the row again; gives the
    // text it had. A spreadsheet's number in that cell becomes this text,
    // and what the source said of that cell goes with it.
    std::string Aendern(std::size_t zeile, std::size_t spalte, std::string_view text);
    // A column of the register's own after its last, empty in every row (a
    // row's fields past the header stay past it); gives its index. Taken
    // away again, the last column goes: empty in every row by then, as
    // Spalte_Anfuegen left it and the edits since were set back.
    std::size_t Spalte_Anfuegen(std::string name);
    void Letzte_Spalte_Entfernen();
    // The register's first own column of that name, case and blanks aside
    // (Schluessel); Keine_Spalte where it has none.
    std::size_t Spalte_Namens(std::string_view name) const;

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
    // The inputs its rating rests on that the register does not give
    // (Zeilenergebnis::luecken), and the rows with any.
    std::uint8_t Luecken(std::size_t zeile) const { return static_cast<std::uint8_t>(zeilen_[zeile].luecken); }
    std::size_t Mit_Luecken() const { return mit_luecken_; }
    long Quellzeile(std::size_t zeile) const;

    // The three scores of every row, NaN for rows not rated: each kept for
    // all rows side by side, so that sorting by one reads one compact array.
    // Empty for any other field.
    std::span<const double> Werte(Ergebnisfeld feld) const;
    // A number column's value for a row (Ergebnisspalte::Zahl), NaN for a
    // row not rated. QBW is not kept: rating makes it of the three scores
    // alone, and so it is made again here, the same double.
    double Zahl(std::size_t zeile, Ergebnisfeld feld) const;

    // The row's rating again, with its texts and messages. That of the row
    // changed last is kept: whatever shows the change asks for it.
    Zeilenergebnis Ergebnis(std::size_t zeile, Dezimalzeichen dezimal) const;
    // Why a row could not be rated; empty for the others.
    std::string Fehler(std::size_t zeile) const;

    // Rated rows of each kind.
    std::size_t Anzahl(Art art) const { return anzahl_[static_cast<std::size_t>(art)]; }
    // Cells with something in them past the header that were dropped.
    std::uint64_t Ausgelassen() const { return ausgelassen_; }
    // The bytes the rows' text takes, with the room edits left behind that
    // is not taken again yet: never more than twice what the rows hold.
    std::size_t Textgroesse() const { return text_.size(); }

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
        std::uint64_t block : 40;
        std::uint64_t felder : 16;
        std::uint64_t art : 2;
        std::uint64_t kmr : 1;
        std::uint64_t luecken : 2;
        std::uint64_t breite : 2; // log2 of the bytes of a field end
        std::uint64_t kopf : 1;
    };
    // Made without a value, an entry is left as it comes (Tabellenspeicher):
    // room made for rows touches no memory.
    static_assert(sizeof(Eintrag) == 8 && std::is_trivially_default_constructible_v<Eintrag>);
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
    // A row's block: its bytes and number cells; the entry learns its form.
    struct Blockmass {
        std::size_t bytes = 0;
        std::size_t zahlzellen = 0;
    };
    static Blockmass Block_Messen(Eintrag& eintrag, const Rohzeile& roh);
    // Writes a row's fields, its message and its number cells to `ziel`, in
    // the entry's form.
    static void Block_Schreiben(char* ziel, const Eintrag& eintrag, const Rohzeile& roh, const Blockmass& mass);
    // Stores a row's block: in the `platz` bytes its block takes at
    // eintrag.block where it fits there, else at the end of the text.
    void Ablegen(Eintrag& eintrag, const Rohzeile& roh, std::size_t platz = 0);
    // Stores a row behind the others, not rated yet.
    void Ablegen_Ungewertet(const Rohzeile& roh);
    // The bytes a row's block takes.
    std::size_t Blocklaenge(const Eintrag& eintrag) const;
    // Stores a row anew, its fields, number cells and message as `aendern`
    // leaves them, and rates it again. Its old block is taken again where
    // the new one fits; else it is left behind, and once more is left than
    // the rows hold, the blocks are laid out anew.
    using Zeilenaenderung =
        std::function<void(std::vector<std::string>& felder, std::vector<Zellwert>& werte, std::string& meldung)>;
    void Umlegen(std::size_t zeile, const Zeilenaenderung& aendern);
    void Verdichten();
    // Each row with a field at `spalte` gains an empty one there, its others
    // moving on, or loses the one there.
    void Feld_Einschieben(std::size_t spalte, bool einschieben);
    // Rates a stored row, by the table's convention.
    void Abgelegte_Bewerten(std::size_t zeile, Zeilenergebnis& ergebnis);
    // A row's rating: that kept of the row changed last, or made anew.
    void Bewertung(std::size_t zeile, Zeilenergebnis& ergebnis) const;
    void Ergebnis_Setzen(std::size_t zeile, const Zeilenergebnis& ergebnis);
    // The same, counted in `anzahl` and `mit_luecken`.
    void Ergebnis_Setzen(std::size_t zeile, const Zeilenergebnis& ergebnis, std::array<std::size_t, 4>& anzahl,
                         std::size_t& mit_luecken);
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
    std::size_t frei_ = 0; // bytes of text_ in no row's block: left behind by edits
    std::array<std::vector<double, Tabellenspeicher<double>>, 3> werte_; // MAK-Norm, WGK-Norm, R-Norm
    std::array<std::size_t, 4> anzahl_{};                                // by Eintrag::art, those not rated yet last
    std::size_t mit_luecken_ = 0;
    std::uint64_t ausgelassen_ = 0;
    Zeilenergebnis ergebnis_; // the memory rows are rated in
    // The rating of the row stored anew last (Umlegen), until the rows are
    // rated again.
    static constexpr std::size_t Keine_Zeile = static_cast<std::size_t>(-1);
    Zeilenergebnis umgelegt_;
    std::size_t umgelegt_zeile_ = Keine_Zeile;
    // Of sections taken over: the text of their rows that did not fit.
    std::vector<std::pair<std::vector<char>, std::vector<std::pair<std::size_t, std::size_t>>>> ueberlaeufe_;
};

// Reads every row after the header (Kopf_Lesen has succeeded) into a table,
// rated by `regel` where it is known (Registertabelle), and the MAK values
// written as text into `belege`. `weiter` is asked now and then with the
// bytes read so far and stops the reading where it says false; the table
// then holds the rows read until then. Fails where the source could not be
// read.
Versuch<Registertabelle> Tabelle_Lesen(Registerleser& leser, const std::optional<Dezimalregel>& regel,
                                       Dezimalbelege& belege,
                                       const std::function<bool(std::uint64_t verbraucht)>& weiter);
// The same into `tabelle`, of the same register, behind the rows it has;
// the evidence only where `belege` is given.
Versuch<void> Zeilen_Lesen(Registerleser& leser, Registertabelle& tabelle, Dezimalbelege* belege,
                           const std::function<bool(std::uint64_t verbraucht)>& weiter);
