#pragma once

// The written record for the assessment file, A4 with page numbers and the
// file's name on every page: the register's report (a head with the file,
// date and time, the program's version and the method; the ranking of the
// rows shown; a block for each chosen row with its reasons), and records of
// their own such as the comparison. Pages are written as they are laid out
// (Seitensatz): a report of a million rows takes no more memory than one of
// ten, and stops between any two rows. A record with nothing on it is no
// record: it is refused, and no file written.

#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"
#include "register/Versuch.h"
#include "verzeichnis/Abweichung.h"
#include "verzeichnis/Berichtsspalten.h"
#include "verzeichnis/Kopfangaben.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;
class Seitensatz;

namespace Bericht {

// The head every record starts with: its title, the company, the area and
// who made it, the register's file, date and time, the program and the
// method.
QString Kopf(const QString& titel, const QString& datei, const Kopfangaben& angaben);

// The edits not saved, for the list "Abweichungen von der Datei": the row,
// the substance, the column, the file's value and the one shown, the first
// Hoechstens_Abweichungen of them, and how many more there are.
inline constexpr std::size_t Hoechstens_Abweichungen = 500;
struct Abweichungsliste {
    QList<QStringList> zeilen;
    std::size_t weitere = 0;
};
Abweichungsliste Abweichungen(const Registertabelle& tabelle, const std::vector<Abweichung>& abweichungen);
// Sets the list, with its heading; nothing for none.
void Abweichungen_Setzen(Seitensatz& satz, const Abweichungsliste& liste);

// What the register's report is made of.
struct Inhalt {
    std::shared_ptr<const Registertabelle> tabelle;
    QString datei;                     // the register's file, by its name
    std::vector<std::size_t> gezeigt;  // the rows shown, in the order shown
    std::vector<std::size_t> gewaehlt; // the rows chosen, in the order chosen
    Dezimalzeichen anzeige;            // the separator numbers are shown with
    Kopfangaben angaben;
    std::vector<Abweichung> abweichungen; // edits not saved
    Berichtsspalten spalten;              // the register's own columns the ranking carries
};

// Asked now and then with the share done; false stops the record.
using Fortschritt = std::function<bool(double anteil)>;

// The rows of the ranking past which a report is asked about first.
inline constexpr std::size_t Viele_Zeilen = 3000;
// Chosen rows past these get no block of their own.
inline constexpr std::size_t Hoechstens_Bloecke = 100;

// A4, upright, or across where the ranking needs the width.
QPageLayout Seitenlayout(const Inhalt& inhalt);
// How many pages the report takes.
int Seiten(const Inhalt& inhalt);
// Lays the report out on `satz`, whose layout is Seitenlayout: false where
// `weiter` stopped it.
bool Setzen(Seitensatz& satz, const Inhalt& inhalt, const Fortschritt& weiter);

// The report as a PDF file, written beside the target and put in place once
// complete; stopped, it leaves what was there. Fails with a German message.
Versuch<void> Als_Pdf(const Inhalt& inhalt, const QString& pfad, const Fortschritt& weiter);
// The report on a printer the user has chosen; false where it was stopped.
bool Drucken(const Inhalt& inhalt, QPrinter& drucker, const Fortschritt& weiter);

// A record of its own, as the comparison's, laid out by `setzen` on A4
// upright: as a PDF file, or through the print dialog (nothing where the
// user leaves it). Each fails where the record would have nothing on it.
using Satz = std::function<void(Seitensatz& satz)>;
Versuch<void> Satz_Als_Pdf(const Satz& setzen, const QString& pfad, const QString& datei);
Versuch<void> Satz_Drucken(const Satz& setzen, const QString& datei, QWidget* eltern);

} // namespace Bericht
