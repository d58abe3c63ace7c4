#pragma once

// A rated register as CSV, in the format of qbw bewerten: the header with
// the result columns, then each row with its own fields (filled up to the
// header's count, surplus ones kept) and its results.

#include "register/Csv_Schreiber.h"
#include "register/Ergebnisspalten.h"
#include "register/Registerschreiber.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class Csv_Registerschreiber : public Registerschreiber {
public:
    Csv_Registerschreiber(Senke& senke, char trenner, Dezimalzeichen dezimal, bool begruendung);
    void Kopf(const std::vector<std::string>& namen) override;
    // Rows only, of a register whose header of `felder` fields another
    // writer wrote: Kopf writes nothing.
    void Kopf_Voraus(std::size_t felder)
    {
        kopffelder_ = felder;
        nur_zeilen_ = true;
    }
    // A row whose source gave it as one plain line of CSV with this
    // writer's separator (Rohzeile::schlichte_zeile) is written as it
    // stands; a spreadsheet's number cells with this writer's decimal
    // separator, so that the file reads back by one convention. The results
    // are written from the row's values.
    void Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis) override;
    bool Gescheitert() const override { return csv_.Gescheitert(); }
    Versuch<void> Beenden() override { return csv_.Beenden(); }

private:
    void Felder(const Rohzeile& zeile);

    Csv_Schreiber csv_;
    Dezimalzeichen dezimal_;
    std::span<const Ergebnisspalte> spalten_;
    bool schlichte_ergebnisse_; // the result texts never need quotes
    std::size_t kopffelder_ = 0;
    bool nur_zeilen_ = false;
    std::string text_;
    std::string zahl_;
};
