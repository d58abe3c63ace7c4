#include "ui/R_Wert_Wahl_Inet.h"

#include "bausteine/Symbole.h"
#include "catalogue/Data_Unit.h"
#include "regional/Kerntext.h"
#include "register/R_Satzliste.h"
#include "ui/Beschriftung.h"
#include "ui/Pixelschrift.h"
#include "ui/StringGrid.h"
#include "ui_R_Wert_Wahl_Inet.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHideEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

namespace {

// A pause this long in typing starts a new search.
constexpr qint64 Tipppause_ms = 1000;

} // namespace

TForm_R_Wert_Wahl::TForm_R_Wert_Wahl(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm_R_Wert_Wahl>())
{
    ui_->setupUi(this);
    // The dialog's own face where it is installed; else the application's
    // (Arial), which the buttons have anyway.
    if (QFontDatabase::hasFamily("MS Sans Serif")) {
        QFont schrift("MS Sans Serif");
        schrift.setPixelSize(13);
        setFont(schrift);
        for (QWidget* knopf : {static_cast<QWidget*>(ui_->BitBtn_Ok), static_cast<QWidget*>(ui_->BitBtn_Abbruch)})
            knopf->setFont(QApplication::font());
    }
    Pixelschriften_Anwenden(this);
    setWindowIcon(Symbol("r_satz_auswahl"));
    ui_->BitBtn_Ok->setIcon(Symbol("ok"));
    ui_->BitBtn_Abbruch->setIcon(Symbol("abbrechen"));
    Beschriftungen_Anpassen(this);

    ui_->StringGrid_RWerte->Einrichten(2, 11, 20, {19, 184});
    if (const QScreen* bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());

    connect(ui_->StringGrid_RWerte, &TStringGrid::RowChanged, this, &TForm_R_Wert_Wahl::StringGrid_RWerteClick);
    connect(ui_->StringGrid_RWerte, &TStringGrid::Scrolled, this, &TForm_R_Wert_Wahl::StringGrid_RWerteDrawCell);
    connect(ui_->StringGrid_RWerte, &TStringGrid::DoubleClicked, this, &TForm_R_Wert_Wahl::BitBtn_OkClick);
    connect(ui_->BitBtn_Ok, &QPushButton::clicked, this, &TForm_R_Wert_Wahl::BitBtn_OkClick);
    connect(ui_->BitBtn_Abbruch, &QPushButton::clicked, this, &TForm_R_Wert_Wahl::BitBtn_AbbruchClick);

    // Typing searches the codes wherever the focus is.
    for (QWidget* control : {static_cast<QWidget*>(ui_->StringGrid_RWerte), static_cast<QWidget*>(ui_->BitBtn_Ok),
                             static_cast<QWidget*>(ui_->BitBtn_Abbruch)})
        control->installEventFilter(this);
    // The first control in the tab order has the focus when the dialog
    // first opens.
    fokus_ = ui_->BitBtn_Ok;

    FormCreate();
}

TForm_R_Wert_Wahl::~TForm_R_Wert_Wahl() = default;

void TForm_R_Wert_Wahl::FormCreate()
{
    ui_->StringGrid_RWerte->SetCells(1, 0, "R-Wert");
    if (R_Satz_Anzahl > 0)
        ui_->StringGrid_RWerte->SetRowCount(R_Satz_Anzahl + 1);
    for (int i = 1; i <= R_Satz_Anzahl; ++i)
        ui_->StringGrid_RWerte->SetCells(1, i, Als_QString(R_Saetze[i].Name));
}

void TForm_R_Wert_Wahl::FormShow()
{
    ui_->StringGrid_RWerte->SetRow(1);
    Zeilen_Offset = ui_->StringGrid_RWerte->Row() - ui_->StringGrid_RWerte->TopRow();
    ui_->Label_R_Desc->setText(Als_QString(R_Saetze[1].Beschreibung));
}

void TForm_R_Wert_Wahl::StringGrid_RWerteClick()
{
    ui_->Label_R_Desc->setText(Als_QString(R_Saetze[ui_->StringGrid_RWerte->Row()].Beschreibung));
    Zeilen_Offset = ui_->StringGrid_RWerte->Row() - ui_->StringGrid_RWerte->TopRow();
}

// Runs whenever the rows in view have moved under the highlight (scroll bar,
// wheel): the highlight keeps its distance from the top of the window, so the
// current row and its description move through the list.
void TForm_R_Wert_Wahl::StringGrid_RWerteDrawCell()
{
    const int ziel = ui_->StringGrid_RWerte->TopRow() + Zeilen_Offset;
    if (ziel != ui_->StringGrid_RWerte->Row())
        ui_->StringGrid_RWerte->SetRow(ziel);
}

void TForm_R_Wert_Wahl::BitBtn_OkClick()
{
    auswahl_index_ = ui_->StringGrid_RWerte->Row();
    close();
}

void TForm_R_Wert_Wahl::BitBtn_AbbruchClick()
{
    auswahl_index_ = -1;
    close();
}

void TForm_R_Wert_Wahl::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        if (fokus_)
            fokus_->setFocus();
    }
}

// A hidden window keeps its focus: the next showing starts where this one
// ended.
void TForm_R_Wert_Wahl::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous() && focusWidget())
        fokus_ = focusWidget();
    QDialog::hideEvent(event);
}

bool TForm_R_Wert_Wahl::eventFilter(QObject* objekt, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && Tippen(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(objekt, event);
}

// A printable key other than Space moves the highlight to the first entry
// whose code begins with what was typed; the focus stays where it is.
bool TForm_R_Wert_Wahl::Tippen(const QKeyEvent* taste)
{
    const QString text = taste->text();
    if (text.size() != 1 || !text.front().isPrint() || text.front().isSpace() ||
        (taste->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return false;
    if (!seit_getippt_.isValid() || seit_getippt_.elapsed() >= Tipppause_ms)
        getippt_.clear();
    seit_getippt_.start();
    getippt_ += text;
    if (const int zeile = R_Satz_Mit_Anfang(getippt_.toStdString()); zeile > 0)
        ui_->StringGrid_RWerte->SetRow(zeile);
    return true;
}

void TForm_R_Wert_Wahl::keyPressEvent(QKeyEvent* event)
{
    // Esc presses "Abbrechen"; only the title bar's close leaves the result
    // untouched, which QDialog would not tell apart.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui_->BitBtn_Abbruch->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
