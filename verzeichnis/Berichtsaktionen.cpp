/*
 * Starts the comparison, the PDF report and the printed report from a snapshot of what the window
 * shows, which stand_ supplies. Both reports pass through Inhalt_Erfragen, which settles whether
 * one may begin and with what content, then through a file or print dialog, and end in Beginnen.
 * That locks the document and hands the job to arbeit_; its signal Bericht_Fertig leads to Fertig,
 * which unlocks the document and reports the outcome.
 */
#include "verzeichnis/Berichtsaktionen.h"

#include "verzeichnis/Bearbeitung.h"
#include "verzeichnis/Bericht.h"
#include "verzeichnis/Berichtsangaben.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Vergleichsfenster.h"
#include "verzeichnis/Verzeichnisdokument.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

Berichtsaktionen::Berichtsaktionen(QWidget& fenster, Hintergrundarbeit& arbeit, Verzeichnisdokument& dokument,
                                   Bearbeitung& bearbeitung, Dezimalzeichen anzeige,
                                   std::function<Berichtsstand()> stand)
    : QObject(&fenster), fenster_(fenster), arbeit_(arbeit), dokument_(dokument), bearbeitung_(bearbeitung),
      anzeige_(anzeige), stand_(std::move(stand))
{
    connect(&arbeit_, &Hintergrundarbeit::Bericht_Fertig, this, &Berichtsaktionen::Fertig);
}

void Berichtsaktionen::Vergleichen()
{
    Berichtsstand stand = stand_();
    if (!stand.tabelle || stand.gewaehlt.size() < 2 || stand.gewaehlt.size() > 4) {
        emit Meldung(
            "Bitte zwei bis vier Zeilen wählen (Strg+Klick): die zuerst gewählte ist der Stoff in Verwendung, "
            "die anderen sind Ersatzstoffe.");
        return;
    }
    // The edits not saved of the rows compared.
    std::erase_if(stand.abweichungen, [&stand](const Abweichung& a) {
        // Only edits in the compared rows stay; with at most four rows chosen, a plain search
        // through them is enough.
        return std::find(stand.gewaehlt.begin(), stand.gewaehlt.end(), a.zeile) == stand.gewaehlt.end();
    });
    // The entry goes into the register compared, and only while it is the
    // one shown.
    Vergleichsbezug bezug{
        QFileInfo(stand.pfad).fileName(), Bericht::Abweichungen(*stand.tabelle, stand.abweichungen),
        Fenstereinstellungen::Berichtsangaben().value_or(Kopfangaben{}).ersteller, [this] { return Angaben(); },
        [this, tabelle = std::weak_ptr<const Registertabelle>(stand.tabelle), zeile = stand.gewaehlt.front()](
            const QString& eintrag) { return bearbeitung_.Eintragen(tabelle, zeile, Pruefspalte, eintrag); }};
    // Shown without waiting, so the main window stays usable beside it; as its parent, that window
    // destroys it at the latest when it is itself destroyed.
    auto* vergleich = new Vergleichsfenster(Vergleichsdaten_Machen(*stand.tabelle, stand.gewaehlt, anzeige_),
                                            std::move(bezug), &fenster_);
    vergleich->setObjectName("Vergleichsfenster");
    vergleich->show();
}

std::optional<Kopfangaben> Berichtsaktionen::Angaben(const std::vector<std::string>& kopf)
{
    // A record names who made it: where that was not said, it is asked.
    if (std::optional<Kopfangaben> angaben = Fenstereinstellungen::Berichtsangaben();
        angaben && !angaben->ersteller.isEmpty())
        return angaben;
    // An empty optional stops the report in Inhalt_Erfragen.
    return Berichtsangaben::Erfragen(&fenster_, kopf);
}

void Berichtsaktionen::Angaben_Aendern()
{
    // With no register open an empty header is passed, so the details can be changed all the same.
    const std::shared_ptr<const Registertabelle> tabelle = stand_().tabelle;
    Berichtsangaben::Erfragen(&fenster_, tabelle ? tabelle->Kopf() : std::vector<std::string>());
}

// The register as it stands, where a report may be begun on it.
std::optional<Bericht::Inhalt> Berichtsaktionen::Inhalt_Erfragen(Berichtsstand stand)
{
    if (arbeit_.Berichtet()) {
        emit Meldung(
            "Ein Bericht wird noch geschrieben. Bitte warten Sie, bis er fertig ist, oder brechen Sie ihn ab.");
        return std::nullopt;
    }
    if (!stand.tabelle)
        return std::nullopt;
    // Read before the table is moved out of stand, and needed already for the page count in
    // Lang_Bestaetigt. It is read again below, since the question in between may change the
    // choice.
    const Berichtsspalten spalten = Fenstereinstellungen::Berichtsspalten_Fuer(stand.tabelle->Kopf());
    Bericht::Inhalt inhalt{std::move(stand.tabelle),
                           QFileInfo(stand.pfad).fileName(),
                           std::move(stand.gezeigt),
                           std::move(stand.gewaehlt),
                           anzeige_,
                           {},
                           std::move(stand.abweichungen),
                           spalten};
    if (!Lang_Bestaetigt(inhalt))
        return std::nullopt;
    const std::optional<Kopfangaben> angaben = Angaben(inhalt.tabelle->Kopf());
    if (!angaben)
        return std::nullopt;
    inhalt.angaben = *angaben;
    // The first report asks for its columns too.
    inhalt.spalten = Fenstereinstellungen::Berichtsspalten_Fuer(inhalt.tabelle->Kopf());
    return inhalt;
}

// A ranking of thousands of rows is rarely what is meant: the filter may
// have been forgotten.
bool Berichtsaktionen::Lang_Bestaetigt(const Bericht::Inhalt& inhalt) const
{
    // Exactly 3000 rows pass without a question; 3001 bring it up.
    if (inhalt.gezeigt.size() <= Bericht::Viele_Zeilen)
        return true;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QMessageBox frage(
        QMessageBox::Question, "Langer Bericht",
        QString("Die Rangliste umfasst %1 Stoffe, der Bericht %2 Seiten. Trotzdem erstellen?\n\n"
                "Mit der Suche, „nur Zeilen mit Fehlern“ oder „nur KMR-Stoffe“ lässt sich die Rangliste vorher "
                "eingrenzen.")
            .arg(deutsch.toString(static_cast<qulonglong>(inhalt.gezeigt.size())),
                 deutsch.toString(Bericht::Seiten(inhalt))),
        QMessageBox::Yes | QMessageBox::No, &fenster_);
    frage.setObjectName("Langer_Bericht");
    frage.button(QMessageBox::Yes)->setText("Erstellen");
    frage.button(QMessageBox::No)->setText("Nicht erstellen");
    // Enter alone does not start the long report.
    frage.setDefaultButton(QMessageBox::No);
    return frage.exec() == QMessageBox::Yes;
}

void Berichtsaktionen::Als_Pdf()
{
    Berichtsstand stand = stand_();
    // Copied first, because stand is moved away in the next step while the path is still needed
    // for the folder and the suggested name.
    const QString quelle = stand.pfad;
    const std::optional<Bericht::Inhalt> inhalt = Inhalt_Erfragen(std::move(stand));
    if (!inhalt)
        return;
    // The remembered folder comes first; where there is none, the register's own.
    const QString ordner =
        Fenstereinstellungen::Ordner().isEmpty() ? QFileInfo(quelle).absolutePath() : Fenstereinstellungen::Ordner();
    // Only the last suffix is dropped: "Lager.Nord.csv" suggests "Lager.Nord_Bericht.pdf".
    QFileDialog dialog(&fenster_, "Bericht als PDF speichern",
                       QDir(ordner).filePath(QFileInfo(quelle).completeBaseName() + "_Bericht.pdf"), "PDF (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString pfad = dialog.selectedFiles().front();
    // Content and path are captured by value, as the job may run on after this function has
    // returned.
    Beginnen("Schreibe den Bericht " + QFileInfo(pfad).fileName() + " …",
             "Bericht gespeichert: " + QDir::toNativeSeparators(pfad),
             [inhalt = *inhalt, pfad](const Bericht::Fortschritt& weiter) {
                 return Bericht::Als_Pdf(inhalt, pfad, weiter);
             });
}

void Berichtsaktionen::Drucken()
{
    const std::optional<Bericht::Inhalt> inhalt = Inhalt_Erfragen(stand_());
    if (!inhalt)
        return;
    // Shared, because a QPrinter cannot be copied while the std::function that carries it must be;
    // the job's share keeps it alive beyond this function.
    auto drucker = std::make_shared<QPrinter>(QPrinter::HighResolution);
    drucker->setDocName("QBW-Bericht: " + inhalt->datei);
    QPrintDialog dialog(drucker.get(), &fenster_);
    dialog.setWindowTitle("Bericht drucken");
    if (dialog.exec() != QDialog::Accepted)
        return;
    Beginnen("Drucke den Bericht …", "Bericht gedruckt.",
             [inhalt = *inhalt, drucker](const Bericht::Fortschritt& weiter) -> Versuch<void> {
                 Bericht::Drucken(inhalt, *drucker, weiter);
                 return {};
             });
}

void Berichtsaktionen::Beginnen(const QString& was, const QString& fertig,
                                const Hintergrundarbeit::Schreiben& schreiben)
{
    // The closing message is kept for Fertig. One member is enough, since Inhalt_Erfragen turns a
    // second report away while one is running.
    fertig_ = fertig;
    // Locked before the job starts and released only in Fertig, so the table is not edited through
    // Bearbeitung while it is being read.
    dokument_.Sperren();
    arbeit_.Berichten(was, schreiben);
}

void Berichtsaktionen::Fertig(const std::optional<Versuch<void>>& ergebnis)
{
    // Released first and on every outcome, or the register would stay locked after a stopped or
    // failed report.
    dokument_.Freigeben();
    // An empty optional means stopped, a Versuch without success carries the error's text, and
    // otherwise the message stored by Beginnen is sent.
    if (!ergebnis)
        emit Erledigt("Bericht abgebrochen.");
    else if (!*ergebnis)
        emit Meldung(QString::fromStdString(ergebnis->Meldung()));
    else
        emit Erledigt(fertig_);
}
