/*
 * Finds a register's header and hands its rows on in the header's shape. Kopf_Erkennen makes a
 * header of one row or tells why it can't; Kopf_Lesen tries it on the source's rows, unless the
 * reader was built with a known header. Naechste takes the width and the kept columns from kopf_,
 * so the header must be there before the first row is asked for.
 */
#include "register/Register.h"

#include "register/Ergebnisspalten.h"
#include "register/Formeln.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>
#include <limits>

// The positions in `spalten` count the kept columns, not the source's. With the fields Name, QBW,
// MAK and `behalten` {0, 2}, MAK is found at 1, and Quellspalte(1) leads back to 2. Of several QBW
// columns the last one counts.
Versuch<Registerkopf> Kopf_Erkennen(std::span<const std::string_view> felder, const Spaltenwahl& wahl)
{
    Registerkopf kopf;
    kopf.behalten = Eigene_Spalten(felder);
    std::vector<std::string_view> eigene;
    for (const std::size_t i : kopf.behalten)
        eigene.push_back(felder[i]);
    // "QBW" is always a result column: it tells how the register was written.
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (Schluessel(felder[i]) == "qbw")
            kopf.qbw = i;
    const Versuch<Spalten> gefunden = Spalten_Finden(eigene, wahl);
    if (!gefunden)
        return gefunden.Grund();
    kopf.spalten = *gefunden;
    // Copied into strings: the header outlives the row its fields point into.
    kopf.namen.assign(eigene.begin(), eigene.end());
    kopf.breite = felder.size();
    // An empty `behalten` stands for "every column is kept" and spares Naechste the rebuilding of
    // each row.
    if (kopf.behalten.size() == kopf.breite)
        kopf.behalten.clear();
    return kopf;
}

Registerleser::Registerleser(Zeilenquelle& quelle, Quellform form) : quelle_(quelle), form_(form)
{
}

Registerleser::Registerleser(Zeilenquelle& quelle, Quellform form, const Registerkopf& kopf)
    : quelle_(quelle), form_(form), kopf_(kopf)
{
    if (form_ == Quellform::Tabelle)
        quelle_.Breite_Begrenzen(kopf_.breite);
}

Versuch<void> Registerleser::Kopf_Lesen(const Spaltenwahl& wahl)
{
    Rohzeile zeile;
    std::optional<Fehlschlag> erster_fehlschlag;
    for (;;) {
        Versuch<bool> gelesen = quelle_.Naechste(zeile);
        if (!gelesen)
            return gelesen.Grund();
        if (!*gelesen)
            break;
        Versuch<Registerkopf> kopf = Kopf_Erkennen(zeile.felder, wahl);
        if (kopf) {
            kopf_ = std::move(*kopf);
            if (form_ == Quellform::Tabelle)
                quelle_.Breite_Begrenzen(kopf_.breite);
            return {};
        }
        // Only the first row with any fields leaves its reason; later rows that fail too don't
        // replace it.
        if (!erster_fehlschlag && !zeile.felder.empty())
            erster_fehlschlag = kopf.Grund();
        // A CSV file gets one try, with its first row; a spreadsheet is searched to its end.
        if (form_ == Quellform::Csv)
            break;
    }
    return erster_fehlschlag ? *erster_fehlschlag : Fehlschlag{Fehlerart::Kein_Kopf, "Die Eingabe ist leer"};
}

void Registerleser::Ohne_Ergebnisspalten(Rohzeile& zeile)
{
    felder_.clear();
    werte_.clear();
    for (const std::size_t spalte : kopf_.behalten) {
        // Breaking off here relies on `behalten` ascending. A short row stays short, so its
        // missing fields are not made up.
        if (spalte >= zeile.felder.size())
            break;
        felder_.push_back(zeile.felder[spalte]);
        if (spalte < zeile.werte.size())
            werte_.push_back(zeile.werte[spalte]);
    }
    // Fields past the header stay where a CSV row has them.
    for (std::size_t spalte = kopf_.breite; spalte < zeile.felder.size(); ++spalte)
        felder_.push_back(zeile.felder[spalte]);
    // The row now points into the reader's own vectors, which the next row overwrites. With
    // `behalten` {0, 2} and a header of 3, the fields a b c d become a c d.
    zeile.felder = felder_;
    zeile.werte = werte_;
    zeile.schlichte_zeile = {};
}

Versuch<bool> Registerleser::Naechste(Rohzeile& zeile)
{
    for (;;) {
        Versuch<bool> gelesen = quelle_.Naechste(zeile);
        if (!gelesen || !*gelesen)
            return gelesen;
        // A spreadsheet lists rows that only carry a format; they are no rows
        // of the register.
        const bool leer = Alle_Leer(zeile.felder);
        if (form_ == Quellform::Tabelle && leer)
            continue;
        if (form_ == Quellform::Tabelle && zeile.felder.size() > kopf_.breite) {
            // Cells past the header belong to no column.
            for (std::size_t spalte = kopf_.breite; spalte < zeile.felder.size(); ++spalte)
                zeile.ausgelassen += !zeile.felder[spalte].empty();
            zeile.felder = zeile.felder.first(kopf_.breite);
            zeile.werte = zeile.werte.first(std::min(zeile.werte.size(), kopf_.breite));
        }
        // Compared with the source's width, so this must come before the result columns are taken
        // out. A message of the source's own takes precedence, and an empty row gets none.
        if (form_ == Quellform::Csv && zeile.felder.size() != kopf_.breite && !leer && zeile.meldung.empty()) {
            breitenmeldung_ = "Die Zeile hat " + std::to_string(zeile.felder.size()) + " Felder, die Kopfzeile " +
                              std::to_string(kopf_.breite);
            // The message is only pointed to, so its text lives in a member until a later row
            // replaces it.
            zeile.meldung = breitenmeldung_;
        }
        if (!kopf_.behalten.empty())
            Ohne_Ergebnisspalten(zeile);
        return true;
    }
}
