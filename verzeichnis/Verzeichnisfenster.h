#pragma once

// "QBW-Verzeichnis": a whole register of substances rated in one window.
// Opens CSV and Excel registers in the background, shows every row with its
// scores, sorts and filters them, explains the selected row and saves the
// result as CSV or Excel.

#include "dateien/Laden.h"
#include "regional/Dezimalzeichen.h"
#include "verzeichnis/Hintergrund.h"

#include <QFutureWatcher>
#include <QMainWindow>

#include <memory>

namespace Ui {
class Verzeichnisfenster;
}
class Balken;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class Verzeichnisfilter;
class Verzeichnismodell;

class Verzeichnisfenster : public QMainWindow {
    Q_OBJECT

public:
    // `dezimal`: the separator the window shows numbers with, and reads a
    // register with where nothing else decides.
    explicit Verzeichnisfenster(Dezimalzeichen dezimal, QWidget* parent = nullptr);
    ~Verzeichnisfenster() override;

    // Reads a register in the background; it takes the place of the one
    // shown only once it has loaded, and a file that cannot be read leaves
    // the view as it was.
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
    void Aktion_OeffnenClick();
    void Aktion_SpeichernClick();
    void Aktion_KopierenClick();
    void Abbrechen_Click();
    void Laden_Starten(const Ladeauftrag& auftrag);
    void Laden_Fertig();
    void Blatt_Anbieten(const Ladeergebnis& ergebnis);
    void Auswahl_Zeigen();
    void Speichern_Starten(const QString& pfad);
    void Speichern_Fertig();
    void Suche_Anwenden();
    void Nur_Fehler_Umgeschaltet(bool nur_fehler);
    void Dezimal_Gewaehlt(int index);
    void Blatt_Gewaehlt(int index);
    void Zeile_Gewaehlt();
    void Zaehler_Zeigen();
    void Beschaeftigt(const QString& was);
    void Fertig();
    void Meldung(const QString& text);

    std::unique_ptr<Ui::Verzeichnisfenster> ui_;
    Dezimalzeichen dezimal_;
    Verzeichnismodell* modell_;
    Verzeichnisfilter* filter_;
    QTimer* suchpause_;
    QLabel* zaehler_;
    QLabel* dezimalherkunft_;
    QProgressBar* fortschritt_;
    QToolButton* abbrechen_;
    Balken* balken_;
    int balkenspalte_ = -1;
    Hintergrund hintergrund_;
    QFutureWatcher<Ladeergebnis> laden_;
    QFutureWatcher<Versuch<void>> speichern_;
    Ladeauftrag auftrag_;         // of the register shown
    Ladeauftrag auftrag_laufend_; // of the one being read
    Ladeergebnis gezeigt_;        // what it was read with
    QString speicherpfad_;
    bool schliessen_nach_speichern_ = false;
};
