#pragma once

// A register read from CSV text into a table, as the window's parts get
// it: for the tests of the model and the document without a window.

#include "dateien/Csv_Leser.h"
#include "register/Registertabelle.h"

#include <QtGlobal>

#include <memory>
#include <string>

inline std::shared_ptr<Registertabelle> Registerprobe(const std::string& text)
{
    Speicherquelle quelle(text);
    Csv_Zeilenquelle zeilen(quelle, ';');
    Registerleser leser(zeilen, Quellform::Csv);
    if (!leser.Kopf_Lesen())
        qFatal("header not read");
    Dezimalbelege belege;
    return std::make_shared<Registertabelle>(
        *Tabelle_Lesen(leser, Dezimalregel{}, belege, [](std::uint64_t) { return true; }));
}
