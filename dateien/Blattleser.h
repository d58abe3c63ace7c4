#pragma once

// The rows of one worksheet's XML, read as a stream, one at a time. Text
// cells give their text; number cells their number, and as text the number
// written with the given decimal separator, or the date where their format
// shows one (TT.MM.JJJJ); booleans WAHR and FALSCH. A row that cannot be
// trusted gets a message: a cell with an error value (#DIV/0!), a formula
// whose value was never calculated, a text longer than a cell may hold.

#include "dateien/Mappenteile.h"
#include "register/Register.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include <cstdint>
#include <string>
#include <vector>

class Blattleser : public Zeilenquelle {
public:
    Blattleser(QIODevice& xml, const Gemeinsame_Texte& texte, const std::vector<bool>& datumsstile, bool datum1904,
               Dezimalzeichen dezimal);

    Versuch<bool> Naechste(Rohzeile& zeile) override;
    std::uint64_t Verbraucht() const override;
    void Breite_Begrenzen(std::size_t felder) override { breite_max_ = felder; }

private:
    Versuch<bool> Zeile_Lesen(Rohzeile& zeile);
    Versuch<void> Zelle_Lesen(std::size_t& naechste_spalte, std::size_t& ausgelassen);
    // What a cell's XML holds: its value (wert_), its inline text (text_),
    // a formula.
    struct Zellinhalt {
        bool wert = false;
        bool text = false;
        bool formel = false;
    };
    Zellinhalt Zellinhalt_Lesen();
    // The cell of the current row in `spalte`, empty, the row grown to it.
    std::string& Zelle(std::size_t spalte);
    void Zelle_Fuellen(std::size_t spalte, QStringView typ, int stil, const Zellinhalt& inhalt);
    void Zahl_Fuellen(std::size_t spalte, int stil);
    void Zelle_Melden(std::size_t spalte, const std::string& text);

    QXmlStreamReader xml_;
    const Gemeinsame_Texte& texte_;
    const std::vector<bool>& datumsstile_;
    bool datum1904_;
    Dezimalzeichen dezimal_;
    std::size_t breite_max_;
    std::vector<std::string> zellen_;
    std::vector<std::string_view> felder_;
    std::vector<Zellwert> werte_;
    std::size_t breite_ = 0; // cells of the current row, up to its last filled one
    std::uint64_t zeile_ = 0;
    std::string meldung_;
    std::string wert_; // a cell's <v>
    std::string text_; // a cell's <is>
    bool ende_ = false;
};
