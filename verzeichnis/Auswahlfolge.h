#pragma once

// The rows of the register a table's selection holds, in the order they
// were selected: the first one chosen is the substance in use when they are
// compared.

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

    const std::vector<std::size_t>& Zeilen() const { return zeilen_; }
    // Another register is shown.
    void Leeren() { zeilen_.clear(); }

private:
    void Geaendert(const QItemSelection& gewaehlt, const QItemSelection& abgewaehlt);

    const QAbstractProxyModel& filter_;
    std::vector<std::size_t> zeilen_;
};
