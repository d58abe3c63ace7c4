/*
 * Ties the register's document, its model and filter, the table view and the background work
 * together in the main window. A file goes from Oeffnen through Laden_Starten to the background,
 * comes back in Laden_Fertig and is put in view by Zeigen. Edits reach the window as the
 * document's signals, which refresh the counter and the detail panel. Rows in the view are the
 * filter's and have to be mapped to the register's before the table is asked for them. What would
 * drop unsaved edits goes through Nach_Rueckfrage first.
 */
#include "verzeichnis/Verzeichnisfenster.h"

#include "regional/Kerne.h"

#include "ui_Verzeichnisfenster.h"
#include "verzeichnis/Auswahlfolge.h"
#include "verzeichnis/Balken.h"
#include "verzeichnis/Bearbeitung.h"
#include "verzeichnis/Berichtsaktionen.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Fenstertaste.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Hilfefenster.h"
#include "verzeichnis/Hintergrundarbeit.h"
#include "verzeichnis/Leseauswahl.h"
#include "verzeichnis/Programmname.h"
#include "verzeichnis/Spaltenanordnung.h"
#include "verzeichnis/Spaltenfrage.h"
#include "verzeichnis/Verzeichnisdokument.h"
#include "verzeichnis/Verzeichnisfilter.h"
#include "verzeichnis/Verzeichnismodell.h"
#include "verzeichnis/Zaehlerstand.h"
#include "verzeichnis/Zeilenbericht.h"
#include "verzeichnis/Zeilenkopie.h"
#include "verzeichnis/Zelleditor.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

namespace {

// Each change of the search text restarts this pause, so the filter runs once typing rests: six
// letters 100 ms apart cause one search, 250 ms after the last.
constexpr int Suchpause_ms = 250;

// The first local file of a drag, if any.
QString Lokale_Datei(const QMimeData* daten)
{
    for (const QUrl& url : daten->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

// Static and without widgets, as Verzeichnisanwendung calls it before the QApplication exists. The
// Hintergrund that runs the load travels with the result, and the window takes over both.
Vorabladen Verzeichnisfenster::Vorab_Laden(const QString& pfad, Dezimalzeichen anzeige)
{
    Vorabladen vorab{std::make_unique<Hintergrund>(), Auftrag(pfad, anzeige), {}};
    vorab.ergebnis = Hintergrundarbeit::Laden_Beginnen(*vorab.hintergrund, vorab.auftrag);
    return vorab;
}

Verzeichnisfenster::Verzeichnisfenster(Dezimalzeichen anzeige, QWidget* parent)
    : Verzeichnisfenster(anzeige, std::make_unique<Hintergrund>(), parent)
{
}

Verzeichnisfenster::Verzeichnisfenster(Vorabladen vorab, QWidget* parent)
    : Verzeichnisfenster(vorab.auftrag.anzeige, std::move(vorab.hintergrund), parent)
{
    // The delegated constructor has finished by now, its connections included, so the end of this
    // load reaches Laden_Fertig. It is handed the result already begun, together with the request
    // that belongs to it.
    hintergrund_->Laden(vorab.auftrag, vorab.ergebnis);
}

// The order of the body matters: setupUi makes the widgets the helpers are given, the helpers are
// made next, and Verbinden comes after them because it connects their signals. The two calls at
// the end put the empty state on show.
Verzeichnisfenster::Verzeichnisfenster(Dezimalzeichen anzeige, std::unique_ptr<Hintergrund> hintergrund,
                                       QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Verzeichnisfenster>()), anzeige_(anzeige),
      dokument_(new Verzeichnisdokument(this)), modell_(new Verzeichnismodell(*dokument_, anzeige, this)),
      bearbeitung_(new Bearbeitung(*dokument_, *modell_, *this)), filter_(new Verzeichnisfilter(modell_, this)),
      editor_(new Zelleditor(this)), suchpause_(new QTimer(this)), zaehler_(new QLabel(this)),
      ohne_spalte_(new QLabel(this)), balken_(new Balken(this))
{
    ui_->setupUi(this);
    setWindowTitle(Programmname() + "[*]");
    hintergrund_ = new Hintergrundarbeit(*ui_->Statusleiste, std::move(hintergrund), this);
    Tabelle_Einrichten();
    // Made after Tabelle_Einrichten, since setModel gives the view a new selection model; one
    // fetched earlier would no longer be the view's.
    auswahlfolge_ = new Auswahlfolge(*ui_->Tabelle->selectionModel(), *filter_, this);
    berichte_ = new Berichtsaktionen(*this, *hintergrund_, *dokument_, *bearbeitung_, anzeige_, [this] {
        // A cell being edited goes into the record with the rest.
        ui_->Tabelle->Bearbeitung_Abschliessen();
        // The rows shown are left empty here and filled below in the order of the view: if sorting
        // shows the register's rows 4, 0, 7, the record gets 4, 0, 7.
        Berichtsstand stand{
            dokument_->Tabelle(), dokument_->Auftrag().pfad, {}, auswahlfolge_->Zeilen(), dokument_->Abweichungen()};
        for (int zeile = 0; zeile < filter_->rowCount(); ++zeile)
            stand.gezeigt.push_back(static_cast<std::size_t>(filter_->mapToSource(filter_->index(zeile, 0)).row()));
        return stand;
    });
    Bearbeiten_Einrichten();
    Statusleiste_Einrichten();
    ui_->Teilung->setStretchFactor(0, 3);
    ui_->Teilung->setStretchFactor(1, 1);
    Fenstereinstellungen::Fenster_Herstellen(*this, *ui_->Teilung);
    Von_Links_Nach_Rechts(*ui_->Detail->document());
    ui_->Detail->setPlaceholderText(
        "Öffnen Sie ein Gefahrstoffverzeichnis (CSV oder Excel) mit Strg+O, oder ziehen "
        "Sie die Datei in dieses Fenster.");
    ui_->Label_Tabellenblatt->hide();
    ui_->Tabellenblatt->hide();
    // Nothing is open yet that could be saved or assigned; Zeigen enables both with the first
    // register.
    ui_->Aktion_Speichern->setEnabled(false);
    ui_->Aktion_Spalten_Zuordnen->setEnabled(false);
    suchpause_->setSingleShot(true);
    suchpause_->setInterval(Suchpause_ms);
    Verbinden();
    Auswahl_Zeigen();
    Zaehler_Zeigen();
}

// Defined here because unique_ptr needs the complete form class to delete it.
Verzeichnisfenster::~Verzeichnisfenster() = default;

void Verzeichnisfenster::Tabelle_Einrichten()
{
    Verzeichnistabelle* tabelle = ui_->Tabelle;
    tabelle->setItemDelegate(editor_);
    // A delegate of their own for the names: a view answers only for the
    // editors it opened itself.
    tabelle->Namen()->setItemDelegate(new Zelleditor(tabelle->Namen()));
    // The view sees the filter, not the model itself, so its indexes go through mapToSource before
    // they serve as rows of the register.
    tabelle->setModel(filter_);
    // A sort can be cleared again by clicking the header, which brings back the register's own
    // order; column -1 means that no column sorts at the start.
    tabelle->horizontalHeader()->setSortIndicatorClearable(true);
    tabelle->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // All rows have one fixed height, so none has to be measured by its contents: a font 16 pixels
    // high gives rows of 22.
    tabelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabelle->verticalHeader()->setDefaultSectionSize(tabelle->fontMetrics().height() + 6);
    // Ctrl+C copies rows where the table has the focus; both are in the
    // table's context menu.
    tabelle->addActions({ui_->Aktion_Kopieren, ui_->Aktion_Vergleichen, ui_->Aktion_In_Verwendung});
}

// Undo and redo with the keys every program has for them.
void Verzeichnisfenster::Bearbeiten_Einrichten()
{
    // Placed before the menu's first entry, so the form has to give this menu at least one action.
    ui_->Menue_Bearbeiten->insertActions(ui_->Menue_Bearbeiten->actions().front(),
                                         {bearbeitung_->Rueckgaengig(), bearbeitung_->Wiederherstellen()});
}

// Also makes leseauswahl_, which Verbinden and Auswahl_Zeigen use, so it has to run before both.
void Verzeichnisfenster::Statusleiste_Einrichten()
{
    zaehler_->setObjectName("Zaehler");
    ui_->Statusleiste->addWidget(zaehler_, 1);
    ohne_spalte_->setObjectName("Ohne_Spalte");
    ohne_spalte_->setAccessibleName("Ohne Spalte");
    ohne_spalte_->setForegroundRole(QPalette::Highlight);
    ohne_spalte_->hide();
    ui_->Statusleiste->addWidget(ohne_spalte_);
    // After the counter and the inputs without a column (the bar's first
    // two widgets), before the progress of the work in the background.
    auto* herkunft = new QLabel(this);
    ui_->Statusleiste->insertPermanentWidget(2, herkunft);
    leseauswahl_ =
        new Leseauswahl(*ui_->Dezimaltrennzeichen, *ui_->Tabellenblatt, *ui_->Label_Tabellenblatt, *herkunft, *this);
}

void Verzeichnisfenster::Verbinden()
{
    connect(ui_->Aktion_Oeffnen, &QAction::triggered, this, &Verzeichnisfenster::Aktion_OeffnenClick);
    connect(ui_->Aktion_Speichern, &QAction::triggered, this, &Verzeichnisfenster::Aktion_SpeichernClick);
    connect(ui_->Aktion_Beenden, &QAction::triggered, this, &Verzeichnisfenster::close);
    connect(ui_->Aktion_Kopieren, &QAction::triggered, this, &Verzeichnisfenster::Aktion_KopierenClick);
    connect(ui_->Aktion_Vergleichen, &QAction::triggered, berichte_, &Berichtsaktionen::Vergleichen);
    connect(ui_->Aktion_In_Verwendung, &QAction::triggered, this, &Verzeichnisfenster::Aktion_In_VerwendungClick);
    connect(ui_->Aktion_Spalten_Zuordnen, &QAction::triggered, this, &Verzeichnisfenster::Aktion_Spalten_ZuordnenClick);
    connect(ui_->Aktion_Bericht, &QAction::triggered, berichte_, &Berichtsaktionen::Als_Pdf);
    connect(ui_->Aktion_Drucken, &QAction::triggered, berichte_, &Berichtsaktionen::Drucken);
    connect(ui_->Aktion_Berichtsangaben, &QAction::triggered, berichte_, &Berichtsaktionen::Angaben_Aendern);
    connect(berichte_, &Berichtsaktionen::Meldung, this, &Verzeichnisfenster::Meldung);
    connect(berichte_, &Berichtsaktionen::Erledigt, this,
            [this](const QString& text) { ui_->Statusleiste->showMessage(text, 8000); });
    connect(ui_->Aktion_Suchen, &QAction::triggered, ui_->Suchfeld, qOverload<>(&QWidget::setFocus));
    connect(ui_->Aktion_Hilfe, &QAction::triggered, this, &Verzeichnisfenster::Hilfe_Zeigen);
    connect(ui_->Aktion_Ueber, &QAction::triggered, this, [this] { Ueber_Zeigen(this); });
    connect(ui_->Suchfeld, &QLineEdit::textChanged, suchpause_, qOverload<>(&QTimer::start));
    ui_->Suchfeld->installEventFilter(new Fenstertaste(ui_->Aktion_Vergleichen->shortcut(), ui_->Suchfeld));
    connect(suchpause_, &QTimer::timeout, this, &Verzeichnisfenster::Suche_Anwenden);
    // The counts follow the filter's new order.
    connect(ui_->Nur_Fehler, &QCheckBox::toggled, filter_, &Verzeichnisfilter::Nur_Fehler_Setzen);
    connect(ui_->Nur_KMR, &QCheckBox::toggled, filter_, &Verzeichnisfilter::Nur_KMR_Setzen);
    connect(ui_->Nur_Luecken, &QCheckBox::toggled, filter_, &Verzeichnisfilter::Nur_Luecken_Setzen);
    connect(dokument_, &Verzeichnisdokument::Geaendert, this, &Verzeichnisfenster::Geaendert);
    connect(dokument_, &Verzeichnisdokument::Abweichungen_Gespeichert, this, &Verzeichnisfenster::Zaehler_Zeigen);
    connect(dokument_, &Verzeichnisdokument::Ungespeichert_Geaendert, this, &QWidget::setWindowModified);
    // Another choice of how to read the file is a new load, so it passes the same question about
    // unsaved edits as opening a file.
    connect(leseauswahl_, &Leseauswahl::Gewaehlt, this, &Verzeichnisfenster::Laden_Starten);
    // Belongs to the selection model the view has now; a later setModel on the view would leave
    // this connection on the old one.
    connect(ui_->Tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Verzeichnisfenster::Zeile_Gewaehlt);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(filter_, signal, this, &Verzeichnisfenster::Ansicht_Geaendert);
    connect(filter_, &QAbstractItemModel::modelReset, this, &Verzeichnisfenster::Ansicht_Geaendert);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &Verzeichnisfenster::Ansicht_Geaendert);
    // The bar is set again first, as a new column may have moved QBW; after that the new column
    // gets its place in the header.
    connect(filter_, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int spalte) {
        Balken_Setzen();
        Spalte_Einordnen(*ui_->Tabelle, *modell_, spalte);
    });
    connect(filter_, &QAbstractItemModel::columnsRemoved, this, &Verzeichnisfenster::Balken_Setzen);
    connect(hintergrund_, &Hintergrundarbeit::Geladen, this, &Verzeichnisfenster::Laden_Fertig);
    connect(hintergrund_, &Hintergrundarbeit::Gespeichert, this, &Verzeichnisfenster::Speichern_Fertig);
}

// --- Opening ------------------------------------------------------------------

void Verzeichnisfenster::Aktion_OeffnenClick()
{
    // The dialog starts in the folder of the open register, or in the remembered one as long as
    // none is open. Leaving it gives an empty path, and nothing happens.
    const QString pfad = QFileDialog::getOpenFileName(
        this, "Gefahrstoffverzeichnis öffnen",
        dokument_->Auftrag().pfad.isEmpty() ? Fenstereinstellungen::Ordner()
                                            : QFileInfo(dokument_->Auftrag().pfad).absolutePath(),
        "Gefahrstoffverzeichnisse (*.csv *.txt *.xlsx);;CSV-Dateien (*.csv *.txt);;Excel-Arbeitsmappen (*.xlsx);;Alle "
        "Dateien (*)");
    if (!pfad.isEmpty())
        Oeffnen(pfad);
}

namespace {

// The memory the sections of a register being read take at most beside its
// table.
constexpr std::uint64_t Abschnittsspeicher = std::uint64_t{32} << 20;

} // namespace

void Verzeichnisfenster::Oeffnen(const QString& pfad)
{
    Laden_Starten(Auftrag(pfad, anzeige_));
}

// Static, so that Vorab_Laden can build the same request before there is a window. Columns,
// worksheet and separator keep their defaults here.
Leseauftrag Verzeichnisfenster::Auftrag(const QString& pfad, Dezimalzeichen anzeige)
{
    Leseauftrag auftrag;
    auftrag.pfad = pfad;
    auftrag.anzeige = anzeige;
    auftrag.umschalthinweis = Dezimalwahl;
    // The plan weighs the usable cores against a limit of 32 << 20 = 33,554,432 bytes for the
    // sections.
    auftrag.plan = Abschnitte_Planen(Nutzbare_Kerne(), Abschnittsspeicher);
    return auftrag;
}

// Runs weiter at once if nothing is unsaved or the edits are let go, keeps it for after a save,
// and drops it on cancel. It may therefore run long after this call has returned and must hold
// copies of what it needs.
void Verzeichnisfenster::Nach_Rueckfrage(std::function<void()> weiter)
{
    if (!dokument_->Ungespeichert()) {
        weiter();
        return;
    }
    const auto antwort =
        QMessageBox::question(this, Programmname(),
                              QString("Das Verzeichnis hat %1 geänderte Zellen, die noch nicht gespeichert sind.")
                                  .arg(dokument_->Geaenderte_Zellen()),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (antwort == QMessageBox::Discard) {
        // Marked as saved before going on, so that a closing window finds nothing unsaved and does
        // not ask a second time.
        dokument_->Als_Gespeichert_Ansehen();
        weiter();
    } else if (antwort == QMessageBox::Save) {
        // Stored before the save is started, so it is in place however soon that ends. If no save
        // is running after the dialog, it is taken back; otherwise a later save would carry out an
        // action the user had given up.
        nach_speichern_ = std::move(weiter);
        Aktion_SpeichernClick();
        if (!hintergrund_->Speichert())
            nach_speichern_ = nullptr; // the user left the dialog
    }
}

void Verzeichnisfenster::Laden_Starten(const Leseauftrag& auftrag)
{
    // A load still running is given up for the new one.
    Nach_Rueckfrage([this, auftrag] { hintergrund_->Laden(auftrag); });
    // Until another register is shown, the choices show this one.
    Auswahl_Zeigen();
}

// An empty result is a load that was stopped: the choices are set back and no message appears. A
// result without a table may lead to the question for columns, and the file is then read again;
// Geladen is not emitted on that path, because another load is under way. A failure without such
// an answer is reported, and Geladen follows.
void Verzeichnisfenster::Laden_Fertig(const std::optional<Ladeergebnis>& ergebnis)
{
    if (ergebnis && ergebnis->tabelle) {
        Zeigen(*ergebnis);
    } else {
        Auswahl_Zeigen();
        // A header that lacks a column: read again with the user's word.
        if (const std::optional<Spaltenwahl> wahl =
                ergebnis ? Spaltenfrage::Nach_Fehlschlag(this, *ergebnis, hintergrund_->Ladeauftrag()) : std::nullopt) {
            Leseauftrag auftrag = hintergrund_->Ladeauftrag();
            auftrag.spalten = *wahl;
            hintergrund_->Laden(auftrag);
            return;
        }
        if (ergebnis) {
            Meldung(Spaltenfrage::Meldung(ergebnis->tabelle.Grund()));
            leseauswahl_->Blatt_Anbieten(*ergebnis, hintergrund_->Ladeauftrag());
        }
    }
    emit Geladen();
}

// Expects a result that holds a table. The request is completed with what the reading found, so
// that the document can later be read again in the same way.
void Verzeichnisfenster::Zeigen(Ladeergebnis ergebnis)
{
    Leseauftrag auftrag = hintergrund_->Ladeauftrag();
    // The columns the user chose for a register with this header before.
    if (const auto zuordnung = Spaltenfrage::Gemerkte_Anwenden(**ergebnis.tabelle, ergebnis.konvention, auftrag)) {
        auftrag.spalten = zuordnung->wahl;
        ergebnis.konvention = zuordnung->konvention;
    }
    // The worksheet actually read is noted, even if the request had named none; a CSV file has no
    // sheets and gets nullopt.
    auftrag.blatt = ergebnis.blaetter.isEmpty() ? std::nullopt : std::optional<int>(ergebnis.blatt);
    Fenstereinstellungen::Ordner_Merken(auftrag.pfad);

    QHeaderView* kopf = ui_->Tabelle->horizontalHeader();
    // Sorting is taken off both the header and the filter before the new register comes in, so it
    // appears in its own order. The column widths are noted while the view still has the old
    // columns.
    kopf->setSortIndicator(-1, Qt::AscendingOrder);
    filter_->sort(-1);
    Spaltenbreiten_Merken(*ui_->Tabelle);
    // The result is moved away here; from this line on the document is asked instead.
    dokument_->Oeffnen(auftrag, std::move(ergebnis));
    Titel_Setzen();
    auswahlfolge_->Leeren();
    Balken_Setzen();
    Spalten_Anordnen(*ui_->Tabelle, *modell_);
    Auswahl_Zeigen();
    ui_->Aktion_Speichern->setEnabled(true);
    ui_->Aktion_Spalten_Zuordnen->setEnabled(true);
    ui_->Detail->setPlaceholderText(
        "Keine Zeile gewählt: ein Klick auf eine Zeile zeigt hier ihre Felder, ihre "
        "Bewertung und die Begründung.");

    // The register just opened takes the keys: arrows, F2, Strg+C.
    ui_->Tabelle->setFocus();
    // Making the first row current triggers Zeile_Gewaehlt through the selection model. An empty
    // view has no row to make current, so the panel is cleared by a direct call.
    if (filter_->rowCount() > 0)
        ui_->Tabelle->setCurrentIndex(filter_->index(0, 0));
    else
        Zeile_Gewaehlt();
    Zaehler_Zeigen();
    if (const std::uint64_t ausgelassen = dokument_->Tabelle()->Ausgelassen())
        ui_->Statusleiste->showMessage(
            QString("%1 Zellen rechts der Kopfzeile wurden nicht gelesen: sie gehören zu keiner Spalte.")
                .arg(ausgelassen),
            15000);
}

// QBW is drawn as a bar, wherever its column is.
void Verzeichnisfenster::Balken_Setzen()
{
    // The old column is released before the new one is looked up. If an added column moves QBW
    // from 9 to 10, column 9 would otherwise go on being drawn as a bar.
    ui_->Tabelle->setItemDelegateForColumn(balkenspalte_, nullptr);
    balkenspalte_ = modell_->Spalte(Ergebnisfeld::QBW);
    ui_->Tabelle->setItemDelegateForColumn(balkenspalte_, balken_);
}

// The choices show how the register in view was read, also after a reload
// that failed or was stopped.
void Verzeichnisfenster::Auswahl_Zeigen()
{
    leseauswahl_->Zeigen(dokument_->Auftrag(), dokument_->Gelesen(), anzeige_);
}

void Verzeichnisfenster::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag not accepted here brings no dropEvent, so text or web links cannot be dropped on the
    // window.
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

// A step was done or undone: the counts and the panel show it at once.
void Verzeichnisfenster::Geaendert()
{
    Zaehler_Zeigen();
    Zeile_Gewaehlt();
}

// The filter showed, hid or moved rows. A current row it hid is no longer
// current, and the view does not say so: the panel shows no row.
void Verzeichnisfenster::Ansicht_Geaendert()
{
    Zaehler_Zeigen();
    if (!ui_->Tabelle->currentIndex().isValid())
        Zeile_Gewaehlt();
}

void Verzeichnisfenster::Zaehler_Zeigen()
{
    // The table is null until the first register is open, so the counter is handed a plain pointer
    // that may be null, and the note on inputs without a column stays hidden.
    const std::shared_ptr<Registertabelle>& tabelle = dokument_->Tabelle();
    zaehler_->setText(Zaehlerstand(tabelle.get(), filter_->rowCount(), dokument_->Geaenderte_Zellen()));
    const QString ohne = tabelle ? Ohne_Spalte(*tabelle) : QString();
    ohne_spalte_->setText(ohne);
    ohne_spalte_->setVisible(!ohne.isEmpty());
}

void Verzeichnisfenster::Zeile_Gewaehlt()
{
    // Mapping an invalid index gives an invalid one, so this one check covers both no current row
    // and an empty view. The table is tested as well because this runs before any register is
    // open, too.
    const QModelIndex aktuell = filter_->mapToSource(ui_->Tabelle->currentIndex());
    const auto& tabelle = dokument_->Tabelle();
    if (!aktuell.isValid() || !tabelle) {
        ui_->Detail->clear();
        return;
    }
    ui_->Detail->setHtml(Zeilenbericht(*tabelle, static_cast<std::size_t>(aktuell.row()), anzeige_));
}

void Verzeichnisfenster::Aktion_KopierenClick()
{
    // Without a copy the clipboard keeps what it had; otherwise it takes ownership of the data.
    if (QMimeData* kopie = Zeilenkopie(*ui_->Tabelle, QFileInfo(dokument_->Auftrag().pfad).fileName()))
        QGuiApplication::clipboard()->setMimeData(kopie);
}

// The current row, the one right-clicked, is the substance in use of the
// next comparison; it stays chosen with the others.
void Verzeichnisfenster::Aktion_In_VerwendungClick()
{
    const QModelIndex aktuell = ui_->Tabelle->currentIndex();
    if (!aktuell.isValid())
        return;
    // Select without Clear adds the row to those already chosen; ClearAndSelect would drop the
    // candidates it is to be compared with.
    ui_->Tabelle->selectionModel()->select(aktuell, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto zeile = static_cast<std::size_t>(filter_->mapToSource(aktuell).row());
    auswahlfolge_->Zuerst(zeile);
    const Registertabelle& tabelle = *dokument_->Tabelle();
    ui_->Statusleiste->showMessage("Stoff in Verwendung: " + Fremdtext(tabelle.Feld(zeile, tabelle.Namensspalte())),
                                   8000);
}

// Other columns for what is rated, in the register shown: its rows are
// rated again where they stand, its changes kept.
void Verzeichnisfenster::Aktion_Spalten_ZuordnenClick()
{
    // A copy of the pointer, not a reference, keeps this table alive while the dialog is open.
    const std::shared_ptr<Registertabelle> tabelle = dokument_->Tabelle();
    if (!tabelle)
        return;
    // A save or report may be reading the table at this moment, and rating the rows again would
    // change it under that reader.
    if (dokument_->Gesperrt()) {
        Meldung("Die Spalten lassen sich neu zuordnen, sobald das Speichern oder der Bericht fertig ist.");
        return;
    }
    // A cell still being edited is finished first, so that its text is in the table when the rows
    // are rated again.
    ui_->Tabelle->Bearbeitung_Abschliessen();
    const auto zuordnung =
        Spaltenfrage::Erfragen(this, *tabelle, dokument_->Gelesen().konvention, dokument_->Auftrag());
    // Two levels are told apart: a failed Versuch carries a message and is shown, while a
    // successful one that is empty means no assignment was chosen and ends quietly.
    if (!zuordnung)
        Meldung(QString::fromStdString(zuordnung.Meldung()));
    if (!zuordnung || !*zuordnung)
        return;
    dokument_->Neu_Zugeordnet((*zuordnung)->wahl, (*zuordnung)->konvention);
    Spalten_Anordnen(*ui_->Tabelle, *modell_);
    Auswahl_Zeigen();
    Zaehler_Zeigen();
}

// One help window, brought to the front where it is open already.
void Verzeichnisfenster::Hilfe_Zeigen()
{
    if (!hilfe_)
        hilfe_ = new Hilfefenster(this);
    hilfe_->show();
    hilfe_->raise();
    hilfe_->activateWindow();
}

// --- Messages, closing ---------------------------------------------------------

// A message may quote the register: a column's name, a cell.
void Verzeichnisfenster::Meldung(const QString& text)
{
    // Opened with open() and not exec(), so the caller goes on without waiting for the answer; the
    // box therefore lives on the heap and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, Programmname(), Fremdtext(text), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Three cases in this order: a save under way is handled on its own, unsaved edits lead to the
// question, and only what remains closes the window. The running load is stopped and the layout
// remembered in the last case alone, so a close that was called off changes neither.
void Verzeichnisfenster::closeEvent(QCloseEvent* event)
{
    if (hintergrund_->Speichert()) {
        Schliessen_Waehrend_Speichern(event);
        return;
    }
    // Changes not saved are asked about; once they are saved or let go, the
    // window closes.
    if (dokument_->Ungespeichert()) {
        event->ignore();
        // The close is put off to the event loop, because weiter may run at once, still inside
        // this event, which has just been ignored. The second closeEvent then finds nothing
        // unsaved and goes through to the end.
        Nach_Rueckfrage([this] { QTimer::singleShot(0, this, &QWidget::close); });
        return;
    }
    hintergrund_->Laden_Abbrechen();
    Fenstereinstellungen::Fenster_Merken(*this, *ui_->Teilung);
    Spaltenbreiten_Merken(*ui_->Tabelle);
    QMainWindow::closeEvent(event);
}
