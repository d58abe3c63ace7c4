/*
 * Runs loads, saves and reports on a thread pool and brings their progress and end back through
 * one QFutureWatcher for each kind of work. A start shows the busy state first and then hands the
 * future to its watcher; an end tidies the status bar first and then emits the result, or nothing.
 * The three kinds share one progress bar, one message and one button, which stay until no watched
 * job is running.
 */
#include "verzeichnis/Hintergrundarbeit.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtConcurrent>

Hintergrundarbeit::Hintergrundarbeit(QStatusBar& leiste, std::unique_ptr<Hintergrund> hintergrund, QObject* parent)
    : QObject(parent), leiste_(leiste), fortschritt_(new QProgressBar(&leiste)), abbrechen_(new QToolButton(&leiste)),
      hintergrund_(std::move(hintergrund)), laden_(this), speichern_(this), bericht_(this)
{
    laden_.setObjectName("Laden");
    speichern_.setObjectName("Speichern");
    fortschritt_->setObjectName("Fortschritt");
    fortschritt_->setRange(0, Fortschritt_Max);
    fortschritt_->setMaximumWidth(200);
    fortschritt_->setAccessibleName("Fortschritt");
    abbrechen_->setObjectName("Abbrechen");
    abbrechen_->setText("Abbrechen");
    abbrechen_->setAccessibleName("Abbrechen");
    leiste.addPermanentWidget(fortschritt_);
    leiste.addPermanentWidget(abbrechen_);
    fortschritt_->hide();
    abbrechen_->hide();

    // One button for all three: pressing it gives up whatever is under way, a save along with a
    // load.
    connect(abbrechen_, &QToolButton::clicked, &laden_, &QFutureWatcher<Ladeergebnis>::cancel);
    connect(abbrechen_, &QToolButton::clicked, &speichern_, &QFutureWatcher<Versuch<void>>::cancel);
    connect(abbrechen_, &QToolButton::clicked, &bericht_, &QFutureWatcher<Versuch<void>>::cancel);
    connect(&laden_, &QFutureWatcher<Ladeergebnis>::progressValueChanged, fortschritt_, &QProgressBar::setValue);
    connect(&laden_, &QFutureWatcher<Ladeergebnis>::finished, this, &Hintergrundarbeit::Laden_Fertig);
    connect(&speichern_, &QFutureWatcher<Versuch<void>>::progressValueChanged, fortschritt_, &QProgressBar::setValue);
    connect(&speichern_, &QFutureWatcher<Versuch<void>>::finished, this, &Hintergrundarbeit::Speichern_Fertig);
    connect(&bericht_, &QFutureWatcher<Versuch<void>>::progressValueChanged, fortschritt_, &QProgressBar::setValue);
    connect(&bericht_, &QFutureWatcher<Versuch<void>>::finished, this, [this] {
        Fertig();
        const QFuture<Versuch<void>> ergebnis = bericht_.future();
        // result() needs a result to be there, so a job that was cancelled or ended without one is
        // reported as nothing.
        emit Bericht_Fertig(ergebnis.isCanceled() || ergebnis.resultCount() == 0
                                ? std::nullopt
                                : std::optional<Versuch<void>>(ergebnis.result()));
    });
}

Hintergrundarbeit::~Hintergrundarbeit()
{
    // Cancelling only raises a flag that the jobs ask for. It has to come before the members go:
    // hintergrund_ is declared ahead of the watchers, so it is destroyed after them and waits for
    // jobs that already know they are to stop.
    laden_.cancel();
    speichern_.cancel();
    bericht_.cancel();
}

QFuture<Ladeergebnis> Hintergrundarbeit::Laden_Beginnen(Hintergrund& hintergrund, const Leseauftrag& auftrag)
{
    // The request is captured by value, as the job may outlive the caller's copy. The leading ::
    // is needed because inside the class Laden means the member.
    return QtConcurrent::run(hintergrund.Pool(),
                             [auftrag](QPromise<Ladeergebnis>& promise) { ::Laden(promise, auftrag); });
}

void Hintergrundarbeit::Laden(const Leseauftrag& auftrag)
{
    Laden(auftrag, Laden_Beginnen(*hintergrund_, auftrag));
}

void Hintergrundarbeit::Laden(const Leseauftrag& auftrag, const QFuture<Ladeergebnis>& laufend)
{
    // setFuture alone would only stop watching the old load, which would read on and hold its
    // thread. The new future may already have finished: the connections stand since the
    // constructor, so its end is still reported.
    laden_.cancel();
    Beschaeftigt("Lese " + QFileInfo(auftrag.pfad).fileName() + " …");
    ladeauftrag_ = auftrag;
    laden_.setFuture(laufend);
}

QFuture<Versuch<void>> Hintergrundarbeit::Schreiben_Beginnen(const Schreiben& schreiben)
{
    return QtConcurrent::run(hintergrund_->Pool(), [schreiben](QPromise<Versuch<void>>& promise) {
        promise.setProgressRange(0, Fortschritt_Max);
        // The share written runs from 0 to 1, so 0.5 puts the bar at half of Fortschritt_Max. The
        // answer false tells the writer, at its next question, that it was cancelled.
        promise.addResult(schreiben([&promise](double anteil) {
            promise.setProgressValue(static_cast<int>(anteil * Fortschritt_Max));
            return !promise.isCanceled();
        }));
    });
}

void Hintergrundarbeit::Speichern(const QString& pfad, const Schreiben& schreiben)
{
    // Unlike a load, a save does not cancel the one before: the watcher would turn to the new
    // write while the old went on. Begin one only while Speichert() is false.
    speicherpfad_ = pfad;
    Beschaeftigt("Speichere " + QFileInfo(pfad).fileName() + " …");
    speichern_.setFuture(Schreiben_Beginnen(schreiben));
}

void Hintergrundarbeit::Berichten(const QString& was, const Schreiben& schreiben)
{
    Beschaeftigt(was);
    bericht_.setFuture(Schreiben_Beginnen(schreiben));
}

void Hintergrundarbeit::Laden_Fertig()
{
    // Tidied before the signal goes out: a slot may begin the next job at once, and its message
    // must not be cleared again.
    Fertig();
    const QFuture<Ladeergebnis> ergebnis = laden_.future();
    emit Geladen(ergebnis.isCanceled() || ergebnis.resultCount() == 0 ? std::nullopt
                                                                      : std::optional<Ladeergebnis>(ergebnis.result()));
}

void Hintergrundarbeit::Speichern_Fertig()
{
    Fertig();
    const QFuture<Versuch<void>> ergebnis = speichern_.future();
    emit Gespeichert(ergebnis.isCanceled() || ergebnis.resultCount() == 0
                         ? std::nullopt
                         : std::optional<Versuch<void>>(ergebnis.result()));
}

void Hintergrundarbeit::Beschaeftigt(const QString& was)
{
    leiste_.showMessage(was);
    fortschritt_->setValue(0);
    fortschritt_->show();
    abbrechen_->show();
}

void Hintergrundarbeit::Fertig()
{
    // When a load ends during a save, the bar and the button stay for the save, whose own end then
    // clears them.
    if (laden_.isRunning() || speichern_.isRunning() || bericht_.isRunning())
        return;
    leiste_.clearMessage();
    fortschritt_->hide();
    abbrechen_->hide();
}
