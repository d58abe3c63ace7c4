/*
 * Puts a table's columns into viewing order and settles their widths through the horizontal
 * header, so that only visual positions change and the models keep their own column numbers.
 * Spalten_Anordnen arranges the whole table, Spalte_Einordnen a single column; both limit the rows
 * measured before they size by contents. Widths are stored and looked up in Fenstereinstellungen
 * by the column names, which Namen reads for both.
 */
#include "verzeichnis/Spaltenanordnung.h"

#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Verzeichnismodell.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int Max_Spaltenbreite = 220;
constexpr int Balkenbreite = 110;

QStringList Namen(const QAbstractItemModel& modell)
{
    QStringList namen;
    for (int spalte = 0; spalte < modell.columnCount(); ++spalte)
        namen << modell.headerData(spalte, Qt::Horizontal, Qt::EditRole).toString();
    return namen;
}

// Columns are as wide as the rows in view need: measuring rows no one sees
// held up the showing of a large register. Never none, lest a table not
// shown yet be measured to its last row.
void Nach_Sicht_Messen(QTableView& tabelle)
{
    // At least 1, for the next line divides by it. A view 600 high with rows of 24 gives 26 rows
    // to measure, one of height 0 gives 1.
    const int zeilenhoehe = std::max(1, tabelle.verticalHeader()->defaultSectionSize());
    tabelle.horizontalHeader()->setResizeContentsPrecision(tabelle.viewport()->height() / zeilenhoehe + 1);
}

} // namespace

void Spalten_Anordnen(QTableView& tabelle, const Verzeichnismodell& modell)
{
    QHeaderView* kopf = tabelle.horizontalHeader();
    // Back to the model's order first, whatever was moved before: each step settles one place from
    // the left and leaves those before it alone.
    for (int spalte = 0; spalte < kopf->count(); ++spalte)
        kopf->moveSection(kopf->visualIndex(spalte), spalte);
    kopf->moveSection(kopf->visualIndex(modell.Namensspalte()), 0);
    // Place 0 is the name's. Each move pushes the columns in between to the right, so the rest
    // keep their order.
    int stelle = 1;
    for (const Ergebnisfeld feld : {Ergebnisfeld::QBW, Ergebnisfeld::Norm_MAK, Ergebnisfeld::Norm_WGK,
                                    Ergebnisfeld::Norm_R, Ergebnisfeld::Datenluecken})
        kopf->moveSection(kopf->visualIndex(modell.Spalte(feld)), stelle++);
    Nach_Sicht_Messen(tabelle);
    tabelle.resizeColumnsToContents();
    const std::vector<std::optional<int>> gemerkt = Fenstereinstellungen::Spaltenbreiten(Namen(*tabelle.model()));
    for (int spalte = 0; spalte < modell.columnCount(); ++spalte) {
        const std::optional<int> breite = gemerkt[static_cast<std::size_t>(spalte)];
        // A remembered width is taken as it is; only a measured one is capped.
        kopf->resizeSection(spalte, breite ? *breite : std::min(kopf->sectionSize(spalte), Max_Spaltenbreite));
    }
    const int balken = modell.Spalte(Ergebnisfeld::QBW);
    kopf->resizeSection(balken, std::max(kopf->sectionSize(balken), Balkenbreite));
}

void Spalte_Einordnen(QTableView& tabelle, const Verzeichnismodell& modell, int spalte)
{
    QHeaderView* kopf = tabelle.horizontalHeader();
    int nach = 0;
    for (int eigene = 0; eigene < modell.Eigene_Spalten(); ++eigene)
        if (eigene != spalte)
            nach = std::max(nach, kopf->visualIndex(eigene));
    const int von = kopf->visualIndex(spalte);
    // Taking a section out from the left of `nach` shifts the others down by one, so the target
    // differs by side: with the last other own column at 7, a column from 12 goes to 8, one from 3
    // to 7, behind the one now at 6.
    kopf->moveSection(von, von < nach ? nach : nach + 1);
    Nach_Sicht_Messen(tabelle);
    tabelle.resizeColumnToContents(spalte);
    kopf->resizeSection(spalte, std::min(kopf->sectionSize(spalte), Max_Spaltenbreite));
}

void Spaltenbreiten_Merken(const QTableView& tabelle)
{
    const QStringList namen = Namen(*tabelle.model());
    std::vector<int> breiten;
    // May stop before the last column, so there can be fewer widths than names.
    for (int spalte = 0; spalte < namen.size() && breiten.size() < Fenstereinstellungen::Spaltenbreiten_Max; ++spalte)
        breiten.push_back(tabelle.columnWidth(spalte));
    Fenstereinstellungen::Spaltenbreiten_Merken(namen, breiten);
}
