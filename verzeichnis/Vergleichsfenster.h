#pragma once

// "Vergleich": the substitution check of the rows selected in the register
// window, side by side, with the verdict on each candidate and the user's
// decision; copied as a table, written as PDF or printed with the report's
// head and the edits of those rows not saved, and written into the
// register's row of the substance in use.

#include "register/Versuch.h"
#include "verzeichnis/Bericht.h"
#include "verzeichnis/Entscheidung.h"
#include "verzeichnis/Kopfangaben.h"
#include "verzeichnis/Vergleichsdaten.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class Vergleichsfenster;
}

// What the comparison has of the register window it came from.
struct Vergleichsbezug {
    QString datei;                          // the register's file, by its name
    Bericht::Abweichungsliste abweichungen; // the edits not saved of the rows compared, as the record lists them
    QString verantwortlich;                 // "Erstellt von" of the records' head, where it was given
    // The records' head, asked where needed.
    std::function<std::optional<Kopfangaben>()> angaben;
    // Writes an entry into the substance in use's row (column
    // Pruefspalte); gives the text the cell had.
    std::function<Versuch<QString>(const QString& eintrag)> eintragen;
};

class Vergleichsfenster : public QDialog {
    Q_OBJECT

public:
    Vergleichsfenster(Vergleichsdaten daten, Vergleichsbezug bezug, QWidget* parent = nullptr);
    ~Vergleichsfenster() override;

private:
    void KopierenClick();
    void Als_PdfClick();
    void DruckenClick();
    void UebernehmenClick();
    // The record as it stands now; nothing where the decision lacks who is
    // responsible (the user is told) or its head was not given.
    std::optional<Bericht::Satz> Aufzeichnung();
    Entscheidung Entscheidung_Lesen() const;
    // Tells the user where a decision cannot be recorded as it stands.
    bool Aufzeichenbar_Melden(const Entscheidung& entscheidung);

    std::unique_ptr<Ui::Vergleichsfenster> ui_;
    Vergleichsdaten daten_;
    Vergleichsbezug bezug_;
};
