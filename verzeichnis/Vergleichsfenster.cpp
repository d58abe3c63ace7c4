/*
 * Shows a finished comparison in a table and turns the decision entered beside it into a record or
 * a register entry. The constructor fills the form once from daten_; the decision is read from the
 * fields afresh at each click. PDF and print both go through Aufzeichnung, which checks the
 * decision, asks for the head and gives back a function that sets the pages. The register itself
 * is reached through the callbacks in bezug_ alone, so the window holds no pointer to it.
 */
#include "verzeichnis/Vergleichsfenster.h"

#include "bausteine/Ergebnistabelle.h"
#include "ui_Vergleichsfenster.h"
#include "verzeichnis/Bericht.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Seitensatz.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidgetItem>

// Both arguments are moved into the members, so the body reads daten_ and bezug_, not the emptied
// parameters.
Vergleichsfenster::Vergleichsfenster(Vergleichsdaten daten, Vergleichsbezug bezug, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Vergleichsfenster>()), daten_(std::move(daten)),
      bezug_(std::move(bezug))
{
    ui_->setupUi(this);
    // The window deletes itself when closed, so it has to be made with new and not kept by its
    // maker past that.
    setAttribute(Qt::WA_DeleteOnClose);

    QTableWidget* tabelle = ui_->Vergleichstabelle;
    // The first entry of kopf is the corner above the row labels, not a column: with three
    // substances kopf has four entries and the table three columns. For the same reason each row's
    // cell 1 goes to column 0, and cell 0 becomes the row's label.
    tabelle->setColumnCount(static_cast<int>(daten_.kopf.size() - 1));
    tabelle->setRowCount(static_cast<int>(daten_.zeilen.size()));
    tabelle->setHorizontalHeaderLabels(daten_.kopf.mid(1));
    QStringList titel;
    for (int zeile = 0; zeile < daten_.zeilen.size(); ++zeile) {
        titel << daten_.zeilen[zeile].front();
        for (int spalte = 1; spalte < daten_.zeilen[zeile].size(); ++spalte)
            tabelle->setItem(zeile, spalte - 1, new QTableWidgetItem(daten_.zeilen[zeile][spalte]));
    }
    tabelle->setVerticalHeaderLabels(titel);
    tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tabelle->resizeRowsToContents();
    ui_->Urteile->setText(daten_.urteile.join('\n'));
    // A substitution is by one of the candidates, named: between "offen"
    // and "kein Ersatz".
    for (qsizetype i = 1; i < daten_.namen.size(); ++i)
        ui_->Entscheidung->insertItem(static_cast<int>(i), "Ersatz durch " + daten_.namen[i], daten_.namen[i]);
    ui_->Verantwortlich->setText(bezug_.verantwortlich);
    ui_->Eingetragen->hide();

    connect(ui_->Kopieren, &QPushButton::clicked, this, &Vergleichsfenster::KopierenClick);
    connect(ui_->Als_Pdf, &QPushButton::clicked, this, &Vergleichsfenster::Als_PdfClick);
    connect(ui_->Drucken, &QPushButton::clicked, this, &Vergleichsfenster::DruckenClick);
    connect(ui_->Uebernehmen, &QPushButton::clicked, this, &Vergleichsfenster::UebernehmenClick);
    connect(ui_->Schliessen, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here, where the form's class is complete: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Vergleichsfenster::~Vergleichsfenster() = default;

Entscheidung Vergleichsfenster::Entscheidung_Lesen() const
{
    Entscheidung entscheidung;
    // The kind follows from the position: first is open, last is no substitute, and what lies
    // between is a candidate. With two candidates the list has four items, so 0 is Offen, 1 and 2
    // are Ersatz, 3 is Kein_Ersatz. An item added to the form at either end would shift these
    // meanings.
    const int gewaehlt = ui_->Entscheidung->currentIndex();
    entscheidung.art = gewaehlt == 0                                ? Entscheidung::Art::Offen
                       : gewaehlt == ui_->Entscheidung->count() - 1 ? Entscheidung::Art::Kein_Ersatz
                                                                    : Entscheidung::Art::Ersatz;
    entscheidung.ersatzstoff = ui_->Entscheidung->currentData().toString();
    entscheidung.eignung = ui_->Eignung->currentText();
    entscheidung.eignung_text = ui_->Eignung_Text->text();
    entscheidung.begruendung = ui_->Begruendung->toPlainText();
    entscheidung.schutzmassnahmen = ui_->Schutzmassnahmen->toPlainText();
    entscheidung.naechste_pruefung = ui_->Naechste_Pruefung->text();
    entscheidung.verantwortlich = ui_->Verantwortlich->text().trimmed();
    return entscheidung;
}

bool Vergleichsfenster::Aufzeichenbar_Melden(const Entscheidung& entscheidung)
{
    const Versuch<void> aufzeichenbar = Aufzeichenbar(entscheidung);
    if (!aufzeichenbar) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(aufzeichenbar.Meldung()));
        ui_->Verantwortlich->setFocus();
    }
    return static_cast<bool>(aufzeichenbar);
}

// The decision is checked before the head is asked for, so nobody fills in the head for a record
// that is then refused. Either step failing gives nullopt, on which the callers stop without a
// further message.
std::optional<Bericht::Satz> Vergleichsfenster::Aufzeichnung()
{
    const Entscheidung entscheidung = Entscheidung_Lesen();
    if (!Aufzeichenbar_Melden(entscheidung))
        return std::nullopt;
    const std::optional<Kopfangaben> angaben = bezug_.angaben();
    if (!angaben)
        return std::nullopt;
    // Each line is escaped first and its line breaks are turned into tags after that; the other
    // way round the tags would be escaped too. "a<b" and "c" on two lines become "a&lt;b<br>c".
    QString zeilen = "<h4>Entscheidung</h4>";
    for (const QString& zeile : Aufzeichnungszeilen(entscheidung))
        zeilen += "<p>" + zeile.toHtmlEscaped().replace('\n', "<br>") + "</p>";
    zeilen += "<p><br>Datum, Unterschrift: " + QString(32, '_') + "</p>";
    // The function captures copies and not the window, so the record keeps the state of this
    // moment, whatever is typed later.
    return [kopf = Bericht::Kopf("Vergleich: Ersatzstoffprüfung", bezug_.datei, *angaben),
            abweichungen = bezug_.abweichungen, daten = daten_, zeilen](Seitensatz& satz) {
        satz.Absatz(kopf);
        Bericht::Abweichungen_Setzen(satz, abweichungen);
        Vergleich_Setzen(satz, daten);
        satz.Absatz(zeilen);
    };
}

void Vergleichsfenster::KopierenClick()
{
    // The header goes in as the first row, before the data rows. Copying does not pass through
    // Aufzeichenbar_Melden, so an unfinished decision is copied as it stands. The clipboard takes
    // ownership of the data.
    QGuiApplication::clipboard()->setMimeData(Ergebnistabelle(
        "Vergleich aus " + bezug_.datei + ", " + Zeitpunkt(), QList<QStringList>{daten_.kopf} + daten_.zeilen,
        daten_.urteile + Aufzeichnungszeilen(Entscheidung_Lesen())));
}

void Vergleichsfenster::Als_PdfClick()
{
    const std::optional<Bericht::Satz> aufzeichnung = Aufzeichnung();
    if (!aufzeichnung)
        return;
    // The suggested name drops the last suffix only: "Stoffe.2.csv" gives
    // "Stoffe.2_Vergleich.pdf". The record is already made by now, so leaving the dialog just
    // discards it.
    QFileDialog dialog(this, "Vergleich als PDF speichern",
                       QFileInfo(bezug_.datei).completeBaseName() + "_Vergleich.pdf", "PDF (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (const Versuch<void> gespeichert =
            Bericht::Satz_Als_Pdf(*aufzeichnung, dialog.selectedFiles().front(), bezug_.datei);
        !gespeichert)
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(gespeichert.Meldung()));
}

void Vergleichsfenster::DruckenClick()
{
    if (const std::optional<Bericht::Satz> aufzeichnung = Aufzeichnung())
        if (const Versuch<void> gedruckt = Bericht::Satz_Drucken(*aufzeichnung, bezug_.datei, this); !gedruckt)
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(gedruckt.Meldung()));
}

// The decision as one line in the register, where it is kept with the
// substance in use and saved with the register: an edit as any other.
void Vergleichsfenster::UebernehmenClick()
{
    const Entscheidung entscheidung = Entscheidung_Lesen();
    if (!Aufzeichenbar_Melden(entscheidung))
        return;
    // The callback gives either the cell's former text or an error. The former text is needed
    // below, to tell the user what was replaced; on an error the window stays as it was.
    const Versuch<QString> vorher = bezug_.eintragen(Verzeichniseintrag(entscheidung, QDate::currentDate()));
    if (!vorher) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(vorher.Meldung()));
        return;
    }
    QString text = "In die Spalte „" + Pruefspalte + "“ von " + daten_.namen.front() +
                   " eingetragen; im Verzeichnis rückgängig mit Strg+Z.";
    if (!vorher->isEmpty())
        text += " Der bisherige Eintrag ist ersetzt: „" + Fremdtext(*vorher) + "“.";
    // The entry is written even if the next check's date cannot be read; the user is only told
    // what follows from that.
    if (!Pruefdatum_Lesen(entscheidung.naechste_pruefung))
        text += " Ohne Monat oder Datum der nächsten Prüfung erscheint er nicht unter „Prüfung fällig“.";
    ui_->Eingetragen->setText(text);
    ui_->Eingetragen->show();
}
