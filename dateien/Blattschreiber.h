#pragma once

// The worksheet of a saved register, streamed row by row: the register's
// own columns as they were read (number cells as numbers), then the result
// columns, their numbers as number cells with the decimals the CSV shows;
// the MAK as a number cell where it is a number; a bold, frozen header with
// a filter; columns as wide as their first texts.

#include "dateien/Mappenformate.h"
#include "register/Ergebnisspalten.h"
#include "register/Registerschreiber.h"
#include "register/Registertabelle.h"

#include <QString>
#include <QXmlStreamWriter>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Where the register stands on its sheet, header included: "$A$1:$K$33".
QString Blattbereich(const Registertabelle& tabelle);

// Writes the worksheet part of a register of `zeilen` rows whose MAK column
// is `mak`, read by `regel`, its cells with the numbers of `formate`;
// `gewaehlt`: the sheet shown when the workbook opens. The widths of the
// columns come first in the part: the first rows wait until they are told.
// A write that fails is the device's to tell.
class Blattschreiber : public Registerschreiber {
public:
    struct Blatt {
        std::size_t zeilen = 0;
        std::size_t mak = Keine_Spalte;
        Dezimalregel regel;
        Dezimalzeichen dezimal; // the results' decimal separator
        std::array<int, Zellformate> formate{};
        bool gewaehlt = false;
    };
    Blattschreiber(QXmlStreamWriter& xml, Blatt blatt);
    void Kopf(const std::vector<std::string>& namen) override;
    void Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis) override;
    bool Gescheitert() const override { return xml_.hasError(); }
    Versuch<void> Beenden() override;

private:
    struct Zelle {
        Zellformat format = Normal;
        bool zahl = false;
        double wert = 0.0;
        std::string text; // empty: no cell
    };
    using Zellen = std::vector<Zelle>;

    void Zellen_Machen(const Rohzeile& zeile, const Zeilenergebnis& ergebnis);
    void Breiten_Messen();
    void Anfang_Schreiben();
    void Zeile_Schreiben(const Zellen& zellen);

    QXmlStreamWriter& xml_;
    Blatt blatt_;
    std::span<const Ergebnisspalte> spalten_;
    QString bereich_;
    std::vector<std::size_t> breiten_;
    std::vector<Zellen> wartend_; // the first rows, until the widths are known
    bool begonnen_ = false;
    Zellen zellen_;
    std::uint64_t zeile_ = 0;
    std::string text_;
};
