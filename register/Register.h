#pragma once

// A whole register of substances: rows from a source, the header that says
// which columns are rated, and the rated register written as CSV with the
// result columns after the register's own.

#include "register/Csv.h"
#include "register/Dezimalentscheidung.h"
#include "register/Ergebnisspalten.h"
#include "register/Zeilenbewertung.h"

#include <cstdint>
#include <functional>
#include <optional>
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

// The records of a CSV file as rows, each field as UTF-8.
class Csv_Zeilenquelle : public Zeilenquelle {
public:
    // `zeile`: the line the source begins on (Csv_Leser).
    Csv_Zeilenquelle(Quelle& quelle, char trenner, long zeile = 1);
    Versuch<bool> Naechste(Rohzeile& zeile) override;
    std::uint64_t Verbraucht() const override { return leser_.Verbraucht(); }

private:
    Csv_Leser leser_;
    Csv_Datensatz satz_;
    std::vector<std::string> umgewandelt_;
};

// The field separator of a CSV file from its first line: the one of ';',
// tab and ',' that it holds most often outside quotes, ';' where none.
char Trennzeichen_Erkennen(std::string_view anfang);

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

// Writes a rated register: the header with the result columns, then each
// row with its own fields (filled up to the header's count, surplus ones
// kept) and its results.
class Registerschreiber {
public:
    Registerschreiber(Senke& senke, char trenner, Dezimalzeichen dezimal, bool begruendung);
    void Kopf(const std::vector<std::string>& kopf);
    // Rows only, of a register whose header another writer writes: the
    // header's count of fields.
    void Kopf_Voraus(std::size_t felder) { kopffelder_ = felder; }
    // `schlichte_zeile`: the fields as one line of CSV with this writer's
    // separator, where the source has it (Rohzeile): written as it stands, so
    // a source gives it only where no field needs quotes or an apostrophe
    // (Csv_Datensatz::schlicht). The results are written from the row's
    // values, with this writer's decimal separator.
    void Zeile_Schreiben(std::span<const std::string_view> felder, const Zeilenergebnis& ergebnis,
                         std::string_view schlichte_zeile = {});
    Versuch<void> Beenden() { return csv_.Beenden(); }
    bool Gescheitert() const { return csv_.Gescheitert(); }
    // The decimal separator the results are written with.
    Dezimalzeichen Dezimal() const { return dezimal_; }

private:
    Csv_Schreiber csv_;
    Dezimalzeichen dezimal_;
    std::span<const Ergebnisspalte> spalten_;
    bool schlichte_ergebnisse_; // the result texts never need quotes
    std::size_t kopffelder_ = 0;
    std::string text_;
};

enum Ausgang { Alle_Bewertet = 0, Zeilen_Fehlerhaft = 1, Nicht_Bewertbar = 2 };

struct Registeroptionen {
    char trenner = ';';
    Dezimalregel regel;     // how the register writes numbers
    Dezimalzeichen ausgabe; // the results' decimal separator
    bool begruendung = false;
    Spaltenwahl spalten; // the user's word on which column holds what
    // Told of the header once it is read, before any row.
    std::function<void(const Registerkopf& kopf)> kopf_gelesen;
};

// Told of each row that could not be rated: its line and why.
using Zeilenmeldung = std::function<void(long zeile, std::string_view meldung)>;

// Reads the register from `ein`, rates it and writes it to `aus`. Nothing is
// written where the register cannot be rated as a whole; a failed read or
// write fails the whole.
Versuch<Ausgang> Register_Bewerten(Quelle& ein, Senke& aus, const Zeilenmeldung& meldung,
                                   const Registeroptionen& optionen);

// Rates the rows `leser` gives into `schreiber`, until their end, a failed
// read or a failed write (which the writer keeps).
Versuch<Ausgang> Zeilen_Bewerten(Registerleser& leser, Registerschreiber& schreiber, const Dezimalregel& regel,
                                 const Zeilenmeldung& meldung);

// A place in a CSV register where a record begins.
struct Abschnitt {
    std::uint64_t anfang = 0; // bytes before it
    long zeile = 1;           // its line
};

// What one pass over a CSV register learns before it is rated: its header,
// the evidence of its decimal separator (every MAK value), and where its
// rows can be cut into sections of about `abschnittsgroesse` bytes to be
// rated side by side; the first section begins after the header. Fails
// where the header lacks the rated columns. `weiter` is asked now and then
// with the bytes read so far; false stops the pass, with what it found
// until then.
struct Registervorlauf {
    Registerkopf kopf;
    Dezimalbelege belege;
    std::vector<Abschnitt> abschnitte;
    std::uint64_t datensaetze = 0; // after the header
};
inline constexpr std::uint64_t Abschnittsgroesse = std::uint64_t{1} << 20;
Versuch<Registervorlauf> Vorlauf_Lesen(Quelle& ein, char trenner, std::uint64_t abschnittsgroesse = Abschnittsgroesse,
                                       const std::function<bool(std::uint64_t verbraucht)>& weiter = {},
                                       const Spaltenwahl& wahl = {});
// Its steps: the header; then the records from where `leser` stands until
// the end or the first to end at `bis` or after, into `vorlauf`, the first
// section beginning with the first of them.
Versuch<Registerkopf> Vorlaufkopf_Lesen(Csv_Leser& leser, const Spaltenwahl& wahl = {});
Versuch<void> Vorlauf_Fortsetzen(Csv_Leser& leser, Registervorlauf& vorlauf, std::uint64_t abschnittsgroesse,
                                 std::uint64_t bis, const std::function<bool(std::uint64_t verbraucht)>& weiter);
