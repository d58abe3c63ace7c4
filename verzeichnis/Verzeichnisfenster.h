#pragma once

// "QBW-Verzeichnis": a whole register of substances rated in one window.
// Opens CSV and Excel registers in the background, shows every row with its
// scores, sorts and filters them, explains the selected row, lets its cells
// be changed (and the changes undone) and saves the result as CSV or Excel.
// The window composes its jobs: the work in the background
// (Hintergrundarbeit), where a save goes (Speicherziel), the records made of
// the register (Berichtsaktionen); the register open is its document
// (Verzeichnisdokument), which it shows.

#include "dateien/Laden.h"
#include "evaluation/Dezimalzeichen.h"
#include "verzeichnis/Hintergrund.h"

#include <QFuture>
#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class Verzeichnisfenster;
}
class Auswahlfolge;
class Balken;
class Bearbeitung;
class Berichtsaktionen;
class Hilfefenster;
class Hintergrundarbeit;
class Leseauswahl;
struct Mappenblaetter;
class QLabel;
class QTimer;
class Zelleditor;
class Verzeichnisdokument;
class Verzeichnisfilter;
class Verzeichnismodell;

// A register being read before its window is made (Vorab_Laden), on
// threads the window then takes over as its own.
struct Vorabladen {
    std::unique_ptr<Hintergrund> hintergrund;
    Leseauftrag auftrag;
    QFuture<Ladeergebnis> ergebnis;
};

class Verzeichnisfenster : public QMainWindow {
    Q_OBJECT

public:
    // `anzeige`: the separator the window shows numbers with, and reads a
    // register with where nothing else decides.
    explicit Verzeichnisfenster(Dezimalzeichen anzeige, QWidget* parent = nullptr);
    // The window of a register being read, which it shows as Oeffnen would.
    explicit Verzeichnisfenster(Vorabladen vorab, QWidget* parent = nullptr);
    ~Verzeichnisfenster() override;

    // Begins reading a register for a window that shows numbers with
    // `anzeige`: a program named with one reads it while Qt starts and the
    // window is made. Needs no application object.
    static Vorabladen Vorab_Laden(const QString& pfad, Dezimalzeichen anzeige);

    // Reads a register in the background; it takes the place of the one
    // shown only once it has loaded, and a file that cannot be read leaves
    // the view as it was. Changes not saved are asked about first.
    void Oeffnen(const QString& pfad);

    // Saves the rated register, as Excel for ".xlsx" and as CSV otherwise.
    // Asks before writing over the opened file.
    void Speichern(const QString& pfad);

signals:
    // A load or a save has ended, whichever way.
    void Geladen();
    void Gespeichert();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Verzeichnisfenster(Dezimalzeichen anzeige, std::unique_ptr<Hintergrund> hintergrund, QWidget* parent);
    void Tabelle_Einrichten();
    void Bearbeiten_Einrichten();
    void Statusleiste_Einrichten();
    void Verbinden();
    static Leseauftrag Auftrag(const QString& pfad, Dezimalzeichen anzeige);

    void Aktion_OeffnenClick();
    void Aktion_SpeichernClick();
    void Aktion_KopierenClick();
    void Aktion_In_VerwendungClick();
    void Aktion_Spalten_ZuordnenClick();
    void Laden_Starten(const Leseauftrag& auftrag);
    // Runs `weiter` where there are no changes left unsaved: after the user
    // saved them or let them go.
    void Nach_Rueckfrage(std::function<void()> weiter);
    void Laden_Fertig(const std::optional<Ladeergebnis>& ergebnis);
    void Zeigen(Ladeergebnis ergebnis);
    void Auswahl_Zeigen();
    void Balken_Setzen();
    void Speichern_Fertig(const std::optional<Versuch<void>>& ergebnis);
    void Titel_Setzen();
    void Schliessen_Waehrend_Speichern(QCloseEvent* event);
    void Suche_Anwenden();
    void Geaendert();
    void Ansicht_Geaendert();
    void Zeile_Gewaehlt();
    void Zaehler_Zeigen();
    void Meldung(const QString& text);
    void Hilfe_Zeigen();

    std::unique_ptr<Ui::Verzeichnisfenster> ui_;
    Dezimalzeichen anzeige_;
    Verzeichnisdokument* dokument_;
    Verzeichnismodell* modell_;
    Bearbeitung* bearbeitung_;
    Verzeichnisfilter* filter_;
    Zelleditor* editor_;
    QTimer* suchpause_;
    QLabel* zaehler_;
    QLabel* ohne_spalte_;
    Balken* balken_;
    int balkenspalte_ = -1;
    Hintergrundarbeit* hintergrund_;
    Auswahlfolge* auswahlfolge_;
    Berichtsaktionen* berichte_;
    Leseauswahl* leseauswahl_;
    Hilfefenster* hilfe_ = nullptr;
    std::function<void()> nach_speichern_; // what waits for the save to succeed
    // The worksheets of the workbook the save under way writes, once written.
    std::shared_ptr<const Mappenblaetter> gespeicherte_blaetter_;
};
