#include "dateien/Mappenschreiber.h"

#include "dateien/Blattschreiber.h"
#include "dateien/Datei.h"
#include "dateien/Excelgrenzen.h"
#include "dateien/Mappengeruest.h"
#include "register/Meldungen.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace {

// Where the share written is told from: the bytes of the parts copied, and
// the rows of the register's sheet at a few dozen bytes a cell.
class Anteil {
public:
    Anteil(std::uint64_t gesamt, const std::function<bool(double)>& weiter) : gesamt_(gesamt), weiter_(weiter) {}
    bool Weiter(std::uint64_t mehr)
    {
        erledigt_ += mehr;
        return !weiter_ || weiter_(std::min(1.0, static_cast<double>(erledigt_) / static_cast<double>(gesamt_)));
    }

private:
    std::uint64_t gesamt_;
    std::uint64_t erledigt_ = 0;
    const std::function<bool(double)>& weiter_;
};

constexpr std::uint64_t Bytes_Je_Zelle = 32;

// One entry of the package, filled by `fuellen`: false where it stopped
// the writing. A write that failed is the device's failure; a part that
// could not be read says so itself.
Versuch<bool> Eintrag_Schreiben(QuaZip& zip, const QString& name,
                                const std::function<Versuch<bool>(QIODevice& datei)>& fuellen)
{
    QuaZipFile datei(&zip);
    if (!datei.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 6))
        return Fehlschlag{Fehlerart::Schreiben, Geraetefehler(*zip.getIoDevice())};
    Versuch<bool> gefuellt = fuellen(datei);
    datei.close();
    // Stopped on the way: the caller, who stopped it, drops the package.
    if (gefuellt && *gefuellt && datei.getZipError() != ZIP_OK)
        return Fehlschlag{Fehlerart::Schreiben, Geraetefehler(*zip.getIoDevice())};
    return gefuellt;
}

// A part of the old workbook as it was, checked as it is read.
Versuch<bool> Uebernehmen(const Mappenbestand& bestand, const QString& teil, QIODevice& ziel, Anteil& anteil)
{
    if (const std::optional<QByteArray> gelesen = bestand.Gelesen(teil)) {
        ziel.write(*gelesen);
        return true;
    }
    const std::unique_ptr<Teilstrom> strom = bestand.Strom(teil);
    std::vector<char> block(std::size_t{1} << 16);
    for (qint64 n; (n = strom->read(block.data(), static_cast<qint64>(block.size()))) > 0;) {
        if (ziel.write(block.data(), n) != n)
            return true; // the entry's failure
        if (!anteil.Weiter(static_cast<std::uint64_t>(n)))
            return false;
    }
    if (Versuch<void> geprueft = strom->Abschliessen(); !geprueft)
        return Fehlschlag{Fehlerart::Format, Nicht_Zu_Erhalten(geprueft.Meldung())};
    return true;
}

const QString Typenteil = "[Content_Types].xml";

struct Geaendert {
    QHash<QString, QByteArray> teile;          // by their names in lower case
    std::array<int, Zellformate> formate = {}; // the numbers of the register's cell formats
};

// The parts that say what the workbook holds, changed for the register:
// where one cannot be read, the workbook is not written over.
Versuch<Geaendert> Aendern(const Mappenbestand& bestand, const Mappenplan& plan, const QString& bereich)
{
    const QString beziehungsteil = Beziehungsteil(bestand.Mappenteil());
    const auto alt = [&bestand](const QString& teil) { return bestand.Gelesen(teil).value_or(QByteArray()); };
    const Versuch<Formate> formate = Formate_Einfuegen(bestand.Gelesen(plan.stilteil).value_or(Neue_Formate()));
    const Versuch<QByteArray> mappe = Mappe_Umschreiben(alt(bestand.Mappenteil()), plan, bereich);
    const Versuch<QByteArray> beziehungen =
        Mappenbeziehungen_Umschreiben(alt(beziehungsteil), bestand.Mappenteil(), plan);
    const Versuch<QByteArray> typen = Inhaltstypen_Umschreiben(alt(Typenteil), plan);
    for (const std::string* fehler : {&formate.Meldung(), &mappe.Meldung(), &beziehungen.Meldung(), &typen.Meldung()})
        if (!fehler->empty())
            return Fehlschlag{Fehlerart::Format, Nicht_Zu_Erhalten(*fehler)};
    return Geaendert{{{Typenteil.toLower(), *typen},
                      {bestand.Mappenteil().toLower(), *mappe},
                      {beziehungsteil.toLower(), *beziehungen},
                      {plan.stilteil.toLower(), formate->teil}},
                     formate->nummern};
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

namespace {

// The parts a workbook is written with: the content types first, as Office
// writes them, the other parts in the order they stood; and about the bytes
// they take, the sheet's `blattbytes` among them.
struct Teilfolge {
    QStringList teile;
    std::uint64_t gesamt = 0;
};

Teilfolge Teile_Ordnen(const Mappenbestand& bestand, const Mappenplan& plan, const QHash<QString, QByteArray>& neu,
                       std::uint64_t blattbytes)
{
    Teilfolge folge{{Typenteil}, blattbytes + 1};
    for (const QString& teil : bestand.Teile()) {
        if (teil.toLower() == Typenteil.toLower() || plan.weg.contains(teil.toLower()))
            continue;
        folge.teile << teil;
        if (!neu.contains(teil.toLower()))
            folge.gesamt += bestand.Angegebene_Groesse(teil);
    }
    if (!plan.stilkennung.isEmpty())
        folge.teile << plan.stilteil;
    return folge;
}

} // namespace

Versuch<Mappenblaetter> Arbeitsmappe_Schreiben(const Registertabelle& tabelle, const Mappenbestand& bestand,
                                               const QString& gelesen_aus, QIODevice& ziel, Dezimalzeichen dezimal,
                                               const std::function<bool(double anteil)>& weiter)
{
    if (!Passt_In_Arbeitsmappe(tabelle))
        return Fehlschlag{Fehlerart::Zu_Gross,
                          "das Verzeichnis hat mehr Zeilen oder Spalten, als ein Excel-Tabellenblatt fasst"};
    // A cut value would be a lost one.
    if (const std::vector<std::size_t> lang = Zu_Lange_Zellen(tabelle, 1); !lang.empty())
        return Fehlschlag{Fehlerart::Zu_Gross, "Zeile " + std::to_string(tabelle.Quellzeile(lang.front())) +
                                                   " hat eine Zelle mit mehr Zeichen, als eine Excel-Zelle fasst (" +
                                                   std::to_string(Excel_Max_Zeichen) + ")"};

    const Mappenplan plan = Planen(bestand, gelesen_aus);
    const Versuch<Geaendert> geaendert = Aendern(bestand, plan, Blattbereich(tabelle));
    if (!geaendert)
        return geaendert.Grund();
    const QHash<QString, QByteArray>& neu = geaendert->teile;

    const std::size_t breite = tabelle.Kopf().size() + Ergebnisspalten(true).size();
    const Teilfolge folge = Teile_Ordnen(bestand, plan, neu, tabelle.Zeilen() * breite * Bytes_Je_Zelle);
    const QStringList& teile = folge.teile;
    const std::uint64_t gesamt = folge.gesamt;
    Anteil anteil(gesamt, weiter);

    QuaZip zip(&ziel);
    zip.setAutoClose(false); // the caller puts the file in place
    // Past 4 GiB a zip needs the 64-bit fields; below, readers are best
    // served without them.
    zip.setZip64Enabled(gesamt > (std::uint64_t{3} << 30));
    if (!zip.open(QuaZip::mdCreate))
        return Fehlschlag{Fehlerart::Schreiben, Geraetefehler(ziel)};
    Versuch<bool> geschrieben = true;
    for (const QString& teil : teile) {
        if (!geschrieben || !*geschrieben)
            break;
        const auto gefunden = neu.constFind(teil.toLower());
        geschrieben = Eintrag_Schreiben(zip, teil, [&](QIODevice& datei) -> Versuch<bool> {
            if (gefunden == neu.cend())
                return Uebernehmen(bestand, teil, datei, anteil);
            datei.write(*gefunden);
            return true;
        });
    }
    if (geschrieben && *geschrieben)
        geschrieben = Eintrag_Schreiben(zip, plan.teil, [&](QIODevice& datei) -> Versuch<bool> {
            QXmlStreamWriter xml(&datei);
            xml.writeStartDocument("1.0", true);
            Blattschreiber blatt(xml, {tabelle.Zeilen(), tabelle.Spaltenzuordnung().mak, tabelle.Regel(), dezimal,
                                       geaendert->formate, plan.gewaehlt});
            const auto bytes = static_cast<double>(tabelle.Zeilen() * breite * Bytes_Je_Zelle);
            std::uint64_t bisher = 0;
            bool ganz = true;
            const auto weiter_schreiben = [&](double teil) {
                const auto jetzt = static_cast<std::uint64_t>(teil * bytes);
                ganz = anteil.Weiter(jetzt - std::min(jetzt, bisher));
                bisher = std::max(bisher, jetzt);
                return ganz;
            };
            // A write that failed is the zip's to tell.
            static_cast<void>(tabelle.Schreiben(blatt, weiter_schreiben));
            xml.writeEndDocument();
            return ganz;
        });
    zip.close();
    if (!geschrieben)
        return geschrieben.Grund();
    if (*geschrieben && zip.getZipError() != ZIP_OK)
        return Fehlschlag{Fehlerart::Schreiben, Geraetefehler(ziel)};
    return Blaetter_Danach(bestand, plan);
}
