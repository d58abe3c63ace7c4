/*
 * Measures the ranking's columns, picks the page's orientation from their widths and lays the
 * report out block by block on a Seitensatz. A PDF or print run goes through the layout twice:
 * once to count the pages, then to write them with the total known. Both passes share one
 * Rangliste, so that columns and page breaks agree. Texts taken from the register go through
 * Fremdtext before they are measured or set. Records with a layout of their own take the same two
 * passes through Satz_Als_Pdf and Satz_Drucken.
 */
#include "verzeichnis/Bericht.h"

#include "dateien/Speichern.h"
#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"
#include "verzeichnis/Faellige_Pruefungen.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Seitensatz.h"
#include "verzeichnis/Zaehlerstand.h"
#include "verzeichnis/Zeilenbericht.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <cmath>

namespace Bericht {

namespace {

constexpr double Rand_mm = 15.0;
// Rows the columns' widths are measured on.
constexpr std::size_t Probe = 200;

QString Zahl(double wert, int stellen, Dezimalzeichen dezimal)
{
    // A value that is not a number leaves its cell empty.
    return std::isnan(wert) ? QString() : Als_QString(Format_Fest(wert, stellen, dezimal));
}

QPageLayout A4(QPageLayout::Orientation lage)
{
    return QPageLayout(QPageSize(QPageSize::A4), lage, QMarginsF(Rand_mm, Rand_mm, Rand_mm, Rand_mm),
                       QPageLayout::Millimeter);
}

// Text columns wrap past this width: a long name has its share, no more.
const QString Breiter_Text(40, 'x');
// Their words and those of their headings are kept whole up to this
// width where the page has the room, as the numbers' and codes' are.
const QString Langes_Wort(16, 'x');

// "WGK, Einstufung", by the gaps' bits: made once, not for each row.
const QString& Luecken_Text(std::uint8_t luecken)
{
    // Two gap bits make four combinations, so the index i is itself the bit pattern. A local
    // static is initialised once even when several threads arrive together.
    static const std::array<QString, 4> texte = [] {
        std::array<QString, 4> alle;
        for (std::size_t i = 0; i < alle.size(); ++i)
            alle[i] = Als_QString(Datenluecken_Text(static_cast<std::uint8_t>(i)));
        return alle;
    }();
    // The mask keeps the index within the four texts, whatever other bits are set.
    return texte[luecken & 3U];
}

// A column of the register's own in the ranking, and whether its text
// wraps between any words (a name, a place) or is a number or a code,
// whose column is as wide as its widest word.
struct Eigenes_Feld {
    std::size_t spalte;
    bool frei;
};

// The ranking's columns: the substance and its CAS number; the register's
// columns of quantity, use, storage place, supplier and safety data sheet;
// what was rated; the scores, QBW, KMR, the data gaps, the message.
struct Rangliste {
    std::vector<Seitensatz::Spalte> spalten;
    std::vector<Eigenes_Feld> felder; // the register's own columns shown first
};

std::vector<Eigenes_Feld> Eigene_Felder(const Inhalt& inhalt)
{
    const Registertabelle& tabelle = *inhalt.tabelle;
    const Spalten& s = tabelle.Spaltenzuordnung();
    // The order of this list is the order of the columns on paper: name and CAS number, the chosen
    // report columns, then what was rated.
    std::vector<Eigenes_Feld> folge{{tabelle.Namensspalte(), true}, {s.cas, false}};
    for (const Berichtsspalte art : Alle_Berichtsspalten)
        folge.push_back({inhalt.spalten[art], !Nur_Zwischen_Woertern(art)});
    for (const std::size_t feld : {s.mak, s.eu, s.kmr_einstufung, s.wgk, s.r_saetze, s.h_saetze, s.euh_saetze})
        folge.push_back({feld, false});
    std::vector<Eigenes_Feld> felder;
    // Drops an index past the header, which is how a column the register lacks falls out, and a
    // column already taken. The first mention wins with its way of wrapping: the name column,
    // chosen again as a report column, stays in front and keeps frei = true.
    for (const Eigenes_Feld& feld : folge)
        if (feld.spalte < tabelle.Kopf().size() &&
            std::none_of(felder.begin(), felder.end(),
                         [&feld](const Eigenes_Feld& vorher) { return vorher.spalte == feld.spalte; }))
            felder.push_back(feld);
    return felder;
}

// As wide as their headings and the texts of the first rows shown, up to a
// share of the page past which they wrap; numbers and codes break between
// their words only: the widest word of every row shown is their least.
// Gives, for the text columns that wrap anywhere, the widest word of their
// heading and of those rows, up to a length.
std::vector<double> Breiten_Messen(const Inhalt& inhalt, Rangliste& rangliste)
{
    const Registertabelle& tabelle = *inhalt.tabelle;
    const std::vector<Eigenes_Feld>& felder = rangliste.felder;
    const double lang = Seitensatz::Breite(Langes_Wort);
    // One entry for each field, by the same index as felder and the front of rangliste.spalten;
    // the result columns behind them have none.
    std::vector<double> woerter(felder.size());
    for (Seitensatz::Spalte& spalte : rangliste.spalten)
        spalte.breite = std::max(spalte.breite, Seitensatz::Breite(spalte.titel, true));
    // A column that wraps freely starts from its heading's widest word, capped at the length of
    // Langes_Wort. The others stay at 0 here, as their least width goes straight into wort below.
    for (std::size_t f = 0; f < felder.size(); ++f)
        woerter[f] = felder[f].frei ? std::min(Seitensatz::Wortbreite(rangliste.spalten[f].titel, true), lang) : 0;
    // Relies on Rangliste_Machen adding the message column last.
    Seitensatz::Spalte& fehler = rangliste.spalten.back();
    // The preferred widths come from the first 200 rows shown only; a longer text further down
    // wraps in its cell.
    for (std::size_t i = 0; i < std::min(Probe, inhalt.gezeigt.size()); ++i) {
        const std::size_t z = inhalt.gezeigt[i];
        for (std::size_t f = 0; f < felder.size(); ++f) {
            const QString text = Fremdtext(tabelle.Feld(z, felder[f].spalte));
            rangliste.spalten[f].breite = std::max(rangliste.spalten[f].breite, Seitensatz::Breite(text));
            if (felder[f].frei)
                woerter[f] = std::max(woerter[f], std::min(Seitensatz::Wortbreite(text), lang));
        }
        fehler.breite = std::max(fehler.breite, Seitensatz::Breite(Fremdtext(tabelle.Fehler(z))));
    }
    const double breit = Seitensatz::Breite(Breiter_Text);
    // The cap comes after the measuring, so one very long name cannot take the page: a text 60 x
    // wide gets a column 40 x wide.
    for (std::size_t f = 0; f < felder.size(); ++f)
        rangliste.spalten[f].breite = std::min(rangliste.spalten[f].breite, breit);
    fehler.breite = std::min(fehler.breite, breit);
    // This goes through every row shown, not just the sample: a longer code in row 5000 would
    // otherwise be wider than its column's least and be broken in the middle.
    for (const std::size_t z : inhalt.gezeigt)
        for (std::size_t f = 0; f < felder.size(); ++f)
            if (!felder[f].frei)
                rangliste.spalten[f].wort = std::max(
                    rangliste.spalten[f].wort, Seitensatz::Wortbreite(Fremdtext(tabelle.Feld(z, felder[f].spalte))));
    return woerter;
}

QPageLayout Seitenlayout(const Rangliste& rangliste)
{
    // The larger of the two counts, because a code's least width is not capped and can exceed the
    // preferred width, which is.
    double breite = 0;
    for (const Seitensatz::Spalte& spalte : rangliste.spalten)
        breite += std::max(spalte.breite, spalte.wort);
    const QPageLayout hoch = A4(QPageLayout::Portrait);
    // A trial Seitensatz on the upright page gives the usable width; a ranking that fits it
    // exactly still stays upright.
    return breite <= Seitensatz(hoch).Seitenbreite() ? hoch : A4(QPageLayout::Landscape);
}

Rangliste Rangliste_Machen(const Inhalt& inhalt)
{
    const Registertabelle& tabelle = *inhalt.tabelle;
    Rangliste rangliste;
    rangliste.felder = Eigene_Felder(inhalt);
    // The register's own columns go in first, so that spalten[f] belongs to felder[f];
    // Breiten_Messen and Zeile build on that. Only the title is set here, the widths follow from
    // the measuring.
    for (const Eigenes_Feld& feld : rangliste.felder)
        rangliste.spalten.push_back({Fremdtext(tabelle.Kopf()[feld.spalte])});
    // The preferred and the least width are the same, taken from a sample number with as many
    // decimals as Zeile prints: four for QBW, two for the norms. The heading may still widen the
    // preferred width later.
    for (const char* titel : {"MAK-Norm", "WGK-Norm", "R-Norm", "QBW"}) {
        const double zahl = Seitensatz::Breite(std::string_view(titel) == "QBW" ? u"100,0000" : u"0,00");
        rangliste.spalten.push_back({titel, zahl, zahl, true});
    }
    const double nein = Seitensatz::Breite(u"nein");
    rangliste.spalten.push_back({"KMR", nein, nein});
    // Both bits set give the text that names both gaps, so the column is measured on that one
    // instead of on the rows.
    const QString& luecken = Luecken_Text(Luecke_WGK | Luecke_Einstufung);
    rangliste.spalten.push_back({"Datenlücken", Seitensatz::Breite(luecken), Seitensatz::Wortbreite(luecken)});
    rangliste.spalten.push_back({"Fehler"});
    const std::vector<double> woerter = Breiten_Messen(inhalt, rangliste);
    // The words of names and places are kept whole where every column has
    // its least all the same: never at the cost of a code broken.
    std::vector<Seitensatz::Spalte> ganz = rangliste.spalten;
    // Tried on a copy: if the raised least widths do not fit, the measured columns stay as they
    // were and long words in names may break.
    for (std::size_t f = 0; f < woerter.size(); ++f)
        ganz[f].wort = std::max(ganz[f].wort, woerter[f]);
    // The orientation is settled from the columns as measured, and the fit is asked for that very
    // page.
    if (Seitensatz(Seitenlayout(rangliste)).Passt(ganz))
        rangliste.spalten = std::move(ganz);
    return rangliste;
}

// A row of the ranking; where only pages are counted, without the numbers
// and the KMR mark, which never break.
QStringList Zeile(const Inhalt& inhalt, const Rangliste& rangliste, std::size_t z, bool ganz)
{
    const Registertabelle& tabelle = *inhalt.tabelle;
    QStringList zellen;
    for (const Eigenes_Feld& feld : rangliste.felder)
        zellen << Fremdtext(tabelle.Feld(z, feld.spalte));
    // From here on the cells follow the order in which Rangliste_Machen adds the result columns; a
    // column added there needs its cell here at the same place.
    for (const Ergebnisfeld feld : {Ergebnisfeld::Norm_MAK, Ergebnisfeld::Norm_WGK, Ergebnisfeld::Norm_R})
        zellen << (ganz ? Zahl(tabelle.Zahl(z, feld), 2, inhalt.anzeige) : QString());
    zellen << (ganz ? Zahl(tabelle.Zahl(z, Ergebnisfeld::QBW), 4, inhalt.anzeige) : QString());
    zellen << (ganz ? QString(tabelle.KMR(z) ? "ja" : "nein") : QString());
    zellen << Luecken_Text(tabelle.Luecken(z));
    zellen << Fremdtext(tabelle.Fehler(z));
    return zellen;
}

bool Setzen(Seitensatz& satz, const Inhalt& inhalt, const Rangliste& rangliste, const Fortschritt& weiter)
{
    // Serves the counting and the writing pass alike. What is set here must not depend on the pass
    // in any way that moves a page break, or the total would no longer match the pages.
    const Registertabelle& tabelle = *inhalt.tabelle;
    satz.Absatz(Kopf("Bericht: Bewertung des Gefahrstoffverzeichnisses", inhalt.datei, inhalt.angaben));
    if (const QString ohne = Ohne_Spalte(tabelle); !ohne.isEmpty())
        satz.Absatz("<p><b>" + ohne.toHtmlEscaped() + ".</b></p>");
    Faellige_Pruefungen_Setzen(satz, tabelle, inhalt.gezeigt, QDate::currentDate());
    Abweichungen_Setzen(satz, Abweichungen(tabelle, inhalt.abweichungen));
    satz.Absatz(QString("<h3>Rangliste</h3><p>%1 Stoffe, wie angezeigt sortiert und gefiltert.</p>")
                    .arg(inhalt.gezeigt.size()));
    satz.Tabelle(rangliste.spalten);
    for (std::size_t i = 0; i < inhalt.gezeigt.size(); ++i) {
        // Schreibt() tells the two passes apart; when only counting, the formatting of the numbers
        // is saved for each row.
        satz.Zeile(Zeile(inhalt, rangliste, inhalt.gezeigt[i], satz.Schreibt()));
        // Asked after every 256th row, and not at all where weiter is empty. The ranking takes the
        // share up to 0.95 at most, which leaves the rest for the blocks after it: with 1000 rows
        // it is asked at 0.2432, 0.4864 and 0.7296. A stop returns at once, without ending the
        // table or the record.
        if (weiter && (i + 1) % 256 == 0 &&
            !weiter(0.95 * static_cast<double>(i + 1) / static_cast<double>(inhalt.gezeigt.size())))
            return false;
    }
    satz.Tabelle_Ende();
    // The heading on the page of the first block.
    for (std::size_t i = 0; i < std::min(inhalt.gewaehlt.size(), Hoechstens_Bloecke); ++i)
        satz.Absatz((i == 0 ? "<h3>Ausgewählte Stoffe</h3>" : "<hr>") +
                    Zeilenbericht(tabelle, inhalt.gewaehlt[i], inhalt.anzeige));
    // With 130 rows chosen, 100 get a block and this line speaks of the other 30.
    if (inhalt.gewaehlt.size() > Hoechstens_Bloecke)
        satz.Absatz(QString("<p>… und %1 weitere ausgewählte Stoffe, in der Rangliste oben.</p>")
                        .arg(inhalt.gewaehlt.size() - Hoechstens_Bloecke));
    satz.Beenden();
    return true;
}

const std::string Leer = "Der Bericht hätte keinen Inhalt; es wurde keine Datei geschrieben";

// A record counted, then written onto a PDF file; refused where it would
// have nothing on it.
Versuch<void> Pdf_Schreiben(const QPageLayout& layout, const QString& pfad, const QString& datei,
                            const std::function<bool(Seitensatz& satz)>& setzen)
{
    // The counting pass runs before the target is touched, so an empty record is refused while a
    // file already there stays as it is. It also yields the page total the writing Seitensatz is
    // built with.
    Seitensatz zaehlen(layout);
    setzen(zaehlen);
    if (zaehlen.Leer())
        return Fehlschlag{Fehlerart::Schreiben, "Die Datei „" + QFileInfo(pfad).fileName().toStdString() +
                                                    "“ konnte nicht gespeichert werden: " + Leer + "."};
    // The layout's own result is handed on: false means stopped, which is not a failure and
    // carries no message.
    return Sicher_Schreiben(pfad, [&](QIODevice& ziel) -> Versuch<bool> {
        QPdfWriter pdf(&ziel);
        pdf.setPageLayout(layout);
        pdf.setTitle("QBW-Bericht: " + datei);
        pdf.setCreator("QBW-Verzeichnis " QBW_VERSION);
        Seitensatz satz(pdf, datei, zaehlen.Seiten());
        return setzen(satz);
    });
}

} // namespace

QString Kopf(const QString& titel, const QString& datei, const Kopfangaben& angaben)
{
    // The values are escaped because they end up in HTML; the label is not, so only fixed texts
    // may be passed for it. An empty value shows as a dash.
    const auto zeile = [](const char* was, const QString& wert) {
        return QString("<tr><td>") + was + ":&nbsp;</td><td>" + (wert.isEmpty() ? QString("—") : wert.toHtmlEscaped()) +
               "</td></tr>";
    };
    return "<h2>" + titel.toHtmlEscaped() + "</h2><table>" + zeile("Betrieb", angaben.betrieb) +
           zeile("Arbeitsbereich", angaben.arbeitsbereich) + zeile("Erstellt von", angaben.ersteller) +
           zeile("Datum", QDateTime::currentDateTime().toString("dd.MM.yyyy, HH:mm 'Uhr'")) +
           "<tr><td>Gefahrstoffverzeichnis:&nbsp;</td><td><b>" + datei.toHtmlEscaped() +
           "</b></td></tr></table><p>Erstellt mit QBW-Verzeichnis " QBW_VERSION
           ". Verfahren: QBW-Wert von 0 bis 100 aus MAK-Wert, EU-Kanzerogenität, Wassergefährdungsklasse und den "
           "R-Sätzen nach Richtlinie 67/548/EWG, bewertet mit dem eingebauten Katalog von 130 R-Sätzen; H-Sätze "
           "über die R-Sätze, die CLP Anhang VII ihnen zuordnet. Eine Rangfolge der Stoffe untereinander, kein "
           "Grenzwert.</p>";
}

Abweichungsliste Abweichungen(const Registertabelle& tabelle, const std::vector<Abweichung>& abweichungen)
{
    Abweichungsliste liste;
    // With 620 edits the list holds 500 rows and weitere is 120.
    const std::size_t anzahl = std::min(abweichungen.size(), Hoechstens_Abweichungen);
    // An emptied or newly filled cell reads "(leer)" on its empty side, so that no cell of the
    // list is blank.
    const auto zelle = [](const QString& wert) { return wert.isEmpty() ? QString("(leer)") : wert; };
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Abweichung& a = abweichungen[i];
        // The five cells follow the columns set up in Abweichungen_Setzen. The last one is read
        // from the table now, the one before it comes from the recorded edit.
        liste.zeilen.append({QString::number(tabelle.Quellzeile(a.zeile)),
                             zelle(Fremdtext(tabelle.Feld(a.zeile, tabelle.Namensspalte()))),
                             zelle(Fremdtext(tabelle.Kopf()[a.spalte])), zelle(Fremdtext(a.in_der_datei)),
                             zelle(Fremdtext(tabelle.Feld(a.zeile, a.spalte)))});
    }
    liste.weitere = abweichungen.size() - anzahl;
    return liste;
}

void Abweichungen_Setzen(Seitensatz& satz, const Abweichungsliste& liste)
{
    if (liste.zeilen.isEmpty())
        return;
    satz.Absatz(
        "<h3>Abweichungen von der Datei</h3><p>Das Verzeichnis wurde bearbeitet und nicht "
        "gespeichert: diese Werte weichen von der Datei ab; bewertet ist, was hier steht.</p>");
    std::vector<Seitensatz::Spalte> spalten{
        {"Zeile", 0, Seitensatz::Breite(u"1048576"), true}, {"Stoff"}, {"Spalte"}, {"in der Datei"}, {"bewertet"}};
    // Every column starts at least as wide as its bold heading; the first also keeps its fixed
    // least width.
    for (Seitensatz::Spalte& spalte : spalten)
        spalte.breite = std::max(spalte.wort, Seitensatz::Breite(spalte.titel, true));
    // Starts at 1, since the row number's column is measured on a sample number. The others grow
    // with their texts up to the width of Breiter_Text and wrap past it.
    for (const QStringList& zeile : liste.zeilen)
        for (std::size_t i = 1; i < spalten.size(); ++i)
            spalten[i].breite =
                std::max(spalten[i].breite, std::min(Seitensatz::Breite(zeile[static_cast<qsizetype>(i)]),
                                                     Seitensatz::Breite(Breiter_Text)));
    satz.Tabelle(spalten);
    for (const QStringList& zeile : liste.zeilen)
        satz.Zeile(zeile);
    satz.Tabelle_Ende();
    if (liste.weitere > 0)
        satz.Absatz(QString("<p>… und %1 weitere Abweichungen.</p>").arg(liste.weitere));
}

QPageLayout Seitenlayout(const Inhalt& inhalt)
{
    return Seitenlayout(Rangliste_Machen(inhalt));
}

int Seiten(const Inhalt& inhalt)
{
    // Measured once and used for both the page and the rows, as measuring goes through all the
    // rows shown.
    const Rangliste rangliste = Rangliste_Machen(inhalt);
    Seitensatz satz(Seitenlayout(rangliste));
    Setzen(satz, inhalt, rangliste, {});
    return satz.Seiten();
}

bool Setzen(Seitensatz& satz, const Inhalt& inhalt, const Fortschritt& weiter)
{
    // Measures the columns anew for each call; the callers below, which lay out twice, pass their
    // own Rangliste instead.
    return Setzen(satz, inhalt, Rangliste_Machen(inhalt), weiter);
}

Versuch<void> Als_Pdf(const Inhalt& inhalt, const QString& pfad, const Fortschritt& weiter)
{
    const Rangliste rangliste = Rangliste_Machen(inhalt);
    return Pdf_Schreiben(Seitenlayout(rangliste), pfad, inhalt.datei, [&](Seitensatz& satz) {
        // The counting pass gets an empty Fortschritt, so the share is reported for the writing
        // pass alone and does not run up twice.
        return Setzen(satz, inhalt, rangliste, satz.Schreibt() ? weiter : Fortschritt());
    });
}

bool Drucken(const Inhalt& inhalt, QPrinter& drucker, const Fortschritt& weiter)
{
    const Rangliste rangliste = Rangliste_Machen(inhalt);
    const QPageLayout layout = Seitenlayout(rangliste);
    Seitensatz zaehlen(layout);
    Setzen(zaehlen, inhalt, rangliste, {});
    // Set before the writing Seitensatz starts on the printer, and to the layout the pages were
    // counted with; it replaces the page settings chosen in the print dialog.
    drucker.setPageLayout(layout);
    Seitensatz satz(drucker, inhalt.datei, zaehlen.Seiten());
    return Setzen(satz, inhalt, rangliste, weiter);
}

Versuch<void> Satz_Als_Pdf(const Satz& setzen, const QString& pfad, const QString& datei)
{
    return Pdf_Schreiben(A4(QPageLayout::Portrait), pfad, datei, [&](Seitensatz& satz) {
        // Called once to count and once to write, so the callback has to lay out the same each
        // time. It leaves Beenden to this function.
        setzen(satz);
        satz.Beenden();
        return true;
    });
}

Versuch<void> Satz_Drucken(const Satz& setzen, const QString& datei, QWidget* eltern)
{
    // Counted before the dialog opens, so that nobody is asked for a printer for an empty record.
    Seitensatz zaehlen(A4(QPageLayout::Portrait));
    setzen(zaehlen);
    if (zaehlen.Leer())
        return Fehlschlag{Fehlerart::Ungueltig, Leer + "."};
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName("QBW-Bericht: " + datei);
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle("Bericht drucken");
    // Leaving the dialog counts as success with nothing printed, so the caller has no message to
    // show.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Comes after the dialog, whose own page settings would otherwise give other page breaks than
    // those counted.
    drucker.setPageLayout(A4(QPageLayout::Portrait));
    Seitensatz satz(drucker, datei, zaehlen.Seiten());
    setzen(satz);
    satz.Beenden();
    return {};
}

} // namespace Bericht
