#pragma once

// Registers run through the one pipeline from bytes to rated rows, into
// qbw's CSV output, for tests: read once as a stream from sources that hand
// out their bytes one at a time or fail, and read twice from memory, in
// parts one of which may fail.

#include "dateien/Csv_Ausgabe.h"
#include "dateien/Verarbeitung.h"
#include "tests/dateien/Registerdatei.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

// Hands out its bytes one at a time, so that every record crosses the end
// of a reader's buffer somewhere.
class Tropfquelle : public Quelle {
public:
    explicit Tropfquelle(std::string_view text) : rest_(text) {}
    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override
    {
        if (rest_.empty() || hoechstens == 0)
            return std::size_t{0};
        *ziel = rest_.front();
        rest_.remove_prefix(1);
        return std::size_t{1};
    }

private:
    std::string_view rest_;
};

// Gives its bytes, then fails.
class Scheiternd : public Quelle {
public:
    explicit Scheiternd(std::string_view anfang) : anfang_(anfang) {}
    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override
    {
        const Versuch<std::size_t> gelesen = anfang_.Lesen(ziel, hoechstens);
        if (*gelesen > 0)
            return gelesen;
        return Fehlschlag{Fehlerart::Lesen, "Lesefehler"};
    }

private:
    Speicherquelle anfang_;
};

// A register in memory, read in parts; the part that begins at
// `scheitern_ab` fails after its first bytes.
class Speicherbereiche : public Bereichsquelle {
public:
    explicit Speicherbereiche(std::string_view text, std::uint64_t scheitern_ab = Ende)
        : text_(text), scheitern_ab_(scheitern_ab)
    {
    }
    std::unique_ptr<Quelle> Bereich(std::uint64_t anfang, std::uint64_t ende) override
    {
        // Past the end, as in a file, there is nothing.
        const std::string_view bereich = text_.substr(std::min<std::uint64_t>(anfang, text_.size()),
                                                      ende == Ende ? std::string_view::npos : ende - anfang);
        if (anfang == scheitern_ab_)
            return std::make_unique<Scheiternd>(bereich.substr(0, 3));
        return std::make_unique<Speicherquelle>(bereich);
    }

private:
    std::string_view text_;
    std::uint64_t scheitern_ab_;
};

struct Lauf {
    std::string aus;
    std::string meldungen;
    int ausgang = -1;
};

// What a run wrote and told, as qbw writes and tells it.
class Ausgabe {
public:
    explicit Ausgabe(bool begruendung = false)
        : senke_(aus_, begruendung, {}, [this](long zeile, std::string_view meldung) {
              lauf_.meldungen += "Zeile " + std::to_string(zeile) + ": " + std::string(meldung) + "\n";
          })
    {
    }
    Registersenke& Senke() { return senke_; }
    Lauf Ende(const Lesebefund& befund)
    {
        lauf_.aus = aus_.text;
        lauf_.ausgang = befund.gelesen ? senke_.Fehlerhafte() > 0 : 2;
        if (!befund.gelesen)
            lauf_.meldungen += "qbw: " + befund.gelesen.Meldung() + "\n";
        return lauf_;
    }

private:
    Speichersenke aus_;
    Csv_Ausgabe senke_;
    Lauf lauf_;
};

// A register read as qbw reads it, with its field separator and decimal
// convention given, in sections of about `groesse` bytes on two threads.
inline Leseauftrag Auftrag(char trenner, char dezimal, std::uint64_t groesse = Abschnittsgroesse)
{
    Leseauftrag auftrag;
    auftrag.trenner = trenner;
    auftrag.trenner_erkennen = false;
    auftrag.gewaehlte_konvention = Dezimalzeichen(dezimal);
    auftrag.umschalthinweis = Dezimaloption;
    auftrag.plan = {2, groesse, 3 * groesse};
    return auftrag;
}

inline Lauf Im_Strom(Quelle& ein, const Leseauftrag& auftrag, bool begruendung = false)
{
    Ausgabe ausgabe(begruendung);
    return ausgabe.Ende(Strom_Verarbeiten(ein, auftrag, ausgabe.Senke()));
}

inline Lauf Zweimal(std::string_view text, const Leseauftrag& auftrag,
                    std::uint64_t scheitern_ab = Bereichsquelle::Ende)
{
    Ausgabe ausgabe;
    return ausgabe.Ende(Bereiche_Verarbeiten(std::make_unique<Speicherbereiche>(text, scheitern_ab), text.size(), false,
                                             auftrag, ausgabe.Senke()));
}
