#include "verzeichnis/Speicherziel.h"

#include "dateien/Excelgrenzen.h"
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

// The register's workbook holds other sheets, which a save, writing the
// register alone, would lose: the user is told so and may choose another
// name.
bool Anderer_Name_Gewollt(QWidget* eltern, const QString& ziel, const QList<Blattinfo>& blaetter)
{
    QStringList namen;
    for (const Blattinfo& blatt : blaetter)
        namen << "„" + Fremdtext(blatt.name) + "“";
    QMessageBox frage(QMessageBox::Warning, Programmname(),
                      "„" + QFileInfo(ziel).fileName() + "“ hat " + QString::number(blaetter.size()) +
                          " Tabellenblätter (" + namen.join(", ") +
                          "). Gespeichert wird nur das Verzeichnis; beim Überschreiben gingen die anderen Blätter "
                          "verloren.\n\nBitte unter einem anderen Namen speichern.",
                      QMessageBox::NoButton, eltern);
    QPushButton* anders = frage.addButton("Anderer Name …", QMessageBox::AcceptRole);
    frage.addButton(QMessageBox::Cancel);
    frage.setDefaultButton(anders);
    frage.exec();
    return frage.clickedButton() == anders;
}

// "Die Zeilen 3, 17 haben Zellen mit mehr als 32767 Zeichen …": the
// rows of the file a workbook would cut.
QString Zu_Lang(const Registertabelle& tabelle)
{
    constexpr std::size_t Genannt = 5;
    const std::vector<std::size_t> zeilen = Zu_Lange_Zellen(tabelle, Genannt + 1);
    QStringList nummern;
    for (std::size_t i = 0; i < std::min(zeilen.size(), Genannt); ++i)
        nummern << QString::number(tabelle.Quellzeile(zeilen[i]));
    QString welche = nummern.size() == 1 ? "Zeile " + nummern.front() + " hat eine Zelle"
                                         : "Die Zeilen " + nummern.join(", ") +
                                               (zeilen.size() > Genannt ? " und weitere" : "") + " haben Zellen";
    return welche + QString(" mit mehr als %1 Zeichen; eine Excel-Zelle fasst nicht mehr, der Rest ginge verloren.")
                        .arg(Excel_Max_Zeichen);
}

} // namespace

bool Ist_Arbeitsmappe(const QString& pfad)
{
    return QFileInfo(pfad).suffix().compare("xlsx", Qt::CaseInsensitive) == 0;
}

std::optional<QString> Erfragen(QWidget* eltern, const QString& geoeffnet)
{
    const QFileInfo quelle(geoeffnet);
    const QString ordner =
        Fenstereinstellungen::Ordner().isEmpty() ? quelle.absolutePath() : Fenstereinstellungen::Ordner();
    QFileDialog dialog(eltern, "Speichern unter", QDir(ordner).filePath(quelle.completeBaseName() + "_bewertet.xlsx"),
                       "Excel-Arbeitsmappe (*.xlsx);;CSV (*.csv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The ending is added by the dialog, so that its question whether to
    // replace a file asks about the file that will be written.
    dialog.setDefaultSuffix("xlsx");
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.startsWith("CSV") ? "csv" : "xlsx");
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    QString pfad = dialog.selectedFiles().front();
    // A dialog of the desktop may leave the ending to the program: then the
    // program asks what the dialog did not.
    if (QFileInfo(pfad).suffix().isEmpty()) {
        pfad += "." + dialog.defaultSuffix();
        if (QFileInfo::exists(pfad) && !Ersetzen_Erlaubt(eltern, pfad))
            return std::nullopt;
    }
    return pfad;
}

std::optional<QString> Pruefen(QWidget* eltern, const Registertabelle& tabelle, const QString& geoeffnet,
                               const QList<Blattinfo>& blaetter, const QString& ziel)
{
    const auto ist_die_geoeffnete = [&geoeffnet](const QString& datei) {
        const QFileInfo a(datei);
        return a.exists() && a.canonicalFilePath() == QFileInfo(geoeffnet).canonicalFilePath();
    };
    if (ist_die_geoeffnete(ziel) && blaetter.size() > 1) {
        if (!Anderer_Name_Gewollt(eltern, ziel, blaetter))
            return std::nullopt;
        const std::optional<QString> anders = Erfragen(eltern, geoeffnet);
        return anders ? Pruefen(eltern, tabelle, geoeffnet, blaetter, *anders) : std::nullopt;
    }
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
    if (ist_die_geoeffnete(pfad) &&
        QMessageBox::question(eltern, Programmname(),
                              "„" + QFileInfo(pfad).fileName() +
                                  "“ ist das geöffnete Verzeichnis. Wirklich mit dem Ergebnis überschreiben?",
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return std::nullopt;
    return pfad;
}

} // namespace Speicherziel
