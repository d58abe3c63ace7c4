#pragma once

// A whole register of substances: rows from a source, the header that says
// which columns are rated, each row rated, and the rated register written as
// CSV with the result columns after the register's own.

#include "register/Csv.h"
#include "register/Zeile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rows of a register, one after another: a CSV file, a spreadsheet.
class Zeilenquelle {
public:
    virtual ~Zeilenquelle() = default;
    // The next row; false at the end (or where the source failed).
    virtual bool Naechste(Rohzeile& zeile) = 0;
    // Bytes of the input behind the rows read so far, for progress.
    virtual std::uint64_t Verbraucht() const = 0;
    // Why the source stopped early; empty where it did not.
    virtual std::string Lesefehler() const = 0;
};

// The records of a CSV file as rows, each field as UTF-8.
class CsvZeilenquelle : public Zeilenquelle {
public:
    CsvZeilenquelle(Quelle& quelle, char trenner);
    bool Naechste(Rohzeile& zeile) override;
    std::uint64_t Verbraucht() const override { return leser_.Verbraucht(); }
    std::string Lesefehler() const override;

private:
    CsvLeser leser_;
    CsvDatensatz satz_;
    std::vector<std::string> umgewandelt_;
};

// The field separator of a CSV file from its first line: the one of ';',
// tab and ',' that it holds most often outside quotes, ';' where none.
char TrennzeichenErkennen(std::string_view anfang);

// The register's decimal separator where the user names none: a ','-
// separated file cannot hold decimal commas, so it has points; any other
// follows the regional settings.
char DezimalVorgabe(char trenner, char regional);

// How a source lays out its rows.
enum class Quellform {
    Csv,    // the first row is the header; each row has the fields it has
    Tabelle // spreadsheets: the header is the first row that holds the rated
            // columns (rows above it are dropped); a row ends with its last
            // filled cell, so shorter rows are filled up to the header and
            // empty cells past it are dropped; rows with nothing in them are
            // no rows
};

class Registerleser {
public:
    // `texte`: the decimal separator of the results' texts; none where only
    // their numbers are wanted.
    Registerleser(Zeilenquelle& quelle, const Dezimalregel& regel, std::optional<char> texte,
                  Quellform form = Quellform::Csv);

    // Reads the header; the German message where there is none.
    std::optional<std::string> KopfLesen();
    const std::vector<std::string>& Kopf() const { return kopf_; }
    const Spalten& Spaltenzuordnung() const { return spalten_; }
    const Dezimalregel& Regel() const { return regel_; }

    // The next row and its rating, both valid until the next call; false at
    // the end of the source. A caller may stop between any two rows.
    bool Naechste(Rohzeile& zeile, Zeilenergebnis& ergebnis);

    std::uint64_t Verbraucht() const { return quelle_.Verbraucht(); }
    std::string Lesefehler() const { return quelle_.Lesefehler(); }

private:
    void Auf_Kopfbreite(Rohzeile& zeile);

    Zeilenquelle& quelle_;
    Dezimalregel regel_;
    std::optional<char> texte_;
    Quellform form_;
    std::vector<std::string> kopf_;
    Spalten spalten_;
    std::vector<std::string_view> felder_; // a spreadsheet row filled up to the header
    std::vector<double> zahlen_;
};

// The names of the result columns, in order.
std::vector<std::string_view> Ergebnisspalten(bool begruendung);

// Writes a rated register: the header with the result columns, then each
// row with its own fields (filled up to the header's count, surplus ones
// kept) and its results.
class RegisterSchreiber {
public:
    RegisterSchreiber(Senke& senke, char trenner, char dezimal, bool begruendung);
    void Kopf(const std::vector<std::string>& kopf);
    // `schlicht`: no field holds the separator, a quote or a line break.
    void Zeile(std::span<const std::string_view> felder, const Zeilenergebnis& ergebnis, bool schlicht = false);
    bool Beenden() { return csv_.Beenden(); }
    bool Fehler() const { return csv_.Fehler(); }
    char Dezimal() const { return dezimal_; }

private:
    CsvSchreiber csv_;
    char dezimal_;
    bool begruendung_;
    bool schlichte_ergebnisse_; // the result texts never need quotes
    std::size_t ergebnisspalten_;
    std::size_t kopffelder_ = 0;
};

enum Ausgang { Alle_Bewertet = 0, Zeilen_Fehlerhaft = 1, Nicht_Bewertbar = 2 };

struct Registeroptionen {
    char trenner = ';';
    Dezimalregel regel; // how the register writes numbers
    char ausgabe = ','; // the results' decimal separator
    bool begruendung = false;
};

// Where messages go: the problem of each row that was not rated, and the
// one that ends the register as a whole.
class Meldungen {
public:
    virtual ~Meldungen() = default;
    virtual void Zeilenfehler(long zeile, std::string_view meldung) = 0;
    virtual void Fehler(std::string_view meldung) = 0;
};

// Reads the register from `ein`, rates it and writes it to `aus`. Nothing is
// written where the register cannot be rated as a whole. A failed write ends
// it with Nicht_Bewertbar and no message: the caller knows its output.
Ausgang RegisterBewerten(Quelle& ein, Senke& aus, Meldungen& meldungen, const Registeroptionen& optionen);
