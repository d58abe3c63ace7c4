#pragma once

// Excel workbooks (.xlsx, Office Open XML) as registers: a zip of XML parts,
// read with QuaZip and QXmlStreamReader. The worksheets are found through the
// workbook and its relationships, never by a part's name; a sheet's rows are
// read as a stream, one at a time.
//
// A workbook is outside input: every part is read through a limit on how far
// it may inflate, no part may carry a DTD (so no entity expansion), and cell
// references, rows and columns stay within what a worksheet can hold.

#include "register/Register.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// The texts the cells of a workbook share, in the workbook's order.
class GemeinsameTexte {
public:
    std::size_t Anzahl() const { return enden_.size(); }
    std::string_view Text(std::size_t i) const;
    void Anhaengen(std::string_view text);

private:
    std::string text_;
    std::vector<std::size_t> enden_;
};

// The shared-strings part: each item's text, rich-text runs joined,
// phonetic hints left out. The German message where it cannot be read.
std::optional<std::string> GemeinsameTexteLesen(QIODevice& xml, GemeinsameTexte& texte);

// The styles part: for each cell style, whether it shows numbers as dates.
std::optional<std::string> DatumsstileLesen(QIODevice& xml, std::vector<bool>& datum);

// A serial date of a workbook as "TT.MM.JJJJ"; nothing where it is no day.
std::optional<std::string> Datumstext(double serial, bool datum1904);

// The rows of one worksheet's XML. Numbers are written with the register's
// decimal separator and also handed on as numbers; dates as TT.MM.JJJJ;
// booleans as WAHR and FALSCH. A cell holding an error value is empty and
// gives its row a message.
class Blattleser : public Zeilenquelle {
public:
    Blattleser(QIODevice& xml, const GemeinsameTexte& texte, const std::vector<bool>& datumsstile, bool datum1904,
               char dezimal);
    ~Blattleser() override;

    bool Naechste(Rohzeile& zeile) override;
    std::uint64_t Verbraucht() const override;
    std::string Lesefehler() const override { return fehler_; }

private:
    struct Zustand;
    bool ZeileLesen(Rohzeile& zeile);
    bool ZelleLesen(std::size_t& naechste_spalte);
    void Fehler(std::string meldung);

    std::unique_ptr<Zustand> z_;
    QIODevice& geraet_;
    const GemeinsameTexte& texte_;
    const std::vector<bool>& datumsstile_;
    bool datum1904_;
    char dezimal_;
    std::string fehler_;
    bool ende_ = false;
};

class Arbeitsmappe {
public:
    Arbeitsmappe();
    ~Arbeitsmappe();

    // Opens a workbook from a file, or from any device that holds one; the
    // German message where it is no readable workbook.
    std::optional<std::string> Oeffnen(const QString& pfad);
    std::optional<std::string> Oeffnen(QIODevice* geraet);

    // The worksheets' names, in the workbook's order.
    QStringList Blaetter() const;

    // The rows of a worksheet, valid while the workbook is; nothing and a
    // German message in `fehler` where the sheet cannot be opened. Only one
    // sheet can be read at a time.
    std::unique_ptr<Zeilenquelle> Blatt(int index, char dezimal, std::string& fehler);
    // How many bytes the sheet's XML has, for progress.
    std::uint64_t Blattgroesse(int index) const;

    // How many rows the sheet lists, counted in its bytes without reading
    // the cells; nothing where its XML does not end as a worksheet ends. To
    // check a workbook just written.
    std::optional<std::uint64_t> Zeilen_Zaehlen(int index);

private:
    struct Daten;
    std::optional<std::string> Einlesen();
    std::unique_ptr<Daten> d_;
};
