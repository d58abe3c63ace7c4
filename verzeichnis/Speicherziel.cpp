#include "verzeichnis/Speicherziel.h"

#include "dateien/Excelgrenzen.h"
#include "dateien/Mappenschreiber.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Programmname.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace Speicherziel {

namespace {

bool Ersetzen_Erlaubt(QWidget* eltern, const QString& pfad)
{
    return QMessageBox::question(eltern, Programmname(),
                                 "Die Datei „" + QFileInfo(pfad).fileName() + "“ gibt es schon. Ersetzen?") ==
           QMessageBox::Yes;
}

bool Ist_Xlsx(const QString& pfad)
{
    return QFileInfo(pfad).suffix().compare("xlsx", Qt::CaseInsensitive) == 0;
}

} // namespace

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
                               const QString& ziel)
{
    const auto ist_die_geoeffnete = [&geoeffnet](const QString& datei) {
        const QFileInfo a(datei);
        return a.exists() && a.canonicalFilePath() == QFileInfo(geoeffnet).canonicalFilePath();
    };
    QString pfad = ziel;
    if (Ist_Xlsx(pfad) && !Passt_In_Arbeitsmappe(tabelle)) {
        const auto antwort = QMessageBox::question(
            eltern, Programmname(),
            QString("Das Verzeichnis hat %1 Zeilen; ein Excel-Tabellenblatt fasst nur %2.\n\nStattdessen als CSV "
                    "speichern?")
                .arg(tabelle.Zeilen())
                .arg(Excel_Max_Zeilen - 1));
        if (antwort != QMessageBox::Yes)
            return std::nullopt;
        pfad = QFileInfo(pfad).absoluteDir().filePath(QFileInfo(pfad).completeBaseName() + ".csv");
        if (QFileInfo::exists(pfad) && !ist_die_geoeffnete(pfad) && !Ersetzen_Erlaubt(eltern, pfad))
            return std::nullopt;
    }
    if (ist_die_geoeffnete(pfad) &&
        QMessageBox::question(eltern, Programmname(),
                              "„" + QFileInfo(pfad).fileName() +
                                  "“ ist das geöffnete Verzeichnis. Wirklich mit dem Ergebnis überschreiben?",
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return std::nullopt;
    return pfad;
}

} // namespace Speicherziel
