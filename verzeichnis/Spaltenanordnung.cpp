#include "verzeichnis/Spaltenanordnung.h"

#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Verzeichnismodell.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int Max_Spaltenbreite = 220;
constexpr int Balkenbreite = 110;

} // namespace

void Spalten_Anordnen(QTableView& tabelle, const Verzeichnismodell& modell)
{
    QHeaderView* kopf = tabelle.horizontalHeader();
    for (int spalte = 0; spalte < kopf->count(); ++spalte)
        kopf->moveSection(kopf->visualIndex(spalte), spalte);
    int stelle = 1;
    for (const Ergebnisfeld feld :
         {Ergebnisfeld::QBW, Ergebnisfeld::Norm_MAK, Ergebnisfeld::Norm_WGK, Ergebnisfeld::Norm_R})
        kopf->moveSection(kopf->visualIndex(modell.Spalte(feld)), stelle++);
    tabelle.resizeColumnsToContents();
    for (int spalte = 0; spalte < modell.columnCount(); ++spalte) {
        if (!Fenstereinstellungen::Spaltenbreite_Herstellen(*kopf, spalte,
                                                            modell.headerData(spalte, Qt::Horizontal).toString()))
            kopf->resizeSection(spalte, std::min(kopf->sectionSize(spalte), Max_Spaltenbreite));
    }
    const int balken = modell.Spalte(Ergebnisfeld::QBW);
    kopf->resizeSection(balken, std::max(kopf->sectionSize(balken), Balkenbreite));
}

void Spaltenbreiten_Merken(const QTableView& tabelle)
{
    const QAbstractItemModel* modell = tabelle.model();
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte)
        Fenstereinstellungen::Spaltenbreite_Merken(modell->headerData(spalte, Qt::Horizontal).toString(),
                                                   tabelle.columnWidth(spalte));
}
