#pragma once

// A key a widget gives to its window: a line edit takes Strg+K for itself
// (delete to the end of the line), and in the search field the window
// compares with it.

#include <QKeySequence>
#include <QObject>

class Fenstertaste : public QObject {
public:
    Fenstertaste(const QKeySequence& taste, QObject* parent) : QObject(parent), taste_(taste) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    QKeySequence taste_;
};
