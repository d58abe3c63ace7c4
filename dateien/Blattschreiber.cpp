/*
 * Streams a rated register as the XML of a worksheet. Kopf must come first, since it fixes the
 * columns and the range; each Zeile then turns a row into cells, and Beenden closes what is still
 * open. The column widths stand before the rows in the part, so the header and the first rows wait
 * in wartend_ until Anfang_Schreiben has written the widths, and then go out in order. Later rows
 * are written at once from zellen_, which is filled anew for each row.
 */
#include "dateien/Blattschreiber.h"

#include "dateien/Datei.h"
#include "dateien/Ooxml.h"
#include "evaluation/Zahlformat.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
        // A text "_x0041_" would be read back as "A", so its first underscore is masked:
        // "_x005F_x0041_". The four characters between are not checked for being hex digits;
        // masking more than needed reads back the same.
        const bool wie_maskiert = c == u'_' && i + 6 < roh.size() && roh[i + 1] == u'x' && roh[i + 6] == u'_';
        // arg gives small hex digits: 0x1F becomes "_x001f_", then "_X001F_" in capitals, and the
        // x is set back: "_x001F_".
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
    // XML numbers take a point, whatever the decimal separator of the register.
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
    // A digit at both ends refuses ",5", "5,", "+5" and a lone minus.
    if (ziffern.empty() || !Ziffer(ziffern.front()) || !Ziffer(ziffern.back()))
        return std::nullopt;
    // "0,5" passes, "01234" does not.
    if (ziffern.size() > 1 && ziffern[0] == '0' && Ziffer(ziffern[1]))
        return std::nullopt;
    const auto anzahl = std::count_if(ziffern.begin(), ziffern.end(), Ziffer);
    // With a comma as separator, "1234,5" has one character that is no digit and passes; "1.234,5"
    // has two and is refused. "12-3" has only one, but it is not the separator.
    if (anzahl > 15 || ziffern.size() - static_cast<std::size_t>(anzahl) > dezimal.Laenge() ||
        (static_cast<std::size_t>(anzahl) != ziffern.size() && ziffern.find(dezimal.Text()) == std::string_view::npos))
        return std::nullopt;
    return Lies_Zahl(feld, dezimal);
}

// The widths of the columns come from the header and this many rows.
constexpr std::size_t Probe = 200;

std::size_t Zeichen(std::string_view text)
{
    // Counts characters, not bytes, by passing over the continuation bytes of UTF-8 (10xxxxxx):
    // "Maß" has four bytes and counts 3.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

QString Blattbereich(const Registertabelle& tabelle)
{
    // Must count the same result columns as the constructor of Blattschreiber, or this range and
    // the sheet's own would differ. With 11 columns and 32 rows it is $A$1:$K$33, the header being
    // the extra row.
    const std::size_t breite = tabelle.Kopf().size() + Ergebnisspalten(true).size();
    return QString("$A$1:$%1$%2").arg(QString::fromStdString(Spaltenname(breite - 1))).arg(tabelle.Zeilen() + 1);
}

Blattschreiber::Blattschreiber(QXmlStreamWriter& xml, Blatt blatt)
    : xml_(xml), blatt_(blatt), spalten_(Ergebnisspalten(true))
{
}

void Blattschreiber::Kopf(const std::vector<std::string>& namen)
{
    const std::size_t breite = namen.size() + spalten_.size();
    // The range is written ahead of the rows, so blatt_.zeilen has to be right from the start.
    bereich_ = QString("A1:%1%2").arg(QString::fromStdString(Spaltenname(breite - 1))).arg(blatt_.zeilen + 1);
    zellen_.clear();
    for (const std::string& name : namen)
        zellen_.push_back({Fett, false, 0.0, name});
    for (const Ergebnisspalte& spalte : spalten_)
        zellen_.push_back({Fett, false, 0.0, std::string(spalte.name)});
    Breiten_Messen();
}

void Blattschreiber::Zellen_Machen(const Rohzeile& zeile, const Zeilenergebnis& ergebnis)
{
    // The cells still hold the previous row, so whatever is read later must be set again. The
    // column count comes from breiten_, which Kopf has sized.
    zellen_.resize(breiten_.size());
    const std::size_t eigene = breiten_.size() - spalten_.size();
    for (std::size_t s = 0; s < eigene; ++s) {
        // A row shorter than the header is filled up with empty cells; fields beyond the header
        // are left out.
        const Zellwert wert = s < zeile.werte.size() ? zeile.werte[s] : Zellwert{};
        const std::string_view feld = s < zeile.felder.size() ? zeile.felder[s] : std::string_view();
        // The MAK read as a number, and a plain number in another column, is
        // a number cell: it needs no convention to read back.
        const std::optional<double> zahl =
            s == blatt_.mak ? MAK_Als_Zahl(feld, blatt_.regel) : Als_Zahlzelle(feld, blatt_.regel.zeichen);
        Zelle& zelle = zellen_[s];
        zelle.text.assign(feld);
        // A number that came with the row wins over one read from its text; NaN stands for none.
        // The text is kept all the same, to measure the column.
        zelle.zahl = !std::isnan(wert.zahl) || zahl;
        zelle.wert = !std::isnan(wert.zahl) ? wert.zahl : zahl.value_or(0.0);
        zelle.format = !std::isnan(wert.zahl) && wert.datum ? Datum : Normal;
    }
    const bool bewertet = ergebnis.art == Zeilenergebnis::Art::Bewertet;
    for (std::size_t i = 0; i < spalten_.size(); ++i) {
        const Ergebnisspalte& spalte = spalten_[i];
        Zelle& zelle = zellen_[eigene + i];
        zelle.zahl = spalte.Zahl() && bewertet;
        // A number's text only measures its column.
        zelle.text.clear();
        // Once the widths are written, the text of a number is no longer needed and is not made.
        if (!zelle.zahl || !begonnen_)
            zelle.text.assign(Ergebnistext(ergebnis, spalte, blatt_.dezimal, text_));
        if (zelle.zahl)
            zelle.wert = Gerundet(Ergebniszahl(ergebnis, spalte.feld), spalte.nachkomma);
        // There are two number formats here: a column with any count of decimals other than 2 gets
        // four.
        zelle.format = !zelle.zahl ? Normal : spalte.nachkomma == 2 ? Zwei_Stellen : Vier_Stellen;
    }
}

void Blattschreiber::Breiten_Messen()
{
    // New columns start at width 0, those already measured keep theirs. The call from Kopf sets
    // the column count for all rows.
    breiten_.resize(zellen_.size());
    for (std::size_t s = 0; s < zellen_.size(); ++s)
        breiten_[s] = std::max(breiten_[s], Zeichen(zellen_[s].text));
    // A copy, since zellen_ is filled again for the next row.
    wartend_.push_back(zellen_);
}

void Blattschreiber::Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis)
{
    Zellen_Machen(zeile, ergebnis);
    if (begonnen_) {
        Zeile_Schreiben(zellen_);
        return;
    }
    Breiten_Messen();
    // The header and 200 rows make 201 entries, so the 201st row sets off the writing and is still
    // measured.
    if (wartend_.size() > Probe + 1)
        Anfang_Schreiben();
}

void Blattschreiber::Anfang_Schreiben()
{
    begonnen_ = true;
    // Written before the start tag, the namespace is declared on the worksheet element that
    // follows.
    xml_.writeDefaultNamespace(Ooxml::Haupt);
    xml_.writeStartElement("worksheet");
    xml_.writeEmptyElement("dimension");
    xml_.writeAttribute("ref", bereich_);
    xml_.writeStartElement("sheetViews");
    xml_.writeStartElement("sheetView");
    // Two sheets chosen would open grouped, and an edit would go into both.
    if (blatt_.gewaehlt)
        xml_.writeAttribute("tabSelected", "1");
    xml_.writeAttribute("workbookViewId", "0");
    xml_.writeEmptyElement("pane");
    xml_.writeAttribute("ySplit", "1");
    xml_.writeAttribute("topLeftCell", "A2");
    xml_.writeAttribute("activePane", "bottomLeft");
    xml_.writeAttribute("state", "frozen");
    // The pane is an empty element and closes itself; these two close sheetView and sheetViews.
    xml_.writeEndElement();
    xml_.writeEndElement();
    xml_.writeStartElement("cols");
    // Columns count from 1 here. The width is the longest text plus 2, held between 8 and 60: a
    // length of 3 gives 8, 20 gives 22, 100 gives 60.
    for (std::size_t s = 0; s < breiten_.size(); ++s) {
        xml_.writeEmptyElement("col");
        xml_.writeAttribute("min", QString::number(s + 1));
        xml_.writeAttribute("max", QString::number(s + 1));
        xml_.writeAttribute("width",
                            QString::number(static_cast<double>(std::clamp<std::size_t>(breiten_[s] + 2, 8, 60))));
        xml_.writeAttribute("customWidth", "1");
    }
    xml_.writeEndElement();
    // Stays open, like worksheet, for the rows to come; Beenden closes both.
    xml_.writeStartElement("sheetData");
    for (const Zellen& zellen : wartend_)
        Zeile_Schreiben(zellen);
    wartend_.clear();
}

void Blattschreiber::Zeile_Schreiben(const Zellen& zellen)
{
    // Rows are numbered as they are written, the header being 1, so the waiting ones have to go
    // out first.
    ++zeile_;
    xml_.writeStartElement("row");
    const QString zeile = QString::number(zeile_);
    xml_.writeAttribute("r", zeile);
    for (std::size_t s = 0; s < zellen.size(); ++s) {
        const Zelle& zelle = zellen[s];
        // A gap is allowed because each cell written names its own column and row.
        if (!zelle.zahl && zelle.text.empty())
            continue;
        xml_.writeStartElement("c");
        xml_.writeAttribute("r", QString::fromStdString(Spaltenname(s)) + zeile);
        // Format 0 is the default and needs no attribute.
        if (blatt_.formate[zelle.format] != 0)
            xml_.writeAttribute("s", QString::number(blatt_.formate[zelle.format]));
        if (zelle.zahl) {
            xml_.writeTextElement("v", Zahltext(zelle.wert));
        } else {
            xml_.writeAttribute("t", "inlineStr");
            xml_.writeStartElement("is");
            xml_.writeStartElement("t");
            const QString text = Zelltext(zelle.text);
            // Without this, a reader may strip the blanks at either end.
            if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
                xml_.writeAttribute("xml:space", "preserve");
            xml_.writeCharacters(text);
            xml_.writeEndElement();
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }
    xml_.writeEndElement();
}

Versuch<void> Blattschreiber::Beenden()
{
    // A register too short to fill the sample has written nothing yet.
    if (!begonnen_)
        Anfang_Schreiben();
    // Closes sheetData. The schema wants autoFilter after it and still inside worksheet.
    xml_.writeEndElement();
    xml_.writeEmptyElement("autoFilter");
    xml_.writeAttribute("ref", bereich_);
    xml_.writeEndElement();
    // The writer remembers a failed write, so one check at the end covers every row.
    if (xml_.hasError())
        return Fehlschlag{Fehlerart::Schreiben, Geraetefehler(*xml_.device())};
    return {};
}
