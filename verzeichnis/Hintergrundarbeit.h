#pragma once

// The register window's work in the background: reading a register, saving
// one and writing its report, on threads of the window's own (Hintergrund),
// with progress and "Abbrechen" in the status bar. A load begun gives up the
// one before; one save and one report at a time.

#include "dateien/Laden.h"
#include "dateien/Speichern.h"
#include "verzeichnis/Hintergrund.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QProgressBar;
class QStatusBar;
class QToolButton;

class Hintergrundarbeit : public QObject {
    Q_OBJECT

public:
    Hintergrundarbeit(QStatusBar& leiste, std::unique_ptr<Hintergrund> hintergrund, QObject* parent);
    // What still runs is stopped; Hintergrund waits for it a short while.
    ~Hintergrundarbeit() override;

    // Reads a register on threads of `hintergrund`: for a window not made
    // yet, which takes the reading over.
    static QFuture<Ladeergebnis> Laden_Beginnen(Hintergrund& hintergrund, const Leseauftrag& auftrag);

    // Reads a register; a load under way is given up for it.
    void Laden(const Leseauftrag& auftrag);
    // Takes over a reading begun by Laden_Beginnen.
    void Laden(const Leseauftrag& auftrag, const QFuture<Ladeergebnis>& laufend);
    // The request of the load under way, or of the last one.
    const Leseauftrag& Ladeauftrag() const { return ladeauftrag_; }

    // Saves through `schreiben`, which writes the file on a worker thread
    // and asks `weiter` now and then.
    using Schreiben = std::function<Versuch<void>(const Speicherfortschritt& weiter)>;
    void Speichern(const QString& pfad, const Schreiben& schreiben);
    bool Speichert() const { return speichern_.isRunning(); }
    const QString& Speicherpfad() const { return speicherpfad_; }

    // Writes a report through `schreiben`, as Speichern writes a register;
    // `was` says what in the status bar.
    void Berichten(const QString& was, const Schreiben& schreiben);
    bool Berichtet() const { return bericht_.isRunning(); }

    void Laden_Abbrechen() { laden_.cancel(); }
    void Speichern_Abbrechen() { speichern_.cancel(); }

signals:
    // A load has ended: its result; nothing where it was given up.
    void Geladen(const std::optional<Ladeergebnis>& ergebnis);
    // A save has ended: its outcome; nothing where it was given up.
    void Gespeichert(const std::optional<Versuch<void>>& ergebnis);
    // A report has ended, likewise.
    void Bericht_Fertig(const std::optional<Versuch<void>>& ergebnis);

private:
    void Beschaeftigt(const QString& was);
    void Laden_Fertig();
    void Speichern_Fertig();
    void Fertig();
    QFuture<Versuch<void>> Schreiben_Beginnen(const Schreiben& schreiben);

    QStatusBar& leiste_;
    QProgressBar* fortschritt_;
    QToolButton* abbrechen_;
    std::unique_ptr<Hintergrund> hintergrund_;
    QFutureWatcher<Ladeergebnis> laden_;
    QFutureWatcher<Versuch<void>> speichern_;
    QFutureWatcher<Versuch<void>> bericht_;
    Leseauftrag ladeauftrag_;
    QString speicherpfad_;
};
