#pragma once

// One change of a cell of the register, as the undo stack keeps it.

#include <QString>
#include <QUndoCommand>

class Verzeichnismodell;

class Zellaenderung : public QUndoCommand {
public:
    Zellaenderung(Verzeichnismodell& modell, int zeile, int spalte, QString neu);
    void redo() override;
    void undo() override;

private:
    Verzeichnismodell& modell_;
    int zeile_;
    int spalte_;
    QString neu_;
    QString alt_;
};
