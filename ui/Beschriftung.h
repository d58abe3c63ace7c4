#pragma once

class QLabel;
class QWidget;
class QString;

// Sets a label's caption and sizes the label to it, the way labels of the
// forms behave: a left-aligned label keeps its left edge, a right-aligned one
// its right edge.
void Beschriften(QLabel* label, const QString& text);

// Sizes every one-line label of a form to its caption, as Beschriften does.
void Beschriftungen_Anpassen(QWidget* form);
