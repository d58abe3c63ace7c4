/*
 * Undoable edits of a register's cells, each writing through the document and keeping the text it
 * replaced. Pushing a command on a QUndoStack runs redo, so the first change happens there and not
 * in the constructor. Undo relies on what the last redo stored.
 */
#include "verzeichnis/Zellaenderung.h"

#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Verzeichnisdokument.h"

Zellaenderung::Zellaenderung(Verzeichnisdokument& dokument, int zeile, int spalte, QString neu)
    : dokument_(dokument), zeile_(zeile), spalte_(spalte), neu_(std::move(neu))
{
    // The column's name as the window shows it.
    setText(Fremdtext(dokument.Tabelle()->Kopf()[static_cast<std::size_t>(spalte)]) + " ändern");
}

void Zellaenderung::redo()
{
    alt_ = dokument_.Zelle_Setzen(zeile_, spalte_, neu_);
}

void Zellaenderung::undo()
{
    dokument_.Zelle_Setzen(zeile_, spalte_, alt_);
}

Spalteneintrag::Spalteneintrag(Verzeichnisdokument& dokument, int zeile, QString spalte, QString neu)
    : dokument_(dokument), zeile_(zeile), name_(std::move(spalte)), neu_(std::move(neu))
{
    setText(name_ + " eintragen");
}

void Spalteneintrag::redo()
{
    // Looked up at each redo, since an undo may have removed the column.
    const std::size_t spalte = dokument_.Tabelle()->Spalte_Namens(name_.toStdString());
    angefuegt_ = spalte == Keine_Spalte;
    spalte_ = angefuegt_ ? dokument_.Spalte_Anfuegen(name_) : static_cast<int>(spalte);
    alt_ = dokument_.Zelle_Setzen(zeile_, spalte_, neu_);
}

void Spalteneintrag::undo()
{
    // The cell is restored while its column still exists; only then may an added column go.
    dokument_.Zelle_Setzen(zeile_, spalte_, alt_);
    if (angefuegt_)
        dokument_.Letzte_Spalte_Entfernen();
}
