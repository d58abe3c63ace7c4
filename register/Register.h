#pragma once

// A whole register of substances: rows from a source, and the header that
// says which columns are rated.

#include "register/Versuch.h"
#include "register/Zeilenbewertung.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Rows of a register, one after another: a CSV file, a spreadsheet.
class Zeilenquelle {
public:
    virtual ~Zeilenquelle() = default;
    // The next row: true where there is one, false at the end, failed where
    // the source could not be read on.
    virtual Versuch<bool> Naechste(Rohzeile& zeile) = 0;
    // Bytes of the input behind the rows read so far, for progress.
    virtual std::uint64_t Verbraucht() const = 0;
    // Spreadsheets: the rows from now on give at most this many fields; the
    // cells past them are dropped and counted (Rohzeile::ausgelassen).
    virtual void Breite_Begrenzen(std::size_t /*felder*/) {}
};

// How a source lays out its rows.
enum class Quellform {
    Csv,    // the first row is the header; a row with another number of
            // fields than the header is not rated
    Tabelle // spreadsheets: the header is the first row that holds the rated
            // columns (rows above it are dropped); a row ends with its last
            // filled cell, cells past the header are dropped; rows with
            // nothing in them are no rows
};

// A register's header: its own columns and where the rated ones are among
// them. The result columns of a register rated before (Ergebnisspalten)
// are not its own: they are left out of the header and of every row, and
// made anew.
struct Registerkopf {
    std::vector<std::string> namen; // the register's own columns
    Spalten spalten;
    std::size_t breite = 0;            // fields of the header as the source has it
    std::vector<std::size_t> behalten; // the source's columns kept, where earlier results are dropped
    // Of a register rated before, the source's QBW column: its values, all
    // with four decimals, state the convention the register was written in.
    std::optional<std::size_t> qbw;

    // The source's column of one of the register's own (Keine_Spalte stays).
    std::size_t Quellspalte(std::size_t eigene) const
    {
        return behalten.empty() || eigene == Keine_Spalte ? eigene : behalten[eigene];
    }
};

// The header a row (UTF-8) makes, its columns found by their names and the
// user's word (`wahl`): failed where it lacks a rated column, with the
// message that says which.
Versuch<Registerkopf> Kopf_Erkennen(std::span<const std::string_view> felder, const Spaltenwahl& wahl = {});

// Reads a register's header and rows.
class Registerleser {
public:
    Registerleser(Zeilenquelle& quelle, Quellform form);
    // Reads the rows of a register, or of a section of one, whose header is
    // known.
    Registerleser(Zeilenquelle& quelle, Quellform form, const Registerkopf& kopf);

    // Reads the header: failed where the source has no row that holds the
    // rated columns, with the message of the first row that came closest.
    Versuch<void> Kopf_Lesen(const Spaltenwahl& wahl = {});
    const Registerkopf& Gelesener_Kopf() const { return kopf_; }
    // The register's own columns and where the rated ones are among them.
    const std::vector<std::string>& Kopf() const { return kopf_.namen; }
    const Spalten& Spaltenzuordnung() const { return kopf_.spalten; }

    // The next row, valid until the next call: true where there is one,
    // false at the end. A caller may stop between any two rows.
    Versuch<bool> Naechste(Rohzeile& zeile);

    std::uint64_t Verbraucht() const { return quelle_.Verbraucht(); }

private:
    void Ohne_Ergebnisspalten(Rohzeile& zeile);

    Zeilenquelle& quelle_;
    Quellform form_;
    Registerkopf kopf_;
    std::string breitenmeldung_;
    std::vector<std::string_view> felder_;
    std::vector<Zellwert> werte_;
};
