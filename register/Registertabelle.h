#pragma once

// The rated rows of a whole register in memory, stored compactly for a
// million rows and more: all fields of all rows in one block of text, the
// results as numbers, the input of each rated row beside them so that its
// texts and reasons can be made again when someone looks.

#include "register/Felder.h"
#include "register/Register.h"
#include "register/Zeile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Registertabelle {
public:
    using Art = Zeilenergebnis::Art;

    Registertabelle() = default;
    Registertabelle(std::vector<std::string> kopf, const Spalten& spalten, const Dezimalregel& regel);

    void Anhaengen(const Rohzeile& zeile, const Zeilenergebnis& ergebnis);
    // Room for rows of about this many bytes of text, so that a large
    // register grows without copying itself again and again. `hinweis`
    // learns where the reserved blocks lie: a platform can have them backed
    // by huge pages, where touching fresh memory page by page is slow.
    using Blockhinweis = void (*)(void* anfang, std::size_t laenge);
    void Reservieren(std::uint64_t bytes, Blockhinweis hinweis = nullptr);

    const std::vector<std::string>& Kopf() const { return kopf_; }
    const Spalten& Spaltenzuordnung() const { return spalten_; }
    const Dezimalregel& Regel() const { return regel_; }

    std::size_t Zeilen() const { return zeilen_.size(); }
    // The fields a row has; Feld gives "" past them.
    std::size_t Felder(std::size_t zeile) const { return zeilen_[zeile].felder; }
    std::string_view Feld(std::size_t zeile, std::size_t spalte) const;
    Art Zustand(std::size_t zeile) const { return static_cast<Art>(zeilen_[zeile].art); }
    long Quellzeile(std::size_t zeile) const { return zeilen_[zeile].quellzeile; }
    std::string_view Fehler(std::size_t zeile) const;

    // The scores and the QBW value of a rated row; NaN for the others. Each
    // is kept for all rows side by side, so that sorting by one reads one
    // compact array.
    enum Wert { Wert_Norm_MAK, Wert_Norm_WGK, Wert_Norm_R, Wert_QBW, Werte_Anzahl };
    const std::vector<double>& Werte(Wert wert) const { return werte_[wert]; }
    double Norm_MAK(std::size_t zeile) const { return werte_[Wert_Norm_MAK][zeile]; }
    double Norm_WGK(std::size_t zeile) const { return werte_[Wert_Norm_WGK][zeile]; }
    double Norm_R(std::size_t zeile) const { return werte_[Wert_Norm_R][zeile]; }
    double QBW(std::size_t zeile) const { return werte_[Wert_QBW][zeile]; }

    // What a rated row was rated from, and its result again with texts.
    TBew_Eingabe Eingabe(std::size_t zeile) const;
    Zeilenergebnis Ergebnis(std::size_t zeile, char dezimal) const;

    std::size_t Anzahl(Art art) const { return anzahl_[static_cast<std::size_t>(art)]; }

    // Writes the register as qbw bewerten does: header, then every row in
    // its order with its own fields and its results. `weiter` is asked now
    // and then with the share written and stops where it says false; false
    // where writing failed or was stopped.
    bool Schreiben(RegisterSchreiber& schreiber, const std::function<bool(double anteil)>& weiter = {}) const;

private:
    struct Zeile {
        std::uint64_t text = 0;    // where its fields start in text_
        std::uint64_t grenzen = 0; // where its field ends start in grenzen_
        std::uint32_t felder = 0;
        std::uint32_t fehler = 0;  // length of its message, after the fields
        std::uint8_t r_anzahl = 0; // catalogue indices, one byte each, after the message
        std::int8_t eu = 0;
        std::int8_t wgk = 0;
        std::uint8_t art = 0;
        long quellzeile = 0;
        double mak = 0.0;
    };

    std::vector<std::string> kopf_;
    Spalten spalten_;
    Dezimalregel regel_;
    std::vector<Zeile> zeilen_;
    std::vector<char> text_;
    std::vector<std::uint32_t> grenzen_; // field ends relative to the row's text
    std::array<std::vector<double>, Werte_Anzahl> werte_;
    std::array<std::size_t, 3> anzahl_{};
};

// Reads every row after the header (KopfLesen has succeeded) into a table.
// `weiter` is asked now and then with the bytes read so far and stops the
// reading where it says false; the table then holds the rows read until then.
// `bytes`, where known, is about how much text the rows hold.
Registertabelle Einlesen(Registerleser& leser, const std::function<bool(std::uint64_t verbraucht)>& weiter,
                         std::uint64_t bytes = 0, Registertabelle::Blockhinweis hinweis = nullptr);

// Whether `text` holds `gesucht`, ignoring case (ASCII and the German
// umlauts); `gesucht` comes from Suchtext.
bool Enthaelt(std::string_view text, std::string_view gesucht);
std::string Suchtext(std::string_view text);

// Orders texts as a reader of German expects: case ignored, ä as a, ö as o,
// ü as u, ß as ss; where that makes them equal, by their bytes.
int Textvergleich(std::string_view a, std::string_view b);
