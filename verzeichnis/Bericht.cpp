#include "verzeichnis/Bericht.h"

#include "dateien/Speichern.h"
#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Seitensatz.h"
#include "verzeichnis/Zaehlerstand.h"
#include "verzeichnis/Zeilenbericht.h"

#include <QDateTime>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace Bericht {

namespace {

constexpr double Rand_mm = 15.0;
// Rows the columns' widths are measured on.
constexpr std::size_t Probe = 200;

QString Zahl(double wert, int stellen, Dezimalzeichen dezimal)
{
    return std::isnan(wert) ? QString() : Als_QString(Format_Fest(wert, stellen, dezimal));
}

QPageLayout A4(QPageLayout::Orientation lage)
{
    return QPageLayout(QPageSize(QPageSize::A4), lage, QMarginsF(Rand_mm, Rand_mm, Rand_mm, Rand_mm),
                       QPageLayout::Millimeter);
}

// The ranking's columns: the substance and its CAS number, what was rated,
// the scores, QBW, the message.
struct Rangliste {
    std::vector<Seitensatz::Spalte> spalten;
    std::vector<std::size_t> felder; // the register's own columns shown first
    std::size_t Fehlerspalte() const { return spalten.size() - 1; }
};

Rangliste Rangliste_Machen(const Inhalt& inhalt)
{
    const Registertabelle& tabelle = *inhalt.tabelle;
    const Spalten& s = tabelle.Spaltenzuordnung();
    Rangliste rangliste;
    for (const std::size_t feld :
         {tabelle.Namensspalte(), s.cas, s.mak, s.eu, s.kmr_einstufung, s.wgk, s.r_saetze, s.h_saetze, s.euh_saetze})
        if (feld != Keine_Spalte &&
            std::find(rangliste.felder.begin(), rangliste.felder.end(), feld) == rangliste.felder.end())
            rangliste.felder.push_back(feld);
    // The substance, its CAS number and the numbers are never cut; what was
    // rated may be, and the message, which follows in full below.
    for (const std::size_t feld : rangliste.felder)
        rangliste.spalten.push_back(
            {Fremdtext(tabelle.Kopf()[feld]), 0, false, feld != tabelle.Namensspalte() && feld != s.cas});
    const std::size_t zahlen = rangliste.spalten.size();
    for (const char* titel : {"MAK-Norm", "WGK-Norm", "R-Norm", "QBW"})
        rangliste.spalten.push_back({titel, 0, true, false});
    rangliste.spalten.push_back({"Fehler", 0, false, true});
    // As wide as their headings and the texts of the first rows shown, the
    // message up to a few words.
    for (Seitensatz::Spalte& spalte : rangliste.spalten)
        spalte.breite = Seitensatz::Breite(spalte.titel, true);
    Seitensatz::Spalte& fehler = rangliste.spalten.back();
    for (std::size_t i = 0; i < std::min(Probe, inhalt.gezeigt.size()); ++i) {
        const std::size_t z = inhalt.gezeigt[i];
        for (std::size_t f = 0; f < rangliste.felder.size(); ++f)
            rangliste.spalten[f].breite = std::max(
                rangliste.spalten[f].breite, Seitensatz::Breite(Als_QString(tabelle.Feld(z, rangliste.felder[f]))));
        fehler.breite = std::max(fehler.breite, Seitensatz::Breite(Als_QString(tabelle.Fehler(z))));
    }
    fehler.breite = std::min(fehler.breite, Seitensatz::Breite(QString(40, 'x')));
    for (std::size_t n = zahlen; n < zahlen + 3; ++n)
        rangliste.spalten[n].breite = std::max(rangliste.spalten[n].breite, Seitensatz::Breite("0,00"));
    rangliste.spalten[zahlen + 3].breite =
        std::max(rangliste.spalten[zahlen + 3].breite, Seitensatz::Breite("100,0000"));
    return rangliste;
}

QStringList Zeile(const Inhalt& inhalt, const Rangliste& rangliste, std::size_t z)
{
    const Registertabelle& tabelle = *inhalt.tabelle;
    QStringList zellen;
    for (const std::size_t feld : rangliste.felder)
        zellen << Fremdtext(tabelle.Feld(z, feld));
    for (const Ergebnisfeld feld : {Ergebnisfeld::Norm_MAK, Ergebnisfeld::Norm_WGK, Ergebnisfeld::Norm_R})
        zellen << Zahl(tabelle.Werte(feld)[z], 2, inhalt.dezimal);
    zellen << Zahl(tabelle.Werte(Ergebnisfeld::QBW)[z], 4, inhalt.dezimal);
    zellen << Fremdtext(tabelle.Fehler(z));
    return zellen;
}

// The messages cut in the ranking, in full below it, a block of them at a
// time.
bool Meldungen(Seitensatz& satz, const Inhalt& inhalt, std::size_t fehlerspalte, const Fortschritt& weiter)
{
    const Registertabelle& tabelle = *inhalt.tabelle;
    const std::size_t name = tabelle.Namensspalte();
    constexpr std::size_t Block = 50;
    QString html;
    std::size_t im_block = 0;
    bool ueberschrift = false;
    for (std::size_t i = 0; i < inhalt.gezeigt.size(); ++i) {
        const std::size_t z = inhalt.gezeigt[i];
        if (tabelle.Zustand(z) != Zeilenergebnis::Art::Fehlerhaft)
            continue;
        const QString meldung = Als_QString(tabelle.Fehler(z));
        if (satz.Passt(meldung, fehlerspalte))
            continue;
        if (!std::exchange(ueberschrift, true))
            satz.Absatz("<h3>Fehler in voller Länge</h3>");
        html += "<p>Zeile " + QString::number(tabelle.Quellzeile(z)) + " (" +
                Fremdtext(tabelle.Feld(z, name)).toHtmlEscaped() + "): " + Fremdtext(meldung).toHtmlEscaped() + "</p>";
        if (++im_block == Block) {
            satz.Absatz(html);
            html.clear();
            im_block = 0;
            if (weiter && !weiter(static_cast<double>(i + 1) / static_cast<double>(inhalt.gezeigt.size())))
                return false;
        }
    }
    if (!html.isEmpty())
        satz.Absatz(html);
    return true;
}

} // namespace

QString Kopf(const QString& titel, const QString& datei, const Kopfangaben& angaben)
{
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

QStringList Abweichungen(const Registertabelle& tabelle, const std::vector<Abweichung>& abweichungen)
{
    if (abweichungen.empty())
        return {};
    constexpr std::size_t Je_Block = 25;
    const auto zelle = [](const QString& wert) {
        constexpr qsizetype Hoechstens = 200;
        if (wert.isEmpty())
            return QString("(leer)");
        return Fremdtext(wert.size() > Hoechstens ? wert.left(Hoechstens) + "…" : wert).toHtmlEscaped();
    };
    const QString kopf =
        "<table border=1 cellspacing=0 cellpadding=2><tr><th>Zeile</th><th>Stoff</th><th>Spalte</th>"
        "<th>in der Datei</th><th>bewertet</th></tr>";
    QStringList bloecke{
        "<h3>Abweichungen von der Datei</h3><p>Das Verzeichnis wurde bearbeitet und nicht "
        "gespeichert: diese Werte weichen von der Datei ab; bewertet ist, was hier steht.</p>" +
        kopf};
    const std::size_t anzahl = std::min(abweichungen.size(), Hoechstens_Abweichungen);
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Abweichung& a = abweichungen[i];
        if (i > 0 && i % Je_Block == 0)
            bloecke << kopf;
        bloecke.back() += "<tr><td>" + QString::number(tabelle.Quellzeile(a.zeile)) + "</td><td>" +
                          zelle(Als_QString(tabelle.Feld(a.zeile, tabelle.Namensspalte()))) + "</td><td>" +
                          zelle(Als_QString(tabelle.Kopf()[a.spalte])) + "</td><td>" + zelle(a.in_der_datei) +
                          "</td><td>" + zelle(Als_QString(tabelle.Feld(a.zeile, a.spalte))) + "</td></tr>";
        if (i + 1 == anzahl || (i + 1) % Je_Block == 0)
            bloecke.back() += "</table>";
    }
    if (abweichungen.size() > anzahl)
        bloecke.back() += QString("<p>… und %1 weitere Abweichungen.</p>").arg(abweichungen.size() - anzahl);
    return bloecke;
}

QPageLayout Seitenlayout(const Inhalt& inhalt)
{
    double breite = 0;
    for (const Seitensatz::Spalte& spalte : Rangliste_Machen(inhalt).spalten)
        breite += spalte.breite;
    const QPageLayout hoch = A4(QPageLayout::Portrait);
    return breite <= Seitensatz(hoch).Seitenbreite() ? hoch : A4(QPageLayout::Landscape);
}

int Seiten(const Inhalt& inhalt)
{
    Seitensatz satz(Seitenlayout(inhalt));
    Setzen(satz, inhalt, {});
    return satz.Seiten();
}

bool Setzen(Seitensatz& satz, const Inhalt& inhalt, const Fortschritt& weiter)
{
    const Registertabelle& tabelle = *inhalt.tabelle;
    satz.Absatz(Kopf("Bericht: Bewertung des Gefahrstoffverzeichnisses", inhalt.datei, inhalt.angaben));
    if (const QString ohne = Ohne_Spalte(tabelle); !ohne.isEmpty())
        satz.Absatz("<p><b>" + ohne.toHtmlEscaped() + ".</b></p>");
    for (const QString& block : Abweichungen(tabelle, inhalt.abweichungen))
        satz.Absatz(block);
    satz.Absatz(QString("<h3>Rangliste</h3><p>%1 Stoffe, wie angezeigt sortiert und gefiltert.</p>")
                    .arg(inhalt.gezeigt.size()));
    const Rangliste rangliste = Rangliste_Machen(inhalt);
    satz.Tabelle(rangliste.spalten);
    for (std::size_t i = 0; i < inhalt.gezeigt.size(); ++i) {
        satz.Zeile(satz.Schreibt() ? Zeile(inhalt, rangliste, inhalt.gezeigt[i]) : QStringList());
        if (weiter && (i + 1) % 256 == 0 &&
            !weiter(0.9 * static_cast<double>(i + 1) / static_cast<double>(inhalt.gezeigt.size())))
            return false;
    }
    satz.Tabelle_Ende();
    if (!Meldungen(satz, inhalt, rangliste.Fehlerspalte(),
                   [&weiter](double anteil) { return !weiter || weiter(0.9 + 0.1 * anteil); }))
        return false;
    // The heading on the page of the first block.
    for (std::size_t i = 0; i < std::min(inhalt.gewaehlt.size(), Hoechstens_Bloecke); ++i)
        satz.Absatz((i == 0 ? "<h3>Ausgewählte Stoffe</h3>" : "<hr>") +
                    Zeilenbericht(tabelle, inhalt.gewaehlt[i], inhalt.dezimal));
    if (inhalt.gewaehlt.size() > Hoechstens_Bloecke)
        satz.Absatz(QString("<p>… und %1 weitere ausgewählte Stoffe, in der Rangliste oben.</p>")
                        .arg(inhalt.gewaehlt.size() - Hoechstens_Bloecke));
    satz.Beenden();
    return true;
}

Versuch<void> Als_Pdf(const Inhalt& inhalt, const QString& pfad, const Fortschritt& weiter)
{
    const int seiten = Seiten(inhalt);
    return Sicher_Schreiben(pfad, [&](QIODevice& ziel) -> Versuch<bool> {
        QPdfWriter pdf(&ziel);
        pdf.setPageLayout(Seitenlayout(inhalt));
        pdf.setTitle("QBW-Bericht: " + inhalt.datei);
        pdf.setCreator("QBW-Verzeichnis " QBW_VERSION);
        Seitensatz satz(pdf, inhalt.datei, seiten);
        return Setzen(satz, inhalt, weiter);
    });
}

bool Drucken(const Inhalt& inhalt, QPrinter& drucker, const Fortschritt& weiter)
{
    drucker.setPageLayout(Seitenlayout(inhalt));
    Seitensatz satz(drucker, inhalt.datei, Seiten(inhalt));
    return Setzen(satz, inhalt, weiter);
}

Versuch<void> Html_Als_Pdf(const QString& html, const QString& pfad, const QString& datei)
{
    Seitensatz zaehlen(A4(QPageLayout::Portrait));
    zaehlen.Absatz(html);
    return Sicher_Schreiben(pfad, [&](QIODevice& ziel) -> Versuch<bool> {
        QPdfWriter pdf(&ziel);
        pdf.setPageLayout(A4(QPageLayout::Portrait));
        pdf.setTitle("QBW-Bericht: " + datei);
        pdf.setCreator("QBW-Verzeichnis " QBW_VERSION);
        Seitensatz satz(pdf, datei, zaehlen.Seiten());
        satz.Absatz(html);
        satz.Beenden();
        return true;
    });
}

void Html_Drucken(const QString& html, const QString& datei, QWidget* eltern)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName("QBW-Bericht: " + datei);
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle("Bericht drucken");
    if (dialog.exec() != QDialog::Accepted)
        return;
    Seitensatz zaehlen(A4(QPageLayout::Portrait));
    zaehlen.Absatz(html);
    drucker.setPageLayout(A4(QPageLayout::Portrait));
    Seitensatz satz(drucker, datei, zaehlen.Seiten());
    satz.Absatz(html);
    satz.Beenden();
}

} // namespace Bericht
