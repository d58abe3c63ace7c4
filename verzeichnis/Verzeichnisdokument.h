#pragma once

// The register open in the window: its table, how it was read (the request,
// and what the reading decided: the convention, the worksheet, the field
// separator), its edits as steps that can be undone, and the cells they
// changed with the file's text of each. Whether it is saved is told by its
// steps alone: it is, where they stand where it was read or last saved.
// The steps (Zellaenderung, Spalteneintrag) change it here, and it tells the
// views which row or column changed. While a save or a report reads it,
// nothing changes it.

#include "dateien/Laden.h"
#include "verzeichnis/Abweichung.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

struct Mappenblaetter;
class QUndoStack;

class Verzeichnisdokument : public QObject {
    Q_OBJECT

public:
    explicit Verzeichnisdokument(QObject* parent = nullptr);
    ~Verzeichnisdokument() override;

    // A register read by `auftrag` is the one open: no steps, no cell
    // changed, saved.
    void Oeffnen(const Leseauftrag& auftrag, Ladeergebnis gelesen);
    // None before the first is open.
    const std::shared_ptr<Registertabelle>& Tabelle() const { return tabelle_; }
    // The request it was read by and what reading it decided; once it is
    // saved, as it would be read from the file saved.
    const Leseauftrag& Auftrag() const { return auftrag_; }
    const Ladeergebnis& Gelesen() const { return gelesen_; }
    // Its rows were rated again with other columns and the convention they
    // give (Spaltenfrage): its steps and changed cells stay.
    void Neu_Zugeordnet(const Spaltenwahl& wahl, const Dezimalentscheidung& konvention);

    // Its steps; they are done and undone on this stack alone.
    QUndoStack& Schritte() const { return *schritte_; }

    // What the steps do. Sets a cell of the register's own and rates its row
    // again; gives the text the cell had. Adds a column of the register's
    // own, empty, after its last (Registertabelle::Spalte_Anfuegen) and
    // gives its index; the last one goes again where none of its cells
    // differs from the file any more: the file has no such column then.
    QString Zelle_Setzen(int zeile, int spalte, const QString& text);
    int Spalte_Anfuegen(const QString& name);
    void Letzte_Spalte_Entfernen();

    // The cells whose text differs from the one the file holds, and that
    // text of one; nothing for a cell that does not differ.
    std::size_t Geaenderte_Zellen() const { return in_der_datei_.size(); }
    const QString* In_Der_Datei(int zeile, int spalte) const;
    // Those cells in the register's order, with the file's text.
    std::vector<Abweichung> Abweichungen() const;

    // While a save or a report reads the register, nothing changes it. Each
    // Sperren is ended by a Freigeben of its own; a save and a report may
    // overlap.
    void Sperren();
    void Freigeben();
    bool Gesperrt() const { return sperren_ > 0; }

    // Whether it differs from the file it was read from or last saved to.
    bool Ungespeichert() const;
    // Its changes are let go: it counts as saved.
    void Als_Gespeichert_Ansehen();
    // A save begins: it writes the register as it is now, which stays so
    // until the save ends (Speichern_Beendet).
    void Speichern_Beginnen();
    void Speichern_Beendet();
    // The save that ended wrote the file `pfad`, with the worksheets
    // `blaetter` where it is a workbook: the register is that file now. It
    // is saved where no step came or went since the save began, and then no
    // cell differs from the file.
    void Gespeichert(const QString& pfad, const Mappenblaetter& blaetter);
    // A register saved as CSV is written with the separator it was read
    // with; one read from a workbook with the one a German Excel reads.
    char Speichertrenner() const;

signals:
    // Another register is open, or its columns were assigned anew: all is
    // shown afresh.
    void Zuruecksetzen_Beginnt();
    void Zurueckgesetzt();
    // A row's fields and rating changed.
    void Zeile_Geaendert(int zeile);
    void Spalte_Wird_Angefuegt(int spalte);
    void Spalte_Angefuegt(int spalte);
    void Spalte_Wird_Entfernt(int spalte);
    void Spalte_Entfernt(int spalte);
    // A step was done or undone.
    void Geaendert();
    // Saved as shown: no cell differs from the file any more.
    void Abweichungen_Gespeichert();
    // It differs from the file now, or no longer.
    void Ungespeichert_Geaendert(bool ungespeichert);
    void Gesperrt_Geaendert(bool gesperrt);

private:
    std::shared_ptr<Registertabelle> tabelle_;
    Leseauftrag auftrag_;
    Ladeergebnis gelesen_; // its table is tabelle_
    QUndoStack* schritte_;
    int sperren_ = 0;
    int gespeicherter_stand_ = 0;                         // the steps the save under way writes
    std::map<std::pair<int, int>, QString> in_der_datei_; // (row, column) of a changed cell → the file's text
};
