#include "dateien/Blattschreiber.h"

#include "evaluation/Zahlformat.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell's text as XML can hold it: characters XML has no place for, and
// what would read as such, written as _xHHHH_ the way Excel writes them; at
// most what a cell holds.
QString Zelltext(std::string_view utf8)
{
    const QString roh = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QString zelle;
    zelle.reserve(roh.size());
    for (qsizetype i = 0; i < roh.size(); ++i) {
        const QChar c = roh[i];
        const bool steuerzeichen = c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        const bool wie_maskiert = c == u'_' && i + 6 < roh.size() && roh[i + 1] == u'x' && roh[i + 6] == u'_';
        if (steuerzeichen || c == QChar(0xFFFE) || c == QChar(0xFFFF))
            zelle += QString("_x%1_").arg(c.unicode(), 4, 16, QChar('0')).toUpper().replace("_X", "_x");
        else if (wie_maskiert)
            zelle += "_x005F_";
        else
            zelle += c;
    }
    return zelle;
}

QString Zahltext(double zahl)
{
    return QString::fromStdString(Format_Kuerzeste(zahl, '.'));
}

// A cell of the register's own columns that holds a plain number, as typed
// into a spreadsheet, written as a number cell, so that Excel sorts and sums
// it: a minus, digits with at most one decimal separator between them, at
// most 15 digits (exact as a double). A leading zero before another digit
// marks a code (01234), which stays text, as does anything else.
std::optional<double> Als_Zahlzelle(std::string_view feld, Dezimalzeichen dezimal)
{
    std::string_view ziffern = feld;
    if (ziffern.starts_with('-'))
        ziffern.remove_prefix(1);
    if (ziffern.empty() || !Ziffer(ziffern.front()) || !Ziffer(ziffern.back()))
        return std::nullopt;
    if (ziffern.size() > 1 && ziffern[0] == '0' && Ziffer(ziffern[1]))
        return std::nullopt;
    const auto anzahl = std::count_if(ziffern.begin(), ziffern.end(), Ziffer);
    if (anzahl > 15 || ziffern.size() - static_cast<std::size_t>(anzahl) > dezimal.Laenge() ||
        (static_cast<std::size_t>(anzahl) != ziffern.size() && ziffern.find(dezimal.Text()) == std::string_view::npos))
        return std::nullopt;
    return Lies_Zahl(feld, dezimal);
}

// Writes the worksheet's cells row by row.
class Blattschreiber {
public:
    Blattschreiber(QXmlStreamWriter& xml, const Registertabelle& tabelle, Dezimalzeichen dezimal,
                   const std::array<int, Zellformate>& formate)
        : xml_(xml), tabelle_(tabelle), dezimal_(dezimal), formate_(formate), spalten_(Ergebnisspalten(true))
    {
    }

    void Kopfzeile()
    {
        Zeilenanfang();
        for (const std::string& name : tabelle_.Kopf())
            Text(name, Fett);
        for (const Ergebnisspalte& spalte : spalten_)
            Text(spalte.name, Fett);
        xml_.writeEndElement();
    }

    void Datenzeile(std::size_t zeile)
    {
        Zeilenanfang();
        const std::size_t eigene = tabelle_.Kopf().size();
        for (std::size_t s = 0; s < eigene; ++s) {
            const Zellwert wert = tabelle_.Wert(zeile, s);
            const std::string_view feld = tabelle_.Feld(zeile, s);
            // The MAK read as a number, and a plain number in another
            // column, is a number cell: it needs no convention to read back.
            const std::optional<double> zahl = s == tabelle_.Spaltenzuordnung().mak
                                                   ? MAK_Als_Zahl(feld, tabelle_.Regel())
                                                   : Als_Zahlzelle(feld, tabelle_.Regel().zeichen);
            if (!std::isnan(wert.zahl))
                Zahl(wert.zahl, wert.datum ? Datum : Normal);
            else if (zahl)
                Zahl(*zahl, Normal);
            else if (!feld.empty())
                Text(feld, Normal);
            else
                ++spalte_;
        }
        const Zeilenergebnis ergebnis = tabelle_.Ergebnis(zeile, dezimal_);
        for (const Ergebnisspalte& spalte : spalten_) {
            if (spalte.Zahl() && ergebnis.art == Zeilenergebnis::Art::Bewertet) {
                Zahl(Gerundet(tabelle_.Werte(spalte.feld)[zeile], spalte.nachkomma),
                     spalte.nachkomma == 2 ? Zwei_Stellen : Vier_Stellen);
                continue;
            }
            const std::string_view text = Ergebnistext(ergebnis, spalte, dezimal_, text_);
            if (text.empty())
                ++spalte_;
            else
                Text(text, Normal);
        }
        xml_.writeEndElement();
    }

private:
    void Zeilenanfang()
    {
        ++zeile_;
        spalte_ = 0;
        xml_.writeStartElement("row");
        xml_.writeAttribute("r", QString::number(zeile_));
    }

    void Zellanfang(Zellformat format)
    {
        xml_.writeStartElement("c");
        xml_.writeAttribute("r", QString::fromStdString(Spaltenname(spalte_++)) + QString::number(zeile_));
        if (formate_[format] != 0)
            xml_.writeAttribute("s", QString::number(formate_[format]));
    }

    void Text(std::string_view text, Zellformat format)
    {
        Zellanfang(format);
        xml_.writeAttribute("t", "inlineStr");
        xml_.writeStartElement("is");
        xml_.writeStartElement("t");
        const QString zelle = Zelltext(text);
        if (!zelle.isEmpty() && (zelle.front().isSpace() || zelle.back().isSpace()))
            xml_.writeAttribute("xml:space", "preserve");
        xml_.writeCharacters(zelle);
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    void Zahl(double zahl, Zellformat format)
    {
        Zellanfang(format);
        xml_.writeTextElement("v", Zahltext(zahl));
        xml_.writeEndElement();
    }

    QXmlStreamWriter& xml_;
    const Registertabelle& tabelle_;
    Dezimalzeichen dezimal_;
    const std::array<int, Zellformate>& formate_;
    std::span<const Ergebnisspalte> spalten_;
    std::uint64_t zeile_ = 0;
    std::size_t spalte_ = 0;
    std::string text_;
};

// Widths from the header and the first rows: a workbook written row by row
// fixes its columns first.
std::vector<double> Spaltenbreiten(const Registertabelle& tabelle, Dezimalzeichen dezimal)
{
    constexpr std::size_t Probe = 200;
    const auto zeichen = [](std::string_view text) {
        return static_cast<std::size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    std::vector<std::size_t> breiten;
    for (const std::string& name : tabelle.Kopf())
        breiten.push_back(zeichen(name));
    const std::span<const Ergebnisspalte> spalten = Ergebnisspalten(true);
    for (const Ergebnisspalte& spalte : spalten)
        breiten.push_back(zeichen(spalte.name));
    std::string text;
    for (std::size_t z = 0; z < std::min(Probe, tabelle.Zeilen()); ++z) {
        for (std::size_t s = 0; s < tabelle.Kopf().size(); ++s)
            breiten[s] = std::max(breiten[s], zeichen(tabelle.Feld(z, s)));
        const Zeilenergebnis ergebnis = tabelle.Ergebnis(z, dezimal);
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            std::size_t& breite = breiten[tabelle.Kopf().size() + i];
            breite = std::max(breite, zeichen(Ergebnistext(ergebnis, spalten[i], dezimal, text)));
        }
    }
    std::vector<double> zeichenbreiten(breiten.size());
    std::transform(breiten.begin(), breiten.end(), zeichenbreiten.begin(),
                   [](std::size_t breite) { return static_cast<double>(std::clamp<std::size_t>(breite + 2, 8, 60)); });
    return zeichenbreiten;
}

} // namespace

QString Blattbereich(const Registertabelle& tabelle)
{
    const std::size_t breite = tabelle.Kopf().size() + Ergebnisspalten(true).size();
    return QString("$A$1:$%1$%2").arg(QString::fromStdString(Spaltenname(breite - 1))).arg(tabelle.Zeilen() + 1);
}

bool Blatt_Schreiben(QXmlStreamWriter& xml, const Registertabelle& tabelle, Dezimalzeichen dezimal,
                     const std::array<int, Zellformate>& formate, bool gewaehlt,
                     const std::function<bool(std::size_t zeilen)>& weiter)
{
    const QString bereich = Blattbereich(tabelle).remove('$');
    xml.writeDefaultNamespace(Ooxml::Haupt);
    xml.writeStartElement("worksheet");
    xml.writeEmptyElement("dimension");
    xml.writeAttribute("ref", bereich);
    xml.writeStartElement("sheetViews");
    xml.writeStartElement("sheetView");
    // Two sheets chosen would open grouped, and an edit would go into both.
    if (gewaehlt)
        xml.writeAttribute("tabSelected", "1");
    xml.writeAttribute("workbookViewId", "0");
    xml.writeEmptyElement("pane");
    xml.writeAttribute("ySplit", "1");
    xml.writeAttribute("topLeftCell", "A2");
    xml.writeAttribute("activePane", "bottomLeft");
    xml.writeAttribute("state", "frozen");
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement("cols");
    const std::vector<double> breiten = Spaltenbreiten(tabelle, dezimal);
    for (std::size_t s = 0; s < breiten.size(); ++s) {
        xml.writeEmptyElement("col");
        xml.writeAttribute("min", QString::number(s + 1));
        xml.writeAttribute("max", QString::number(s + 1));
        xml.writeAttribute("width", QString::number(breiten[s]));
        xml.writeAttribute("customWidth", "1");
    }
    xml.writeEndElement();
    xml.writeStartElement("sheetData");
    Blattschreiber blatt(xml, tabelle, dezimal, formate);
    blatt.Kopfzeile();
    for (std::size_t z = 0; z < tabelle.Zeilen(); ++z) {
        blatt.Datenzeile(z);
        // A write that failed is the entry's failure, said by the zip.
        if ((z + 1) % 4096 == 0 && (xml.hasError() || (weiter && !weiter(z + 1))))
            return xml.hasError();
    }
    xml.writeEndElement();
    xml.writeEmptyElement("autoFilter");
    xml.writeAttribute("ref", bereich);
    xml.writeEndElement();
    return true;
}
