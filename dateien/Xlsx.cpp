/*
 * Reads an .xlsx package as rows of text with their numbers beside them, without loading a whole
 * sheet. Opening follows the package relationships to the workbook part, then that part's own to
 * the sheets, shared texts and styles; the last two are read whole, since cells refer to them by
 * index. Blatt then hands out a source that unpacks, limits and parses one sheet as rows are asked
 * for. Everything goes through the current file of one QuaZip, so a sheet being read excludes work
 * on another part. Structural damage ends the reading; an unusable cell value only adds to its
 * row's message.
 */
#include "dateien/Xlsx.h"

#include "evaluation/Zahlformat.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace {

// What a worksheet can hold.
constexpr std::uint64_t Max_Zeilen = 1048576;
constexpr std::size_t Max_Spalten = 16384;
// How far a part may inflate: a hundred times its packed size, and some room
// for small parts. Real workbooks pack their XML ten to thirty times.
constexpr std::uint64_t Max_Packfaktor = 100;
// The 64 MiB come on top of the factor, so a part of 1 MiB packed may grow to 164 MiB.
constexpr std::uint64_t Grundspielraum = std::uint64_t{64} << 20;
// Texts the cells share are held in memory.
constexpr std::size_t Max_Gemeinsamer_Text = std::size_t{512} << 20;

constexpr std::string_view Beschaedigt = "Die Excel-Datei ist beschädigt";

std::string Utf8(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Reads another device up to a limit; past it, reading fails and says so.
class Begrenzung : public QIODevice {
public:
    Begrenzung(QIODevice& innen, std::uint64_t hoechstens) : innen_(innen), hoechstens_(hoechstens)
    {
        open(QIODevice::ReadOnly);
    }
    bool Ueberschritten() const { return ueberschritten_; }
    std::uint64_t Gelesen() const { return gelesen_; }
    // Without this, QIODevice would go by its default size() of 0 and hold the device to be at its
    // end before the first read.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* daten, qint64 laenge) override
    {
        // At the limit the only question left is whether more would come: a part that ends exactly
        // there finishes normally with 0, one with more to give turns into a read error and sets
        // the flag that the callers check.
        if (gelesen_ >= hoechstens_) {
            ueberschritten_ = innen_.bytesAvailable() > 0 || !innen_.atEnd();
            return ueberschritten_ ? -1 : 0;
        }
        laenge =
            static_cast<qint64>(std::min<std::uint64_t>(static_cast<std::uint64_t>(laenge), hoechstens_ - gelesen_));
        const qint64 n = innen_.read(daten, laenge);
        if (n > 0)
            gelesen_ += static_cast<std::uint64_t>(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& innen_;
    std::uint64_t hoechstens_;
    std::uint64_t gelesen_ = 0;
    bool ueberschritten_ = false;
};

// A DTD could declare entities that expand without end; a workbook has none.
bool Mit_DTD(const QXmlStreamReader& xml)
{
    return xml.tokenType() == QXmlStreamReader::DTD || xml.tokenType() == QXmlStreamReader::EntityReference;
}

// The error text doubles as a mark: Weiter raises it and XmlFehler compares it, to tell a refused
// DTD from malformed XML.
constexpr QStringView DTD_Fehler = u"DTD";

std::string XmlFehler(const QXmlStreamReader& xml, std::string_view teil)
{
    if (xml.errorString() == DTD_Fehler)
        return std::string(Beschaedigt) + ": " + std::string(teil) + " enthält eine DTD, die eine Arbeitsmappe nie hat";
    return std::string(Beschaedigt) + ": " + std::string(teil) + " ist kein gültiges XML (Zeile " +
           std::to_string(xml.lineNumber()) + ")";
}

// Reads the next token; false at the end, on an error or at a DTD.
bool Weiter(QXmlStreamReader& xml)
{
    if (xml.atEnd())
        return false;
    xml.readNext();
    if (Mit_DTD(xml)) {
        xml.raiseError(DTD_Fehler.toString());
        return false;
    }
    return !xml.hasError() && xml.tokenType() != QXmlStreamReader::EndDocument;
}

// The text of the element the reader stands on, its sub-elements' text
// included (rich-text runs), phonetic hints (rPh) left out.
void Textinhalt(QXmlStreamReader& xml, std::string& ziel)
{
    // Depth 1 is the element itself: an si with two runs goes to 2 for r and 3 for t and back,
    // twice, appending both texts, and the loop ends once its own end tag is consumed.
    // skipCurrentElement stops at the skipped element's end tag, so the depth stays as it is.
    int tiefe = 1;
    while (tiefe > 0 && Weiter(xml)) {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh" || xml.name() == u"phoneticPr")
                xml.skipCurrentElement();
            else
                ++tiefe;
        } else if (xml.isEndElement()) {
            --tiefe;
        } else if (xml.isCharacters() && xml.name().isEmpty()) {
            ziel += Utf8(xml.text());
        }
    }
}

// "BC12" → column 54 (from 0) and row 12; nothing where it is no reference
// or lies outside a worksheet.
bool Zellbezug(QStringView bezug, std::size_t& spalte, std::uint64_t& zeile)
{
    std::size_t i = 0;
    std::size_t s = 0;
    // Letters are digits from 1 to 26 in base 26: XFD gives (24 * 26 + 6) * 26 + 4 = 16384, the
    // last column allowed. A fourth letter already exceeds that, and stopping there keeps s small
    // however long the text is.
    while (i < static_cast<std::size_t>(bezug.size()) && bezug[i] >= u'A' && bezug[i] <= u'Z' && i < 4) {
        s = s * 26 + static_cast<std::size_t>(bezug[i].unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || s > Max_Spalten)
        return false;
    bool ok = false;
    const qulonglong z = bezug.mid(static_cast<qsizetype>(i)).toULongLong(&ok);
    if (!ok || z == 0 || z > Max_Zeilen)
        return false;
    spalte = s - 1;
    zeile = z;
    return true;
}

std::string Spaltenname(std::size_t spalte)
{
    std::string name;
    // Column 54: s = 55 gives C, s = 54 / 26 = 2 puts B before it, s = 1 / 26 = 0 ends, so the
    // name is BC. The minus one in each step is needed because these digits have no zero.
    for (std::size_t s = spalte + 1; s > 0; s = (s - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (s - 1) % 26));
    return name;
}

// Built-in number formats that show dates or times.
bool Eingebautes_Datum(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date where it has day, month or year outside quotes
// and brackets ("dd/mm/yyyy", "[$-407]TT.MM.JJJJ" is read by Excel with the
// English letters).
bool Datumsformat(QStringView code)
{
    bool zitat = false;
    int klammer = 0;
    for (const QChar c : code) {
        if (c == u'"')
            zitat = !zitat;
        else if (!zitat && c == u'[')
            ++klammer;
        else if (!zitat && c == u']')
            klammer = std::max(0, klammer - 1);
        else if (!zitat && klammer == 0 && (c == u'd' || c == u'D' || c == u'y' || c == u'Y'))
            return true;
    }
    return false;
}

} // namespace

// --- Shared strings, styles, dates -----------------------------------------

std::string_view GemeinsameTexte::Text(std::size_t i) const
{
    // enden_ holds where each text stops: after "ab" and "cde" it is 2 and 5, so text 1 is the
    // three bytes from 2. The index must be below the number of texts, and the view is good only
    // until Anhaengen makes text_ grow.
    const std::size_t anfang = i == 0 ? 0 : enden_[i - 1];
    return std::string_view(text_).substr(anfang, enden_[i] - anfang);
}

void GemeinsameTexte::Anhaengen(std::string_view text)
{
    text_ += text;
    enden_.push_back(text_.size());
}

std::optional<std::string> GemeinsameTexteLesen(QIODevice& geraet, GemeinsameTexte& texte)
{
    QXmlStreamReader xml(&geraet);
    std::string text;
    std::size_t gesamt = 0;
    while (Weiter(xml)) {
        if (xml.isStartElement() && xml.name() == u"si") {
            text.clear();
            Textinhalt(xml, text);
            gesamt += text.size();
            if (gesamt > Max_Gemeinsamer_Text)
                return std::string(Beschaedigt) + ": die gemeinsamen Texte sind zu groß";
            // An empty item is stored as well; leaving it out would shift the index of each later
            // text.
            texte.Anhaengen(text);
        }
    }
    if (xml.hasError())
        return XmlFehler(xml, "die Tabelle der gemeinsamen Texte");
    return std::nullopt;
}

std::optional<std::string> DatumsstileLesen(QIODevice& geraet, std::vector<bool>& datum)
{
    QXmlStreamReader xml(&geraet);
    QHash<int, bool> eigene; // numFmtId → shows a date
    bool in_zellstilen = false;
    while (Weiter(xml)) {
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            const QXmlStreamAttributes a = xml.attributes();
            if (name == u"numFmt") {
                eigene.insert(a.value(QLatin1StringView("numFmtId")).toInt(),
                              Datumsformat(a.value(QLatin1StringView("formatCode"))));
            } else if (name == u"cellXfs") {
                // cellStyleXfs holds xf elements too, but a cell's s attribute counts only those
                // in cellXfs; taking both would shift the list.
                in_zellstilen = true;
            } else if (name == u"xf" && in_zellstilen) {
                const int id = a.value(QLatin1StringView("numFmtId")).toInt();
                datum.push_back(eigene.contains(id) ? eigene.value(id) : Eingebautes_Datum(id));
                if (datum.size() > 65536)
                    return std::string(Beschaedigt) + ": zu viele Zellformate";
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            in_zellstilen = false;
        }
    }
    if (xml.hasError())
        return XmlFehler(xml, "die Formatvorlagen");
    return std::nullopt;
}

std::optional<std::string> Datumstext(double serial, bool datum1904)
{
    // The negated form refuses NaN too. 2958465 is 31.12.9999 in the 1900 system, and a serial
    // below 1 there, a mere time of day, has no date.
    if (!(serial >= (datum1904 ? 0.0 : 1.0) && serial < 2958466.0))
        return std::nullopt;
    // Days since 1970-01-01. The 1900 system counts a 29 February 1900 that
    // never was, so serials from 61 on are one day ahead; the 1904 system
    // counts from 1 January 1904.
    auto tage = static_cast<long long>(std::floor(serial));
    if (datum1904)
        tage -= 24107;
    else
        tage -= tage >= 61 ? 25569 : 25568;
    // Civil date from days (proleptic Gregorian calendar).
    tage += 719468;
    // Years here begin on 1 March, so the leap day comes last, and an era is 400 years of 146097
    // days. Serial 45292 in the 1900 system: 19723 days since 1970, 739191 after the shift, era 5,
    // day 8706 of it, year 23, day 306, mp 10, hence 01.01.2024.
    const long long era = (tage >= 0 ? tage : tage - 146096) / 146097;
    const long long doe = tage - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long tag = doy - (153 * mp + 2) / 5 + 1;
    const long long monat = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the shifted year, so they belong to the next calendar year.
    const long long jahr = yoe + era * 400 + (monat <= 2 ? 1 : 0);
    const auto zweistellig = [](long long zahl) { return (zahl < 10 ? "0" : "") + std::to_string(zahl); };
    return zweistellig(tag) + "." + zweistellig(monat) + "." + std::to_string(jahr);
}

// --- A worksheet's rows -------------------------------------------------------

struct Blattleser::Zustand {
    explicit Zustand(QIODevice& geraet) : xml(&geraet) {}
    QXmlStreamReader xml;
    // Texts and numbers keep their length from row to row to reuse the memory; only the first
    // `breite` entries belong to the current row.
    std::vector<std::string> zellen;
    std::vector<std::string_view> felder;
    std::vector<double> zahlen;
    std::size_t breite = 0; // cells of the current row
    std::uint64_t zeile = 0;
    std::string meldung;
    std::string wert; // a cell's <v>
};

Blattleser::Blattleser(QIODevice& xml, const GemeinsameTexte& texte, const std::vector<bool>& datumsstile,
                       bool datum1904, char dezimal)
    : z_(std::make_unique<Zustand>(xml)), geraet_(xml), texte_(texte), datumsstile_(datumsstile), datum1904_(datum1904),
      dezimal_(dezimal)
{
}

Blattleser::~Blattleser() = default;

std::uint64_t Blattleser::Verbraucht() const
{
    return static_cast<std::uint64_t>(std::max<qint64>(0, z_->xml.characterOffset()));
}

void Blattleser::Fehler(std::string meldung)
{
    // The first message is kept and later ones are dropped; ende_ makes each further Naechste
    // return false.
    if (fehler_.empty())
        fehler_ = std::move(meldung);
    ende_ = true;
}

bool Blattleser::Naechste(Rohzeile& zeile)
{
    QXmlStreamReader& xml = z_->xml;
    while (!ende_ && Weiter(xml)) {
        if (xml.isStartElement() && xml.name() == u"row")
            return ZeileLesen(zeile);
        // Reading ends with the rows; what stands behind sheetData, such as merged cells, is not
        // parsed.
        if (xml.isEndElement() && xml.name() == u"sheetData")
            ende_ = true;
    }
    if (xml.hasError())
        Fehler(XmlFehler(xml, "das Tabellenblatt"));
    ende_ = true;
    return false;
}

bool Blattleser::ZeileLesen(Rohzeile& zeile)
{
    Zustand& z = *z_;
    QXmlStreamReader& xml = z.xml;
    const QStringView r = xml.attributes().value(QLatin1StringView("r"));
    if (r.isEmpty()) {
        // A row without a number follows the last one; the count starts at 0, so the first is row
        // 1.
        ++z.zeile;
    } else {
        bool ok = false;
        z.zeile = r.toULongLong(&ok);
        if (!ok || z.zeile == 0) {
            Fehler(std::string(Beschaedigt) + ": eine Zeilennummer ist keine Zahl");
            return false;
        }
    }
    if (z.zeile > Max_Zeilen) {
        Fehler(std::string(Beschaedigt) + ": das Tabellenblatt hat mehr Zeilen, als Excel erlaubt (" +
               std::to_string(Max_Zeilen) + ")");
        return false;
    }

    z.breite = 0;
    z.meldung.clear();
    std::size_t naechste_spalte = 0;
    while (Weiter(xml)) {
        if (xml.isEndElement() && xml.name() == u"row")
            break;
        if (xml.isStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            if (!ZelleLesen(naechste_spalte))
                return false;
        }
    }
    if (xml.hasError()) {
        Fehler(XmlFehler(xml, "das Tabellenblatt"));
        return false;
    }

    // The views are made only now: a resize of zellen during the row may move the strings and
    // leave earlier views dangling. The caller must be done with the row before the next call,
    // which overwrites these strings.
    z.felder.assign(z.zellen.begin(), z.zellen.begin() + static_cast<std::ptrdiff_t>(z.breite));
    zeile.felder = z.felder;
    zeile.zahlen = std::span<const double>(z.zahlen.data(), z.breite);
    zeile.meldung = z.meldung;
    zeile.zeile = static_cast<long>(z.zeile);
    return true;
}

bool Blattleser::ZelleLesen(std::size_t& naechste_spalte)
{
    Zustand& z = *z_;
    QXmlStreamReader& xml = z.xml;
    const QXmlStreamAttributes a = xml.attributes();
    std::size_t spalte = naechste_spalte;
    if (const QStringView bezug = a.value(QLatin1StringView("r")); !bezug.isEmpty()) {
        std::uint64_t zeile = 0;
        // Only the column is taken from the reference; without a reference the cell follows the
        // one read before it.
        if (!Zellbezug(bezug, spalte, zeile)) {
            Fehler(std::string(Beschaedigt) + ": der Zellbezug '" + Utf8(bezug.left(32)) +
                   "' liegt außerhalb eines Tabellenblatts");
            return false;
        }
    }
    // Zellbezug keeps its columns below the limit, so this catches cells without a reference that
    // run past column 16383.
    if (spalte >= Max_Spalten) {
        Fehler(std::string(Beschaedigt) + ": eine Zeile hat mehr Spalten, als Excel erlaubt");
        return false;
    }
    naechste_spalte = spalte + 1;
    const QString typ = a.value(QLatin1StringView("t")).toString();
    const int stil = a.value(QLatin1StringView("s")).toInt();

    // Cells between the last one and this one are empty.
    if (z.zellen.size() < spalte + 1) {
        z.zellen.resize(spalte + 1);
        z.zahlen.resize(spalte + 1);
    }
    // Texts of earlier rows are wiped from the gap: with A read and D next, breite is 1 and spalte
    // 3, so 1 to 3 are cleared. A cell that comes again or out of order skips the loop and is
    // reset below.
    for (std::size_t i = z.breite; i <= spalte; ++i) {
        z.zellen[i].clear();
        z.zahlen[i] = NAN;
    }
    z.breite = std::max(z.breite, spalte + 1);
    std::string& zelle = z.zellen[spalte];
    zelle.clear();
    z.zahlen[spalte] = NAN;

    z.wert.clear();
    bool mit_wert = false;
    while (Weiter(xml)) {
        if (xml.isEndElement() && xml.name() == u"c")
            break;
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"v") {
            Textinhalt(xml, z.wert);
            mit_wert = true;
        } else if (xml.name() == u"is") {
            Textinhalt(xml, zelle);
        } else {
            xml.skipCurrentElement(); // a formula, extensions
        }
    }
    if (xml.hasError())
        return true; // the row's caller reports it

    // A cell's problem is added to the row's message, the cell stays empty and reading goes on.
    // Fehler is for damage to the sheet's structure, which ends it.
    const auto zellmeldung = [&](const std::string& text) {
        Meldung_Anhaengen(z.meldung, "Zelle " + Spaltenname(spalte) + std::to_string(z.zeile) + " " + text);
    };
    if (typ == u"s") {
        bool ok = false;
        // The index counts from 0 in the order of the si items; a missing or unreadable number
        // ends in the same message as one too large.
        const qulonglong index = QByteArray::fromStdString(z.wert).trimmed().toULongLong(&ok);
        if (ok && index < texte_.Anzahl())
            zelle = texte_.Text(index);
        else
            zellmeldung("verweist auf einen gemeinsamen Text, den es nicht gibt");
    } else if (typ == u"str" || typ == u"d") {
        zelle = z.wert;
    } else if (typ == u"b") {
        zelle = z.wert == "1" ? "WAHR" : "FALSCH";
    } else if (typ == u"e") {
        zellmeldung("enthält den Fehlerwert " + z.wert);
    } else if (typ == u"inlineStr") {
        // The text came in <is>.
    } else if (mit_wert && !z.wert.empty()) {
        bool ok = false;
        const double zahl = QByteArray::fromStdString(z.wert).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(zahl)) {
            zellmeldung("hat keinen gültigen Zahlwert");
            return true;
        }
        z.zahlen[spalte] = zahl;
        // A missing s reads as style 0, and without a styles part the list is empty, so no number
        // is taken for a date.
        const bool datum = stil >= 0 && static_cast<std::size_t>(stil) < datumsstile_.size() &&
                           datumsstile_[static_cast<std::size_t>(stil)];
        // With a date style 45292 becomes 01.01.2024 in the 1900 system; 0.5 gives no date there
        // and is written as a number. zahlen keeps the number either way.
        const std::optional<std::string> als_datum = datum ? Datumstext(zahl, datum1904_) : std::nullopt;
        zelle = als_datum ? *als_datum : Format_Kuerzeste(zahl, dezimal_);
    }
    return true;
}

// --- The workbook ------------------------------------------------------------

struct Arbeitsmappe::Daten {
    // Members are destroyed in reverse order, so the zip goes before the file it reads.
    QFile datei;
    QuaZip zip;
    struct Blatt {
        QString name;
        QString teil;
    };
    QList<Blatt> blaetter;
    GemeinsameTexte texte;
    std::vector<bool> datumsstile;
    bool datum1904 = false;
};

namespace {

struct Beziehung {
    QString typ;
    QString ziel;
};

// A part's path from a relationship's target, which is either absolute
// ("/xl/worksheets/sheet1.xml") or relative to the part's folder.
QString Teilpfad(const QString& ordner, const QString& ziel)
{
    // Zip entries have no leading slash, so an absolute target loses its own. A relative
    // "worksheets/sheet1.xml" in folder xl becomes "xl/worksheets/sheet1.xml", and cleanPath
    // resolves any ".." on the way.
    if (ziel.startsWith('/'))
        return QDir::cleanPath(ziel.mid(1));
    return QDir::cleanPath(ordner.isEmpty() ? ziel : ordner + '/' + ziel);
}

QString Ordner(const QString& teil)
{
    const qsizetype strich = teil.lastIndexOf('/');
    return strich < 0 ? QString() : teil.left(strich);
}

// One part of the zip, read through the inflation limit by `lesen`.
template <class Lesen> std::optional<std::string> TeilLesen(QuaZip& zip, const QString& teil, Lesen lesen)
{
    if (!zip.setCurrentFile(teil))
        return std::string(Beschaedigt) + ": der Teil " + teil.toStdString() + " fehlt";
    QuaZipFileInfo64 info;
    zip.getCurrentFileInfo(&info);
    QuaZipFile datei(&zip);
    if (!datei.open(QIODevice::ReadOnly))
        return std::string(Beschaedigt) + ": der Teil " + teil.toStdString() + " lässt sich nicht entpacken";
    Begrenzung begrenzt(datei, info.compressedSize * Max_Packfaktor + Grundspielraum);
    std::optional<std::string> fehler = lesen(begrenzt);
    // The limit is checked before the parse result, because hitting it breaks the XML off and
    // `lesen` would blame the XML.
    if (begrenzt.Ueberschritten())
        return std::string(Beschaedigt) + ": der Teil " + teil.toStdString() +
               " entpackt sich weit über seine Größe hinaus (eine Zip-Bombe?)";
    return fehler;
}

std::optional<std::string> BeziehungenLesen(QIODevice& geraet, QHash<QString, Beziehung>& beziehungen)
{
    QXmlStreamReader xml(&geraet);
    while (Weiter(xml)) {
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const QXmlStreamAttributes a = xml.attributes();
            beziehungen.insert(
                a.value(QLatin1StringView("Id")).toString(),
                {a.value(QLatin1StringView("Type")).toString(), a.value(QLatin1StringView("Target")).toString()});
        }
    }
    if (xml.hasError())
        return XmlFehler(xml, "ein Beziehungsteil");
    return std::nullopt;
}

// The r:id of a <sheet>, whatever the prefix of the relationships
// namespace (transitional or strict).
QString Beziehungskennung(const QXmlStreamAttributes& attribute)
{
    // An empty result finds no relationship in Einlesen, so such a sheet is left out.
    for (const QXmlStreamAttribute& a : attribute)
        if (a.name() == u"id" && a.namespaceUri().endsWith(u"relationships"))
            return a.value().toString();
    return {};
}

// Rows of a sheet whose zip entry stays open while they are read.
class Blattquelle : public Zeilenquelle {
public:
    Blattquelle(QuaZip& zip, std::uint64_t packgroesse, const GemeinsameTexte& texte,
                const std::vector<bool>& datumsstile, bool datum1904, char dezimal)
        : datei_(&zip), begrenzt_(nullptr)
    {
        if (datei_.open(QIODevice::ReadOnly)) {
            begrenzt_ = std::make_unique<Begrenzung>(datei_, packgroesse * Max_Packfaktor + Grundspielraum);
            leser_ = std::make_unique<Blattleser>(*begrenzt_, texte, datumsstile, datum1904, dezimal);
        }
    }
    // Must be asked before the other methods: where the entry did not open, leser_ and begrenzt_
    // are null and those methods would dereference them.
    bool Offen() const { return leser_ != nullptr; }
    bool Naechste(Rohzeile& zeile) override { return leser_->Naechste(zeile); }
    std::uint64_t Verbraucht() const override { return begrenzt_->Gelesen(); }
    std::string Lesefehler() const override
    {
        if (begrenzt_->Ueberschritten())
            return std::string(Beschaedigt) +
                   ": das Tabellenblatt entpackt sich weit über seine Größe hinaus (eine "
                   "Zip-Bombe?)";
        return leser_->Lesefehler();
    }

private:
    // Each member reads from the one above it; destruction in reverse order takes the reader away
    // first.
    QuaZipFile datei_;
    std::unique_ptr<Begrenzung> begrenzt_;
    std::unique_ptr<Blattleser> leser_;
};

} // namespace

Arbeitsmappe::Arbeitsmappe() : d_(std::make_unique<Daten>())
{
}

Arbeitsmappe::~Arbeitsmappe() = default;

std::optional<std::string> Arbeitsmappe::Oeffnen(const QString& pfad)
{
    d_->datei.setFileName(pfad);
    if (!d_->datei.open(QIODevice::ReadOnly))
        return "Die Datei kann nicht gelesen werden: " + d_->datei.errorString().toStdString();
    return Oeffnen(&d_->datei);
}

std::optional<std::string> Arbeitsmappe::Oeffnen(QIODevice* geraet)
{
    // QuaZip reads from the device for as long as sheets are read, so it must stay open and alive
    // until then. Sheets and texts are added to d_ without clearing, so one object takes one
    // workbook.
    d_->zip.setIoDevice(geraet);
    if (!d_->zip.open(QuaZip::mdUnzip))
        return std::string(
            "Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt: sie lässt sich nicht als "
            "Zip-Archiv öffnen");
    return Einlesen();
}

std::optional<std::string> Arbeitsmappe::Einlesen()
{
    QuaZip& zip = d_->zip;

    // The package's relationships name the workbook part.
    QString mappe = "xl/workbook.xml";
    QHash<QString, Beziehung> paket;
    if (zip.setCurrentFile("_rels/.rels")) {
        if (auto fehler = TeilLesen(zip, "_rels/.rels", [&](QIODevice& g) { return BeziehungenLesen(g, paket); }))
            return fehler;
        for (const Beziehung& b : paket)
            if (b.typ.endsWith(u"/officeDocument"))
                mappe = Teilpfad({}, b.ziel);
    }
    const QString ordner = Ordner(mappe);

    QList<QPair<QString, QString>> blaetter; // name, relationship id
    auto fehler = TeilLesen(zip, mappe, [&](QIODevice& g) -> std::optional<std::string> {
        QXmlStreamReader xml(&g);
        while (Weiter(xml)) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"workbookPr") {
                const QStringView wert = xml.attributes().value(QLatin1StringView("date1904"));
                d_->datum1904 = wert == u"1" || wert == u"true";
            } else if (xml.name() == u"sheet") {
                blaetter.append({xml.attributes().value(QLatin1StringView("name")).toString(),
                                 Beziehungskennung(xml.attributes())});
            }
        }
        return xml.hasError() ? std::optional(XmlFehler(xml, "die Arbeitsmappe")) : std::nullopt;
    });
    if (fehler)
        return fehler;

    QHash<QString, Beziehung> beziehungen;
    const QString rels = (ordner.isEmpty() ? QString() : ordner + '/') + "_rels/" + mappe.section('/', -1) + ".rels";
    if ((fehler = TeilLesen(zip, rels, [&](QIODevice& g) { return BeziehungenLesen(g, beziehungen); })))
        return fehler;

    for (const auto& [name, kennung] : blaetter) {
        const Beziehung b = beziehungen.value(kennung);
        // Chart sheets have another type and drop out, so an index counts the worksheets alone, in
        // the workbook's order.
        if (b.typ.endsWith(u"/worksheet"))
            d_->blaetter.append({name, Teilpfad(ordner, b.ziel)});
    }
    if (d_->blaetter.isEmpty())
        return std::string("Die Arbeitsmappe enthält kein Tabellenblatt");

    // Either part may be absent: without shared texts or styles the lists stay empty. One that is
    // named here but lacking in the zip is an error.
    for (const Beziehung& b : beziehungen) {
        const QString teil = Teilpfad(ordner, b.ziel);
        if (b.typ.endsWith(u"/sharedStrings"))
            fehler = TeilLesen(zip, teil, [&](QIODevice& g) { return GemeinsameTexteLesen(g, d_->texte); });
        else if (b.typ.endsWith(u"/styles"))
            fehler = TeilLesen(zip, teil, [&](QIODevice& g) { return DatumsstileLesen(g, d_->datumsstile); });
        if (fehler)
            return fehler;
    }
    return std::nullopt;
}

QStringList Arbeitsmappe::Blaetter() const
{
    QStringList namen;
    for (const Daten::Blatt& blatt : d_->blaetter)
        namen << blatt.name;
    return namen;
}

std::uint64_t Arbeitsmappe::Blattgroesse(int index) const
{
    // The size is the one the archive states, not a measured one; 0 stands for a sheet that cannot
    // be found.
    if (index < 0 || index >= d_->blaetter.size() || !d_->zip.setCurrentFile(d_->blaetter[index].teil))
        return 0;
    QuaZipFileInfo64 info;
    d_->zip.getCurrentFileInfo(&info);
    return info.uncompressedSize;
}

std::unique_ptr<Zeilenquelle> Arbeitsmappe::Blatt(int index, char dezimal, std::string& fehler)
{
    if (index < 0 || index >= d_->blaetter.size() || !d_->zip.setCurrentFile(d_->blaetter[index].teil)) {
        fehler = std::string(Beschaedigt) + ": das Tabellenblatt fehlt";
        return nullptr;
    }
    QuaZipFileInfo64 info;
    d_->zip.getCurrentFileInfo(&info);
    // The source reads through d_->zip, so it must not outlive this Arbeitsmappe.
    auto quelle =
        std::make_unique<Blattquelle>(d_->zip, info.compressedSize, d_->texte, d_->datumsstile, d_->datum1904, dezimal);
    if (!quelle->Offen()) {
        fehler = std::string(Beschaedigt) + ": das Tabellenblatt lässt sich nicht entpacken";
        return nullptr;
    }
    return quelle;
}

std::optional<std::uint64_t> Arbeitsmappe::Zeilen_Zaehlen(int index)
{
    if (index < 0 || index >= d_->blaetter.size() || !d_->zip.setCurrentFile(d_->blaetter[index].teil))
        return std::nullopt;
    QuaZipFile datei(&d_->zip);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Rows are counted by searching the unpacked bytes instead of parsing the XML, a block of at
    // most 1 MiB at a time.
    const QByteArray zeile = "<row";
    QByteArray rest; // the end of the previous block, where a tag may begin
    std::uint64_t zeilen = 0;
    QByteArray ende;
    for (QByteArray block; !(block = datei.read(1 << 20)).isEmpty();) {
        const QByteArray stueck = rest + block;
        for (qsizetype i = stueck.indexOf(zeile); i >= 0; i = stueck.indexOf(zeile, i + 1)) {
            const char folgt = i + zeile.size() < stueck.size() ? stueck[i + zeile.size()] : ' ';
            // The byte after the match decides: row followed by a space, > or / counts, rowBreaks
            // does not.
            zeilen += folgt == ' ' || folgt == '>' || folgt == '/';
        }
        rest = stueck.right(zeile.size());
        ende = (ende + block).right(64);
    }
    // read() returns nothing both at the end and on an error, so the zip status and the closing
    // worksheet tag must confirm that the whole sheet came through. The last 64 bytes are enough
    // to see the tag, with a line break behind it or not.
    if (datei.getZipError() != UNZ_OK || !ende.trimmed().endsWith("</worksheet>"))
        return std::nullopt;
    return zeilen;
}
