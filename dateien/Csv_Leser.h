#pragma once

// CSV as spreadsheet programs export it: a chosen field separator, fields in
// double quotes where they hold the separator, quotes or line breaks (a
// doubled quote inside stands for one), lines ending in LF, CRLF or, as in
// old Macintosh files, CR. Read as a stream, one record at a time, so a
// register of any length needs no more memory than its longest record; and
// its records as the rows of a register.

#include "register/Csv_Schreiber.h"
#include "register/Register.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where bytes come from: a file, a pipe, memory.
class Quelle {
public:
    virtual ~Quelle() = default;
    // Up to `hoechstens` bytes into `ziel`: how many, 0 at the end of the
    // input.
    virtual Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) = 0;
};

// Reads on from `quelle` behind `text` until it holds `bis` bytes or the
// source ends: true where it ended. Memory for no more than come.
Versuch<bool> Lesen_Bis(Quelle& quelle, std::string& text, std::size_t bis);

// Bytes from memory.
class Speicherquelle : public Quelle {
public:
    explicit Speicherquelle(std::string_view text) : rest_(text) {}
    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override;

private:
    std::string_view rest_;
};

// Where the bytes of a register can be read from any place, by several
// threads at once: a file.
class Bereichsquelle {
public:
    static constexpr std::uint64_t Ende = std::numeric_limits<std::uint64_t>::max();

    virtual ~Bereichsquelle() = default;
    // The bytes from `anfang` up to `ende`, or up to the end of the file.
    virtual std::unique_ptr<Quelle> Bereich(std::uint64_t anfang, std::uint64_t ende) = 0;
};

// Parts of a text in memory, which stays there while they are read.
class Textbereiche : public Bereichsquelle {
public:
    explicit Textbereiche(std::string_view text) : text_(text) {}
    std::unique_ptr<Quelle> Bereich(std::uint64_t anfang, std::uint64_t ende) override;

private:
    std::string_view text_;
};

struct Csv_Datensatz {
    std::vector<std::string_view> felder; // valid until the next Lesen
    // The row a spreadsheet shows the record in: records counted from the
    // input's first line, empty lines among them, however many line breaks
    // their quoted fields hold.
    long zeile = 0;
    bool offenes_zitat = false; // the input ended inside a quoted field
    // One line without quotes, where no field holds a separator, quote or
    // line break, nor begins as a formula might (Formelanfang): written as it
    // stands, it is the fields as a Csv_Schreiber writes them.
    bool schlicht = false;
};

class Csv_Leser {
public:
    // `zeile`: the line the source begins on, where it is a part of a file
    // that begins with a record; a byte order mark is looked for on line 1.
    Csv_Leser(Quelle& quelle, char trenner, long zeile = 1);

    // The next record: true where there is one, false at the end of the
    // input, failed where the source could not be read. Wholly empty lines
    // are passed over; a byte order mark in front of the first one is
    // dropped.
    Versuch<bool> Lesen(Csv_Datensatz& satz);
    // Of the next record only the field `spalte` (empty where the record
    // has fewer), and where asked the field `zweite` into `zweites`, valid
    // until the next read, and its line: for a pass that looks at a column
    // or two.
    Versuch<bool> Feld_Lesen(std::size_t spalte, std::string_view& feld, long& zeile,
                             std::size_t zweite = std::string_view::npos, std::string_view* zweites = nullptr);

    // Bytes of the input taken up by the records read so far, and the line
    // the next read begins on.
    std::uint64_t Verbraucht() const { return gelesen_ - (ende_ - pos_); }
    long Zeile() const { return zeile_; }

private:
    bool Nachfuellen(std::size_t behalten_ab);
    bool Schlichte_Zeile(Csv_Datensatz& satz);
    template <class Feld> bool Schlicht_Gehen(Feld&& feld);
    // Passes over a byte order mark and empty lines: false at the end.
    Versuch<bool> Zum_Datensatz();

    // Where the long way through a record stands: `r` reads, `w` writes what
    // the fields hold once quotes are taken out, never ahead of `r`. Both
    // count from the record's start, which a refill moves to the front of the
    // buffer.
    struct Stand {
        std::size_t start;
        std::size_t r = 0;
        std::size_t w = 0;
        std::size_t feldanfang = 0;
        bool zitiert = false;     // inside quotes
        bool war_zitiert = false; // the field began with a quote
    };
    // Reads more behind the record; false at the end of the input.
    bool Mehr(Stand& stand);
    void Feld_Ende(Stand& stand);
    // One step at the byte `r` reads, inside quotes or outside them; false
    // where the record has ended.
    bool Im_Zitat(Stand& stand);
    bool Ausserhalb(Stand& stand);
    bool Wagenruecklauf(Stand& stand);

    Quelle& quelle_;
    char trenner_;
    Csv_Sonderzeichen besonders_;    // end a run of plain text outside quotes
    std::unique_ptr<char[]> puffer_; // groesse_ bytes and Maske16's reach behind them
    std::size_t groesse_;
    std::size_t pos_ = 0;
    std::size_t ende_ = 0;
    std::uint64_t gelesen_ = 0;
    long zeile_ = 1;
    bool am_ende_ = false;
    std::optional<Fehlschlag> fehler_; // why the source stopped, where it failed
    bool erstes_ = true;
    std::vector<std::size_t> grenzen_;   // field ends, relative to the record's start
    Csv_Datensatz feldsatz_;             // a record Feld_Lesen reads whole
    std::array<bool, 256> formelanfang_; // Formelanfang, but for the bytes that end a field
};

// Where the last record that ends within `bytes` ends, and how many lines
// there are up to there, as a Csv_Leser reads `bytes`, which begin with a
// record: where a stream can be cut into sections. `ende` is 0 where no
// record ends within them.
struct Satzgrenze {
    std::size_t ende = 0;
    long zeilen = 0;
};
Satzgrenze Letzte_Satzgrenze(std::string_view bytes, char trenner);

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
