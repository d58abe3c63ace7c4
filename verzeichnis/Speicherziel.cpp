#include "verzeichnis/Speicherziel.h"

#include "dateien/Excelgrenzen.h"
#include "dateien/Lesen.h"
#include "dateien/Mappenschreiber.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Programmname.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace Speicherziel {

namespace {

bool Ersetzen_Erlaubt(QWidget* eltern, const QString& pfad)
{
    return QMessageBox::question(eltern, Programmname(),
                                 "Die Datei „" + QFileInfo(pfad).fileName() + "“ gibt es schon. Ersetzen?") ==
           QMessageBox::Yes;
}

// A workbook there that cannot be read whole is not written over: its
// sheets would be lost. The user is told why and may choose another name.
bool Anderer_Name_Gewollt(QWidget* eltern, const QString& ziel, const QString& warum)
{
    QMessageBox frage(QMessageBox::Warning, Programmname(),
                      "„" + QFileInfo(ziel).fileName() +
                          "“ lässt sich nicht ganz lesen; beim Überschreiben gingen ihre Tabellenblätter verloren, "
                          "darum bleibt sie, wie sie ist.\n\n" +
                          warum + "\n\nBitte unter einem anderen Namen speichern.",
                      QMessageBox::NoButton, eltern);
    QPushButton* anders = frage.addButton("Anderer Name …", QMessageBox::AcceptRole);
    frage.addButton(QMessageBox::Cancel);
    frage.setDefaultButton(anders);
    frage.exec();
    return frage.clickedButton() == anders;
}

// „Lager“, „Notizen“ (ausgeblendet)
QString Blattnamen(const QList<Blattinfo>& blaetter)
{
    QStringList namen;
    for (const Blattinfo& blatt : blaetter)
        namen << "„" + Fremdtext(blatt.name) + "“" + (blatt.ausgeblendet ? " (ausgeblendet)" : "");
    return namen.join(", ");
}

// The sheet the register takes the place of, where the workbook has others
// beside it, and the opened register, are written over only as the user
// says; a sheet added takes nothing away.
bool Ueberschreiben_Erlaubt(QWidget* eltern, const QString& pfad, bool geoeffnet, QList<Blattinfo> blaetter,
                            int ersetzt)
{
    QString frage = geoeffnet ? "„" + QFileInfo(pfad).fileName() + "“ ist das geöffnete Verzeichnis. " : QString();
    if (ersetzt >= 0 && blaetter.size() > 1) {
        const QString blatt = Fremdtext(blaetter.takeAt(ersetzt).name);
        frage += "Das Blatt „" + blatt + "“ wird durch das bewertete Verzeichnis ersetzt; " +
                 (blaetter.size() == 1 ? "das andere Blatt " + Blattnamen(blaetter) + " bleibt"
                                       : "die anderen Blätter " + Blattnamen(blaetter) + " bleiben") +
                 ", wie " + (blaetter.size() == 1 ? "es ist" : "sie sind") + ".\n\nErsetzen?";
    } else if (geoeffnet && ersetzt >= 0) {
        frage += "Wirklich mit dem Ergebnis überschreiben?";
    } else {
        return true;
    }
    return QMessageBox::question(eltern, Programmname(), frage, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

// "Die Zeilen 3, 17 haben Zellen mit mehr als 32767 Zeichen …": the
// rows of the file a workbook would cut.
QString Zu_Lang(const Registertabelle& tabelle)
{
    constexpr std::size_t Genannt = 5;
    // Asks for one row more than are named: a sixth in the list tells that there are others, and
    // brings in " und weitere".
    const std::vector<std::size_t> zeilen = Zu_Lange_Zellen(tabelle, Genannt + 1);
    QStringList nummern;
    // The table's row index is turned into the row of the file, which is what the user can look
    // up.
    for (std::size_t i = 0; i < std::min(zeilen.size(), Genannt); ++i)
        nummern << QString::number(tabelle.Quellzeile(zeilen[i]));
    // Expects at least one row: with none, the plural would stand without a number. Pruefen calls
    // it only after finding one.
    QString welche = nummern.size() == 1 ? "Zeile " + nummern.front() + " hat eine Zelle"
                                         : "Die Zeilen " + nummern.join(", ") +
                                               (zeilen.size() > Genannt ? " und weitere" : "") + " haben Zellen";
    return welche + QString(" mit mehr als %1 Zeichen; eine Excel-Zelle fasst nicht mehr, der Rest ginge verloren.")
                        .arg(Excel_Max_Zeichen);
}

} // namespace

bool Ist_Arbeitsmappe(const QString& pfad)
{
    // Case does not matter, so "Liste.XLSX" counts as a workbook too.
    return QFileInfo(pfad).suffix().compare("xlsx", Qt::CaseInsensitive) == 0;
}

std::optional<QString> Erfragen(QWidget* eltern, const QString& geoeffnet)
{
    const QFileInfo quelle(geoeffnet);
    // The remembered folder goes first; the opened register's folder serves only until there is
    // one.
    const QString ordner =
        Fenstereinstellungen::Ordner().isEmpty() ? quelle.absolutePath() : Fenstereinstellungen::Ordner();
    QFileDialog dialog(eltern, "Speichern unter", QDir(ordner).filePath(quelle.completeBaseName() + "_bewertet.xlsx"),
                       "Excel-Arbeitsmappe (*.xlsx);;CSV (*.csv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The ending is added by the dialog, so that its question whether to
    // replace a file asks about the file that will be written.
    dialog.setDefaultSuffix("xlsx");
    // Keeps the ending in step with the format chosen: after a change to CSV, "Liste" becomes
    // "Liste.csv". The preset "xlsx" matches the first filter, for which no signal need come.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.startsWith("CSV") ? "csv" : "xlsx");
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString pfad = dialog.selectedFiles().front();
    // A dialog of the desktop may leave the ending to the program: then the
    // program asks what the dialog did not.
    if (QFileInfo(pfad).suffix().isEmpty()) {
        // The dialog can have asked only about the name without its ending, so the completed name
        // is checked for an existing file here.
        pfad += "." + dialog.defaultSuffix();
        if (QFileInfo::exists(pfad) && !Ersetzen_Erlaubt(eltern, pfad))
            return std::nullopt;
    }
    return pfad;
}

std::optional<Ziel> Pruefen(QWidget* eltern, const Registertabelle& tabelle, const QString& geoeffnet,
                            const QString& blatt, const QString& ziel)
{
    const auto ist_die_geoeffnete = [&geoeffnet](const QString& datei) {
        const QFileInfo a(datei);
        return a.exists() && a.canonicalFilePath() == QFileInfo(geoeffnet).canonicalFilePath();
    };
    QString pfad = ziel;
    // What a workbook cannot hold whole goes to CSV beside it, where the user
    // agrees.
    const auto als_csv = [&](const QString& warum) {
        if (QMessageBox::question(eltern, Programmname(), warum + "\n\nStattdessen als CSV speichern?") !=
            QMessageBox::Yes)
            return false;
        pfad = QFileInfo(pfad).absoluteDir().filePath(QFileInfo(pfad).completeBaseName() + ".csv");
        return !QFileInfo::exists(pfad) || ist_die_geoeffnete(pfad) || Ersetzen_Erlaubt(eltern, pfad);
    };
    if (Ist_Arbeitsmappe(pfad) && !Passt_In_Arbeitsmappe(tabelle) &&
        !als_csv(QString("Das Verzeichnis hat %1 Zeilen; ein Excel-Tabellenblatt fasst nur %2.")
                     .arg(tabelle.Zeilen())
                     .arg(Excel_Max_Zeilen - 1)))
        return std::nullopt;
    if (Ist_Arbeitsmappe(pfad) && !Zu_Lange_Zellen(tabelle, 1).empty() && !als_csv(Zu_Lang(tabelle)))
        return std::nullopt;
    const bool geoeffnet_ueberschreiben = ist_die_geoeffnete(pfad);
    const QString gelesen_aus = geoeffnet_ueberschreiben ? blatt : QString();
    if (Ist_Arbeitsmappe(pfad) && QFileInfo::exists(pfad)) {
        const Versuch<QList<Blattinfo>> blaetter = Blaetter(pfad);
        if (!blaetter) {
            if (!Anderer_Name_Gewollt(eltern, pfad, QString::fromStdString(blaetter.Meldung())))
                return std::nullopt;
            const std::optional<QString> anders = Erfragen(eltern, geoeffnet);
            return anders ? Pruefen(eltern, tabelle, geoeffnet, blatt, *anders) : std::nullopt;
        }
        if (!Ueberschreiben_Erlaubt(eltern, pfad, geoeffnet_ueberschreiben, *blaetter,
                                    Ersetztes_Blatt(*blaetter, gelesen_aus)))
            return std::nullopt;
    } else if (geoeffnet_ueberschreiben && !Ueberschreiben_Erlaubt(eltern, pfad, true, {}, 0)) {
        return std::nullopt;
    }
    return Ziel{pfad, gelesen_aus};
}

} // namespace Speicherziel
