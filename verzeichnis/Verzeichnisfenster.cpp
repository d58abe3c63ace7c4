#include "verzeichnis/Verzeichnisfenster.h"

#include "dateien/Speichern.h"
#include "evaluation/Bew_Begruenden.h"
#include "evaluation/Zahlformat.h"
#include "regional/Dezimaltrenner.h"
#include "regional/Kerntext.h"
#include "ui_Verzeichnisfenster.h"
#include "verzeichnis/Balken.h"
#include "verzeichnis/Verzeichnismodell.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QtConcurrent>

namespace {

constexpr int Suchpause_ms = 250;
constexpr int Max_Spaltenbreite = 220;

QString Programmname()
{
    return QStringLiteral("QBW-Verzeichnis");
}

QString Html(std::string_view text)
{
    return Text(text).toHtmlEscaped();
}

// The first local file of a drag, if any.
QString Lokale_Datei(const QMimeData* daten)
{
    for (const QUrl& url : daten->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

Verzeichnisfenster::Verzeichnisfenster(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Verzeichnisfenster>()), modell_(new Verzeichnismodell(this)),
      filter_(new Verzeichnisfilter(modell_, this)), suchpause_(new QTimer(this)), zaehler_(new QLabel(this)),
      fortschritt_(new QProgressBar(this)), abbrechen_(new QToolButton(this)), balken_(new Balken(this)), laden_(this),
      speichern_(this)
{
    ui_->setupUi(this);

    QTableView* tabelle = ui_->Tabelle;
    tabelle->setModel(filter_);
    tabelle->horizontalHeader()->setSortIndicatorClearable(true);
    tabelle->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabelle->verticalHeader()->setDefaultSectionSize(tabelle->fontMetrics().height() + 6);
    tabelle->addAction(ui_->Aktion_Kopieren); // Ctrl+C copies rows where the table has the focus
    ui_->Teilung->setStretchFactor(0, 3);
    ui_->Teilung->setStretchFactor(1, 1);
    ui_->Detail->setPlaceholderText(
        "Öffnen Sie ein Gefahrstoffverzeichnis (CSV oder Excel) mit Strg+O, oder ziehen "
        "Sie die Datei in dieses Fenster.");
    ui_->Dezimaltrennzeichen->setCurrentIndex(Kerntrenner(Dezimaltrenner()) == ',' ? 0 : 1);
    ui_->Label_Tabellenblatt->hide();
    ui_->Tabellenblatt->hide();

    laden_.setObjectName("Laden");
    speichern_.setObjectName("Speichern");
    zaehler_->setObjectName("Zaehler");
    fortschritt_->setObjectName("Fortschritt");
    fortschritt_->setRange(0, Fortschritt_Max);
    fortschritt_->setMaximumWidth(200);
    fortschritt_->setAccessibleName("Fortschritt");
    abbrechen_->setObjectName("Abbrechen");
    abbrechen_->setText("Abbrechen");
    abbrechen_->setAccessibleName("Abbrechen");
    ui_->Statusleiste->addWidget(zaehler_, 1);
    ui_->Statusleiste->addPermanentWidget(fortschritt_);
    ui_->Statusleiste->addPermanentWidget(abbrechen_);
    fortschritt_->hide();
    abbrechen_->hide();
    ui_->Aktion_Speichern->setEnabled(false);

    suchpause_->setSingleShot(true);
    suchpause_->setInterval(Suchpause_ms);

    connect(ui_->Aktion_Oeffnen, &QAction::triggered, this, &Verzeichnisfenster::Aktion_OeffnenClick);
    connect(ui_->Aktion_Speichern, &QAction::triggered, this, &Verzeichnisfenster::Aktion_SpeichernClick);
    connect(ui_->Aktion_Beenden, &QAction::triggered, this, &Verzeichnisfenster::close);
    connect(ui_->Aktion_Kopieren, &QAction::triggered, this, &Verzeichnisfenster::Aktion_KopierenClick);
    connect(ui_->Aktion_Suchen, &QAction::triggered, ui_->Suchfeld, qOverload<>(&QWidget::setFocus));
    connect(abbrechen_, &QToolButton::clicked, this, &Verzeichnisfenster::Abbrechen_Click);
    connect(ui_->Suchfeld, &QLineEdit::textChanged, suchpause_, qOverload<>(&QTimer::start));
    connect(suchpause_, &QTimer::timeout, this, &Verzeichnisfenster::Suche_Anwenden);
    connect(ui_->Nur_Fehler, &QCheckBox::toggled, this, &Verzeichnisfenster::Nur_Fehler_Umgeschaltet);
    connect(ui_->Dezimaltrennzeichen, &QComboBox::activated, this, &Verzeichnisfenster::Dezimal_Gewaehlt);
    connect(ui_->Tabellenblatt, &QComboBox::activated, this, &Verzeichnisfenster::Blatt_Gewaehlt);
    connect(tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Verzeichnisfenster::Zeile_Gewaehlt);
    connect(filter_, &QAbstractItemModel::rowsInserted, this, &Verzeichnisfenster::Zaehler_Zeigen);
    connect(filter_, &QAbstractItemModel::rowsRemoved, this, &Verzeichnisfenster::Zaehler_Zeigen);
    connect(filter_, &QAbstractItemModel::modelReset, this, &Verzeichnisfenster::Zaehler_Zeigen);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &Verzeichnisfenster::Zaehler_Zeigen);
    connect(&laden_, &QFutureWatcher<Ladeergebnis>::progressValueChanged, fortschritt_, &QProgressBar::setValue);
    connect(&laden_, &QFutureWatcher<Ladeergebnis>::finished, this, &Verzeichnisfenster::Laden_Fertig);
    connect(&speichern_, &QFutureWatcher<QString>::progressValueChanged, fortschritt_, &QProgressBar::setValue);
    connect(&speichern_, &QFutureWatcher<QString>::finished, this, &Verzeichnisfenster::Speichern_Fertig);

    Zaehler_Zeigen();
}

Verzeichnisfenster::~Verzeichnisfenster()
{
    laden_.cancel();
    laden_.waitForFinished();
    speichern_.cancel();
    speichern_.waitForFinished();
}

// --- Opening ------------------------------------------------------------------

void Verzeichnisfenster::Aktion_OeffnenClick()
{
    const QString pfad = QFileDialog::getOpenFileName(
        this, "Gefahrstoffverzeichnis öffnen", QFileInfo(auftrag_.pfad).absolutePath(),
        "Gefahrstoffverzeichnisse (*.csv *.txt *.xlsx);;CSV-Dateien (*.csv *.txt);;Excel-Arbeitsmappen (*.xlsx);;Alle "
        "Dateien (*)");
    if (!pfad.isEmpty())
        Oeffnen(pfad);
}

void Verzeichnisfenster::Oeffnen(const QString& pfad)
{
    Ladeauftrag auftrag;
    auftrag.pfad = pfad;
    auftrag.regional = Kerntrenner(Dezimaltrenner());
    Laden_Starten(auftrag);
}

void Verzeichnisfenster::Laden_Starten(const Ladeauftrag& auftrag)
{
    // A load still running is given up for the new one.
    laden_.cancel();
    Beschaeftigt("Lese " + QFileInfo(auftrag.pfad).fileName() + " …");
    laden_.setFuture(QtConcurrent::run([auftrag](QPromise<Ladeergebnis>& promise) { Laden(promise, auftrag); }));
    auftrag_laufend_ = auftrag;
}

void Verzeichnisfenster::Laden_Fertig()
{
    Fertig();
    if (laden_.future().isCanceled() || laden_.future().resultCount() == 0) {
        emit Geladen();
        return;
    }
    Ladeergebnis ergebnis = laden_.result();
    if (!ergebnis.tabelle) {
        Meldung(ergebnis.fehler);
        emit Geladen();
        return;
    }

    auftrag_ = auftrag_laufend_;
    gezeigt_ = std::move(ergebnis);
    setWindowTitle(QFileInfo(auftrag_.pfad).fileName() + " – " + Programmname());

    QHeaderView* kopf = ui_->Tabelle->horizontalHeader();
    kopf->setSortIndicator(-1, Qt::AscendingOrder);
    filter_->sort(-1);
    modell_->Setzen(gezeigt_.tabelle);
    ui_->Tabelle->setItemDelegateForColumn(balkenspalte_, nullptr);
    balkenspalte_ = modell_->Spalte_QBW();
    ui_->Tabelle->setItemDelegateForColumn(balkenspalte_, balken_);
    ui_->Tabelle->resizeColumnsToContents();
    for (int spalte = 0; spalte < modell_->columnCount(); ++spalte)
        kopf->resizeSection(spalte, std::min(kopf->sectionSize(spalte), Max_Spaltenbreite));
    kopf->resizeSection(modell_->Spalte_QBW(), std::max(kopf->sectionSize(modell_->Spalte_QBW()), 110));

    ui_->Dezimaltrennzeichen->setCurrentIndex(gezeigt_.dezimal == ',' ? 0 : 1);
    ui_->Tabellenblatt->clear();
    ui_->Tabellenblatt->addItems(gezeigt_.blaetter);
    ui_->Tabellenblatt->setCurrentIndex(auftrag_.blatt);
    const bool mehrere_blaetter = gezeigt_.blaetter.size() > 1;
    ui_->Label_Tabellenblatt->setVisible(mehrere_blaetter);
    ui_->Tabellenblatt->setVisible(mehrere_blaetter);
    ui_->Aktion_Speichern->setEnabled(true);

    if (filter_->rowCount() > 0)
        ui_->Tabelle->setCurrentIndex(filter_->index(0, 0));
    else
        Zeile_Gewaehlt();
    Zaehler_Zeigen();
    emit Geladen();
}

void Verzeichnisfenster::Dezimal_Gewaehlt(int index)
{
    if (auftrag_.pfad.isEmpty())
        return;
    Ladeauftrag auftrag = auftrag_;
    auftrag.dezimal = index == 0 ? ',' : '.';
    Laden_Starten(auftrag);
}

void Verzeichnisfenster::Blatt_Gewaehlt(int index)
{
    Ladeauftrag auftrag = auftrag_;
    auftrag.blatt = index;
    Laden_Starten(auftrag);
}

void Verzeichnisfenster::dragEnterEvent(QDragEnterEvent* event)
{
    if (!Lokale_Datei(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Verzeichnisfenster::dropEvent(QDropEvent* event)
{
    const QString pfad = Lokale_Datei(event->mimeData());
    if (pfad.isEmpty())
        return;
    event->acceptProposedAction();
    Oeffnen(pfad);
}

// --- Looking at it ----------------------------------------------------------------

void Verzeichnisfenster::Suche_Anwenden()
{
    filter_->Suche_Setzen(ui_->Suchfeld->text());
    Zaehler_Zeigen();
}

void Verzeichnisfenster::Nur_Fehler_Umgeschaltet(bool nur_fehler)
{
    filter_->Nur_Fehler_Setzen(nur_fehler);
    Zaehler_Zeigen();
}

void Verzeichnisfenster::Zaehler_Zeigen()
{
    const auto& tabelle = modell_->Tabelle();
    if (!tabelle) {
        zaehler_->setText("Kein Verzeichnis geöffnet");
        return;
    }
    const std::size_t bewertet = tabelle->Anzahl(Zeilenergebnis::Art::Bewertet);
    const std::size_t fehler = tabelle->Anzahl(Zeilenergebnis::Art::Fehlerhaft);
    QString text = QString("%1 Stoffe, %2 bewertet, %3 mit Fehlern").arg(bewertet + fehler).arg(bewertet).arg(fehler);
    if (static_cast<std::size_t>(filter_->rowCount()) != bewertet + fehler)
        text += QString(" · %1 angezeigt").arg(filter_->rowCount());
    zaehler_->setText(text);
}

// The selected row in words: its fields, what was rated, the scores and why.
void Verzeichnisfenster::Zeile_Gewaehlt()
{
    const QModelIndex aktuell = filter_->mapToSource(ui_->Tabelle->currentIndex());
    const auto& tabelle = modell_->Tabelle();
    if (!aktuell.isValid() || !tabelle) {
        ui_->Detail->clear();
        return;
    }
    const auto zeile = static_cast<std::size_t>(aktuell.row());
    const QChar dezimal = Dezimaltrenner();
    const char kern = Kerntrenner(dezimal);
    const auto zahl = [dezimal](const std::string& text) { return Anzeigetext(text, dezimal).toHtmlEscaped(); };

    QString html = "<h3>" + Html(tabelle->Feld(zeile, 0)) + "</h3><table>";
    for (std::size_t spalte = 0; spalte < tabelle->Kopf().size(); ++spalte)
        html += "<tr><td>" + Html(tabelle->Kopf()[spalte]) + ":&nbsp;</td><td>" + Html(tabelle->Feld(zeile, spalte)) +
                "</td></tr>";
    html += "</table><p>Zeile " + QString::number(tabelle->Quellzeile(zeile)) + " der Datei</p>";

    const Zeilenergebnis ergebnis = tabelle->Ergebnis(zeile, kern);
    if (ergebnis.art != Zeilenergebnis::Art::Bewertet) {
        html += "<p><b>Nicht bewertet:</b> " + Html(ergebnis.fehler) + "</p>";
        ui_->Detail->setHtml(html);
        return;
    }
    const TBew_Ergebnis& e = ergebnis.ergebnis;
    const TBew_Begruendung b = Bew_Begruenden(ergebnis.eingabe, kern);
    html += "<p><b>QBW: " + zahl(Format_Fest(e.QBW, 4, kern)) + "</b></p>";
    html += "<table><tr><th></th><th align=left>Wert&nbsp;</th><th align=right>Wert auf Normskala</th></tr>";
    const auto achse = [&](const char* name, const std::string& wert, const std::string& norm) {
        html += QString("<tr><td>") + name + "&nbsp;</td><td>" + zahl(wert) + "&nbsp;</td><td align=right>" +
                zahl(norm) + "</td></tr>";
    };
    achse("MAK", e.Text_MAK, e.Text_Bew_MAK);
    achse("WGK", e.Text_WGK, e.Text_Bew_WGK);
    achse("R-Sätze", e.Text_R_Werte, e.Text_Bew_R);
    html += "</table><h4>Begründung</h4>";
    const auto saetze = [&](const char* name, const std::vector<std::string>& liste) {
        html += QString("<p><b>") + name + "</b></p><ul>";
        for (const std::string& satz : liste)
            html += "<li>" + zahl(satz) + "</li>";
        html += "</ul>";
    };
    saetze("MAK-Achse", b.MAK);
    saetze("WGK-Achse", b.WGK);
    saetze("R-Achse", b.R);
    html += "<p>" + zahl(b.QBW) + "</p>";
    ui_->Detail->setHtml(html);
}

// The selected rows as tab-separated text, for a spreadsheet.
void Verzeichnisfenster::Aktion_KopierenClick()
{
    QModelIndexList zeilen = ui_->Tabelle->selectionModel()->selectedRows();
    std::sort(zeilen.begin(), zeilen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    Speichersenke text;
    CsvSchreiber tsv(text, '\t');
    for (const QModelIndex& zeile : zeilen) {
        for (int spalte = 0; spalte < filter_->columnCount(); ++spalte)
            tsv.Feld(filter_->index(zeile.row(), spalte).data().toString().toStdString());
        tsv.Zeilenende();
    }
    tsv.Beenden();
    if (!zeilen.isEmpty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text.text));
}

// --- Saving ----------------------------------------------------------------------

void Verzeichnisfenster::Aktion_SpeichernClick()
{
    const QFileInfo quelle(auftrag_.pfad);
    const QString vorschlag = quelle.absoluteDir().filePath(quelle.completeBaseName() + "_bewertet.xlsx");
    QString filter = "Excel-Arbeitsmappe (*.xlsx)";
    const QString pfad = QFileDialog::getSaveFileName(this, "Speichern unter", vorschlag,
                                                      "Excel-Arbeitsmappe (*.xlsx);;CSV (*.csv)", &filter);
    if (pfad.isEmpty())
        return;
    const bool csv = filter.startsWith("CSV");
    QString mit_endung = pfad;
    if (QFileInfo(pfad).suffix().isEmpty())
        mit_endung += csv ? ".csv" : ".xlsx";
    Speichern(mit_endung);
}

void Verzeichnisfenster::Speichern(const QString& pfad)
{
    const auto& tabelle = modell_->Tabelle();
    if (!tabelle || speichern_.isRunning())
        return;
    QString ziel = pfad;
    const auto ist_die_geoeffnete = [this](const QString& datei) {
        const QFileInfo a(datei);
        return a.exists() && a.canonicalFilePath() == QFileInfo(auftrag_.pfad).canonicalFilePath();
    };

    if (QFileInfo(ziel).suffix().compare("xlsx", Qt::CaseInsensitive) == 0 && tabelle->Zeilen() + 1 > Xlsx_Max_Zeilen) {
        const auto antwort = QMessageBox::question(
            this, Programmname(),
            QString("Das Verzeichnis hat %1 Zeilen; ein Excel-Tabellenblatt fasst nur %2.\n\nStattdessen als CSV "
                    "speichern?")
                .arg(tabelle->Zeilen())
                .arg(Xlsx_Max_Zeilen - 1));
        if (antwort != QMessageBox::Yes)
            return;
        ziel = QFileInfo(ziel).absoluteDir().filePath(QFileInfo(ziel).completeBaseName() + ".csv");
        if (QFileInfo::exists(ziel) && !ist_die_geoeffnete(ziel) &&
            QMessageBox::question(this, Programmname(),
                                  "Die Datei „" + QFileInfo(ziel).fileName() + "“ gibt es schon. Ersetzen?") !=
                QMessageBox::Yes)
            return;
    }
    if (ist_die_geoeffnete(ziel) &&
        QMessageBox::question(this, Programmname(),
                              "„" + QFileInfo(ziel).fileName() +
                                  "“ ist das geöffnete Verzeichnis. Wirklich mit dem Ergebnis überschreiben?",
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    Speichern_Starten(ziel);
}

void Verzeichnisfenster::Speichern_Starten(const QString& pfad)
{
    speicherpfad_ = pfad;
    Beschaeftigt("Speichere " + QFileInfo(pfad).fileName() + " …");
    ui_->Aktion_Speichern->setEnabled(false);
    const std::shared_ptr<const Registertabelle> tabelle = modell_->Tabelle();
    const char trenner = gezeigt_.blaetter.isEmpty() ? gezeigt_.trenner : ';';
    const char dezimal = Kerntrenner(Dezimaltrenner());
    const bool xlsx = QFileInfo(pfad).suffix().compare("xlsx", Qt::CaseInsensitive) == 0;
    speichern_.setFuture(QtConcurrent::run([=](QPromise<QString>& promise) {
        promise.setProgressRange(0, Fortschritt_Max);
        const Speicherfortschritt weiter = [&promise](double anteil) {
            promise.setProgressValue(static_cast<int>(anteil * Fortschritt_Max));
            return !promise.isCanceled();
        };
        promise.addResult(xlsx ? Als_Xlsx_Speichern(*tabelle, pfad, dezimal, weiter)
                               : Als_Csv_Speichern(*tabelle, pfad, trenner, dezimal, weiter));
    }));
}

void Verzeichnisfenster::Speichern_Fertig()
{
    Fertig();
    ui_->Aktion_Speichern->setEnabled(true);
    const QString fehler = speichern_.future().resultCount() > 0 ? speichern_.result() : QString();
    if (!fehler.isEmpty())
        Meldung(fehler);
    else if (!speichern_.future().isCanceled())
        ui_->Statusleiste->showMessage("Gespeichert: " + QDir::toNativeSeparators(speicherpfad_), 8000);
    emit Gespeichert();
}

// --- Busy, messages, closing ---------------------------------------------------------

void Verzeichnisfenster::Beschaeftigt(const QString& was)
{
    ui_->Statusleiste->showMessage(was);
    fortschritt_->setValue(0);
    fortschritt_->show();
    abbrechen_->show();
}

void Verzeichnisfenster::Fertig()
{
    if (laden_.isRunning() || speichern_.isRunning())
        return;
    ui_->Statusleiste->clearMessage();
    fortschritt_->hide();
    abbrechen_->hide();
}

void Verzeichnisfenster::Abbrechen_Click()
{
    laden_.cancel();
    speichern_.cancel();
}

void Verzeichnisfenster::Meldung(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, Programmname(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Verzeichnisfenster::closeEvent(QCloseEvent* event)
{
    // A save under way finishes first: it is the user's file.
    speichern_.waitForFinished();
    QMainWindow::closeEvent(event);
}
