#pragma once

// "Spalten zuordnen": the user says which column of a register holds what,
// where their names do not tell. Each role with a choice of the register's
// columns, or "(keine)".

#include "register/Spalten.h"

#include <QDialog>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class Spaltenzuordnung;
}
class QComboBox;

// The register's columns as a choice offers them: "(keine)", then each by
// its name, one whose name stands more than once with its place ("Wert
// (Spalte C)"); the column of index i is item i + 1.
QStringList Spaltenangebot(const std::vector<std::string>& kopf);

class Spaltenzuordnung : public QDialog {
    Q_OBJECT

public:
    // `kopf`: the register's columns; `vorschlag`: the column of each role
    // as found so far; `anlass`: why the dialog is asked, where it is.
    Spaltenzuordnung(const std::vector<std::string>& kopf, const Spalten& vorschlag, const QString& anlass,
                     QWidget* parent = nullptr);
    ~Spaltenzuordnung() override;

    // Every role named: a column's name, or "" for none.
    Spaltenwahl Wahl() const;

    // Asks, and gives the user's choice; nothing where the user left it.
    static std::optional<Spaltenwahl> Erfragen(QWidget* eltern, const std::vector<std::string>& kopf,
                                               const Spalten& vorschlag, const QString& anlass = {});

private:
    QComboBox* Auswahl(Rolle rolle) const;
    void Pruefen();

    std::unique_ptr<Ui::Spaltenzuordnung> ui_;
    std::vector<std::string> kopf_;
};
