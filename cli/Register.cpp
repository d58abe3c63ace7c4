/*
 * Rates a register of substances that comes in as CSV and writes it out again with the results
 * appended. RegisterBewerten takes the first record as the header, and SpaltenFinden turns it into
 * the column positions and field count that the later records are measured against. Each record
 * then goes through ZeileBewerten, which parses its fields into an evaluation input and calls
 * Bew_Berechnen only if nothing was wrong. A bad record does not stop the run: it keeps its
 * fields, gets its message in the last column and changes the returned status.
 */
#include "Register.h"

#include "Csv.h"
#include "Data_Unit.h"
#include "Text.h"
#include "Zahlformat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// The order is that of the values RegisterBewerten writes: six texts, the number, the message.
// "Fehler" has to stay last, because a rejected record reaches it by skipping all the columns
// before it.
constexpr std::array<std::string_view, 8> Ergebnisspalten = {"MAK-Text", "WGK-Text", "R-Sätze-Text", "MAK-Norm",
                                                             "WGK-Norm", "R-Norm",   "QBW",          "Fehler"};

// Maps only a to z, so the bytes of umlauts in UTF-8 pass unchanged and no locale plays a part.
// R_Satz_Suchen applies it to the catalogue names and to the code looked up, which is what makes
// "r 36/38" and "R36/38" equal.
std::string Grossgeschrieben_ohne_Leerraum(std::string_view text)
{
    std::string code;
    for (char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return code;
}

std::string Zitat(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// 0..3 from an empty field (0) or one digit.
std::optional<int> Klasse(std::string_view feld)
{
    feld = Getrimmt(feld);
    if (feld.empty())
        return 0;
    // Exactly one digit counts: "03" or "2a" gives no value, and ZeileBewerten turns that into a
    // message.
    if (feld.size() == 1 && feld[0] >= '0' && feld[0] <= '3')
        return feld[0] - '0';
    return std::nullopt;
}

// The codes of an R-phrase field: separated by commas, blanks or '+', where a
// blank right after the R or next to a slash belongs to the code ("R 10",
// "R36 / 38").
std::vector<std::string> Codes(std::string_view feld)
{
    // Two passes: the first drops the blanks that belong to a code, the second splits at what is
    // left. "R 10, R36 / 38" becomes "R10, R36/38" and then the codes R10 and R36/38.
    std::string text;
    for (std::size_t i = 0; i < feld.size(); ++i) {
        const char c = feld[i];
        const bool blank = c == ' ' || c == '\t';
        if (blank) {
            const char vorher = text.empty() ? '\0' : text.back();
            // Looks past the whole run of blanks, so that each blank of "R36   /38" sees the slash
            // and is dropped.
            std::size_t j = i;
            while (j < feld.size() && (feld[j] == ' ' || feld[j] == '\t'))
                ++j;
            const char nachher = j < feld.size() ? feld[j] : '\0';
            if (vorher == 'R' || vorher == 'r' || vorher == '/' || nachher == '/')
                continue;
        }
        text += c;
    }
    std::vector<std::string> codes;
    std::string code;
    for (char c : text) {
        if (c == ',' || c == '+' || c == ' ' || c == '\t' || c == ';' || c == '\n' || c == '\r') {
            if (!code.empty())
                codes.push_back(std::move(code));
            // A moved-from string has no specified content, so it is emptied before the next code.
            // Neighbouring separators such as ", " find it empty and add no code.
            code.clear();
        } else {
            code += c;
        }
    }
    if (!code.empty())
        codes.push_back(std::move(code));
    return codes;
}

void Anhaengen(std::string& meldung, const std::string& teil)
{
    if (!meldung.empty())
        meldung += "; ";
    meldung += teil;
}

} // namespace

// Compares the header's keys with the four required names. The first matching column wins and a
// later one of the same name is ignored. When columns are missing, the positions already found and
// the field count are set all the same.
std::optional<std::string> SpaltenFinden(const std::vector<std::string>& kopf, Spalten& spalten)
{
    struct Gesucht {
        std::size_t* spalte;
        std::string_view name;
        std::string_view zweiter_name;
        std::string_view anzeige;
        bool gefunden = false;
    };
    // Each entry points into `spalten`, so a match stores its position directly. A column with one
    // spelling repeats it as second name. The comparison is by bytes, so the header has to be
    // UTF-8 for "r-sätze" to match.
    std::array<Gesucht, 4> gesucht = {{{&spalten.mak, "mak", "mak", "MAK"},
                                       {&spalten.eu, "eu", "eu", "EU"},
                                       {&spalten.wgk, "wgk", "wgk", "WGK"},
                                       {&spalten.r_saetze, "r-sätze", "r-saetze", "R-Sätze"}}};
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        const std::string schluessel = Spaltenschluessel(kopf[i]);
        for (Gesucht& g : gesucht) {
            if (!g.gefunden && (schluessel == g.name || schluessel == g.zweiter_name)) {
                *g.spalte = i;
                g.gefunden = true;
            }
        }
    }
    spalten.anzahl = kopf.size();

    std::string fehlend;
    for (const Gesucht& g : gesucht) {
        if (!g.gefunden) {
            if (!fehlend.empty())
                fehlend += ", ";
            fehlend += g.anzeige;
        }
    }
    if (fehlend.empty())
        return std::nullopt;
    return "Die Kopfzeile hat keine Spalte " + fehlend;
}

std::optional<int> R_Satz_Suchen(std::string_view code)
{
    // Built once, on the first call, from entries 1 to R_Satz_Anzahl. If two names were equal
    // after normalising, emplace would keep the lower index.
    static const auto katalog = [] {
        std::unordered_map<std::string, int> codes;
        for (int i = 1; i <= R_Satz_Anzahl; ++i)
            codes.emplace(Grossgeschrieben_ohne_Leerraum(R_Saetze[i].Name), i);
        return codes;
    }();
    const auto treffer = katalog.find(Grossgeschrieben_ohne_Leerraum(code));
    if (treffer == katalog.end())
        return std::nullopt;
    return treffer->second;
}

// Leaves either a result or a message. Faults in the fields are collected, joined by "; ", so that
// one run names them all. The field count is checked first because it keeps the column positions
// within `felder`.
Zeilenbewertung ZeileBewerten(const std::vector<std::string>& felder, const Spalten& spalten, char dezimal)
{
    Zeilenbewertung bewertung;
    if (felder.size() != spalten.anzahl) {
        bewertung.fehler = "Die Zeile hat " + std::to_string(felder.size()) + " Felder, die Kopfzeile " +
                           std::to_string(spalten.anzahl);
        return bewertung;
    }

    TBew_Eingabe eingabe;
    const std::string_view mak = Getrimmt(felder[spalten.mak]);
    if (!mak.empty()) {
        // The comma reading comes first and the point only where it fails. `dezimal` has no say
        // here; it goes to the evaluation alone.
        std::optional<double> wert = Lies_Zahl(mak, ',');
        if (!wert)
            wert = Lies_Zahl(mak, '.');
        if (wert)
            eingabe.MAK_Wert = *wert;
        else
            Anhaengen(bewertung.fehler, "MAK-Wert ist keine Zahl: " + Zitat(mak));
    }
    if (const auto eu = Klasse(felder[spalten.eu]))
        eingabe.EU_Klasse = *eu;
    else
        Anhaengen(bewertung.fehler, "EU-Klasse ist nicht 0, 1, 2 oder 3: " + Zitat(felder[spalten.eu]));
    if (const auto wgk = Klasse(felder[spalten.wgk]))
        eingabe.WGK_Klasse = *wgk;
    else
        Anhaengen(bewertung.fehler, "WGK ist nicht 0, 1, 2 oder 3: " + Zitat(felder[spalten.wgk]));

    // An empty field gives no codes and an empty list. Duplicates are found by catalogue index,
    // not spelling, so "R10, r 10" is reported as a duplicate.
    for (const std::string& code : Codes(felder[spalten.r_saetze])) {
        const std::optional<int> index = R_Satz_Suchen(code);
        if (!index)
            Anhaengen(bewertung.fehler, "Unbekannter R-Satz: " + Zitat(code));
        else if (std::find(eingabe.R_Liste.begin(), eingabe.R_Liste.end(), *index) != eingabe.R_Liste.end())
            Anhaengen(bewertung.fehler, "R-Satz doppelt: " + Zitat(code));
        else
            eingabe.R_Liste.push_back(*index);
    }

    if (bewertung.fehler.empty())
        bewertung.ergebnis = Bew_Berechnen(eingabe, dezimal);
    return bewertung;
}

// A header that is unreadable or lacks a column returns before anything is written to `aus`. A
// read failure further on also gives Nicht_Bewertbar, but the records rated until then have been
// written.
Ausgang RegisterBewerten(std::FILE* ein, std::FILE* aus, std::FILE* meldungen, char trenner, char dezimal)
{
    CsvLeser leser(ein, trenner);
    CsvDatensatz satz;
    if (!leser.Lesen(satz)) {
        std::fprintf(meldungen, "qbw: %s\n",
                     leser.Fehler() ? "Die Eingabe kann nicht gelesen werden" : "Die Eingabe ist leer");
        return Nicht_Bewertbar;
    }
    std::vector<std::string> kopf;
    // A copy of its own, since `satz` is refilled by the next Lesen while the header is still
    // needed for the output.
    for (const std::string& feld : satz.felder)
        kopf.push_back(AlsUtf8(feld));
    Spalten spalten;
    if (const auto fehler = SpaltenFinden(kopf, spalten)) {
        std::fprintf(meldungen, "qbw: %s\n", fehler->c_str());
        return Nicht_Bewertbar;
    }

    std::string ausgabe;
    // Ends a line and passes the buffer on once it holds 64 KiB (1 << 16 bytes). What remains
    // after the last record is written behind the loop.
    const auto zeileBeenden = [&] {
        ausgabe += '\n';
        if (ausgabe.size() >= (1 << 16)) {
            std::fwrite(ausgabe.data(), 1, ausgabe.size(), aus);
            ausgabe.clear();
        }
    };
    for (const std::string& feld : kopf) {
        CsvFeldAnhaengen(ausgabe, feld, trenner);
        ausgabe += trenner;
    }
    for (std::size_t i = 0; i < Ergebnisspalten.size(); ++i) {
        CsvFeldAnhaengen(ausgabe, Ergebnisspalten[i], trenner);
        if (i + 1 < Ergebnisspalten.size())
            ausgabe += trenner;
    }
    zeileBeenden();

    Ausgang ausgang = Alle_Bewertet;
    while (leser.Lesen(satz)) {
        for (std::string& feld : satz.felder)
            if (!IstUtf8(feld))
                feld = AlsUtf8(feld);

        // A record with an unclosed quote gets that one message and is not rated, so no follow-up
        // complaint about its field count appears.
        Zeilenbewertung bewertung = satz.offenes_zitat
                                        ? Zeilenbewertung{std::nullopt, "Anführungszeichen nicht geschlossen"}
                                        : ZeileBewerten(satz.felder, spalten, dezimal);

        // The record's own fields, filled up to the header's count so the
        // results stand in their columns; surplus fields are kept too.
        for (std::size_t i = 0; i < std::max(satz.felder.size(), spalten.anzahl); ++i) {
            // With a header of 5 columns, a record of 3 fields gets two empty ones, while a record
            // of 7 has its results two columns further right.
            if (i < satz.felder.size())
                CsvFeldAnhaengen(ausgabe, satz.felder[i], trenner);
            ausgabe += trenner;
        }
        if (bewertung.ergebnis) {
            const TBew_Ergebnis& e = *bewertung.ergebnis;
            for (const std::string* text :
                 {&e.Text_MAK, &e.Text_WGK, &e.Text_R_Werte, &e.Text_Bew_MAK, &e.Text_Bew_WGK, &e.Text_Bew_R}) {
                CsvFeldAnhaengen(ausgabe, *text, trenner);
                ausgabe += trenner;
            }
            // The separator after the number leaves the Fehler column present but empty.
            CsvFeldAnhaengen(ausgabe, Format_Fest(e.QBW, 4, dezimal), trenner);
            ausgabe += trenner;
        } else {
            // Eight result columns less one: seven separators leave the columns before Fehler
            // empty.
            ausgabe.append(Ergebnisspalten.size() - 1, trenner);
            CsvFeldAnhaengen(ausgabe, bewertung.fehler, trenner);
            std::fprintf(meldungen, "Zeile %ld: %s\n", satz.zeile, bewertung.fehler.c_str());
            ausgang = Zeilen_Fehlerhaft;
        }
        zeileBeenden();
    }
    std::fwrite(ausgabe.data(), 1, ausgabe.size(), aus);
    std::fflush(aus);
    // Lesen returns false at the end of the input and on a failure alike; only Fehler() tells them
    // apart.
    if (leser.Fehler()) {
        std::fprintf(meldungen, "qbw: Die Eingabe kann nicht vollständig gelesen werden\n");
        return Nicht_Bewertbar;
    }
    return ausgang;
}
