/*
 * Keeps the text of a line edit in one fixed pattern while it is typed into: an optional minus,
 * integer digits and, where there are decimals, a separator and a constant number of them. The
 * text is the only store of the number; reading the value parses what is shown. An edit splits the
 * text into parts, changes the parts, then writes text and caret back together. Pasting goes
 * through a parsed number instead, and keys not handled here go to the line edit, whose changes to
 * the text are undone.
 */
#include "ui/FnpNumericEdit.h"

#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>

namespace {

// More integer digits than a double holds exactly would show digits that
// are not there.
constexpr int Max_Ganzstellen = 15;

} // namespace

TFnpNumericEdit::TFnpNumericEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Dropped, dragged or composed text would change the field without passing through
    // keyPressEvent, so these ways in are closed.
    setAcceptDrops(false);
    setDragEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    SetValue(0.0);
}

void TFnpNumericEdit::SetDecimals(int decimals)
{
    // The new count must be stored before the text is rewritten, since SetValue formats with it.
    // The number shown before is lost: the field restarts at zero.
    decimals_ = std::clamp(decimals, 0, 18);
    SetValue(0.0);
}

void TFnpNumericEdit::SetDezimalzeichen(Dezimalzeichen dezimal)
{
    // Read with the old separator before the new one is stored, because the text still carries the
    // old one. Text that cannot be read becomes 0.
    const std::optional<double> wert = Lies_Zahl(text().toStdString(), dezimal_);
    dezimal_ = dezimal;
    SetValue(wert.value_or(0.0));
}

Versuch<double> TFnpNumericEdit::Value() const
{
    const std::optional<double> wert = Lies_Zahl(text().toStdString(), dezimal_);
    if (!wert)
        return Fehlschlag{Fehlerart::Ungueltig, "'" + text().toStdString() + "' ist kein gültiger Gleitkommawert"};
    return *wert;
}

void TFnpNumericEdit::SetValue(double value)
{
    setText(Als_QString(Format_Fest(value, decimals_, dezimal_)));
}

TFnpNumericEdit::Teile TFnpNumericEdit::Zerlegen() const
{
    Teile teile;
    QString rest = text();
    if (rest.startsWith('-')) {
        teile.negativ = true;
        rest.remove(0, 1);
    }
    // Without decimals the whole rest is the integer part. With two decimals, "-12,50" splits into
    // the sign, "12" and "50"; a missing separator gives -1, which is rejected below.
    const qsizetype trenner = decimals_ > 0 ? rest.indexOf(Als_QChar(dezimal_)) : rest.size();
    teile.ganz = rest.left(trenner);
    teile.nachkomma = decimals_ > 0 && trenner >= 0 ? rest.mid(trenner + 1) : QString();
    const auto nurZiffern = [](const QString& s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    };
    // A text set from outside that is not in the pattern starts over at zero.
    if (trenner < 0 || teile.ganz.isEmpty() || !nurZiffern(teile.ganz) || !nurZiffern(teile.nachkomma) ||
        teile.nachkomma.size() != decimals_)
        return {false, "0", QString(decimals_, '0')};
    return teile;
}

// The caret is given relative to one part: caretInNachkomma counts within the decimals, and -1
// there means that caretInGanz counts within the integer digits.
void TFnpNumericEdit::Zeigen(const Teile& teile, int caretInGanz, int caretInNachkomma)
{
    Teile t = teile;
    // Each leading zero dropped in front of the caret pulls the caret along, so it stays beside
    // the same digit.
    while (t.ganz.size() > 1 && t.ganz.front() == '0') {
        t.ganz.remove(0, 1);
        if (caretInGanz > 0)
            --caretInGanz;
    }
    if (t.ganz.isEmpty())
        t.ganz = "0";
    QString neu = (t.negativ ? "-" : "") + t.ganz;
    if (decimals_ > 0)
        neu += Als_QChar(dezimal_) + t.nachkomma;
    // setText moves the caret to the end, so the caret is placed afterwards. It emits textChanged
    // but not textEdited, which matters to whoever listens for typing.
    setText(neu);
    if (caretInNachkomma >= 0)
        setCursorPosition(t.Trenner() + 1 + caretInNachkomma);
    else
        setCursorPosition(t.Vor() + std::clamp(caretInGanz, 0, static_cast<int>(t.ganz.size())));
}

void TFnpNumericEdit::Ziffer_Tippen(QChar ziffer)
{
    if (hasSelectedText())
        Auswahl_Loeschen();
    Teile t = Zerlegen();
    // Both positions are taken before the parts change, because they are computed from the sign
    // and the integer digits.
    const int vor = t.Vor();
    const int trenner = t.Trenner();
    const int pos = std::max(cursorPosition(), vor);
    if (pos <= trenner || decimals_ == 0) {
        int i = std::min(pos, trenner) - vor;
        // A lone 0 is replaced, not extended: 5 typed into "0,00" gives "5,00". Once the integer
        // part is full, a further digit is dropped and the caret stays.
        if (t.ganz == "0") {
            t.ganz = ziffer;
            i = 1;
        } else if (t.ganz.size() < Max_Ganzstellen) {
            t.ganz.insert(i, ziffer);
            ++i;
        }
        Zeigen(t, i, -1);
        return;
    }
    const int j = pos - trenner - 1;
    if (j >= decimals_)
        return;
    // Decimals are overwritten, not inserted: with the caret right after the separator, 7 turns
    // "1,25" into "1,75" and the caret moves behind the 7.
    t.nachkomma[j] = ziffer;
    Zeigen(t, 0, j + 1);
}

void TFnpNumericEdit::Loeschen(bool rueckwaerts)
{
    if (hasSelectedText()) {
        Auswahl_Loeschen();
        return;
    }
    Teile t = Zerlegen();
    const int vor = t.Vor();
    const int trenner = t.Trenner();
    const int pos = cursorPosition();
    // Index of the character to delete: the one before the caret for Backspace, the one after it
    // for Delete.
    const int zeichen = rueckwaerts ? pos - 1 : pos;
    if (zeichen < 0 || zeichen >= text().size())
        return;

    if (zeichen < vor) {
        t.negativ = false;
        Zeigen(t, 0, -1);
    } else if (zeichen < trenner) {
        // Removing the last integer digit leaves the part empty; Zeigen then puts a 0 there.
        t.ganz.remove(zeichen - vor, 1);
        Zeigen(t, zeichen - vor, -1);
    } else if (zeichen == trenner) {
        // The separator cannot be deleted; the caret steps over it, so repeated presses carry on
        // in the other part.
        setCursorPosition(rueckwaerts ? pos - 1 : pos + 1);
    } else {
        // A decimal becomes 0: the count of decimals never changes.
        const int j = zeichen - trenner - 1;
        t.nachkomma[j] = '0';
        Zeigen(t, 0, rueckwaerts ? j : j + 1);
    }
}

// Integer digits in the selection vanish, decimals become 0 and the separator stays: selecting
// "3,4" in "123,45" leaves "12,05", with the caret where the selection began.
void TFnpNumericEdit::Auswahl_Loeschen()
{
    const int von = selectionStart();
    const int bis = von + static_cast<int>(selectedText().size());
    Teile t = Zerlegen();
    const int vor = t.Vor();
    const int trenner = t.Trenner();

    Teile neu = t;
    neu.ganz.clear();
    for (int k = 0; k < t.ganz.size(); ++k)
        if (vor + k < von || vor + k >= bis)
            neu.ganz += t.ganz[k];
    for (int j = 0; j < decimals_; ++j)
        if (trenner + 1 + j >= von && trenner + 1 + j < bis)
            neu.nachkomma[j] = '0';
    if (vor == 1 && von == 0)
        neu.negativ = false;

    if (von > trenner)
        Zeigen(neu, 0, von - trenner - 1);
    else
        Zeigen(neu, std::max(von - vor, 0), -1);
}

void TFnpNumericEdit::Vorzeichen_Wechseln()
{
    // Like a digit, the minus replaces a selection: typed into a field
    // entered by Tab, "-5" gives -5.
    if (hasSelectedText())
        Auswahl_Loeschen();
    Teile t = Zerlegen();
    const int pos = cursorPosition();
    // Taken before the sign flips, so that the caret's offset is measured in the old text and it
    // stays beside the same digit.
    const int vor = t.Vor();
    const int trenner = t.Trenner();
    t.negativ = !t.negativ;
    if (pos > trenner && decimals_ > 0)
        Zeigen(t, 0, pos - trenner - 1);
    else
        Zeigen(t, std::max(pos - vor, 0), -1);
}

void TFnpNumericEdit::Einfuegen(QClipboard::Mode quelle)
{
    // setText also works on a read-only field, so the check has to be made here.
    if (isReadOnly())
        return;
    const std::optional<double> wert =
        Lies_Zahl(QGuiApplication::clipboard()->text(quelle).trimmed().toStdString(), dezimal_);
    // A number with more integer digits than can be typed is refused too.
    if (!wert || std::fabs(*wert) >= std::pow(10.0, Max_Ganzstellen))
        return;
    SetValue(*wert);
    end(false);
}

void TFnpNumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Caught before the fallback at the end, which would take a paste by the line edit back again.
    if (event == QKeySequence::Paste) {
        Einfuegen();
        return;
    }
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Shift and the keypad make no difference; with any other modifier the key is swallowed
        // without effect.
        if (!(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
            Loeschen(event->key() == Qt::Key_Backspace);
        return;
    }
    const QString eingabe = event->text();
    // Any other printable character is swallowed as well. Enter, Tab and Escape are not printable
    // and go on to the line edit.
    if (eingabe.size() == 1 && eingabe.front().isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        const QChar zeichen = eingabe.front();
        if (zeichen >= '0' && zeichen <= '9') {
            Ziffer_Tippen(zeichen);
        } else if (zeichen == '-') {
            Vorzeichen_Wechseln();
        } else if (zeichen == Als_QChar(dezimal_) && decimals_ > 0) {
            // The separator is already there, so typing it only moves the caret: 1 2 , 5 typed
            // into "0,00" gives "12,50".
            setCursorPosition(Zerlegen().Trenner() + 1);
        }
        return;
    }
    // Other keys may move the caret and the selection, copy and select, but
    // not edit: whatever the line edit's own bindings would change (cut, undo,
    // deleting words, ...) is taken back, so the text stays in the pattern.
    const QString vorher = text();
    const int position = cursorPosition();
    const int auswahl_start = selectionStart();
    const auto auswahl_laenge = static_cast<int>(selectedText().size());
    QLineEdit::keyPressEvent(event);
    if (text() != vorher) {
        // setText drops the selection and moves the caret, so whichever of the two was there
        // before is restored.
        setText(vorher);
        if (auswahl_start >= 0)
            setSelection(auswahl_start, auswahl_laenge);
        else
            setCursorPosition(position);
    }
}

void TFnpNumericEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the X11 selection; it gets the same check as
    // any other paste.
    if (event->button() == Qt::MiddleButton) {
        if (!isReadOnly())
            Einfuegen(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

bool TFnpNumericEdit::event(QEvent* event)
{
    // Without a selection there is nothing of the field's to copy: Ctrl+C is
    // left to the window's own shortcut.
    if (event->type() == QEvent::ShortcutOverride && !hasSelectedText() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // An ignored override lets Qt look for a matching shortcut; returning true keeps the line
        // edit from claiming the key.
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

void TFnpNumericEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* aktion : menu->actions()) {
        const QString name = aktion->objectName();
        if (name == "edit-undo" || name == "edit-redo" || name == "edit-cut" || name == "edit-delete") {
            aktion->setVisible(false);
        } else if (name == "edit-paste") {
            // The standard paste must be cut off first, or it would run beside the checked one.
            aktion->disconnect();
            connect(aktion, &QAction::triggered, this, [this] { Einfuegen(); });
        }
    }
    // What the window adds to the field (copying the result).
    if (!actions().isEmpty()) {
        menu->addSeparator();
        menu->addActions(actions());
    }
    // popup returns at once while the menu is still open, so the menu, which belongs to the
    // caller, deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
