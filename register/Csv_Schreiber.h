#pragma once

// CSV written as spreadsheet programs read it: a chosen field separator,
// fields in double quotes where they hold the separator, quotes or line
// breaks (a doubled quote inside stands for one), through a buffer; and the
// scan for the bytes that matter in CSV, which its reader shares.

#include "register/Formeln.h"
#include "register/Versuch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Where bytes go.
class Senke {
public:
    virtual ~Senke() = default;
    virtual Versuch<void> Schreiben(std::string_view bytes) = 0;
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
    static constexpr std::size_t Blick = 16; // bytes Maske16 reads at once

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
