#include "verzeichnis/Vergleichsfenster.h"

#include "bausteine/Ergebnistabelle.h"
#include "ui_Vergleichsfenster.h"
#include "verzeichnis/Bericht.h"
#include "verzeichnis/Seitensatz.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidgetItem>

Vergleichsfenster::Vergleichsfenster(Vergleichsdaten daten, QString datei, Bericht::Abweichungsliste abweichungen,
                                     std::function<std::optional<Kopfangaben>()> angaben, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Vergleichsfenster>()), daten_(std::move(daten)),
      datei_(std::move(datei)), abweichungen_(std::move(abweichungen)), angaben_(std::move(angaben))
{
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);

    QTableWidget* tabelle = ui_->Vergleichstabelle;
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

    connect(ui_->Kopieren, &QPushButton::clicked, this, &Vergleichsfenster::KopierenClick);
    connect(ui_->Als_Pdf, &QPushButton::clicked, this, &Vergleichsfenster::Als_PdfClick);
    connect(ui_->Drucken, &QPushButton::clicked, this, &Vergleichsfenster::DruckenClick);
    connect(ui_->Schliessen, &QPushButton::clicked, this, &QDialog::close);
}

Vergleichsfenster::~Vergleichsfenster() = default;

// The user's decision, as the record states it: blanks to fill in by hand
// where nothing is said.
QStringList Vergleichsfenster::Entscheidung() const
{
    const QString luecke(24, '_');
    const QString begruendung = ui_->Begruendung->toPlainText().trimmed();
    const QString pruefung = ui_->Naechste_Pruefung->text().trimmed();
    return {"Entscheidung: " + ui_->Entscheidung->currentText(),
            "Begründung: " + (begruendung.isEmpty() ? luecke : begruendung),
            "Nächste Prüfung: " + (pruefung.isEmpty() ? luecke : pruefung)};
}

std::optional<Bericht::Satz> Vergleichsfenster::Aufzeichnung() const
{
    const std::optional<Kopfangaben> angaben = angaben_();
    if (!angaben)
        return std::nullopt;
    QString entscheidung = "<h4>Entscheidung</h4>";
    for (const QString& zeile : Entscheidung())
        entscheidung += "<p>" + zeile.toHtmlEscaped().replace('\n', "<br>") + "</p>";
    entscheidung += "<p><br>Datum, Unterschrift: " + QString(32, '_') + "</p>";
    return [kopf = Bericht::Kopf("Vergleich: Ersatzstoffprüfung", datei_, *angaben), abweichungen = abweichungen_,
            daten = daten_, entscheidung](Seitensatz& satz) {
        satz.Absatz(kopf);
        Bericht::Abweichungen_Setzen(satz, abweichungen);
        Vergleich_Setzen(satz, daten);
        satz.Absatz(entscheidung);
    };
}

void Vergleichsfenster::KopierenClick()
{
    QGuiApplication::clipboard()->setMimeData(Ergebnistabelle("Vergleich aus " + datei_ + ", " + Zeitpunkt(),
                                                              QList<QStringList>{daten_.kopf} + daten_.zeilen,
                                                              daten_.urteile + Entscheidung()));
}

void Vergleichsfenster::Als_PdfClick()
{
    const std::optional<Bericht::Satz> aufzeichnung = Aufzeichnung();
    if (!aufzeichnung)
        return;
    QFileDialog dialog(this, "Vergleich als PDF speichern", QFileInfo(datei_).completeBaseName() + "_Vergleich.pdf",
                       "PDF (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (const Versuch<void> gespeichert = Bericht::Satz_Als_Pdf(*aufzeichnung, dialog.selectedFiles().front(), datei_);
        !gespeichert)
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(gespeichert.Meldung()));
}

void Vergleichsfenster::DruckenClick()
{
    if (const std::optional<Bericht::Satz> aufzeichnung = Aufzeichnung())
        if (const Versuch<void> gedruckt = Bericht::Satz_Drucken(*aufzeichnung, datei_, this); !gedruckt)
            QMessageBox::warning(this, windowTitle(), QString::fromStdString(gedruckt.Meldung()));
}
