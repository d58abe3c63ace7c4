#pragma once

// A rated register written as CSV, in the register's order, as qbw bewerten
// writes it: with the register's field separator and decimal convention,
// so that rated again it reads the same under any locale. Sections are
// written into memory each, and out as they are taken; the memory of one
// serves a later one.

#include "dateien/Registersenke.h"
#include "register/Csv_Schreiber.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Csv_Ausgabe : public Registersenke {
public:
    // Told of the header once, before any row.
    using Kopfmeldung = std::function<void(const Registerkopf& kopf)>;
    // Told of each row that could not be rated, in order: its line and why.
    using Zeilenmeldung = std::function<void(long zeile, std::string_view meldung)>;

    Csv_Ausgabe(Senke& aus, bool begruendung, Kopfmeldung kopf, Zeilenmeldung zeile);
    Versuch<void> Beginnen(const Lesebefund& befund) override;
    std::unique_ptr<Abschnittsziel> Abschnitt(const Abschnittsmass& mass) override;
    Versuch<void> Nehmen(std::unique_ptr<Abschnittsziel> abschnitt) override;
    Versuch<void> Tabelle(std::shared_ptr<Registertabelle> tabelle) override;
    Versuch<void> Beenden() override { return {}; }
    // The rows that could not be rated.
    std::uint64_t Fehlerhafte() const { return fehlerhafte_; }

private:
    std::string Puffer();

    Senke& aus_;
    bool begruendung_;
    Kopfmeldung kopfmeldung_;
    Zeilenmeldung zeilenmeldung_;
    char trenner_ = ';';
    Dezimalzeichen dezimal_;
    std::size_t kopffelder_ = 0;
    std::uint64_t fehlerhafte_ = 0;
    std::mutex mutex_;
    std::vector<std::string> frei_; // memory of sections written, for the sections after them
};
