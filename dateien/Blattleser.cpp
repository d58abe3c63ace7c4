/*
 * Turns the XML of a worksheet into rows of text fields with a parallel list of number values.
 * Naechste finds the next row element and hands over to Zeile_Lesen, which takes each cell through
 * Zelle_Lesen, Zellinhalt_Lesen and Zelle_Fuellen. The buffers for cells and values are members
 * used again for every row, so what a Rohzeile views holds only until the next call of Naechste.
 * Damage to the structure ends the reading with a Fehlschlag, while a fault in a cell's value
 * becomes a message on its row and the reading goes on.
 */
#include "dateien/Blattleser.h"

#include "dateien/Datum.h"
#include "dateien/Excelgrenzen.h"
#include "dateien/Xml.h"
#include "evaluation/Zahlformat.h"
#include "register/Meldungen.h"

#include <cmath>

namespace {

// "BC12" → column 54 (from 0); false where it is no reference or lies
// outside a worksheet.
bool Zellbezug(QStringView bezug, std::size_t& spalte)
{
    std::size_t i = 0;
    std::size_t s = 0;
    // Letters are digits in base 26 with A as 1: "BC" gives 2 * 26 + 3 = 55, stored as 54. A
    // fourth letter is still taken so that the limit below refuses it (AAAA is 18279); stopping
    // there keeps s from overflowing.
    while (i < static_cast<std::size_t>(bezug.size()) && bezug[i] >= u'A' && bezug[i] <= u'Z' && i < 4) {
        s = s * 26 + static_cast<std::size_t>(bezug[i].unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || s > Excel_Max_Spalten)
        return false;
    bool ok = false;
    // What follows the letters must be a whole number, so "A" and "A1B" are refused. The row is
    // checked for its range but not handed back.
    const qulonglong z = bezug.mid(static_cast<qsizetype>(i)).toULongLong(&ok);
    if (!ok || z == 0 || z > Excel_Max_Zeilen)
        return false;
    spalte = s - 1;
    return true;
}

Fehlschlag Beschaedigt_Weil(const std::string& grund)
{
    return Fehlschlag{Fehlerart::Format, std::string(Beschaedigt) + ": " + grund};
}

} // namespace

// The shared texts and the date styles are held by reference and must outlive the reader. The
// width is Excel's own limit until Breite_Begrenzen sets another.
Blattleser::Blattleser(QIODevice& xml, const Gemeinsame_Texte& texte, const std::vector<bool>& datumsstile,
                       bool datum1904, Dezimalzeichen dezimal)
    : xml_(&xml), texte_(texte), datumsstile_(datumsstile), datum1904_(datum1904), dezimal_(dezimal),
      breite_max_(Excel_Max_Spalten)
{
}

std::uint64_t Blattleser::Verbraucht() const
{
    // The parser's offset counts characters, not bytes.
    return static_cast<std::uint64_t>(std::max<qint64>(0, xml_.characterOffset()));
}

Versuch<bool> Blattleser::Naechste(Rohzeile& zeile)
{
    // Gives true with a row filled in, false at the end. Once ende_ is set the loop is skipped, so
    // a further call answers the same: false, or the XML error again. Elements after sheetData are
    // not read.
    while (!ende_ && Naechstes_Token(xml_)) {
        if (xml_.isStartElement() && xml_.name() == u"row")
            return Zeile_Lesen(zeile);
        if (xml_.isEndElement() && xml_.name() == u"sheetData")
            ende_ = true;
    }
    ende_ = true;
    if (xml_.hasError())
        return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml_, "das Tabellenblatt")};
    return false;
}

Versuch<bool> Blattleser::Zeile_Lesen(Rohzeile& zeile)
{
    const QStringView r = xml_.attributes().value(QLatin1StringView("r"));
    // A row without a number follows the one before it: after r="5" it is row 6, and at the start
    // of the sheet row 1.
    if (r.isEmpty()) {
        ++zeile_;
    } else {
        bool ok = false;
        zeile_ = r.toULongLong(&ok);
        if (!ok || zeile_ == 0)
            return Beschaedigt_Weil("eine Zeilennummer ist keine Zahl");
    }
    if (zeile_ > Excel_Max_Zeilen)
        return Beschaedigt_Weil("das Tabellenblatt hat mehr Zeilen, als Excel erlaubt (" +
                                std::to_string(Excel_Max_Zeilen) + ")");

    // Marks the cells of the previous row as stale but keeps their memory; Zelle empties them as
    // this row grows over them.
    breite_ = 0;
    meldung_.clear();
    std::size_t naechste_spalte = 0;
    std::size_t ausgelassen = 0;
    while (Naechstes_Token(xml_)) {
        if (xml_.isEndElement() && xml_.name() == u"row")
            break;
        if (!xml_.isStartElement())
            continue;
        if (xml_.name() != u"c") {
            // Skips the element with all its children, so that nothing nested in it is taken for a
            // cell.
            xml_.skipCurrentElement();
            continue;
        }
        if (const Versuch<void> gelesen = Zelle_Lesen(naechste_spalte, ausgelassen); !gelesen)
            return gelesen.Grund();
    }
    if (xml_.hasError())
        return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml_, "das Tabellenblatt")};

    // The views are made only when the row is complete: Zelle may resize zellen_, which moves the
    // strings and would leave earlier views dangling.
    felder_.assign(zellen_.begin(), zellen_.begin() + static_cast<std::ptrdiff_t>(breite_));
    zeile.felder = felder_;
    zeile.werte = std::span<const Zellwert>(werte_.data(), breite_);
    zeile.meldung = meldung_;
    zeile.zeile = static_cast<long>(zeile_);
    zeile.ausgelassen = ausgelassen;
    return true;
}

void Blattleser::Zelle_Melden(std::size_t spalte, const std::string& text)
{
    Meldung_Anhaengen(meldung_, Zellmeldung(spalte, static_cast<long>(zeile_), text));
}

Versuch<void> Blattleser::Zelle_Lesen(std::size_t& naechste_spalte, std::size_t& ausgelassen)
{
    // A copy of the attributes, which keeps typ valid while Zellinhalt_Lesen moves the parser on.
    const QXmlStreamAttributes a = xml_.attributes();
    std::size_t spalte = naechste_spalte;
    if (const QStringView bezug = a.value(QLatin1StringView("r")); !bezug.isEmpty() && !Zellbezug(bezug, spalte))
        return Beschaedigt_Weil("der Zellbezug '" + Utf8(bezug.left(32)) + "' liegt außerhalb eines Tabellenblatts");
    if (spalte >= Excel_Max_Spalten)
        return Beschaedigt_Weil("eine Zeile hat mehr Spalten, als Excel erlaubt");
    // A cell without a reference stands right of the one before: after "C5" (column 2) it is
    // column 3.
    naechste_spalte = spalte + 1;
    const QStringView typ = a.value(QLatin1StringView("t"));
    // A missing or unreadable style counts as style 0.
    const int stil = a.value(QLatin1StringView("s")).toInt();

    // Read even where the cell is then left out, since the parser has to get past its end tag.
    const Zellinhalt inhalt = Zellinhalt_Lesen();
    if (xml_.hasError())
        return {}; // the row's caller reports it
    if (!inhalt.wert && !inhalt.text && !inhalt.formel)
        return {}; // a cell that only carries a format
    // Checked after the content, so that only cells that hold something count as left out.
    if (spalte >= breite_max_) {
        ++ausgelassen;
        return {};
    }
    Zelle_Fuellen(spalte, typ, stil, inhalt);
    return {};
}

// <c> holds its value in <v>, an inline text in <is>, a formula in <f>.
Blattleser::Zellinhalt Blattleser::Zellinhalt_Lesen()
{
    Zellinhalt inhalt;
    wert_.clear();
    // Zelle_Fuellen may have moved this string away; clearing gives it a known state again.
    text_.clear();
    while (Naechstes_Token(xml_)) {
        if (xml_.isEndElement() && xml_.name() == u"c")
            break;
        if (!xml_.isStartElement())
            continue;
        if (xml_.name() == u"v") {
            Elementtext(xml_, wert_);
            inhalt.wert = true;
        } else if (xml_.name() == u"is") {
            Textinhalt(xml_, text_);
            inhalt.text = true;
        } else if (xml_.name() == u"f") {
            inhalt.formel = true;
            xml_.skipCurrentElement();
        } else {
            xml_.skipCurrentElement(); // extensions
        }
    }
    return inhalt;
}

std::string& Blattleser::Zelle(std::size_t spalte)
{
    // Cells between the last one and this one are empty.
    if (zellen_.size() < spalte + 1) {
        zellen_.resize(spalte + 1);
        werte_.resize(spalte + 1);
    }
    // Empties what an earlier row left here: with breite_ at 1 and spalte 3, cells 1 to 3 are
    // cleared.
    for (std::size_t i = breite_; i <= spalte; ++i) {
        zellen_[i].clear();
        werte_[i] = {};
    }
    // A reference may point back to an earlier column; the row must not shrink then. If a column
    // comes twice, the later cell replaces the earlier one. The reference returned holds until the
    // next call, which may resize.
    breite_ = std::max(breite_, spalte + 1);
    zellen_[spalte].clear();
    werte_[spalte] = {};
    return zellen_[spalte];
}

void Blattleser::Zelle_Fuellen(std::size_t spalte, QStringView typ, int stil, const Zellinhalt& inhalt)
{
    std::string& zelle = Zelle(spalte);
    const auto gekuerzt = [&](bool zu_lang) {
        if (zu_lang)
            Zelle_Melden(spalte, "hat mehr Zeichen, als eine Excel-Zelle fasst (" + std::to_string(Excel_Max_Zeichen) +
                                     "); gekürzt");
    };
    if (inhalt.text) {
        // An inline text wins over a value and over the cell's type. Moving it is fine, as text_
        // is cleared before the next cell.
        zelle = std::move(text_);
        gekuerzt(Auf_Zellgroesse(zelle));
        return;
    }
    // Programs that never calculate leave a formula's value out, or empty;
    // only a text result may be empty.
    if (!inhalt.wert || (inhalt.formel && wert_.empty() && typ != u"str")) {
        Zelle_Melden(spalte,
                     "hat eine Formel, deren Wert nie berechnet wurde; bitte die Datei in einem "
                     "Tabellenprogramm öffnen und wieder speichern");
        return;
    }
    if (typ == u"s") {
        bool ok = false;
        const qulonglong index = QByteArray::fromStdString(wert_).trimmed().toULongLong(&ok);
        if (!ok || index >= texte_.Anzahl()) {
            Zelle_Melden(spalte, "verweist auf einen gemeinsamen Text, den es nicht gibt");
            return;
        }
        zelle = texte_.Text(index);
        gekuerzt(texte_.Gekuerzt(index));
    } else if (typ == u"inlineStr" || typ == u"str" || typ == u"d") {
        zelle = wert_;
        gekuerzt(Auf_Zellgroesse(zelle));
    } else if (typ == u"b") {
        // Whatever is not exactly "1" is FALSCH, an empty value included.
        zelle = wert_ == "1" ? "WAHR" : "FALSCH";
    } else if (typ == u"e") {
        // The field itself stays empty; the error value stands only in the message.
        Zelle_Melden(spalte, "enthält den Fehlerwert " + wert_);
    } else if (!wert_.empty()) {
        // An empty value without a formula never gets here: it leaves an empty field and no
        // message.
        Zahl_Fuellen(spalte, stil);
    }
}

// A number cell: its number, and as text the number, or the date where its
// style shows one.
void Blattleser::Zahl_Fuellen(std::size_t spalte, int stil)
{
    bool ok = false;
    const double zahl = QByteArray::fromStdString(wert_).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(zahl)) {
        Zelle_Melden(spalte, "hat keinen gültigen Zahlwert");
        return;
    }
    // A style beyond the table counts as no date.
    const bool datum = stil >= 0 && static_cast<std::size_t>(stil) < datumsstile_.size() &&
                       datumsstile_[static_cast<std::size_t>(stil)];
    // Where the number gives no date text, the cell falls back to a plain number and is not
    // flagged as a date. The number itself is kept in both cases.
    const std::optional<std::string> als_datum = datum ? Datumstext(zahl, datum1904_) : std::nullopt;
    werte_[spalte] = {zahl, als_datum.has_value()};
    zellen_[spalte] = als_datum ? *als_datum : Format_Kuerzeste(zahl, dezimal_);
}
