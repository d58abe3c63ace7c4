/*
 * Keeps the open register's table together with its undo stack and the file's text of changed
 * cells, and announces each change to the views. Steps on the stack call Zelle_Setzen and the
 * column methods, which change the table and in_der_datei_ together. Saved or not is the stack's
 * clean state, while in_der_datei_ tells which cells to mark. A save is framed by
 * Speichern_Beginnen and Speichern_Beendet, and Gespeichert compares the stack's index with the
 * one noted at the beginning.
 */
#include "verzeichnis/Verzeichnisdokument.h"

#include "dateien/Mappenplan.h"
#include "regional/Kerntext.h"

#include <QUndoStack>

#include <algorithm>

Verzeichnisdokument::Verzeichnisdokument(QObject* parent) : QObject(parent), schritte_(new QUndoStack(this))
{
    connect(schritte_, &QUndoStack::indexChanged, this, &Verzeichnisdokument::Geaendert);
    connect(schritte_, &QUndoStack::cleanChanged, this, [this](bool sauber) { emit Ungespeichert_Geaendert(!sauber); });
}

// The stack empties itself as it goes and says so: none of those who
// listen may hear it from a document half gone.
Verzeichnisdokument::~Verzeichnisdokument()
{
    schritte_->disconnect();
    // Deleted here while the other members still exist; this also takes it off the parent's list
    // of children, so QObject does not delete it again.
    delete schritte_;
}

// The reading must have succeeded, as its table is taken unchecked. The table pointer is copied
// before gelesen is moved, so tabelle_ and gelesen_ share one table.
void Verzeichnisdokument::Oeffnen(const Leseauftrag& auftrag, Ladeergebnis gelesen)
{
    emit Zuruecksetzen_Beginnt();
    tabelle_ = *gelesen.tabelle;
    auftrag_ = auftrag;
    gelesen_ = std::move(gelesen);
    in_der_datei_.clear();
    emit Zurueckgesetzt();
    // Once the views show it: the steps' end tells them so.
    schritte_->clear();
}

void Verzeichnisdokument::Neu_Zugeordnet(const Spaltenwahl& wahl, const Dezimalentscheidung& konvention)
{
    emit Zuruecksetzen_Beginnt();
    auftrag_.spalten = wahl;
    gelesen_.konvention = konvention;
    emit Zurueckgesetzt();
}

// Undo runs through here as well, with the former text. If the file holds "5", setting "7" stores
// "5" and setting "9" leaves that alone; setting "5" again removes the entry, and the cell no
// longer counts as changed.
QString Verzeichnisdokument::Zelle_Setzen(int zeile, int spalte, const QString& text)
{
    QString alt = Als_QString(
        tabelle_->Aendern(static_cast<std::size_t>(zeile), static_cast<std::size_t>(spalte), text.toStdString()));
    // The first text of a cell is what it is compared with.
    const auto schluessel = std::make_pair(zeile, spalte);
    const auto vorher = in_der_datei_.find(schluessel);
    if (vorher == in_der_datei_.end())
        in_der_datei_.emplace(schluessel, alt);
    else if (vorher->second == text)
        in_der_datei_.erase(vorher);
    emit Zeile_Geaendert(zeile);
    return alt;
}

int Verzeichnisdokument::Spalte_Anfuegen(const QString& name)
{
    const auto spalte = static_cast<int>(tabelle_->Kopf().size());
    emit Spalte_Wird_Angefuegt(spalte);
    tabelle_->Spalte_Anfuegen(name.toStdString());
    emit Spalte_Angefuegt(spalte);
    return spalte;
}

// An entry in in_der_datei_ means that the file has this column. Add a column, fill a cell and
// save: the map is emptied. Undoing the cell then records the saved text, so undoing the column
// leaves it in place.
void Verzeichnisdokument::Letzte_Spalte_Entfernen()
{
    const auto spalte = static_cast<int>(tabelle_->Kopf().size()) - 1;
    if (std::any_of(in_der_datei_.begin(), in_der_datei_.end(),
                    [spalte](const auto& zelle) { return zelle.first.second == spalte; }))
        return;
    emit Spalte_Wird_Entfernt(spalte);
    tabelle_->Letzte_Spalte_Entfernen();
    emit Spalte_Entfernt(spalte);
}

// The pointer leads into the map and holds until that cell's entry is removed or the map is
// cleared.
const QString* Verzeichnisdokument::In_Der_Datei(int zeile, int spalte) const
{
    const auto zelle = in_der_datei_.find({zeile, spalte});
    return zelle == in_der_datei_.end() ? nullptr : &zelle->second;
}

// The map's keys are ordered by row, then column, so (2,4) comes before (3,0) without sorting.
std::vector<Abweichung> Verzeichnisdokument::Abweichungen() const
{
    std::vector<Abweichung> abweichungen;
    abweichungen.reserve(in_der_datei_.size());
    for (const auto& [zelle, text] : in_der_datei_)
        abweichungen.push_back({static_cast<std::size_t>(zelle.first), static_cast<std::size_t>(zelle.second), text});
    return abweichungen;
}

// Only the first lock and the last release are announced: with a save and a report at once the
// count is 2, and the first to end brings it to 1, still locked.
void Verzeichnisdokument::Sperren()
{
    if (++sperren_ == 1)
        emit Gesperrt_Geaendert(true);
}

void Verzeichnisdokument::Freigeben()
{
    sperren_ = std::max(sperren_ - 1, 0);
    if (!Gesperrt())
        emit Gesperrt_Geaendert(false);
}

bool Verzeichnisdokument::Ungespeichert() const
{
    return !schritte_->isClean();
}

void Verzeichnisdokument::Als_Gespeichert_Ansehen()
{
    schritte_->setClean();
}

void Verzeichnisdokument::Speichern_Beginnen()
{
    Sperren();
    gespeicherter_stand_ = schritte_->index();
}

void Verzeichnisdokument::Speichern_Beendet()
{
    Freigeben();
}

void Verzeichnisdokument::Gespeichert(const QString& pfad, const Mappenblaetter& blaetter)
{
    // Read from there where it is read again.
    const bool mappe = !blaetter.blaetter.isEmpty();
    // Has to come before the worksheets are replaced, since Speichertrenner looks at them. For a
    // workbook saved as CSV it gives ';' here; one line later the list would be empty and the old
    // separator would be returned.
    gelesen_.trenner = Speichertrenner();
    gelesen_.blaetter = blaetter.blaetter;
    gelesen_.blatt = mappe ? blaetter.verzeichnis : -1;
    auftrag_.pfad = pfad;
    auftrag_.blatt = mappe ? std::optional<int>(blaetter.verzeichnis) : std::nullopt;
    auftrag_.trenner = mappe ? std::nullopt : std::optional<char>(gelesen_.trenner);
    // The path and format above apply in any case, but the clean mark only if the index is still
    // the one written: begun at 4 and now at 5, the register stays unsaved and its changed cells
    // stay marked.
    if (schritte_->index() != gespeicherter_stand_)
        return;
    schritte_->setClean();
    if (in_der_datei_.empty())
        return;
    in_der_datei_.clear();
    emit Abweichungen_Gespeichert();
}

char Verzeichnisdokument::Speichertrenner() const
{
    return gelesen_.blaetter.isEmpty() ? gelesen_.trenner : ';';
}
