#pragma once

// What the register window makes of the rows in view for a written record:
// the substitution check of the chosen rows, the report as PDF and on paper.
// Each asks the window for the register as it stands at that moment.

#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The register a record is made of, as the window shows it.
struct Berichtsstand {
    const Registertabelle* tabelle = nullptr; // none where no register is open
    QString pfad;                             // its file
    std::vector<std::size_t> gezeigt;         // the rows shown, in the order shown
    std::vector<std::size_t> gewaehlt;        // the rows chosen, in the order chosen
};

class Berichtsaktionen : public QObject {
    Q_OBJECT

public:
    Berichtsaktionen(QWidget& fenster, Dezimalzeichen dezimal, std::function<Berichtsstand()> stand);

    // The chosen rows side by side in a window of their own; the first one
    // chosen is the substance in use.
    void Vergleichen();
    // The report of the rows shown, and a block for each chosen row: as a
    // PDF file the user names, or through the print dialog.
    void Als_Pdf();
    void Drucken();

signals:
    // What the user must be told, and what the status bar may say.
    void Meldung(const QString& text);
    void Erledigt(const QString& text);

private:
    QString Html(const Berichtsstand& stand) const;

    QWidget& fenster_;
    Dezimalzeichen dezimal_;
    std::function<Berichtsstand()> stand_;
};
