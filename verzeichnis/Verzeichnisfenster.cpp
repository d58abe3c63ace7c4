#include "verzeichnis/Verzeichnisfenster.h"

#include "regional/Kerne.h"

#include "ui_Verzeichnisfenster.h"
#include "verzeichnis/Auswahlfolge.h"
#include "verzeichnis/Balken.h"
#include "verzeichnis/Bearbeitung.h"
#include "verzeichnis/Berichtsaktionen.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Hilfefenster.h"
#include "verzeichnis/Hintergrundarbeit.h"
#include "verzeichnis/Leseauswahl.h"
#include "verzeichnis/Programmname.h"
#include "verzeichnis/Spaltenanordnung.h"
#include "verzeichnis/Spaltenfrage.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

namespace {

constexpr int Suchpause_ms = 250;

// The first local file of a drag, if any.
QString Lokale_Datei(const QMimeData* daten)
{
    for (const QUrl& url : daten->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

// A line edit takes Strg+K for itself (delete to the end of the line): in
// the search field it gives the key to the window, which compares.
class Fenstertaste : public QObject {
public:
    Fenstertaste(const QKeySequence& taste, QObject* parent) : QObject(parent), taste_(taste) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride &&
            QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) == taste_)
            return true;
        return QObject::eventFilter(objekt, event);
    }

private:
    QKeySequence taste_;
};

} // namespace

Vorabladen Verzeichnisfenster::Vorab_Laden(const QString& pfad, Dezimalzeichen dezimal)
{
    Vorabladen vorab{std::make_unique<Hintergrund>(), Auftrag(pfad, dezimal), {}};
    vorab.ergebnis = Hintergrundarbeit::Laden_Beginnen(*vorab.hintergrund, vorab.auftrag);
    return vorab;
}

Verzeichnisfenster::Verzeichnisfenster(Dezimalzeichen dezimal, QWidget* parent)
    : Verzeichnisfenster(dezimal, std::make_unique<Hintergrund>(), parent)
{
}

Verzeichnisfenster::Verzeichnisfenster(Vorabladen vorab, QWidget* parent)
    : Verzeichnisfenster(vorab.auftrag.anzeige, std::move(vorab.hintergrund), parent)
{
    hintergrund_->Laden(vorab.auftrag, vorab.ergebnis);
}

Verzeichnisfenster::Verzeichnisfenster(Dezimalzeichen dezimal, std::unique_ptr<Hintergrund> hintergrund,
                                       QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::Verzeichnisfenster>()), dezimal_(dezimal),
      modell_(new Verzeichnismodell(dezimal, this)), bearbeitung_(new Bearbeitung(*modell_, *this)),
      filter_(new Verzeichnisfilter(modell_, this)), editor_(new Zelleditor(this)), suchpause_(new QTimer(this)),
      zaehler_(new QLabel(this)), ohne_spalte_(new QLabel(this)), balken_(new Balken(this))
{
    ui_->setupUi(this);
    setWindowTitle(Programmname() + "[*]");
    hintergrund_ = new Hintergrundarbeit(*ui_->Statusleiste, std::move(hintergrund), this);
    Tabelle_Einrichten();
    auswahlfolge_ = new Auswahlfolge(*ui_->Tabelle->selectionModel(), *filter_, this);
    berichte_ = new Berichtsaktionen(*this, *hintergrund_, *bearbeitung_, dezimal_, [this] {
        // A cell being edited goes into the record with the rest.
        ui_->Tabelle->Bearbeitung_Abschliessen();
        Berichtsstand stand{modell_->Tabelle(), auftrag_.pfad, {}, auswahlfolge_->Zeilen(), modell_->Abweichungen()};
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
    ui_->Aktion_Speichern->setEnabled(false);
    ui_->Aktion_Spalten_Zuordnen->setEnabled(false);
    suchpause_->setSingleShot(true);
    suchpause_->setInterval(Suchpause_ms);
    Verbinden();
    Auswahl_Zeigen();
    Zaehler_Zeigen();
}

Verzeichnisfenster::~Verzeichnisfenster() = default;

void Verzeichnisfenster::Tabelle_Einrichten()
{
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
    tabelle->addActions({ui_->Aktion_Kopieren, ui_->Aktion_Vergleichen, ui_->Aktion_In_Verwendung});
}

// Undo and redo with the keys every program has for them.
void Verzeichnisfenster::Bearbeiten_Einrichten()
{
    ui_->Menue_Bearbeiten->insertActions(ui_->Menue_Bearbeiten->actions().front(),
                                         {bearbeitung_->Rueckgaengig(), bearbeitung_->Wiederherstellen()});
}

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
    connect(modell_, &Verzeichnismodell::Geaendert, this, &Verzeichnisfenster::Geaendert);
    connect(bearbeitung_, &Bearbeitung::Ungespeichert, this, &QWidget::setWindowModified);
    connect(leseauswahl_, &Leseauswahl::Gewaehlt, this, &Verzeichnisfenster::Laden_Starten);
    connect(ui_->Tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Verzeichnisfenster::Zeile_Gewaehlt);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(filter_, signal, this, &Verzeichnisfenster::Ansicht_Geaendert);
    connect(filter_, &QAbstractItemModel::modelReset, this, &Verzeichnisfenster::Ansicht_Geaendert);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &Verzeichnisfenster::Ansicht_Geaendert);
    connect(hintergrund_, &Hintergrundarbeit::Geladen, this, &Verzeichnisfenster::Laden_Fertig);
    connect(hintergrund_, &Hintergrundarbeit::Gespeichert, this, &Verzeichnisfenster::Speichern_Fertig);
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

namespace {

// The memory the sections of a register being read take at most beside its
// table.
constexpr std::uint64_t Abschnittsspeicher = std::uint64_t{32} << 20;

} // namespace

void Verzeichnisfenster::Oeffnen(const QString& pfad)
{
    Laden_Starten(Auftrag(pfad, dezimal_));
}

Leseauftrag Verzeichnisfenster::Auftrag(const QString& pfad, Dezimalzeichen dezimal)
{
    Leseauftrag auftrag;
    auftrag.pfad = pfad;
    auftrag.anzeige = dezimal;
    auftrag.umstellen = {"Dezimaltrennzeichen „Punkt“ wählen", "Dezimaltrennzeichen „Komma“ wählen"};
    auftrag.plan = Abschnitte_Planen(Nutzbare_Kerne(), Abschnittsspeicher);
    return auftrag;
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
        bearbeitung_->Als_Gespeichert_Ansehen();
        weiter();
    } else if (antwort == QMessageBox::Save) {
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

void Verzeichnisfenster::Zeigen(Ladeergebnis ergebnis)
{
    auftrag_ = hintergrund_->Ladeauftrag();
    // The columns the user chose for a register with this header before.
    if (const auto zuordnung = Spaltenfrage::Gemerkte_Anwenden(**ergebnis.tabelle, ergebnis.dezimal, auftrag_)) {
        auftrag_.spalten = zuordnung->wahl;
        ergebnis.dezimal = zuordnung->dezimal;
    }
    auftrag_.blatt = ergebnis.blaetter.isEmpty() ? std::nullopt : std::optional<int>(ergebnis.blatt);
    gezeigt_ = std::move(ergebnis);
    Fenstereinstellungen::Ordner_Merken(auftrag_.pfad);
    Titel_Setzen();
    bearbeitung_->Verwerfen();
    setWindowModified(false);

    QHeaderView* kopf = ui_->Tabelle->horizontalHeader();
    kopf->setSortIndicator(-1, Qt::AscendingOrder);
    filter_->sort(-1);
    Spaltenbreiten_Merken(*ui_->Tabelle);
    modell_->Setzen(*gezeigt_.tabelle);
    auswahlfolge_->Leeren();
    ui_->Tabelle->setItemDelegateForColumn(balkenspalte_, nullptr);
    balkenspalte_ = modell_->Spalte(Ergebnisfeld::QBW);
    ui_->Tabelle->setItemDelegateForColumn(balkenspalte_, balken_);
    Spalten_Anordnen(*ui_->Tabelle, *modell_);
    Auswahl_Zeigen();
    ui_->Aktion_Speichern->setEnabled(true);
    ui_->Aktion_Spalten_Zuordnen->setEnabled(true);
    ui_->Detail->setPlaceholderText(
        "Keine Zeile gewählt: ein Klick auf eine Zeile zeigt hier ihre Felder, ihre "
        "Bewertung und die Begründung.");

    // The register just opened takes the keys: arrows, F2, Strg+C.
    ui_->Tabelle->setFocus();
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
}

// The choices show how the register in view was read, also after a reload
// that failed or was stopped.
void Verzeichnisfenster::Auswahl_Zeigen()
{
    leseauswahl_->Zeigen(auftrag_, gezeigt_, dezimal_);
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

// A cell was changed or changed back: its row, the counts and the panel
// show it at once.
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
    zaehler_->setText(Zaehlerstand(modell_->Tabelle().get(), filter_->rowCount(), modell_->Geaenderte_Zellen()));
    const QString ohne = modell_->Tabelle() ? Ohne_Spalte(*modell_->Tabelle()) : QString();
    ohne_spalte_->setText(ohne);
    ohne_spalte_->setVisible(!ohne.isEmpty());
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

void Verzeichnisfenster::Aktion_KopierenClick()
{
    if (QMimeData* kopie = Zeilenkopie(*ui_->Tabelle, QFileInfo(auftrag_.pfad).fileName()))
        QGuiApplication::clipboard()->setMimeData(kopie);
}

// The current row, the one right-clicked, is the substance in use of the
// next comparison; it stays chosen with the others.
void Verzeichnisfenster::Aktion_In_VerwendungClick()
{
    const QModelIndex aktuell = ui_->Tabelle->currentIndex();
    if (!aktuell.isValid())
        return;
    ui_->Tabelle->selectionModel()->select(aktuell, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const auto zeile = static_cast<std::size_t>(filter_->mapToSource(aktuell).row());
    auswahlfolge_->Zuerst(zeile);
    const Registertabelle& tabelle = *modell_->Tabelle();
    ui_->Statusleiste->showMessage("Stoff in Verwendung: " + Fremdtext(tabelle.Feld(zeile, tabelle.Namensspalte())),
                                   8000);
}

// Other columns for what is rated, in the register shown: its rows are
// rated again where they stand, its changes kept.
void Verzeichnisfenster::Aktion_Spalten_ZuordnenClick()
{
    const std::shared_ptr<Registertabelle> tabelle = modell_->Tabelle();
    if (!tabelle)
        return;
    if (bearbeitung_->Gesperrt()) {
        Meldung("Die Spalten lassen sich neu zuordnen, sobald das Speichern oder der Bericht fertig ist.");
        return;
    }
    ui_->Tabelle->Bearbeitung_Abschliessen();
    const auto zuordnung = Spaltenfrage::Erfragen(this, *tabelle, gezeigt_.dezimal, auftrag_);
    if (!zuordnung)
        Meldung(QString::fromStdString(zuordnung.Meldung()));
    if (!zuordnung || !*zuordnung)
        return;
    auftrag_.spalten = (*zuordnung)->wahl;
    gezeigt_.dezimal = (*zuordnung)->dezimal;
    modell_->Neu_Zugeordnet();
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
    auto* box = new QMessageBox(QMessageBox::Warning, Programmname(), Fremdtext(text), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Verzeichnisfenster::closeEvent(QCloseEvent* event)
{
    if (hintergrund_->Speichert()) {
        Schliessen_Waehrend_Speichern(event);
        return;
    }
    // Changes not saved are asked about; once they are saved or let go, the
    // window closes.
    if (isWindowModified()) {
        event->ignore();
        Nach_Rueckfrage([this] { QTimer::singleShot(0, this, &QWidget::close); });
        return;
    }
    hintergrund_->Laden_Abbrechen();
    Fenstereinstellungen::Fenster_Merken(*this, *ui_->Teilung);
    Spaltenbreiten_Merken(*ui_->Tabelle);
    QMainWindow::closeEvent(event);
}
