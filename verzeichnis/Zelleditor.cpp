/*
 * Chooses and runs the editor of a table cell by what its column means to the evaluation. The
 * index is traced through the proxies to the register's model, whose column mapping decides
 * between a choice list, a line with code completion and a plain line. Choice lists have their
 * text moved in and out here, lines of text leave that to Qt's delegate.
 */
#include "verzeichnis/Zelleditor.h"

#include "catalogue/Data_Unit.h"
#include "catalogue/H_Saetze.h"
#include "regional/Kerntext.h"
#include "verzeichnis/Verzeichnismodell.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

#include <limits>

namespace {

enum class Art { Text, EU, WGK, R_Saetze, H_Saetze };

constexpr int Ohne_Grenze = std::numeric_limits<int>::max();

// Completes the code being typed at the end of a list of codes.
class Codeergaenzung : public QCompleter {
public:
    // Matches regardless of case, so "h3" finds the codes beginning with "H3".
    Codeergaenzung(const QStringList& codes, QObject* parent) : QCompleter(codes, parent)
    {
        setCaseSensitivity(Qt::CaseInsensitive);
        setCompletionMode(QCompleter::PopupCompletion);
    }

    // Gives the completer the last code alone to match: for "R11, R3" that is "R3". Matching the
    // whole line would find nothing after the first code.
    QStringList splitPath(const QString& pfad) const override { return {pfad.mid(Anfang(pfad)).trimmed()}; }

    // The completer replaces the whole line with this text, so the codes before the last must be
    // put back. With "R11,R3" typed and R36 chosen, "R11," is kept, gets a space and becomes "R11,
    // R36".
    QString pathFromIndex(const QModelIndex& index) const override
    {
        const QString bisher = qobject_cast<QLineEdit*>(widget())->text();
        QString davor = bisher.left(Anfang(bisher));
        if (!davor.isEmpty() && !davor.endsWith(' '))
            davor += ' ';
        return davor + QCompleter::pathFromIndex(index);
    }

    // The table is read from 1 up to and including R_Satz_Anzahl. Spaces come out of the names
    // because a space separates codes here, and a name holding one could not be matched as a
    // whole.
    static QStringList R_Codes()
    {
        QStringList codes;
        for (int i = 1; i <= R_Satz_Anzahl; ++i)
            codes << Als_QString(R_Saetze[i].Name).remove(' ');
        return codes;
    }

    static QStringList H_Codes()
    {
        QStringList codes;
        for (const TH_Satz& satz : H_Saetze)
            codes << Als_QString(satz.Code);
        return codes;
    }

private:
    // Where the last code of a list begins: after the last separator.
    static qsizetype Anfang(const QString& text)
    {
        // Searches backwards and returns the place just after the separator: 5 for "H315+H3", 7
        // for "H315+H3 ", where the next code is still empty. Without a separator the code begins
        // at 0.
        for (qsizetype i = text.size(); i > 0; --i)
            if (text[i - 1] == ',' || text[i - 1] == ';' || text[i - 1] == '+' || text[i - 1] == ' ')
                return i;
        return 0;
    }
};

Art Spaltenart(const QModelIndex& index)
{
    QModelIndex quelle = index;
    // Column numbers of the mapping belong to the register, while the view's index may come from a
    // sorting or filtering proxy. Each proxy is peeled off in turn, however many are stacked.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(quelle.model()))
        quelle = proxy->mapToSource(quelle);
    const auto* modell = qobject_cast<const Verzeichnismodell*>(quelle.model());
    // With another model or no register loaded, a cell is edited as plain text.
    if (!modell || !modell->Tabelle())
        return Art::Text;
    const Spalten& spalten = modell->Tabelle()->Spaltenzuordnung();
    const auto spalte = static_cast<std::size_t>(quelle.column());
    if (spalte == spalten.eu)
        return Art::EU;
    if (spalte == spalten.wgk)
        return Art::WGK;
    if (spalte == spalten.r_saetze)
        return Art::R_Saetze;
    if (spalte == spalten.h_saetze || spalte == spalten.euh_saetze)
        return Art::H_Saetze;
    return Art::Text;
}

} // namespace

QWidget* Zelleditor::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Art art = Spaltenart(index);
    if (art == Art::EU || art == Art::WGK) {
        auto* auswahl = new QComboBox(parent);
        // Editable, so that the list only suggests: a cell may hold or receive a text that is not
        // among the items.
        auswahl->setEditable(true);
        auswahl->setObjectName(art == Art::EU ? "Editor_EU" : "Editor_WGK");
        auswahl->setAccessibleName(art == Art::EU ? "EU-Klasse" : "WGK");
        auswahl->addItems(art == Art::EU
                              ? QStringList{"", "0", "1", "2", "3", "Carc. 1A", "Carc. 1B", "Carc. 2", "K1", "K3"}
                              : QStringList{"", "0", "1", "2", "3", "nwg"});
        auswahl->lineEdit()->setMaxLength(Ohne_Grenze);
        return auswahl;
    }
    auto* zeile = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
    // A cell takes what the register holds, not the 32 767 characters a line
    // of text takes by default.
    if (zeile)
        zeile->setMaxLength(Ohne_Grenze);
    if (zeile && art == Art::R_Saetze) {
        zeile->setObjectName("Editor_R_Saetze");
        // The line owns its completer as parent, so both go when editing ends.
        zeile->setCompleter(new Codeergaenzung(Codeergaenzung::R_Codes(), zeile));
    }
    if (zeile && art == Art::H_Saetze) {
        zeile->setObjectName("Editor_H_Saetze");
        zeile->setCompleter(new Codeergaenzung(Codeergaenzung::H_Codes(), zeile));
    }
    return zeile;
}

void Zelleditor::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* auswahl = qobject_cast<QComboBox*>(editor)) {
        // Sets the text itself and not an entry, so a value missing from the list is shown
        // unchanged and not lost on opening the editor.
        auswahl->setEditText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void Zelleditor::setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const
{
    if (auto* auswahl = qobject_cast<QComboBox*>(editor)) {
        // Takes what stands in the edit line, typed or chosen, to match the way setEditorData
        // filled it.
        modell->setData(index, auswahl->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, modell, index);
}
