#pragma once

// Excel workbooks (.xlsx, Office Open XML) as registers: a zip of XML parts.
// The worksheets are found through the workbook and its relationships,
// never by a part's name; a sheet's rows are read as a stream.

#include "dateien/Blattleser.h"
#include "dateien/Mappenteile.h"
#include "dateien/Zippaket.h"

#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct Blattinfo {
    QString name;
    bool ausgeblendet = false; // hidden in the workbook
};

// The rows of one worksheet, as its zip part is read.
class Blattquelle : public Zeilenquelle {
public:
    Blattquelle(std::unique_ptr<Teilstrom> strom, const Gemeinsame_Texte& texte, const std::vector<bool>& datumsstile,
                bool datum1904, Dezimalzeichen dezimal);
    Versuch<bool> Naechste(Rohzeile& zeile) override;
    std::uint64_t Verbraucht() const override { return strom_->Entpackt(); }
    void Breite_Begrenzen(std::size_t felder) override { leser_.Breite_Begrenzen(felder); }

private:
    std::unique_ptr<Teilstrom> strom_;
    Blattleser leser_;
};

class Arbeitsmappe {
public:
    // Opens a workbook on a readable device, which must stay open while the
    // workbook is used. `weiter` is asked now and then while the texts the
    // cells share are read, and stops where it says false.
    static Versuch<std::unique_ptr<Arbeitsmappe>> Oeffnen(QIODevice& geraet, const std::function<bool()>& weiter);
    // Opens it for its list of worksheets alone: its sheets cannot be read.
    static Versuch<std::unique_ptr<Arbeitsmappe>> Blaetter_Oeffnen(QIODevice& geraet);

    // The worksheets, in the workbook's order.
    const QList<Blattinfo>& Blaetter() const { return blaetter_; }

    // The rows of a worksheet with number cells written with `dezimal`;
    // only one sheet can be read at a time.
    std::unique_ptr<Blattquelle> Blatt(int index, Dezimalzeichen dezimal);
    // What the package says a sheet inflates to: for progress, never more.
    std::uint64_t Angegebene_Blattgroesse(int index) const;

private:
    Arbeitsmappe() = default;
    // The sheets, and which parts hold the texts the cells share and the
    // cell styles.
    Versuch<void> Blaetter_Einlesen();
    Versuch<void> Texte_Einlesen(const std::function<bool()>& weiter);

    std::unique_ptr<Zippaket> paket_;
    QList<Blattinfo> blaetter_;
    QList<QString> blatteile_; // each sheet's part
    QString texteteil_;
    QString stileteil_;
    Gemeinsame_Texte texte_;
    std::vector<bool> datumsstile_;
    bool datum1904_ = false;
};
