#include "verzeichnis/Berichtsaktionen.h"

#include "verzeichnis/Bericht.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Vergleichsfenster.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

Berichtsaktionen::Berichtsaktionen(QWidget& fenster, Dezimalzeichen dezimal, std::function<Berichtsstand()> stand)
    : QObject(&fenster), fenster_(fenster), dezimal_(dezimal), stand_(std::move(stand))
{
}

void Berichtsaktionen::Vergleichen()
{
    const Berichtsstand stand = stand_();
    if (!stand.tabelle || stand.gewaehlt.size() < 2 || stand.gewaehlt.size() > 4) {
        emit Meldung(
            "Bitte zwei bis vier Zeilen wählen (Strg+Klick): die zuerst gewählte ist der Stoff in Verwendung, "
            "die anderen sind Ersatzstoffe.");
        return;
    }
    auto* vergleich = new Vergleichsfenster(Vergleichsdaten_Machen(*stand.tabelle, stand.gewaehlt, dezimal_),
                                            QFileInfo(stand.pfad).fileName(), &fenster_);
    vergleich->setObjectName("Vergleichsfenster");
    vergleich->show();
}

QString Berichtsaktionen::Html(const Berichtsstand& stand) const
{
    return Bericht::Verzeichnis(*stand.tabelle, QFileInfo(stand.pfad).fileName(), stand.gezeigt, stand.gewaehlt,
                                dezimal_);
}

void Berichtsaktionen::Als_Pdf()
{
    const Berichtsstand stand = stand_();
    if (!stand.tabelle)
        return;
    const QFileInfo quelle(stand.pfad);
    const QString ordner =
        Fenstereinstellungen::Ordner().isEmpty() ? quelle.absolutePath() : Fenstereinstellungen::Ordner();
    QFileDialog dialog(&fenster_, "Bericht als PDF speichern",
                       QDir(ordner).filePath(quelle.completeBaseName() + "_Bericht.pdf"), "PDF (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString pfad = dialog.selectedFiles().front();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Versuch<void> gespeichert = Bericht::Als_Pdf(Html(stand), pfad, quelle.fileName());
    QApplication::restoreOverrideCursor();
    if (!gespeichert)
        emit Meldung(QString::fromStdString(gespeichert.Meldung()));
    else
        emit Erledigt("Bericht gespeichert: " + QDir::toNativeSeparators(pfad));
}

void Berichtsaktionen::Drucken()
{
    const Berichtsstand stand = stand_();
    if (stand.tabelle)
        Bericht::Drucken(Html(stand), QFileInfo(stand.pfad).fileName(), &fenster_);
}
