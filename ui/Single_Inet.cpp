/*
 * Runs the main window: it gathers the inputs, keeps the list of phrases, has them evaluated and
 * shows scores with their reasons. r_liste_ is the truth about the list; the grid is redrawn from
 * it by Liste_Zeigen(), and herkunft_ is changed alongside it. Phrases come in from the selection
 * dialog or from pasted text, and both ways end in R_Wert_Anfuegen(). An evaluation reads the
 * inputs once, fills labels and tooltips, and Ergebnis_Kopieren() later copies from those.
 * Auswahldialog_Setzen() must be called before the add button is used, because auswahl_ starts as
 * null.
 */
#include "ui/Single_Inet.h"

#include "bausteine/Ergebnistabelle.h"
#include "bausteine/Symbole.h"
#include "catalogue/Data_Unit.h"
#include "evaluation/Bew_Begruenden.h"
#include "evaluation/Bew_Berechnen.h"
#include "regional/Kerntext.h"
#include "register/Gefahrenhinweise.h"
#include "register/R_Satzliste.h"
#include "ui/Beschriftung.h"
#include "ui/Fehlerbox.h"
#include "ui/H_Saetze_Einfuegen.h"
#include "ui/Pixelschrift.h"
#include "ui/R_Wert_Wahl_Inet.h"
#include "ui_Single_Inet.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

namespace {

// The grid never has fewer rows than this, header included.
constexpr int Min_Zeilen = 6;

// The class digit is the first character of the item: the items of the EU
// list do not stand in the order of their classes.
int Klasse(const QComboBox* liste)
{
    // "2 ..." gives 2, whatever the item's position in the list. The text must not be empty, since
    // front() needs a character; one that is no digit gives -1.
    return liste->currentText().front().digitValue();
}

} // namespace

TForm_Einzelstoff::TForm_Einzelstoff(Dezimalzeichen anzeige, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm_Einzelstoff>()), anzeige_(anzeige)
{
    ui_->setupUi(this);
    // The fields use the same separator that is later passed to Bew_Berechnen() and
    // Bew_Begruenden(), so typed numbers and result texts agree.
    for (TFnpNumericEdit* feld : {ui_->FnpNumericEdit_MAK, ui_->FnpNumericEdit_TRK, ui_->FnpNumericEdit_Result})
        feld->SetDezimalzeichen(anzeige_);
    Pixelschriften_Anwenden(this);
    ui_->BitBtn_Bew_Berechnen->setIcon(Symbol("gluehbirne"));
    ui_->BitBtn_clear->setIcon(Symbol("radierer"));
    ui_->BitBtn_Schliessen->setIcon(Symbol("abbrechen"));
    ui_->SpeedButton_R_Wert_Neu->setIcon(Symbol("r_satz_neu"));
    ui_->SpeedButton_R_Wert_Loeschen->setIcon(Symbol("radierer"));
    Beschriftungen_Anpassen(this);
    // Fixed before the move below, which centres the window by its size.
    setFixedSize(size());
    if (const QScreen* bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());

    // Nine rows, header included, leave room for eight phrases before R_Wert_Anfuegen() has to add
    // a row.
    ui_->StringGrid_RWerte->Einrichten(3, 9, 18, {19, 184, 64});
    auto* hinweis = new QLabel(QStringLiteral("Gefahrstoffbewertung nach dem QBW-Verfahren · Version " QBW_VERSION),
                               ui_->StatusBar1);
    hinweis->setObjectName("StatusBar1_Text");
    hinweis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hinweis->setContentsMargins(0, 0, 4, 0);
    ui_->StatusBar1->addWidget(hinweis, 1);

    connect(ui_->BitBtn_Bew_Berechnen, &QPushButton::clicked, this, &TForm_Einzelstoff::BitBtn_Bew_BerechnenClick);
    connect(ui_->BitBtn_clear, &QPushButton::clicked, this, &TForm_Einzelstoff::BitBtn_clearClick);
    connect(ui_->BitBtn_Schliessen, &QPushButton::clicked, this, &TForm_Einzelstoff::BitBtn_SchliessenClick);
    connect(ui_->SpeedButton_R_Wert_Neu, &QToolButton::clicked, this, &TForm_Einzelstoff::SpeedButton_R_Wert_NeuClick);
    connect(ui_->SpeedButton_R_Wert_Loeschen, &QToolButton::clicked, this,
            &TForm_Einzelstoff::SpeedButton_R_Wert_LoeschenClick);
    // "Schliessen" is the window's cancel button.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, ui_->BitBtn_Schliessen, &QPushButton::click);

    // Ctrl+C anywhere in the window, and the context menus of the result.
    auto* kopieren = new QAction("Ergebnis kopieren", this);
    kopieren->setObjectName("Ergebnis_Kopieren");
    kopieren->setShortcut(QKeySequence::Copy);
    // A shortcut works only through a widget that carries its action, so the window itself gets it
    // below.
    kopieren->setShortcutContext(Qt::WindowShortcut);
    addAction(kopieren);
    ui_->Panel_Result->addAction(kopieren);
    ui_->FnpNumericEdit_Result->addAction(kopieren);
    connect(kopieren, &QAction::triggered, this, &TForm_Einzelstoff::Ergebnis_Kopieren);

    // Ctrl+V on the list takes the H-statements of the clipboard; the list's
    // context menu offers it, and a field to paste them into.
    auto* zwischenablage = new QAction("Aus der &Zwischenablage einfügen", this);
    zwischenablage->setObjectName("H_Saetze_Aus_Zwischenablage");
    zwischenablage->setShortcut(QKeySequence::Paste);
    // Limited to the grid's own focus, so that Ctrl+V in a number field still pastes into that
    // field.
    zwischenablage->setShortcutContext(Qt::WidgetShortcut);
    ui_->StringGrid_RWerte->addAction(zwischenablage);
    connect(zwischenablage, &QAction::triggered, this, &TForm_Einzelstoff::StringGrid_RWerteEinfuegen);
    auto* einfuegen = new QAction("&H-Sätze einfügen …", this);
    einfuegen->setObjectName("H_Saetze_Einfuegen");
    ui_->StringGrid_RWerte->addAction(einfuegen);
    connect(einfuegen, &QAction::triggered, this, &TForm_Einzelstoff::H_Saetze_EinfuegenClick);

    // Comes last, because it writes into the grid and needs the rows set up above.
    FormCreate();
}

// Defined here, where the generated Ui type that ui_ deletes is complete.
TForm_Einzelstoff::~TForm_Einzelstoff() = default;

void TForm_Einzelstoff::FormCreate()
{
    ui_->FnpNumericEdit_TRK->setEnabled(true);
    ui_->FnpNumericEdit_MAK->setEnabled(true);
    ui_->ComboBox_EU->setEnabled(true);
    ui_->ComboBox_WGK->setEnabled(true);
    r_liste_.clear();
    ui_->StringGrid_RWerte->SetCells(1, 0, "R-Wert");
    Liste_Zeigen(1, ui_->StringGrid_RWerte->RowCount() - 1);
}

void TForm_Einzelstoff::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They must not reset, or the user's inputs would be lost.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Einzelstoff::FormShow()
{
    Zuruecksetzen();
}

// Puts the window back to its starting state, on each showing by the program and on the clear
// button. Inputs, results, tooltips, the list and its reasons go together, so that no reason
// outlives the evaluation or phrase it belongs to.
void TForm_Einzelstoff::Zuruecksetzen()
{
    ui_->FnpNumericEdit_Result->SetValue(0);
    ui_->FnpNumericEdit_TRK->SetValue(0);
    ui_->FnpNumericEdit_MAK->SetValue(0);

    for (TFnpNumericEdit* feld : {ui_->FnpNumericEdit_TRK, ui_->FnpNumericEdit_MAK}) {
        feld->setBackgroundRole(QPalette::Base);
        feld->setEnabled(true);
    }

    for (QLabel* label : {ui_->Label_BewBer_MAK, ui_->Label_BewBer_WGK, ui_->Label_BewBer_R_Werte,
                          ui_->Label_BewBer_Bew_MAK, ui_->Label_BewBer_Bew_WGK, ui_->Label_BewBer_Bew_R})
        Beschriften(label, "-");
    for (QWidget* begruendet : Begruendete())
        begruendet->setToolTip({});

    for (QComboBox* liste : {ui_->ComboBox_WGK, ui_->ComboBox_EU}) {
        liste->setCurrentIndex(0);
        liste->setEnabled(true);
        liste->setBackgroundRole(QPalette::Base);
    }

    r_liste_.clear();
    herkunft_.Leeren();
    ui_->StringGrid_RWerte->SetRow(1);
    // Runs after r_liste_ is cleared, since it draws from that list: every row below the header
    // becomes empty. Rows the grid has gained stay.
    Liste_Zeigen(1, ui_->StringGrid_RWerte->RowCount() - 1);
}

void TForm_Einzelstoff::Liste_Zeigen(int von, int bis)
{
    TStringGrid* grid = ui_->StringGrid_RWerte;
    for (int row = von; row <= bis; ++row) {
        // Rows count from 1 and r_liste_ from 0: with three phrases, row 3 shows r_liste_[2] and
        // row 4 is blanked. The index 0 of an empty row is a filler and is not shown.
        const bool belegt = row <= R_Wert_Anzahl();
        const int index = belegt ? r_liste_[static_cast<std::size_t>(row - 1)] : 0;
        grid->SetCells(1, row, belegt ? Als_QString(R_Saetze[index].Name) : QString());
        grid->SetCells(2, row, belegt ? QString::number(index) : QString());
    }
}

void TForm_Einzelstoff::BitBtn_Bew_BerechnenClick()
{
    // A text the field cannot read ends the handler before anything is shown.
    const Versuch<double> mak = ui_->FnpNumericEdit_MAK->Value();
    if (!mak) {
        Fehlerbox_Zeigen(this, mak.Meldung());
        return;
    }
    // One set of inputs feeds both the scores and their reasons, so the tooltips explain exactly
    // the figures shown.
    TBew_Eingabe eingabe;
    eingabe.MAK_Wert = *mak;
    eingabe.EU_Klasse = Klasse(ui_->ComboBox_EU);
    eingabe.WGK_Klasse = Klasse(ui_->ComboBox_WGK);
    eingabe.R_Liste = r_liste_;

    const TBew_Ergebnis ergebnis = Bew_Berechnen(eingabe, anzeige_);

    Beschriften(ui_->Label_BewBer_MAK, Als_QString(ergebnis.Text_MAK));
    Beschriften(ui_->Label_BewBer_WGK, Als_QString(ergebnis.Text_WGK));
    Beschriften(ui_->Label_BewBer_R_Werte, Als_QString(ergebnis.Text_R_Werte));
    Beschriften(ui_->Label_BewBer_Bew_MAK, Als_QString(ergebnis.Text_Bew_MAK));
    Beschriften(ui_->Label_BewBer_Bew_WGK, Als_QString(ergebnis.Text_Bew_WGK));
    Beschriften(ui_->Label_BewBer_Bew_R, Als_QString(ergebnis.Text_Bew_R));
    ui_->FnpNumericEdit_Result->SetValue(ergebnis.QBW);

    // Why each score is what it is, where the user points at it.
    const TBew_Begruendung begruendung = Bew_Begruenden(eingabe, anzeige_);
    // One sentence to a line; Ergebnis_Kopieren() splits the tooltips at these line breaks again.
    const auto zeilen = [](const std::vector<std::string>& saetze) {
        QStringList text;
        for (const std::string& satz : saetze)
            text << Als_QString(satz);
        return text.join('\n');
    };
    ui_->Label_BewBer_Bew_MAK->setToolTip(zeilen(begruendung.MAK));
    ui_->Label_BewBer_Bew_WGK->setToolTip(zeilen(begruendung.WGK));
    // Where a phrase came from an H-statement, that comes first.
    std::vector<std::string> r_gruende = herkunft_.Gruende();
    // Gruende() returns a list of its own, so adding to it leaves herkunft_ as it was.
    r_gruende.insert(r_gruende.end(), begruendung.R.begin(), begruendung.R.end());
    ui_->Label_BewBer_Bew_R->setToolTip(zeilen(r_gruende));
    ui_->FnpNumericEdit_Result->setToolTip(Als_QString(begruendung.QBW));
}

// The three score labels and the result field, which carry the reasons of
// the last evaluation as their tooltips.
std::array<QWidget*, 4> TForm_Einzelstoff::Begruendete() const
{
    // The order must match `achsen` in Ergebnis_Kopieren(), which pairs the two by position, with
    // the result field last.
    return {ui_->Label_BewBer_Bew_MAK, ui_->Label_BewBer_Bew_WGK, ui_->Label_BewBer_Bew_R, ui_->FnpNumericEdit_Result};
}

// The result panel as a small table: the QBW value, each axis with its input
// text and score, and the reasons below.
void TForm_Einzelstoff::Ergebnis_Kopieren()
{
    // Takes the texts as they are displayed and evaluates nothing anew. After a reset there are no
    // tooltips, so the reasons stay empty.
    const QList<QStringList> tabelle = {
        {"QBW", ui_->FnpNumericEdit_Result->text()},
        {"MAK", ui_->Label_BewBer_MAK->text(), ui_->Label_BewBer_Bew_MAK->text()},
        {"WGK", ui_->Label_BewBer_WGK->text(), ui_->Label_BewBer_Bew_WGK->text()},
        {"R-Sätze", ui_->Label_BewBer_R_Werte->text(), ui_->Label_BewBer_Bew_R->text()}};
    QStringList begruendung;
    const QStringList achsen = {"MAK", "WGK", "R-Sätze", "QBW"};
    const std::array<QWidget*, 4> begruendete = Begruendete();
    for (std::size_t i = 0; i < begruendete.size(); ++i) {
        const QString tipp = begruendete[i]->toolTip();
        if (tipp.isEmpty())
            continue;
        // Each sentence gets its axis in front: two lines in the first tooltip become two entries
        // starting with "MAK: ". For the last widget i + 1 is 4, which is not below 4, so the
        // sentence on the total stands without a prefix.
        for (const QString& satz : tipp.split('\n'))
            begruendung << (i + 1 < begruendete.size() ? achsen[static_cast<int>(i)] + ": " + satz : satz);
    }
    QGuiApplication::clipboard()->setMimeData(
        Ergebnistabelle("QBW-Rechner " QBW_VERSION ", " + Zeitpunkt(), tabelle, begruendung));
}

void TForm_Einzelstoff::BitBtn_clearClick()
{
    Zuruecksetzen();
}

void TForm_Einzelstoff::BitBtn_SchliessenClick()
{
    close();
}

void TForm_Einzelstoff::SpeedButton_R_Wert_NeuClick()
{
    auswahl_->exec();

    const int k = auswahl_->Auswahl_Index();
    // Catalogue indices run from 1 to R_Satz_Anzahl. The -1 of a cancelled dialog and the 0 of one
    // never used both end here.
    if (k < 1 || k > R_Satz_Anzahl)
        return;

    // herkunft_ keeps one entry per index: if a phrase were listed twice, deleting one copy would
    // drop the reasons of the other.
    if (R_Satz_Doppelt(r_liste_, k)) {
        QMessageBox warnung(QMessageBox::Warning, "Warnung", "R-Wert schon vorhanden", QMessageBox::Ok, this);
        warnung.exec();
        return;
    }

    R_Wert_Anfuegen(k);
}

// The caller must have checked that `k` is a catalogue index and not yet listed; nothing is tested
// here.
void TForm_Einzelstoff::R_Wert_Anfuegen(int k)
{
    TStringGrid* grid = ui_->StringGrid_RWerte;
    r_liste_.push_back(k);
    const int n = R_Wert_Anzahl();
    // The header takes a row, so the grid needs more rows than there are phrases. With 9 rows the
    // ninth phrase makes n = 9, and the grid grows to 10 before row 9 is drawn.
    if (grid->RowCount() <= n)
        grid->SetRowCount(grid->RowCount() + 1);
    Liste_Zeigen(n, n);
    grid->SetRow(n);
}

void TForm_Einzelstoff::SpeedButton_R_Wert_LoeschenClick()
{
    TStringGrid* grid = ui_->StringGrid_RWerte;
    const int n = R_Wert_Anzahl();
    const int r = grid->Row();

    if (r >= 1 && r <= n) {
        // The phrases after it move up a row; row n ends empty.
        herkunft_.Entfernt(r_liste_[static_cast<std::size_t>(r - 1)]);
        // Erased only after herkunft_ was told the index, because position r - 1 then holds the
        // next phrase or none.
        r_liste_.erase(r_liste_.begin() + (r - 1));
        Liste_Zeigen(r, n);
        // Gives back one row per deletion, down to the minimum. One phrase and at most one row go
        // together, so the grid keeps more rows than phrases.
        if (grid->RowCount() > Min_Zeilen)
            grid->SetRowCount(grid->RowCount() - 1);
        const int b = grid->Row();
        // n is still the length before the deletion. Of five phrases, deleting row 5 moves the
        // highlight to row 4, while deleting row 2 leaves it there, on the phrase that moved up.
        if (b > 1 && b >= n - 1)
            grid->SetRow(b - 1);
    } else if (n >= 1) {
        // The current row is outside the list: nothing is deleted, but the highlight goes to the
        // last phrase, which a second click would remove.
        grid->SetRow(n);
    } else {
        // Nothing listed: the first row stays current, as after a reset.
        grid->SetRow(1);
    }
}

void TForm_Einzelstoff::StringGrid_RWerteEinfuegen()
{
    H_Saetze_Aufnehmen(QGuiApplication::clipboard()->text());
}

void TForm_Einzelstoff::H_Saetze_EinfuegenClick()
{
    TForm_H_Saetze_Einfuegen dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        H_Saetze_Aufnehmen(dialog.Text());
}

// Shared by the clipboard and the dialog. New phrases are listed first, then the reasons are
// recorded, and only then does a message tell what was left out, so the list is already complete
// while it is open.
void TForm_Einzelstoff::H_Saetze_Aufnehmen(const QString& text)
{
    const Gefahrenhinweise gelesen = Gefahrenhinweise_Lesen(text.toStdString());
    std::vector<int> schon_da;
    for (const int k : gelesen.r_saetze) {
        // r_liste_ grows during the loop, so the test also covers phrases this same text has just
        // added.
        if (R_Satz_Doppelt(r_liste_, k))
            schon_da.push_back(k);
        else
            R_Wert_Anfuegen(k);
    }
    // Gets the whole text, not just the new phrases: one that was listed before takes on the
    // reasons of this text as well.
    herkunft_.Eingefuegt(gelesen);

    const QString meldung = Nicht_Aufgenommen(gelesen, schon_da);
    if (meldung.isEmpty())
        return;
    QMessageBox warnung(QMessageBox::Warning, "Warnung", meldung, QMessageBox::Ok, this);
    // The message can quote pieces of the pasted text; without this, Qt might take them for markup
    // and format them.
    warnung.setTextFormat(Qt::PlainText);
    warnung.exec();
}
