#pragma once

// What the register window makes of the rows in view for a written record:
// the substitution check of the chosen rows, the report as PDF and on paper.
// Each asks the window for the register as it stands at that moment. A
// report is written in the background, one at a time, while nothing edits
// the register; a long one is asked about first.

#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"
#include "register/Versuch.h"
#include "verzeichnis/Abweichung.h"
#include "verzeichnis/Hintergrundarbeit.h"
#include "verzeichnis/Kopfangaben.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Bearbeitung;
class QWidget;
class Verzeichnisdokument;
namespace Bericht {
struct Inhalt;
}

// The register a record is made of, as the window shows it.
struct Berichtsstand {
    std::shared_ptr<const Registertabelle> tabelle; // none where no register is open
    QString pfad;                                   // its file
    std::vector<std::size_t> gezeigt;               // the rows shown, in the order shown
    std::vector<std::size_t> gewaehlt;              // the rows chosen, in the order chosen
    std::vector<Abweichung> abweichungen;           // its edits not saved
};

class Berichtsaktionen : public QObject {
    Q_OBJECT

public:
    Berichtsaktionen(QWidget& fenster, Hintergrundarbeit& arbeit, Verzeichnisdokument& dokument,
                     Bearbeitung& bearbeitung, Dezimalzeichen anzeige, std::function<Berichtsstand()> stand);

    // The chosen rows side by side in a window of their own; the first one
    // chosen is the substance in use.
    void Vergleichen();
    // The report of the rows shown, and a block for each chosen row: as a
    // PDF file the user names, or through the print dialog.
    void Als_Pdf();
    void Drucken();
    // "Angaben für Berichte": who records are for and by whom, changed.
    void Angaben_Aendern();

signals:
    // What the user must be told, and what the status bar may say.
    void Meldung(const QString& text);
    void Erledigt(const QString& text);

private:
    // Who records are for and by whom: as the user said, asked the first
    // time (with the report's columns of a register with the header
    // `kopf`); nothing where the user leaves the question.
    std::optional<Kopfangaben> Angaben(const std::vector<std::string>& kopf = {});
    std::optional<Bericht::Inhalt> Inhalt_Erfragen(Berichtsstand stand);
    bool Lang_Bestaetigt(const Bericht::Inhalt& inhalt) const;
    void Beginnen(const QString& was, const QString& fertig, const Hintergrundarbeit::Schreiben& schreiben);
    void Fertig(const std::optional<Versuch<void>>& ergebnis);

    QWidget& fenster_;
    Hintergrundarbeit& arbeit_;
    Verzeichnisdokument& dokument_;
    Bearbeitung& bearbeitung_;
    Dezimalzeichen anzeige_;
    std::function<Berichtsstand()> stand_;
    QString fertig_; // what the status bar says once the report under way is written
};
