/*
 * Collects the shown rows whose next review has come, sorts them by date and sets them as a table
 * on the report's pages. The date comes from Naechste_Pruefung, so a row without a readable one is
 * passed over. The rows are gathered as text before the table is begun, because the column widths
 * it is begun with depend on them.
 */
#include "verzeichnis/Faellige_Pruefungen.h"

#include "regional/Kerntext.h"
#include "verzeichnis/Entscheidung.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Seitensatz.h"

#include <algorithm>

void Faellige_Pruefungen_Setzen(Seitensatz& satz, const Registertabelle& tabelle,
                                const std::vector<std::size_t>& zeilen, QDate heute)
{
    const std::size_t spalte = tabelle.Spalte_Namens(Pruefspalte.toStdString());
    if (spalte == Keine_Spalte)
        return;
    struct Faellig {
        QDate ab;
        std::size_t zeile;
        QString text;
    };
    std::vector<Faellig> faellig;
    for (const std::size_t zeile : zeilen) {
        const std::string_view eintrag = tabelle.Feld(zeile, spalte);
        if (eintrag.empty())
            continue;
        // A month counts from its first day: "03/2027" is due on 01.03.2027 but not on 28.02.2027.
        if (const std::optional<Pruefdatum> datum = Naechste_Pruefung(Als_QString(eintrag));
            datum && datum->ab <= heute)
            faellig.push_back({datum->ab, zeile, datum->text});
    }
    // Stable, so that reviews due on the same day keep the order in which the rows are shown.
    std::stable_sort(faellig.begin(), faellig.end(), [](const Faellig& a, const Faellig& b) { return a.ab < b.ab; });
    const QString stand = heute.toString("dd.MM.yyyy");
    // The section appears even with nothing due, so a reader can tell that the reviews were looked
    // at.
    if (faellig.empty()) {
        satz.Absatz("<h3>Prüfung fällig</h3><p>Am " + stand +
                    " ist für keinen der angezeigten Stoffe eine Ersatzstoffprüfung fällig.</p>");
        return;
    }
    satz.Absatz(QString("<h3>Prüfung fällig</h3><p>Am %1 ist für %2 der angezeigten Stoffe die nächste "
                        "Ersatzstoffprüfung fällig, die ihr Eintrag in der Spalte „%3“ nennt; die am längsten "
                        "fällige zuerst.</p>")
                    .arg(stand, QString::number(faellig.size()), Pruefspalte.toHtmlEscaped()));
    // Sample texts set the width for row numbers and dates; the substance column starts without
    // one and grows with its widest cell below.
    std::vector<Seitensatz::Spalte> spalten{{"Zeile", 0, Seitensatz::Breite(u"1048576"), true},
                                            {"Stoff"},
                                            {"Nächste Prüfung", 0, Seitensatz::Breite(u"00.00.0000")}};
    QList<QStringList> tabellenzeilen;
    for (const Faellig& f : faellig) {
        tabellenzeilen.append({QString::number(tabelle.Quellzeile(f.zeile)),
                               Fremdtext(tabelle.Feld(f.zeile, tabelle.Namensspalte())), f.text});
        spalten[1].breite = std::max(spalten[1].breite, Seitensatz::Breite(tabellenzeilen.back()[1]));
    }
    // A heading can be wider than its cells, so no column is made narrower than its title or its
    // `wort`.
    for (Seitensatz::Spalte& s : spalten)
        s.breite = std::max({s.breite, s.wort, Seitensatz::Breite(s.titel, true)});
    // The order matters: the columns first, then the rows, then the end of the table.
    satz.Tabelle(spalten);
    for (const QStringList& zeile : tabellenzeilen)
        satz.Zeile(zeile);
    satz.Tabelle_Ende();
}
