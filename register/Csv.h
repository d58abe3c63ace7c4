#pragma once

// CSV as spreadsheet programs export it: a chosen field separator, fields in
// double quotes where they hold the separator, quotes or line breaks (a
// doubled quote inside stands for one), lines ending in LF, CRLF or, as in
// old Macintosh files, CR. Read as
// a stream, one record at a time, so a register of any length needs no more
// memory than its longest record; written through a buffer.

#include "register/Formeln.h"
#include "register/Versuch.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

// Where bytes go.
class Senke {
public:
    virtual ~Senke() = default;
    virtual Versuch<void> Schreiben(std::string_view bytes) = 0;
};

// Bytes from memory.
class Speicherquelle : public Quelle {
public:
    explicit Speicherquelle(std::string_view text) : rest_(text) {}
    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override;

private:
    std::string_view rest_;
};

// Bytes into a string.
class Speichersenke : public Senke {
public:
    Versuch<void> Schreiben(std::string_view bytes) override;
    std::string text;
};

// The bytes that matter in CSV: the field separator, the quote and the line
// breaks. Finds the first of them, eight bytes at a time (on a little-endian
// processor), or marks those among sixteen.
class Csv_Sonderzeichen {
public:
    explicit Csv_Sonderzeichen(char trenner);
    bool Ist(char c) const { return tabelle_[static_cast<unsigned char>(c)]; }
    // Of the 16 bytes at `text`, which are among them: bit i for text[i].
    // Reads all 16, with SSE2 where the processor has it.
    std::uint32_t Maske16(const char* text) const;
    // The same a byte at a time: Maske16 on a processor without SSE2.
    std::uint32_t Maske16_Einzeln(const char* text) const;
    // Where the first of them is in `text`; `laenge` where none is. Most
    // fields are short: those are looked at byte by byte.
    std::size_t Erstes(const char* text, std::size_t laenge) const
    {
        if (laenge >= 16)
            return Erstes_Lang(text, laenge);
        std::size_t i = 0;
        while (i < laenge && !Ist(text[i]))
            ++i;
        return i;
    }

private:
    std::size_t Erstes_Lang(const char* text, std::size_t laenge) const;

    std::array<char, 4> zeichen_{};
    std::array<std::uint64_t, 4> masken_{};
    std::array<bool, 256> tabelle_{};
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

class Csv_Schreiber {
public:
    Csv_Schreiber(Senke& senke, char trenner);

    // One field of the current record, quoted where the separator, a quote or
    // a line break would otherwise break it, and with an apostrophe in front
    // where a spreadsheet would take it for a formula (Formeln.h).
    void Feld(std::string_view feld) { Feld_Schreiben(feld, Formel(feld)); }
    // A field the program made of values, a number or a code ("- /EU= 2"),
    // which no spreadsheet evaluates: quoted where needed, never given an
    // apostrophe.
    void Wertfeld(std::string_view feld) { Feld_Schreiben(feld, false); }
    // A field its writer knows to hold none of the separator, quotes and
    // line breaks, nor to begin as a formula: copied without looking.
    void Schlichtes_Feld(std::string_view feld);
    // Such a field made in place: `machen(ziel)` writes at most `hoechstens`
    // bytes to `ziel` and gives their count.
    template <class Machen> void Schlichtes_Feld_Machen(std::size_t hoechstens, Machen&& machen)
    {
        char* p = Platz(hoechstens + 1);
        if (!erstes_)
            *p++ = trenner_;
        erstes_ = false;
        p += machen(p);
        laenge_ = static_cast<std::size_t>(p - puffer_.get());
    }
    void Zeilenende();

    // Writes what is buffered; fails where this or any earlier write did.
    Versuch<void> Beenden();
    // A write has failed: whatever is written now is dropped.
    bool Gescheitert() const { return fehler_.has_value(); }

private:
    // Room for `mehr` bytes behind what is buffered.
    char* Platz(std::size_t mehr)
    {
        if (laenge_ + mehr > groesse_)
            Wachsen(mehr);
        return puffer_.get() + laenge_;
    }
    void Wachsen(std::size_t mehr);
    void Feld_Schreiben(std::string_view feld, bool formelschutz);
    // Hands what is buffered to the sink; a failure is kept for Beenden.
    void Ausschreiben();

    Senke& senke_;
    char trenner_;
    Csv_Sonderzeichen zitieren_; // make a field need quotes
    std::unique_ptr<char[]> puffer_;
    std::size_t groesse_;
    std::size_t laenge_ = 0;
    bool erstes_ = true;
    std::optional<Fehlschlag> fehler_;
};
