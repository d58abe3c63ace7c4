/*
 * Writes a rated register as an Excel workbook: a zip package of six XML parts, streamed one after
 * another into the caller's device. Arbeitsmappe_Schreiben first refuses a table that does not
 * fit, then writes the parts in a chain that ends at the first failure; the sheet's part passes
 * the rows to a Blattschreiber. The parts refer to one another by id, index and range, so a
 * changed style position, relationship id or part name has to be changed at its counterpart too.
 * Column widths are sampled beforehand, because they stand in front of the rows.
 */
#include "dateien/Mappenschreiber.h"

#include "dateien/Datei.h"
#include "dateien/Excelgrenzen.h"
#include "dateien/Mappenteile.h"
#include "evaluation/Zahlformat.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// These are identifiers that a reader compares character by character, not places to fetch from.
// Beziehungen is also the front part of the relationship types that Beziehung puts together.
constexpr QLatin1StringView Haupt("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
constexpr QLatin1StringView Beziehungen("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
constexpr QLatin1StringView Paketbeziehungen("http://schemas.openxmlformats.org/package/2006/relationships");

// The cell formats of the styles part, by their index.
enum Stil { Normal = 0, Fett = 1, Zwei_Stellen = 2, Vier_Stellen = 3, Datum = 4 };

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
        // Tab, line feed and carriage return are the control characters below 0x20 that XML 1.0
        // allows.
        const bool steuerzeichen = c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        // The typed text "_x0041_" would come back from Excel as "A". Its first underscore is
        // therefore written as _x005F_, which gives "_x005F_x0041_" and reads back as typed. The
        // four characters between are not checked for being hex digits; masking one underscore too
        // many still reads back the same.
        const bool wie_maskiert = c == u'_' && i + 6 < roh.size() && roh[i + 1] == u'x' && roh[i + 6] == u'_';
        // A vertical tab (0x0B) first becomes "_x000b_", then "_X000B_" by toUpper, and the
        // replacement restores the small x: "_x000B_".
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
    // A point whatever the user's convention, because the file format knows no other; Excel shows
    // the number by its own settings.
    return QString::fromStdString(Format_Kuerzeste(zahl, '.'));
}

// One part of the package, written by `schreiben` into its own entry.
template <class Schreiben> Versuch<void> Teil_Schreiben(QuaZip& zip, const QString& name, Schreiben schreiben)
{
    QuaZipFile datei(&zip);
    if (!datei.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 6))
        return Fehlschlag{Geraetefehler(*zip.getIoDevice())};
    QXmlStreamWriter xml(&datei);
    xml.writeStartDocument("1.0", true);
    // The result is kept rather than acted on at once, so that the document and the zip entry are
    // closed after a stop as well.
    const bool weiter = schreiben(xml);
    // Also closes the elements still open, which is how a sheet stopped between two rows ends.
    xml.writeEndDocument();
    const bool geschrieben = !xml.hasError();
    // Closing sends out the last compressed data, so the zip error is looked at after it and not
    // before.
    datei.close();
    // Stopped on the way: the caller, who stopped it, drops the package.
    if (weiter && (!geschrieben || datei.getZipError() != ZIP_OK))
        return Fehlschlag{Geraetefehler(*zip.getIoDevice())};
    return {};
}

void Beziehung(QXmlStreamWriter& xml, const QString& id, const QString& typ, const QString& ziel)
{
    xml.writeStartElement("Relationship");
    xml.writeAttribute("Id", id);
    xml.writeAttribute("Type", Beziehungen + "/" + typ);
    // A target is relative to the folder of the part it belongs to: "xl/workbook.xml" from the
    // package's root, but "styles.xml" from the workbook in xl.
    xml.writeAttribute("Target", ziel);
    xml.writeEndElement();
}

bool Inhaltstypen(QXmlStreamWriter& xml)
{
    // Declared before an element is open, the namespace goes to the next one started, here the
    // root. The other parts rely on the same.
    xml.writeDefaultNamespace("http://schemas.openxmlformats.org/package/2006/content-types");
    xml.writeStartElement("Types");
    const auto standard = [&](const char* endung, const char* typ) {
        // The attributes that follow belong to this empty element, which the writer closes by
        // itself; a writeEndElement for it would close its parent instead.
        xml.writeEmptyElement("Default");
        xml.writeAttribute("Extension", endung);
        xml.writeAttribute("ContentType", typ);
    };
    const auto eigen = [&](const char* teil, const char* typ) {
        xml.writeEmptyElement("Override");
        xml.writeAttribute("PartName", teil);
        xml.writeAttribute("ContentType", QLatin1StringView("application/vnd.openxmlformats-officedocument.") + typ);
    };
    // Default goes by file extension and covers both .rels parts; Override names single parts. A
    // part added to the package needs its own entry where "application/xml" does not say enough.
    standard("rels", "application/vnd.openxmlformats-package.relationships+xml");
    standard("xml", "application/xml");
    eigen("/xl/workbook.xml", "spreadsheetml.sheet.main+xml");
    eigen("/xl/worksheets/sheet1.xml", "spreadsheetml.worksheet+xml");
    eigen("/xl/styles.xml", "spreadsheetml.styles+xml");
    xml.writeEndElement();
    return true;
}

bool Paket_Beziehungen(QXmlStreamWriter& xml)
{
    xml.writeDefaultNamespace(Paketbeziehungen);
    xml.writeStartElement("Relationships");
    Beziehung(xml, "rId1", "officeDocument", "xl/workbook.xml");
    xml.writeEndElement();
    return true;
}

bool Mappen_Beziehungen(QXmlStreamWriter& xml)
{
    xml.writeDefaultNamespace(Paketbeziehungen);
    xml.writeStartElement("Relationships");
    // The sheet entry in Mappe points to this rId1. The styles are found by their type, so nothing
    // refers to rId2.
    Beziehung(xml, "rId1", "worksheet", "worksheets/sheet1.xml");
    Beziehung(xml, "rId2", "styles", "styles.xml");
    xml.writeEndElement();
    return true;
}

bool Mappe(QXmlStreamWriter& xml, const QString& bereich)
{
    xml.writeDefaultNamespace(Haupt);
    // The prefix is needed for the sheet's r:id attribute, as a default namespace does not apply
    // to attributes.
    xml.writeNamespace(Beziehungen, "r");
    xml.writeStartElement(Haupt, "workbook");
    xml.writeStartElement(Haupt, "sheets");
    xml.writeEmptyElement(Haupt, "sheet");
    xml.writeAttribute("name", Verzeichnisblatt);
    xml.writeAttribute("sheetId", "1");
    xml.writeAttribute(Beziehungen, "id", "rId1");
    // Closes `sheets`, because the schema wants `definedNames` after it, as a sibling.
    xml.writeEndElement();
    // Excel keeps the filter's range under this name.
    xml.writeStartElement(Haupt, "definedNames");
    xml.writeStartElement(Haupt, "definedName");
    xml.writeAttribute("name", "_xlnm._FilterDatabase");
    // Counts the sheets from 0, unlike the `sheetId` of 1 above.
    xml.writeAttribute("localSheetId", "0");
    xml.writeAttribute("hidden", "1");
    // The sheet's name stands without quotes, so it has to stay one that needs none, for instance
    // without spaces. The range must be the one `autoFilter` gets in the sheet.
    xml.writeCharacters(Verzeichnisblatt + "!" + bereich);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    return true;
}

bool Formate(QXmlStreamWriter& xml)
{
    xml.writeDefaultNamespace(Haupt);
    xml.writeStartElement("styleSheet");
    xml.writeStartElement("numFmts");
    xml.writeAttribute("count", "1");
    xml.writeEmptyElement("numFmt");
    // Numbers below 164 are kept for Excel's built-in formats. Four decimal places are not among
    // them, while 0.00 (2) and the date (14) are and need no entry here.
    xml.writeAttribute("numFmtId", "164");
    xml.writeAttribute("formatCode", "0.0000");
    xml.writeEndElement();
    xml.writeStartElement("fonts");
    xml.writeAttribute("count", "2");
    // The order makes the plain font 0 and the bold one 1, the indexes `formate` uses below.
    for (const bool fett : {false, true}) {
        xml.writeStartElement("font");
        if (fett)
            xml.writeEmptyElement("b");
        xml.writeEmptyElement("sz");
        xml.writeAttribute("val", "11");
        xml.writeEmptyElement("name");
        xml.writeAttribute("val", "Calibri");
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement("fills");
    xml.writeAttribute("count", "2");
    // Excel reserves the first two fills for these patterns, so both are listed although the cells
    // use just fill 0.
    for (const char* muster : {"none", "gray125"}) {
        xml.writeStartElement("fill");
        xml.writeEmptyElement("patternFill");
        xml.writeAttribute("patternType", muster);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement("borders");
    xml.writeAttribute("count", "1");
    xml.writeStartElement("border");
    for (const char* seite : {"left", "right", "top", "bottom", "diagonal"})
        xml.writeEmptyElement(seite);
    xml.writeEndElement();
    xml.writeEndElement();
    // The one base format that `xfId` 0 refers to, in the cell formats and in the named style
    // below.
    xml.writeStartElement("cellStyleXfs");
    xml.writeAttribute("count", "1");
    xml.writeEmptyElement("xf");
    xml.writeAttribute("numFmtId", "0");
    xml.writeEndElement();
    // In the order of Stil: normal, bold, 0.00, 0.0000, a date.
    const std::pair<const char*, const char*> formate[] = {
        {"0", "0"}, {"0", "1"}, {"2", "0"}, {"164", "0"}, {"14", "0"}};
    xml.writeStartElement("cellXfs");
    xml.writeAttribute("count", QString::number(std::size(formate)));
    // An entry's position is its style number: Vier_Stellen is 3, so it gets {"164", "0"}. A new
    // format belongs at the end of both lists, or the later styles shift.
    for (const auto& [format, schrift] : formate) {
        xml.writeEmptyElement("xf");
        xml.writeAttribute("numFmtId", format);
        xml.writeAttribute("fontId", schrift);
        xml.writeAttribute("fillId", "0");
        xml.writeAttribute("borderId", "0");
        xml.writeAttribute("xfId", "0");
        if (QLatin1StringView(format) != "0")
            xml.writeAttribute("applyNumberFormat", "1");
        if (QLatin1StringView(schrift) != "0")
            xml.writeAttribute("applyFont", "1");
    }
    xml.writeEndElement();
    xml.writeStartElement("cellStyles");
    xml.writeAttribute("count", "1");
    xml.writeEmptyElement("cellStyle");
    xml.writeAttribute("name", "Standard");
    xml.writeAttribute("xfId", "0");
    // Excel knows its base style by this id, not by the name beside it.
    xml.writeAttribute("builtinId", "0");
    xml.writeEndElement();
    xml.writeEndElement();
    return true;
}

// A cell of the register's own columns that holds a plain number, as typed
// into a spreadsheet, written as a number cell, so that Excel sorts and sums
// it: a minus, digits with at most one decimal separator between them, at
// most 15 digits (exact as a double). A leading zero before another digit
// marks a code (01234), which stays text, as does anything else.
std::optional<double> Als_Zahlzelle(std::string_view feld, Dezimalzeichen dezimal)
{
    // The minus is taken off this view alone; Lies_Zahl gets the whole field at the end.
    std::string_view ziffern = feld;
    if (ziffern.starts_with('-'))
        ziffern.remove_prefix(1);
    // A digit at both ends rules out a lone minus, ",5", "5," and surrounding blanks.
    if (ziffern.empty() || !Ziffer(ziffern.front()) || !Ziffer(ziffern.back()))
        return std::nullopt;
    // "007" stays text, while "0" and "0,5" pass, having no digit in second place.
    if (ziffern.size() > 1 && ziffern[0] == '0' && Ziffer(ziffern[1]))
        return std::nullopt;
    const auto anzahl = std::count_if(ziffern.begin(), ziffern.end(), Ziffer);
    // What is not a digit may be no longer than one separator and must then be that separator.
    // With a comma, "12,5" has 3 digits and 1 other byte and passes; "1.234,5" has 2 others and
    // stays text; "1e5" has 1 other but no comma and stays text too.
    if (anzahl > 15 || ziffern.size() - static_cast<std::size_t>(anzahl) > dezimal.Laenge() ||
        (static_cast<std::size_t>(anzahl) != ziffern.size() && ziffern.find(dezimal.Text()) == std::string_view::npos))
        return std::nullopt;
    return Lies_Zahl(feld, dezimal);
}

// Writes the worksheet's cells row by row.
class Blattschreiber {
public:
    Blattschreiber(QXmlStreamWriter& xml, const Registertabelle& tabelle, Dezimalzeichen dezimal)
        : xml_(xml), tabelle_(tabelle), dezimal_(dezimal), spalten_(Ergebnisspalten(true))
    {
    }

    void Kopfzeile()
    {
        // Takes sheet row 1, so the header has to be written before the data rows.
        Zeilenanfang();
        for (const std::string& name : tabelle_.Kopf())
            Text(name, Fett);
        for (const Ergebnisspalte& spalte : spalten_)
            Text(spalte.name, Fett);
        xml_.writeEndElement();
    }

    // `zeile` picks the data, while the number in the sheet comes from counting: row 0 of the
    // table lands in sheet row 2. The rows therefore have to be passed in order.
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
            // The order matters: a number the cell already carries comes first, since it also
            // knows whether it is a date, then one read from the text, then the text itself. NaN
            // stands for no number. An empty field writes no cell but still counts its column, so
            // with the second of three fields empty the cells are A2 and C2.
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
            // Rows with another outcome have no figures to show, so their text goes into the
            // column instead.
            if (spalte.Zahl() && ergebnis.art == Zeilenergebnis::Art::Bewertet) {
                // Two places take one style and any other count the four-place one, so a column
                // with three places would need its own entry in Stil and Formate.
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

    void Zellanfang(Stil stil)
    {
        xml_.writeStartElement("c");
        // The column is counted on here, so a cell is begun exactly once: with `spalte_` 2 in row
        // 5 this writes "C5" and leaves 3 for the next cell.
        xml_.writeAttribute("r", QString::fromStdString(Spaltenname(spalte_++)) + QString::number(zeile_));
        // A cell without this attribute has style 0, which is Normal.
        if (stil != Normal)
            xml_.writeAttribute("s", QString::number(stil));
    }

    void Text(std::string_view text, Stil stil)
    {
        Zellanfang(stil);
        // The text stands in the cell itself, so no shared string table has to be gathered and the
        // rows can be streamed. As an attribute, it has to come before the child elements.
        xml_.writeAttribute("t", "inlineStr");
        xml_.writeStartElement("is");
        xml_.writeStartElement("t");
        const QString zelle = Zelltext(text);
        // Without this mark Excel drops blanks at the ends of the text.
        if (!zelle.isEmpty() && (zelle.front().isSpace() || zelle.back().isSpace()))
            xml_.writeAttribute("xml:space", "preserve");
        xml_.writeCharacters(zelle);
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    void Zahl(double zahl, Stil stil)
    {
        Zellanfang(stil);
        // A cell without a type is a number to Excel; a date is one too and differs by its style
        // alone.
        xml_.writeTextElement("v", Zahltext(zahl));
        xml_.writeEndElement();
    }

    QXmlStreamWriter& xml_;
    const Registertabelle& tabelle_;
    Dezimalzeichen dezimal_;
    // The list taken with `true`, as in Spaltenbreiten, Passt_In_Arbeitsmappe and the sheet's
    // range; another list here would put cells outside the widths and the filter. The span does
    // not own the columns.
    std::span<const Ergebnisspalte> spalten_;
    // The row last begun, counted from 1, while `spalte_` is the next free column, counted from 0.
    std::uint64_t zeile_ = 0;
    std::size_t spalte_ = 0;
    // Working space for Ergebnistext, reused from cell to cell. The view it returns may point in
    // here, so it has to be written before the next call.
    std::string text_;
};

// Widths from the header and the first rows: a workbook written row by row
// fixes its columns first.
std::vector<double> Spaltenbreiten(const Registertabelle& tabelle, Dezimalzeichen dezimal)
{
    // Longer values further down do not widen a column; reading them all would mean an extra pass
    // over the whole table.
    constexpr std::size_t Probe = 200;
    const auto zeichen = [](std::string_view text) {
        // Counts the bytes that do not continue a UTF-8 character: "für" has four bytes, of which
        // one is a continuation, and gives 3.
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
            // The result columns follow the register's own, in the order the cells are written.
            std::size_t& breite = breiten[tabelle.Kopf().size() + i];
            breite = std::max(breite, zeichen(Ergebnistext(ergebnis, spalten[i], dezimal, text)));
        }
    }
    std::vector<double> zeichenbreiten(breiten.size());
    // Two characters of room are added, then the width is kept between 8 and 60: 3 gives 8, 20
    // gives 22 and 100 gives 60.
    std::transform(breiten.begin(), breiten.end(), zeichenbreiten.begin(),
                   [](std::size_t breite) { return static_cast<double>(std::clamp<std::size_t>(breite + 2, 8, 60)); });
    return zeichenbreiten;
}

} // namespace

bool Passt_In_Arbeitsmappe(const Registertabelle& tabelle)
{
    // The one extra row is the header.
    return tabelle.Zeilen() + 1 <= Excel_Max_Zeilen &&
           tabelle.Kopf().size() + Ergebnisspalten(true).size() <= Excel_Max_Spalten;
}

std::vector<std::size_t> Zu_Lange_Zellen(const Registertabelle& tabelle, std::size_t hoechstens)
{
    // Excel counts UTF-16 units: a UTF-8 character of four bytes is two,
    // any other one; no text has more units than bytes.
    const auto einheiten = [](std::string_view text) {
        std::size_t n = 0;
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            // A continuation byte adds nothing. The euro sign has three bytes and adds 1; an emoji
            // of four bytes starts at 0xF0 or above and adds 2.
            n += (b & 0xC0) != 0x80 ? (b >= 0xF0 ? 2 : 1) : 0;
        }
        return n;
    };
    std::vector<std::size_t> zeilen;
    for (std::size_t z = 0; z < tabelle.Zeilen() && zeilen.size() < hoechstens; ++z) {
        for (std::size_t s = 0; s < tabelle.Felder(z); ++s) {
            const std::string_view feld = tabelle.Feld(z, s);
            // The byte length is asked first because it costs nothing; characters are counted just
            // where it exceeds the limit.
            if (feld.size() > Excel_Max_Zeichen && einheiten(feld) > Excel_Max_Zeichen) {
                zeilen.push_back(z);
                // One such cell is enough, so that a row is listed once.
                break;
            }
        }
    }
    return zeilen;
}

Versuch<void> Arbeitsmappe_Schreiben(const Registertabelle& tabelle, QIODevice& ziel, Dezimalzeichen dezimal,
                                     const std::function<bool(double anteil)>& weiter)
{
    if (!Passt_In_Arbeitsmappe(tabelle))
        return Fehlschlag{"das Verzeichnis hat mehr Zeilen oder Spalten, als ein Excel-Tabellenblatt fasst"};
    // A cut value would be a lost one.
    if (const std::vector<std::size_t> lang = Zu_Lange_Zellen(tabelle, 1); !lang.empty())
        return Fehlschlag{"Zeile " + std::to_string(tabelle.Quellzeile(lang.front())) +
                          " hat eine Zelle mit mehr Zeichen, als eine Excel-Zelle fasst (" +
                          std::to_string(Excel_Max_Zeichen) + ")"};
    // Gives the range its last column and enters the zip's size estimate: 1,000,000 rows of 20
    // columns at 64 bytes make 1.28 billion, below the 3 GiB mark, while 60 columns make 3.84
    // billion, above it.
    const std::size_t breite = tabelle.Kopf().size() + Ergebnisspalten(true).size();
    // For 4 columns and 10 data rows this is $A$1:$D$11, header included.
    const QString bereich =
        QString("$A$1:$%1$%2").arg(QString::fromStdString(Spaltenname(breite - 1))).arg(tabelle.Zeilen() + 1);

    QuaZip zip(&ziel);
    zip.setAutoClose(false); // the caller puts the file in place
    // Past 4 GiB a zip needs the 64-bit fields; below, readers are best
    // served without them. A row's XML is a few dozen bytes a cell more
    // than its text.
    zip.setZip64Enabled(tabelle.Zeilen() * breite * 64 > (std::uint64_t{3} << 30));
    if (!zip.open(QuaZip::mdCreate))
        return Fehlschlag{Geraetefehler(ziel)};
    // Starts as a success. After a failure `teil` skips the remaining parts, so the first message
    // is the one returned.
    Versuch<void> geschrieben;
    const auto teil = [&](const QString& name, auto schreiben) {
        if (geschrieben)
            geschrieben = Teil_Schreiben(zip, name, schreiben);
    };
    teil("[Content_Types].xml", Inhaltstypen);
    teil("_rels/.rels", Paket_Beziehungen);
    teil("xl/workbook.xml", [&](QXmlStreamWriter& xml) { return Mappe(xml, bereich); });
    teil("xl/_rels/workbook.xml.rels", Mappen_Beziehungen);
    teil("xl/styles.xml", Formate);
    teil("xl/worksheets/sheet1.xml", [&](QXmlStreamWriter& xml) {
        xml.writeDefaultNamespace(Haupt);
        xml.writeStartElement("worksheet");
        // The schema fixes the order of the sheet's children: dimension, sheetViews, cols,
        // sheetData, autoFilter.
        xml.writeEmptyElement("dimension");
        xml.writeAttribute("ref", QString(bereich).remove('$'));
        xml.writeStartElement("sheetViews");
        xml.writeStartElement("sheetView");
        xml.writeAttribute("tabSelected", "1");
        xml.writeAttribute("workbookViewId", "0");
        xml.writeEmptyElement("pane");
        // Freezes the header row, so the part that scrolls starts at A2.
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
            // Columns count from 1 here, and each entry covers a single one.
            xml.writeAttribute("min", QString::number(s + 1));
            xml.writeAttribute("max", QString::number(s + 1));
            xml.writeAttribute("width", QString::number(breiten[s]));
            xml.writeAttribute("customWidth", "1");
        }
        xml.writeEndElement();
        xml.writeStartElement("sheetData");
        Blattschreiber blatt(xml, tabelle, dezimal);
        blatt.Kopfzeile();
        for (std::size_t z = 0; z < tabelle.Zeilen(); ++z) {
            blatt.Datenzeile(z);
            // `weiter` is asked after rows 4096, 8192 and so on; a table with fewer rows is
            // written without asking.
            if ((z + 1) % 4096 == 0 && weiter &&
                (xml.hasError() || !weiter(static_cast<double>(z + 1) / static_cast<double>(tabelle.Zeilen()))))
                return false;
        }
        xml.writeEndElement();
        xml.writeEmptyElement("autoFilter");
        xml.writeAttribute("ref", QString(bereich).remove('$'));
        xml.writeEndElement();
        return true;
    });
    zip.close();
    // Closing writes the zip's directory, which can still fail. An earlier failure keeps its own
    // message.
    if (geschrieben && zip.getZipError() != ZIP_OK)
        return Fehlschlag{Geraetefehler(ziel)};
    return geschrieben;
}
