#include "verzeichnis/Zellaenderung.h"

#include "verzeichnis/Verzeichnismodell.h"

Zellaenderung::Zellaenderung(Verzeichnismodell& modell, int zeile, int spalte, QString neu)
    : modell_(modell), zeile_(zeile), spalte_(spalte), neu_(std::move(neu))
{
    setText(modell.headerData(spalte, Qt::Horizontal).toString() + " ändern");
}

void Zellaenderung::redo()
{
    alt_ = modell_.Zelle_Setzen(zeile_, spalte_, neu_);
}

void Zellaenderung::undo()
{
    modell_.Zelle_Setzen(zeile_, spalte_, alt_);
}

Spalteneintrag::Spalteneintrag(Verzeichnismodell& modell, int zeile, QString spalte, QString neu)
    : modell_(modell), zeile_(zeile), name_(std::move(spalte)), neu_(std::move(neu))
{
    setText(name_ + " eintragen");
}

void Spalteneintrag::redo()
{
    const std::size_t spalte = modell_.Tabelle()->Spalte_Namens(name_.toStdString());
    angefuegt_ = spalte == Keine_Spalte;
    spalte_ = angefuegt_ ? modell_.Spalte_Anfuegen(name_) : static_cast<int>(spalte);
    alt_ = modell_.Zelle_Setzen(zeile_, spalte_, neu_);
}

void Spalteneintrag::undo()
{
    modell_.Zelle_Setzen(zeile_, spalte_, alt_);
    if (angefuegt_)
        modell_.Letzte_Spalte_Entfernen();
}
