/*
 * Compares the chosen rows of a register side by side, the first as the substance in use and the
 * rest as its candidates, and sets the result on pages. Vergleichsdaten_Machen rates the rows and
 * builds the table as text through Vergleichsbau, whose methods append their rows in the order
 * they are called. Vergleich_Setzen takes only that text, measures it for the column widths and
 * hands table and verdicts to a Seitensatz. The two steps share nothing but the Vergleichsdaten,
 * so a change to the wording needs no change to the layout.
 */
#include "verzeichnis/Vergleichsdaten.h"

#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"
#include "register/Vergleich.h"
#include "register/Zeilenbewertung.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Seitensatz.h"

namespace {

// One sentence to a line; Vergleich_Setzen splits cells at the same '\n' when it measures them.
QString Zeilen(const std::vector<std::string>& saetze)
{
    QStringList text;
    for (const std::string& satz : saetze)
        text << Als_QString(satz);
    return text.join('\n');
}

} // namespace

namespace {

// The comparison's table built row by row: each row a title and a cell for
// each substance, the substance in use first.
class Vergleichsbau {
public:
    Vergleichsbau(const Registertabelle& tabelle, const std::vector<std::size_t>& zeilen, Dezimalzeichen dezimal)
        : tabelle_(tabelle), zeilen_(zeilen), dezimal_(dezimal)
    {
        // The empty heading stands over the column of row titles, so substance i has its heading
        // at i + 1 while its name and role are at i.
        daten_.kopf << QString();
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            ergebnisse_.push_back(tabelle.Ergebnis(zeilen[i], dezimal));
            daten_.rollen << (i == 0 ? QString("Stoff in Verwendung") : QString("Ersatzstoff %1").arg(i));
            daten_.namen << Fremdtext(tabelle.Feld(zeilen[i], tabelle.Namensspalte()));
            daten_.kopf << daten_.rollen.back() + ": " + daten_.namen.back();
        }
        // A second pass, once all results are there and `ergebnisse_` no longer grows. The first
        // substance is compared with itself too, so that one index i fits results, comparisons and
        // reasons alike.
        for (const Zeilenergebnis& ergebnis : ergebnisse_) {
            vergleiche_.push_back(Vergleichen(ergebnisse_.front(), ergebnis, dezimal));
            // A row that was not rated still gets an entry, an empty one, or the reasons of those
            // after it would slip by one.
            begruendungen_.push_back(ergebnis.art == Zeilenergebnis::Art::Bewertet
                                         ? Zeilenbegruendung(ergebnis, dezimal)
                                         : TBew_Begruendung{});
        }
    }

    // What was rated, by the register's own columns, of those it has; and
    // what makes a substance KMR.
    void Eingaben()
    {
        const Spalten& spalten = tabelle_.Spaltenzuordnung();
        // This order is the order of the rows. The name is left out, for it is in the heading
        // already, and a role without a column gives no row.
        for (const Rolle rolle : {Rolle::CAS, Rolle::MAK, Rolle::EU, Rolle::KMR_Einstufung, Rolle::WGK, Rolle::R_Saetze,
                                  Rolle::H_Saetze, Rolle::EUH_Saetze, Rolle::Einstufung})
            if (const std::size_t spalte = spalten[rolle]; spalte != Keine_Spalte)
                Zeile(Fremdtext(tabelle_.Kopf()[spalte]),
                      [&, spalte](std::size_t i) { return Fremdtext(tabelle_.Feld(zeilen_[i], spalte)); });
        // Taken from the rating and not from a column, so this row is there whatever columns the
        // register has.
        Zeile("KMR", [&](std::size_t i) {
            QStringList gruende;
            for (const std::string& grund : KMR_Gruende(ergebnisse_[i]))
                gruende << Als_QString(grund);
            return ergebnisse_[i].kmr ? "ja (" + gruende.join(", ") + ")" : QString("nein");
        });
    }

    // The scores and QBW, for a candidate with its sign against the
    // substance in use.
    void Achsen()
    {
        // `feld` picks the score in the result and `achse` the same axis in the comparison: the
        // two must be passed as a matching pair, 0 for MAK, 1 for WGK, 2 for R.
        const auto norm = [&](const char* titel, double TBew_Ergebnis::*feld, std::size_t achse) {
            Zeile(titel, [&, feld, achse](std::size_t i) {
                return Wert(i, ergebnisse_[i].ergebnis.*feld, 2, vergleiche_[i].achsen[achse]);
            });
        };
        norm("MAK-Achse", &TBew_Ergebnis::Norm_MAK, 0);
        norm("WGK-Achse", &TBew_Ergebnis::Norm_WGK, 1);
        norm("R-Achse", &TBew_Ergebnis::Norm_R, 2);
        // Four decimals where the axes have two.
        Zeile("QBW", [&](std::size_t i) { return Wert(i, ergebnisse_[i].ergebnis.QBW, 4, vergleiche_[i].qbw); });
    }

    // The hazards a candidate brings and drops, and each substance's gaps.
    void Gefahren()
    {
        // One routine for both directions: the member pointer says which of the comparison's two
        // lists is shown.
        const auto gefahren = [&](const char* titel, std::vector<std::string> Kandidatenvergleich::*liste) {
            Zeile(titel, [&, liste](std::size_t i) {
                // The substance in use is what the others are measured against, so its cell stays
                // empty.
                if (i == 0)
                    return QString();
                // Must come before the lists are read: an empty list would otherwise be shown as
                // "keine", though nothing is known.
                if (!vergleiche_[i].gefahren_bekannt)
                    return QString("nicht bekannt, die Einstufung fehlt");
                QStringList texte;
                for (const std::string& gefahr : vergleiche_[i].*liste)
                    texte << Als_QString(gefahr);
                return texte.isEmpty() ? QString("keine") : texte.join('\n');
            });
        };
        gefahren("Neue Gefahren", &Kandidatenvergleich::neue_gefahren);
        gefahren("Entfallene Gefahren", &Kandidatenvergleich::entfallene_gefahren);
        Zeile("Datenlücken", [&](std::size_t i) {
            const std::string luecken = Datenluecken_Text(ergebnisse_[i].luecken);
            return luecken.empty() ? QString("keine") : Als_QString(luecken);
        });
    }

    // Why each axis is what it is, and the verdicts.
    Vergleichsdaten Begruendungen_Und_Urteile()
    {
        const auto begruendung = [&](const char* titel, std::vector<std::string> TBew_Begruendung::*achse) {
            Zeile(titel, [&, achse](std::size_t i) {
                // For a row that was not rated its error stands in place of the reasons, the same
                // text on each of the three axes.
                return ergebnisse_[i].art == Zeilenergebnis::Art::Bewertet ? Zeilen(begruendungen_[i].*achse)
                                                                           : Fremdtext(ergebnisse_[i].fehler);
            });
        };
        begruendung("Begründung MAK-Achse", &TBew_Begruendung::MAK);
        begruendung("Begründung WGK-Achse", &TBew_Begruendung::WGK);
        begruendung("Begründung R-Achse", &TBew_Begruendung::R);
        Zeile("Urteil", [&](std::size_t i) { return i == 0 ? QString() : Fremdtext(vergleiche_[i].urteil); });
        // From 1, as the substance in use gets no verdict; the number is the one its role has in
        // the heading.
        for (std::size_t i = 1; i < zeilen_.size(); ++i)
            // In one step: a name's own "%3" is not a place for the verdict.
            daten_.urteile << QString("Ersatzstoff %1 (%2): %3")
                                  .arg(QString::number(i), daten_.namen[static_cast<qsizetype>(i)],
                                       Fremdtext(vergleiche_[i].urteil));
        // Moves the table out of the builder, so this has to be the last call, and made once.
        return std::move(daten_);
    }

private:
    // `zelle` gets the place in `zeilen_`, not the register's row number, and is called before
    // Zeile returns; what the callers' lambdas capture by reference need live no longer than that.
    // Every row thus has one cell more than there are substances.
    template <class Zelle> void Zeile(const QString& titel, Zelle&& zelle)
    {
        QStringList z{titel};
        for (std::size_t i = 0; i < zeilen_.size(); ++i)
            z << zelle(i);
        daten_.zeilen << z;
    }

    QString Wert(std::size_t i, double zahl, int stellen, const Achsvergleich& achse) const
    {
        // Comes first, since the number passed in is no result where the row was not rated.
        if (ergebnisse_[i].art != Zeilenergebnis::Art::Bewertet)
            return QString("nicht bewertet");
        // The plain number for the substance in use, and for a candidate that could not be
        // compared; only a compared one is shown by its comparison.
        if (i == 0 || !vergleiche_[i].verglichen)
            return Als_QString(Format_Fest(zahl, stellen, dezimal_));
        // A value the candidate lacks is no low one: no number, no sign.
        return Als_QString(Achsentext(achse, stellen, dezimal_));
    }

    // Table and row list are held by reference and must outlive the builder;
    // Vergleichsdaten_Machen uses it up within one call.
    const Registertabelle& tabelle_;
    const std::vector<std::size_t>& zeilen_;
    Dezimalzeichen dezimal_;
    std::vector<Zeilenergebnis> ergebnisse_;
    std::vector<Kandidatenvergleich> vergleiche_;
    std::vector<TBew_Begruendung> begruendungen_;
    Vergleichsdaten daten_;
};

} // namespace

Vergleichsdaten Vergleichsdaten_Machen(const Registertabelle& tabelle, const std::vector<std::size_t>& zeilen,
                                       Dezimalzeichen dezimal)
{
    // The calls below fix the order of the table from top to bottom; the last one also gives the
    // result away.
    Vergleichsbau bau(tabelle, zeilen, dezimal);
    bau.Eingaben();
    bau.Achsen();
    bau.Gefahren();
    return bau.Begruendungen_Und_Urteile();
}

// Expects `daten` with names and roles in the same order and number, and rows whose first cell is
// the title.
void Vergleich_Setzen(Seitensatz& satz, const Vergleichsdaten& daten)
{
    // The labels whole, the substances in equal shares of what is left,
    // their headings short: they repeat on every page.
    std::vector<Seitensatz::Spalte> spalten{{""}};
    // Measured in bold, as headings are set. The least width `wort` stays 0 here, so that only the
    // label column claims its widest word.
    for (const QString& rolle : daten.rollen)
        spalten.push_back({rolle, Seitensatz::Breite(rolle, true)});
    // The names become the first row of the body, under headings that hold the roles alone: a long
    // name is then set once and not on each page.
    const QList<QStringList> zeilen = QList<QStringList>{QStringList{"Stoff"} + daten.namen} + daten.zeilen;
    for (const QStringList& zeile : zeilen) {
        spalten[0].wort = std::max(spalten[0].wort, Seitensatz::Wortbreite(zeile.front()));
        spalten[0].breite = std::max(spalten[0].breite, Seitensatz::Breite(zeile.front()));
        // Bounded by the columns too, so that a row with more cells than headings does not reach
        // past `spalten`. Each line of a cell is measured by itself: "ab" above "abcdef" wants the
        // width of "abcdef", not of both together.
        for (qsizetype i = 1; i < zeile.size() && i < static_cast<qsizetype>(spalten.size()); ++i)
            for (const QString& teil : zeile[i].split('\n'))
                spalten[i].breite = std::max(spalten[i].breite, Seitensatz::Breite(teil));
    }
    satz.Tabelle(spalten);
    for (const QStringList& zeile : zeilen)
        satz.Zeile(zeile);
    // Before the verdicts, or the table's head would be repeated on a page they run onto.
    satz.Tabelle_Ende();
    // Built as rich text, so each verdict is escaped: a name from the register with "<" or "&" in
    // it would otherwise be read as markup.
    QString urteile = "<h4>Urteil</h4><ul>";
    for (const QString& urteil : daten.urteile)
        urteile += "<li>" + urteil.toHtmlEscaped() + "</li>";
    satz.Absatz(urteile + "</ul>");
}
