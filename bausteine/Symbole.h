#pragma once

// The windows' icons and glyphs, as pixels compiled into the program: built
// from the SVGs in icons/ when the program is built, drawn at start-up
// without decoding anything.

#include <QIcon>

#include <string_view>

struct Symbolbild {
    const char* name;
    int groesse;                // width and height in pixels
    const unsigned char* pixel; // ARGB32, premultiplied
};

extern const Symbolbild Symbolbilder[];
extern const int Symbolbilder_Anzahl;

// Every size of the named icon ("ok", "qbw", …).
QIcon Symbol(std::string_view name);
