#pragma once

// The rows of the register a table's selection holds, in the order they
// were selected: the first one chosen is the substance in use when they are
// compared, unless the user names another.

#include <QObject>

#include <vector>

class QAbstractProxyModel;
class QItemSelection;
class QItemSelectionModel;

class Auswahlfolge : public QObject {
    Q_OBJECT

public:
    // `filter` maps the table's rows to the register's.
    Auswahlfolge(QItemSelectionModel& auswahl, const QAbstractProxyModel& filter, QObject* parent);

    // The rows selected in the view now, in the order they were chosen;
    // rows a filter or search hid are not among them.
    std::vector<std::size_t> Zeilen() const;
    // The register's row `zeile` is chosen, and chosen first.
    void Zuerst(std::size_t zeile);
    // Another register is shown.
    void Leeren() { folge_.clear(); }

private:
    void Geaendert(const QItemSelection& gewaehlt, const QItemSelection& abgewaehlt);
    std::vector<std::size_t> Quellzeilen(const QItemSelection& auswahl) const;

    QItemSelectionModel& auswahl_;
    const QAbstractProxyModel& filter_;
    // Every row as it was chosen; a row the view lost without a word (a
    // filter hid it) stays here until chosen again, and counts only while
    // selected.
    std::vector<std::size_t> folge_;
};
