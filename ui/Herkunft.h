#pragma once

// Where the phrases of the calculator's list came from: the reasons of the
// H-statements a pasted text rated by them, kept beside the list so that
// they follow it when a phrase is deleted or the list is emptied.

#include "register/Gefahrenhinweise.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class R_Herkunft {
public:
    // A text's phrases are in the list: each takes the reasons of the
    // statements rated by it. A statement without an R-phrase goes with all
    // the text's phrases: what it says holds for the substance they are
    // listed for.
    void Eingefuegt(const Gefahrenhinweise& gelesen);
    // The phrase with this catalogue index left the list.
    void Entfernt(int index);
    void Leeren();

    // The reasons of the phrases listed, in the order they were pasted, each
    // once. A phrase added by hand has none.
    std::vector<std::string> Gruende() const;

private:
    std::vector<std::string> gruende_;
    std::map<int, std::vector<std::size_t>> von_; // catalogue index → its reasons in gruende_
};
