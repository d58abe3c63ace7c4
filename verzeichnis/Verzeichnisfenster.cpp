#include "verzeichnis/Verzeichnisfenster.h"

#include "dateien/Excelgrenzen.h"
#include "dateien/Speichern.h"
#include "register/Csv.h"
#include "bausteine/Ergebnistabelle.h"
#include "ui_Verzeichnisfenster.h"
#include "verzeichnis/Balken.h"
#include "verzeichnis/Bericht.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Vergleichsfenster.h"
#include "verzeichnis/Verzeichnisfilter.h"
#include "verzeichnis/Verzeichnismodell.h"
#include "verzeichnis/Zeilenbericht.h"
#include "verzeichnis/Zellaenderung.h"
#include "verzeichnis/Zelleditor.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QtConcurrent>

namespace {

constexpr int Suchpause_ms = 250;
constexpr int Max_Spaltenbreite = 220;

QString Programmname()
{
    return QStringLiteral("QBW-Verzeichnis");
}

// The first local file of a drag, if any.
QString Lokale_Datei(const QMimeData* daten)
{
    for (const QUrl& url : daten->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

// "Komma (aus dem Verzeichnis: „2,5“ in Zeile 7)": the convention and what
// decided it.
QString Dezimalherkunft(const Dezimalentscheidung& entscheidung)
{
    using Grund = Dezimalentscheidung::Grund;
    const QString zeichen = entscheidung.zeichen.Ist(',') ? "Komma" : "Punkt";
    switch (entscheidung.grund) {
    case Grund::Gewaehlt: return zeichen + " (gewählt)";
    case Grund::Feldtrenner: return zeichen + " (die Felder sind durch Kommas getrennt)";
    case Grund::Verzeichnis:
        return zeichen + " (aus dem Verzeichnis: „" + QString::fromStdString(entscheidung.beleg) + "“ in Zeile " +
               QString::number(entscheidung.zeile) + ")";
    case Grund::Regional: break;
    }
    return zeichen + " (Regionaleinstellungen)";
}

QString Blattname(const Blattinfo& blatt)
{
    return blatt.ausgeblendet ? blatt.name + " (ausgeblendet)" : blatt.name;
}

} // namespace

Vorabladen Verzeichnisfenster::Vorab_Laden(const QString& pfad, Dezimalzeichen dezimal)
{
    Vorabladen vorab{std::make_unique<Hintergrund>(), Auftrag(pfad, dezimal), {}};
    vorab.ergebnis = Im_Hintergrund(*vorab.hintergrund, vorab.auftrag);
    return vorab;
}

Verzeichnisfenster::Verzeichnisfenster(Dezimalzeichen dezimal, QWidget* parent)
    : Verzeichnisfenster(dezimal, std::make_unique<Hintergrund>(), parent)
{
}

Verzeichnisfenster::Verzeichnisfenster(Vorabladen vorab, QWidget* parent)
    : Verzeichnisfenster(vorab.auftrag.anzeige, std::move(vorab.hintergrund), parent)
{
    Beschaeftigt("Lese " + QFileInfo(vorab.auftrag.pfad).fileName() + " …");
    laden_.setFuture(vorab.ergebnis);
    auftrag_laufend_ = vorab.auftrag;
}

Verzeichnisfenster::Verzeichnisfenster(Dezimalzeichen dezimal, std::unique_ptr<Hintergrund> hintergrund,
                                       QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Verzeichnisfenster>()), dezimal_(dezimal),
      rueckgaengig_(new QUndoStack(this)), modell_(new Verzeichnismodell(dezimal, this)),
      filter_(new Verzeichnisfilter(modell_, this)), editor_(new Zelleditor(this)), suchpause_(new QTimer(this)),
      zaehler_(new QLabel(this)), dezimalherkunft_(new QLabel(this)), fortschritt_(new QProgressBar(this)),
      abbrechen_(new QToolButton(this)), balken_(new Balken(this)), hintergrund_(std::move(hintergrund)), laden_(this),
      speichern_(this)
{
    ui_->setupUi(this);
    setWindowTitle(Programmname() + "[*]");

    Verzeichnistabelle* tabelle = ui_->Tabelle;
    tabelle->setItemDelegate(editor_);
    // A delegate of their own for the names: a view answers only for the
    // editors it opened itself.
    tabelle->Namen()->setItemDelegate(new Zelleditor(tabelle->Namen()));
    tabelle->setModel(filter_);
    tabelle->horizontalHeader()->setSortIndicatorClearable(true);
    tabelle->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabelle->verticalHeader()->setDefaultSectionSize(tabelle->fontMetrics().height() + 6);
    // Columns are as wide as the rows in view and those next to them need:
    // measuring a thousand rows held up the showing of a large register.
    tabelle->horizontalHeader()->setResizeContentsPrecision(100);
    // Ctrl+C copies rows where the table has the focus; both are in the
    // table's context menu.
    tabelle->addActions({ui_->Aktion_Kopieren, ui_->Aktion_Vergleichen});
    ui_->Teilung->setStretchFactor(0, 3);
    ui_->Teilung->setStretchFactor(1, 1);
    Fenstereinstellungen::Fenster_Herstellen(*this, *ui_->Teilung);

    // Undo and redo with the keys every program has for them.
    QAction* zurueck = rueckgaengig_->createUndoAction(this, "&Rückgängig");
    zurueck->setObjectName("Aktion_Rueckgaengig");
    zurueck->setShortcut(QKeySequence::Undo);
    QAction* wieder = rueckgaengig_->createRedoAction(this, "&Wiederherstellen");
    wieder->setObjectName("Aktion_Wiederherstellen");
    wieder->setShortcuts({QKeySequence::Redo, QKeySequence("Ctrl+Shift+Z")});
    ui_->Menue_Bearbeiten->insertActions(ui_->Menue_Bearbeiten->actions().front(), {zurueck, wieder});
    ui_->Detail->setPlaceholderText(
        "Öffnen Sie ein Gefahrstoffverzeichnis (CSV oder Excel) mit Strg+O, oder ziehen "
        "Sie die Datei in dieses Fenster.");
    ui_->Label_Tabellenblatt->hide();
    ui_->Tabellenblatt->hide();

    laden_.setObjectName("Laden");
    speichern_.setObjectName("Speichern");
    zaehler_->setObjectName("Zaehler");
    dezimalherkunft_->setObjectName("Dezimalherkunft");
    dezimalherkunft_->setAccessibleName("Dezimaltrennzeichen des Verzeichnisses");
    dezimalherkunft_->setToolTip("Wie das Verzeichnis Zahlen schreibt, und was das entschieden hat");
    fortschritt_->setObjectName("Fortschritt");
    fortschritt_->setRange(0, Fortschritt_Max);
    fortschritt_->setMaximumWidth(200);
    fortschritt_->setAccessibleName("Fortschritt");
    abbrechen_->setObjectName("Abbrechen");
    abbrechen_->setText("Abbrechen");
    abbrechen_->setAccessibleName("Abbrechen");
    ui_->Statusleiste->addWidget(zaehler_, 1);
    ui_->Statusleiste->addPermanentWidget(dezimalherkunft_);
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
    connect(ui_->Aktion_Vergleichen, &QAction::triggered, this, &Verzeichnisfenster::Aktion_VergleichenClick);
    connect(ui_->Aktion_Bericht, &QAction::triggered, this, &Verzeichnisfenster::Aktion_BerichtClick);
    connect(ui_->Aktion_Drucken, &QAction::triggered, this, &Verzeichnisfenster::Aktion_DruckenClick);
    connect(tabelle->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Verzeichnisfenster::Auswahl_Verfolgen);
    connect(ui_->Aktion_Suchen, &QAction::triggered, ui_->Suchfeld, qOverload<>(&QWidget::setFocus));
    connect(abbrechen_, &QToolButton::clicked, this, &Verzeichnisfenster::Abbrechen_Click);
    connect(ui_->Suchfeld, &QLineEdit::textChanged, suchpause_, qOverload<>(&QTimer::start));
    connect(suchpause_, &QTimer::timeout, this, &Verzeichnisfenster::Suche_Anwenden);
    connect(ui_->Nur_Fehler, &QCheckBox::toggled, this, &Verzeichnisfenster::Nur_Fehler_Umgeschaltet);
    connect(ui_->Nur_KMR, &QCheckBox::toggled, this, &Verzeichnisfenster::Nur_KMR_Umgeschaltet);
    connect(modell_, &Verzeichnismodell::Aenderung_Verlangt, this, &Verzeichnisfenster::Zelle_Aendern);
    connect(modell_, &Verzeichnismodell::Geaendert, this, &Verzeichnisfenster::Geaendert);
    connect(rueckgaengig_, &QUndoStack::cleanChanged, this, [this](bool sauber) { setWindowModified(!sauber); });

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
    connect(&speichern_, &QFutureWatcher<Versuch<void>>::progressValueChanged, fortschritt_, &QProgressBar::setValue);
    connect(&speichern_, &QFutureWatcher<Versuch<void>>::finished, this, &Verzeichnisfenster::Speichern_Fertig);

    Auswahl_Zeigen();
    Zaehler_Zeigen();
}

Verzeichnisfenster::~Verzeichnisfenster()
{
    // What still runs is stopped; Hintergrund waits for it a short while.
    laden_.cancel();
    speichern_.cancel();
}

// --- Opening ------------------------------------------------------------------

void Verzeichnisfenster::Aktion_OeffnenClick()
{
    const QString pfad = QFileDialog::getOpenFileName(
        this, "Gefahrstoffverzeichnis öffnen",
        auftrag_.pfad.isEmpty() ? Fenstereinstellungen::Ordner() : QFileInfo(auftrag_.pfad).absolutePath(),
        "Gefahrstoffverzeichnisse (*.csv *.txt *.xlsx);;CSV-Dateien (*.csv *.txt);;Excel-Arbeitsmappen (*.xlsx);;Alle "
        "Dateien (*)");
    if (!pfad.isEmpty())
        Oeffnen(pfad);
}

void Verzeichnisfenster::Oeffnen(const QString& pfad)
{
    Laden_Starten(Auftrag(pfad, dezimal_));
}

Leseauftrag Verzeichnisfenster::Auftrag(const QString& pfad, Dezimalzeichen dezimal)
{
    Leseauftrag auftrag;
    auftrag.pfad = pfad;
    auftrag.anzeige = dezimal;
    auftrag.auf_punkt = "Dezimaltrennzeichen „Punkt“ wählen";
    auftrag.auf_komma = "Dezimaltrennzeichen „Komma“ wählen";
    return auftrag;
}

QFuture<Ladeergebnis> Verzeichnisfenster::Im_Hintergrund(Hintergrund& hintergrund, const Leseauftrag& auftrag)
{
    return QtConcurrent::run(hintergrund.Pool(),
                             [auftrag](QPromise<Ladeergebnis>& promise) { Laden(promise, auftrag); });
}

void Verzeichnisfenster::Nach_Rueckfrage(std::function<void()> weiter)
{
    if (!isWindowModified()) {
        weiter();
        return;
    }
    const auto antwort =
        QMessageBox::question(this, Programmname(),
                              QString("Das Verzeichnis hat %1 geänderte Zellen, die noch nicht gespeichert sind.")
                                  .arg(modell_->Geaenderte_Zellen()),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (antwort == QMessageBox::Discard) {
        rueckgaengig_->setClean();
        weiter();
    } else if (antwort == QMessageBox::Save) {
        nach_speichern_ = std::move(weiter);
        Aktion_SpeichernClick();
        if (!speichern_.isRunning())
            nach_speichern_ = nullptr; // the user left the dialog
    }
}

void Verzeichnisfenster::Laden_Starten(const Leseauftrag& auftrag)
{
    Nach_Rueckfrage([this, auftrag] {
        // A load still running is given up for the new one.
        laden_.cancel();
        Beschaeftigt("Lese " + QFileInfo(auftrag.pfad).fileName() + " …");
        laden_.setFuture(Im_Hintergrund(*hintergrund_, auftrag));
        auftrag_laufend_ = auftrag;
    });
    // Until another register is shown, the choices show this one.
    Auswahl_Zeigen();
}

void Verzeichnisfenster::Laden_Fertig()
{
    Fertig();
    if (laden_.future().isCanceled() || laden_.future().resultCount() == 0) {
        Auswahl_Zeigen();
        emit Geladen();
        return;
    }
    Ladeergebnis ergebnis = laden_.result();
    if (!ergebnis.tabelle) {
        Auswahl_Zeigen();
        Meldung(QString::fromStdString(ergebnis.tabelle.Meldung()));
        Blatt_Anbieten(ergebnis);
        emit Geladen();
        return;
    }

    auftrag_ = auftrag_laufend_;
    auftrag_.blatt = ergebnis.blaetter.isEmpty() ? std::nullopt : std::optional<int>(ergebnis.blatt);
    gezeigt_ = std::move(ergebnis);
    Fenstereinstellungen::Ordner_Merken(auftrag_.pfad);
    setWindowTitle(QFileInfo(auftrag_.pfad).fileName() + "[*] – " + Programmname());
    rueckgaengig_->clear();
    setWindowModified(false);

    QHeaderView* kopf = ui_->Tabelle->horizontalHeader();
    kopf->setSortIndicator(-1, Qt::AscendingOrder);
    filter_->sort(-1);
    Spaltenbreiten_Merken();
    modell_->Setzen(*gezeigt_.tabelle);
    auswahlfolge_.clear();
    ui_->Tabelle->setItemDelegateForColumn(balkenspalte_, nullptr);
    balkenspalte_ = modell_->Spalte(Ergebnisfeld::QBW);
    ui_->Tabelle->setItemDelegateForColumn(balkenspalte_, balken_);
    Spalten_Anordnen();
    Auswahl_Zeigen();
    ui_->Aktion_Speichern->setEnabled(true);

    if (filter_->rowCount() > 0)
        ui_->Tabelle->setCurrentIndex(filter_->index(0, 0));
    else
        Zeile_Gewaehlt();
    Zaehler_Zeigen();
    if (const std::uint64_t ausgelassen = (*gezeigt_.tabelle)->Ausgelassen())
        ui_->Statusleiste->showMessage(
            QString("%1 Zellen rechts der Kopfzeile wurden nicht gelesen: sie gehören zu keiner Spalte.")
                .arg(ausgelassen),
            15000);
    emit Geladen();
}

// The ranking at a glance: the name, then QBW and the three scores, then the
// register's other columns; widths as the user left them for columns of
// these names, else as wide as their contents.
void Verzeichnisfenster::Spalten_Anordnen()
{
    QHeaderView* kopf = ui_->Tabelle->horizontalHeader();
    for (int spalte = 0; spalte < kopf->count(); ++spalte)
        kopf->moveSection(kopf->visualIndex(spalte), spalte);
    int stelle = 1;
    for (const Ergebnisfeld feld :
         {Ergebnisfeld::QBW, Ergebnisfeld::Norm_MAK, Ergebnisfeld::Norm_WGK, Ergebnisfeld::Norm_R})
        kopf->moveSection(kopf->visualIndex(modell_->Spalte(feld)), stelle++);
    ui_->Tabelle->resizeColumnsToContents();
    for (int spalte = 0; spalte < modell_->columnCount(); ++spalte) {
        if (!Fenstereinstellungen::Spaltenbreite_Herstellen(*kopf, spalte,
                                                            modell_->headerData(spalte, Qt::Horizontal).toString()))
            kopf->resizeSection(spalte, std::min(kopf->sectionSize(spalte), Max_Spaltenbreite));
    }
    kopf->resizeSection(balkenspalte_, std::max(kopf->sectionSize(balkenspalte_), 110));
}

// The widths of the columns shown, for the next register with columns of
// these names.
void Verzeichnisfenster::Spaltenbreiten_Merken()
{
    for (int spalte = 0; spalte < modell_->columnCount(); ++spalte)
        Fenstereinstellungen::Spaltenbreite_Merken(modell_->headerData(spalte, Qt::Horizontal).toString(),
                                                   ui_->Tabelle->columnWidth(spalte));
}

// A workbook whose visible sheets hold no register: the user may know
// which one does.
void Verzeichnisfenster::Blatt_Anbieten(const Ladeergebnis& ergebnis)
{
    if (ergebnis.blaetter.size() < 2 || auftrag_laufend_.blatt)
        return;
    QStringList namen;
    for (const Blattinfo& blatt : ergebnis.blaetter)
        namen << Blattname(blatt);
    bool gewaehlt = false;
    const QString name =
        QInputDialog::getItem(this, Programmname(), "Tabellenblatt mit dem Verzeichnis:", namen, 0, false, &gewaehlt);
    if (!gewaehlt)
        return;
    Leseauftrag auftrag = auftrag_laufend_;
    auftrag.blatt = static_cast<int>(namen.indexOf(name));
    Laden_Starten(auftrag);
}

// The choices show how the register in view was read, also after a reload
// that failed or was stopped.
void Verzeichnisfenster::Auswahl_Zeigen()
{
    const bool geladen = static_cast<bool>(gezeigt_.tabelle);
    ui_->Dezimaltrennzeichen->setCurrentIndex(
        (geladen ? gezeigt_.dezimal.zeichen : dezimal_.Fuer_Dateien()).Ist(',') ? 0 : 1);
    dezimalherkunft_->setText(geladen ? "Dezimaltrennzeichen: " + Dezimalherkunft(gezeigt_.dezimal) : QString());
    ui_->Tabellenblatt->clear();
    for (const Blattinfo& blatt : gezeigt_.blaetter)
        ui_->Tabellenblatt->addItem(Blattname(blatt));
    ui_->Tabellenblatt->setCurrentIndex(gezeigt_.blatt);
    const bool mehrere_blaetter = geladen && gezeigt_.blaetter.size() > 1;
    ui_->Label_Tabellenblatt->setVisible(mehrere_blaetter);
    ui_->Tabellenblatt->setVisible(mehrere_blaetter);
}

void Verzeichnisfenster::Dezimal_Gewaehlt(int index)
{
    if (auftrag_.pfad.isEmpty())
        return;
    Leseauftrag auftrag = auftrag_;
    auftrag.dezimal = Dezimalzeichen(index == 0 ? ',' : '.');
    Laden_Starten(auftrag);
}

void Verzeichnisfenster::Blatt_Gewaehlt(int index)
{
    Leseauftrag auftrag = auftrag_;
    auftrag.blatt = index;
    // Another sheet is another register: its own numbers decide again.
    auftrag.dezimal.reset();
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

void Verzeichnisfenster::Nur_KMR_Umgeschaltet(bool nur_kmr)
{
    filter_->Nur_KMR_Setzen(nur_kmr);
    Zaehler_Zeigen();
}

// An edit in the table, as a step that can be undone.
void Verzeichnisfenster::Zelle_Aendern(int zeile, int spalte, const QString& text)
{
    rueckgaengig_->push(new Zellaenderung(*modell_, zeile, spalte, text));
}

// A cell was changed or changed back: its row, the counts and the panel
// show it at once.
void Verzeichnisfenster::Geaendert()
{
    Zaehler_Zeigen();
    Zeile_Gewaehlt();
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
    if (const std::size_t geaendert = modell_->Geaenderte_Zellen())
        text += QString(" · %1 geändert").arg(geaendert);
    zaehler_->setText(text);
}

void Verzeichnisfenster::Zeile_Gewaehlt()
{
    const QModelIndex aktuell = filter_->mapToSource(ui_->Tabelle->currentIndex());
    const auto& tabelle = modell_->Tabelle();
    if (!aktuell.isValid() || !tabelle) {
        ui_->Detail->clear();
        return;
    }
    ui_->Detail->setHtml(Zeilenbericht(*tabelle, static_cast<std::size_t>(aktuell.row()), dezimal_));
}

// The selected rows for a spreadsheet: a head line with the file and the
// time, the columns' names, then the rows, the columns in the order shown.
void Verzeichnisfenster::Aktion_KopierenClick()
{
    QModelIndexList zeilen = ui_->Tabelle->selectionModel()->selectedRows();
    if (zeilen.isEmpty())
        return;
    std::sort(zeilen.begin(), zeilen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const QHeaderView* kopf = ui_->Tabelle->horizontalHeader();
    QList<QStringList> tabelle;
    QStringList namen;
    for (int stelle = 0; stelle < kopf->count(); ++stelle)
        namen << filter_->headerData(kopf->logicalIndex(stelle), Qt::Horizontal).toString();
    tabelle << namen;
    for (const QModelIndex& zeile : zeilen) {
        QStringList felder;
        for (int stelle = 0; stelle < kopf->count(); ++stelle)
            felder << filter_->index(zeile.row(), kopf->logicalIndex(stelle)).data(Qt::EditRole).toString();
        tabelle << felder;
    }
    QGuiApplication::clipboard()->setMimeData(
        Ergebnistabelle(QFileInfo(auftrag_.pfad).fileName() + ", " + Zeitpunkt(), tabelle, {}));
}

// Which rows were selected, and in which order: the first one selected is
// the substance in use when they are compared.
void Verzeichnisfenster::Auswahl_Verfolgen(const QItemSelection& gewaehlt, const QItemSelection& abgewaehlt)
{
    const auto zeilen = [this](const QItemSelection& auswahl) {
        std::vector<std::size_t> quelle;
        for (const QModelIndex& index : filter_->mapSelectionToSource(auswahl).indexes())
            if (index.column() == 0)
                quelle.push_back(static_cast<std::size_t>(index.row()));
        return quelle;
    };
    for (const std::size_t zeile : zeilen(abgewaehlt))
        std::erase(auswahlfolge_, zeile);
    for (const std::size_t zeile : zeilen(gewaehlt))
        if (std::find(auswahlfolge_.begin(), auswahlfolge_.end(), zeile) == auswahlfolge_.end())
            auswahlfolge_.push_back(zeile);
}

void Verzeichnisfenster::Aktion_VergleichenClick()
{
    const auto& tabelle = modell_->Tabelle();
    if (!tabelle || auswahlfolge_.size() < 2 || auswahlfolge_.size() > 4) {
        Meldung(
            "Bitte zwei bis vier Zeilen wählen (Strg+Klick): die zuerst gewählte ist der Stoff in Verwendung, "
            "die anderen sind Ersatzstoffe.");
        return;
    }
    auto* vergleich = new Vergleichsfenster(Vergleichsdaten_Machen(*tabelle, auswahlfolge_, dezimal_),
                                            QFileInfo(auftrag_.pfad).fileName(), this);
    vergleich->setObjectName("Vergleichsfenster");
    vergleich->show();
}

// The report of what is shown: the rows the filters let through, in the
// order shown, and a block for each selected row.
QString Verzeichnisfenster::Berichtshtml()
{
    std::vector<std::size_t> reihenfolge;
    for (int zeile = 0; zeile < filter_->rowCount(); ++zeile)
        reihenfolge.push_back(static_cast<std::size_t>(filter_->mapToSource(filter_->index(zeile, 0)).row()));
    return Bericht::Verzeichnis(*modell_->Tabelle(), QFileInfo(auftrag_.pfad).fileName(), reihenfolge, auswahlfolge_,
                                dezimal_);
}

void Verzeichnisfenster::Aktion_BerichtClick()
{
    if (!modell_->Tabelle())
        return;
    const QFileInfo quelle(auftrag_.pfad);
    QFileDialog dialog(
        this, "Bericht als PDF speichern",
        QDir(Fenstereinstellungen::Ordner().isEmpty() ? quelle.absolutePath() : Fenstereinstellungen::Ordner())
            .filePath(quelle.completeBaseName() + "_Bericht.pdf"),
        "PDF (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Versuch<void> gespeichert =
        Bericht::Als_Pdf(Berichtshtml(), dialog.selectedFiles().front(), quelle.fileName());
    QApplication::restoreOverrideCursor();
    if (!gespeichert)
        Meldung(QString::fromStdString(gespeichert.Meldung()));
    else
        ui_->Statusleiste->showMessage(
            "Bericht gespeichert: " + QDir::toNativeSeparators(dialog.selectedFiles().front()), 8000);
}

void Verzeichnisfenster::Aktion_DruckenClick()
{
    if (modell_->Tabelle())
        Bericht::Drucken(Berichtshtml(), QFileInfo(auftrag_.pfad).fileName(), this);
}

// --- Saving ----------------------------------------------------------------------

void Verzeichnisfenster::Aktion_SpeichernClick()
{
    const QFileInfo quelle(auftrag_.pfad);
    const QString ordner =
        Fenstereinstellungen::Ordner().isEmpty() ? quelle.absolutePath() : Fenstereinstellungen::Ordner();
    QFileDialog dialog(this, "Speichern unter", QDir(ordner).filePath(quelle.completeBaseName() + "_bewertet.xlsx"),
                       "Excel-Arbeitsmappe (*.xlsx);;CSV (*.csv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The ending is added by the dialog, so that its question whether to
    // replace a file asks about the file that will be written.
    dialog.setDefaultSuffix("xlsx");
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(filter.startsWith("CSV") ? "csv" : "xlsx"); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString pfad = dialog.selectedFiles().front();
    // A dialog of the desktop may leave the ending to the program: then the
    // program asks what the dialog did not.
    if (QFileInfo(pfad).suffix().isEmpty()) {
        pfad += "." + dialog.defaultSuffix();
        if (QFileInfo::exists(pfad) && QMessageBox::question(this, Programmname(),
                                                             "Die Datei „" + QFileInfo(pfad).fileName() +
                                                                 "“ gibt es schon. Ersetzen?") != QMessageBox::Yes)
            return;
    }
    Speichern(pfad);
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

    if (QFileInfo(ziel).suffix().compare("xlsx", Qt::CaseInsensitive) == 0 && !Passt_In_Arbeitsmappe(*tabelle)) {
        const auto antwort = QMessageBox::question(
            this, Programmname(),
            QString("Das Verzeichnis hat %1 Zeilen; ein Excel-Tabellenblatt fasst nur %2.\n\nStattdessen als CSV "
                    "speichern?")
                .arg(tabelle->Zeilen())
                .arg(Excel_Max_Zeilen - 1));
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
    // The save reads the table on its own thread: no cell changes meanwhile.
    ui_->Tabelle->closePersistentEditor(ui_->Tabelle->currentIndex());
    modell_->Nur_Lesen(true);
    const std::shared_ptr<const Registertabelle> tabelle = modell_->Tabelle();
    const char trenner = gezeigt_.blaetter.isEmpty() ? gezeigt_.trenner : ';';
    const Dezimalzeichen dezimal = dezimal_.Fuer_Dateien();
    const bool xlsx = QFileInfo(pfad).suffix().compare("xlsx", Qt::CaseInsensitive) == 0;
    speichern_.setFuture(QtConcurrent::run(hintergrund_->Pool(), [=](QPromise<Versuch<void>>& promise) {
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
    modell_->Nur_Lesen(false);
    const bool abgebrochen = speichern_.future().isCanceled() || speichern_.future().resultCount() == 0;
    const Versuch<void> gespeichert = abgebrochen ? Versuch<void>() : speichern_.result();
    std::function<void()> danach = std::exchange(nach_speichern_, nullptr);
    if (!gespeichert) {
        Meldung(QString::fromStdString(gespeichert.Meldung()));
    } else if (!abgebrochen) {
        ui_->Statusleiste->showMessage("Gespeichert: " + QDir::toNativeSeparators(speicherpfad_), 8000);
        Fenstereinstellungen::Ordner_Merken(speicherpfad_);
        rueckgaengig_->setClean();
        if (danach)
            danach();
    }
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
    if (!speichern_.isRunning()) {
        // Changes not saved are asked about; once they are saved or let go,
        // the window closes.
        if (isWindowModified()) {
            event->ignore();
            Nach_Rueckfrage([this] { QTimer::singleShot(0, this, &QWidget::close); });
            return;
        }
        laden_.cancel();
        Fenstereinstellungen::Fenster_Merken(*this, *ui_->Teilung);
        Spaltenbreiten_Merken();
        QMainWindow::closeEvent(event);
        return;
    }
    // A save under way is the user's file: finished, or given up with the
    // old file left as it was, as the user says; never waited for blindly.
    QMessageBox frage(QMessageBox::Question, Programmname(),
                      "„" + QFileInfo(speicherpfad_).fileName() + "“ wird noch gespeichert.", QMessageBox::NoButton,
                      this);
    QPushButton* warten = frage.addButton("Nach dem Speichern schließen", QMessageBox::AcceptRole);
    QPushButton* aufgeben = frage.addButton("Speichern abbrechen und schließen", QMessageBox::DestructiveRole);
    frage.addButton(QMessageBox::Cancel);
    frage.setDefaultButton(warten);
    frage.exec();
    event->ignore();
    if (frage.clickedButton() == warten) {
        nach_speichern_ = [this] { close(); };
        if (!speichern_.isRunning())
            close();
    } else if (frage.clickedButton() == aufgeben) {
        speichern_.cancel();
        laden_.cancel();
        event->accept();
    }
}
