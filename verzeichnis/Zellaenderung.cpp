/*
 * Writes a cell through the model and keeps the text it replaced, so that undo can put it back.
 */
#include "verzeichnis/Zellaenderung.h"

#include "verzeichnis/Verzeichnismodell.h"

Zellaenderung::Zellaenderung(Verzeichnismodell& modell, int zeile, int spalte, QString neu)
    : modell_(modell), zeile_(zeile), spalte_(spalte), neu_(std::move(neu))
{
    setText(modell.headerData(spalte, Qt::Horizontal).toString() + " ändern");
}

void Zellaenderung::redo()
{
    // QUndoStack calls redo on push, so alt_ is filled before undo can need it.
    alt_ = modell_.Zelle_Setzen(zeile_, spalte_, neu_);
}

void Zellaenderung::undo()
{
    modell_.Zelle_Setzen(zeile_, spalte_, alt_);
}
