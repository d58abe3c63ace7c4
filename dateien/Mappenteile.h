#pragma once

// The parts of a workbook that its worksheets refer to: the texts the cells
// share, and which cell formats show numbers as dates.

#include "register/Versuch.h"

#include <QIODevice>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The texts the cells of a workbook share, in the workbook's order. A text
// longer than a cell may hold is kept cut, and known as cut.
class Gemeinsame_Texte {
public:
    std::size_t Anzahl() const { return enden_.size(); }
    std::string_view Text(std::size_t i) const;
    bool Gekuerzt(std::size_t i) const { return gekuerzt_[i]; }
    void Anhaengen(std::string_view text);

private:
    std::string text_;
    std::vector<std::size_t> enden_;
    std::vector<bool> gekuerzt_;
};

// Cuts a cell's text to what a cell may hold; true where it was longer.
bool Auf_Zellgroesse(std::string& text);

// The shared-strings part: each item's text, rich-text runs joined,
// phonetic hints left out. `weiter` is asked now and then and stops the
// reading where it says false.
Versuch<void> Gemeinsame_Texte_Lesen(QIODevice& xml, Gemeinsame_Texte& texte, const std::function<bool()>& weiter);

// The styles part: for each cell style, whether it shows numbers as dates.
Versuch<void> Datumsstile_Lesen(QIODevice& xml, std::vector<bool>& datum);
