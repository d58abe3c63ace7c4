#pragma once

// How a register file is read, the one way for qbw and the register window:
// what the user asked for, how the work is cut, what the reading found, the
// register's decimal convention decided in one place, and a CSV register
// prepared for rating.

#include "dateien/Arbeitsmappe.h"
#include "dateien/Datei.h"
#include "dateien/Vorlauf.h"
#include "evaluation/Dezimalzeichen.h"
#include "register/Register.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a register is cut for reading side by side: on how many threads,
// sections of about how many bytes, and how many bytes of sections may be
// begun ahead of the one taken. Sections in work and waiting are what
// memory holds of a register read: their size and look-ahead follow the
// memory given, not the number of cores.
struct Abschnittsplan {
    unsigned threads = 1;
    std::uint64_t groesse = Abschnittsgroesse;
    std::uint64_t voraus = 4 * Abschnittsgroesse;
};
// For `kerne` processors and about `speicher` bytes for the sections in
// work and waiting; a rated section takes about 3.5 times its bytes.
Abschnittsplan Abschnitte_Planen(unsigned kerne, std::uint64_t speicher);

struct Leseauftrag {
    QString pfad; // empty: standard input
    // What may be read: only a regular file, or also what can be read only
    // once, as it comes (a pipe, standard input).
    Dateiart art = Dateiart::Datei;
    // A file descriptor the program writes to: a register that is the same
    // file is refused before it is read, as cat refuses it.
    int ausgabe = -1;
    // The separator the program shows numbers with: a workbook's number
    // cells are written with it, and where nothing else decides, the
    // register is read with it.
    Dezimalzeichen anzeige;
    std::optional<Dezimalzeichen> gewaehlte_konvention; // the register's convention, where the user chose one
    // A CSV file's field separator, where one is asked for. Where none is,
    // the file is read as its first line tells; where the separator is not to
    // be guessed (qbw), a UTF-16 file (Excel's "Unicode-Text") with tabs, as
    // Excel writes it, and any other with `;`.
    std::optional<char> trenner;
    bool trenner_erkennen = true;
    // How the user names a separator, for what is said of a header read
    // wrongly ("--trennzeichen"); empty where the program has no such word.
    std::string_view trenner_option;
    // The worksheet chosen, by its place or as a user names it: its name,
    // or its number from 1. Else the first visible one that holds a
    // register.
    std::optional<int> blatt;
    QString blattname;
    Spaltenwahl spalten; // the user's word on which column holds what
    // The program's words on how its user switches the convention, for the
    // rows' messages.
    Umschalthinweis umschalthinweis = nullptr;
    Abschnittsplan plan;
};

// What reading a register found: whether it could be read, and what it is.
struct Lesebefund {
    Versuch<void> gelesen;
    Registerkopf kopf;
    char trenner = ';';             // a CSV file's field separator
    Dezimalentscheidung konvention; // how its numbers are read, and why so
    Dezimalregel regel;             // the rule its rows are rated by
    QList<Blattinfo> blaetter;      // a workbook's worksheets, also where reading failed
    int blatt = -1;                 // the one read
    // Where the header lacks a column: the row that would be the header, for
    // the user to say which column holds what.
    std::vector<std::string> kopfzeile;
    // Of a file read twice: its rows, as its first pass counted them, and
    // their bytes.
    std::optional<std::uint64_t> zeilen;
    std::uint64_t bytes = 0;
};

// The decimal convention a register is read with, in the order of
// Dezimal_Entscheiden: what the user chose, what the field separator or
// the register's own values (`belege`, where they have been read) say, the
// regional settings. Decided here and nowhere else.
Dezimalentscheidung Konvention_Entscheiden(const Leseauftrag& auftrag, char trenner, const Dezimalbelege* belege);
// The rule the rows are read by under that convention.
Dezimalregel Regel(const Leseauftrag& auftrag, const Dezimalentscheidung& konvention);

// A CSV register ready to be rated: one read twice from `bytes`, cut where
// its first pass found records to begin; or one read once, as a stream, whose
// first bytes are `vorschau`, its rows beginning at `datenanfang` on line
// `erste_zeile`.
struct Csvvorbereitung {
    std::unique_ptr<Bereichsquelle> bytes;
    Registervorlauf vorlauf;
    std::string vorschau;
    std::size_t datenanfang = 0;
    long erste_zeile = 2;
};

// At most this much of a register read once is read ahead for the evidence
// of its convention; its header has to end within it.
inline constexpr std::size_t Vorschaugroesse = std::size_t{16} << 20;

// Prepares a register of `groesse` bytes that can be read twice (in UTF-8 or
// Windows-1252, or the UTF-8 a UTF-16 file stands for, where `utf16`): its
// field separator (see Leseauftrag), its first pass (its header, the evidence
// of its decimal convention, where its records begin) and its convention, all
// told in `befund`. A header that will not do fails with what was seen of it
// (Kopfbefund). `weiter` is asked now and then with the share of the pass
// done; where it says false, what comes back is incomplete.
Versuch<Csvvorbereitung> Bereiche_Vorbereiten(std::unique_ptr<Bereichsquelle> bytes, std::uint64_t groesse, bool utf16,
                                              const Leseauftrag& auftrag, Lesebefund& befund,
                                              const std::function<bool(double anteil)>& weiter = {});
// Prepares a register read once from its first bytes, at most
// Vorschaugroesse: its convention is decided by the records that end within
// them, where its header has to end.
Versuch<Csvvorbereitung> Vorschau_Vorbereiten(std::string vorschau, const Leseauftrag& auftrag, Lesebefund& befund);

// Excel's "Unicode-Text": UTF-16 with its byte order mark.
bool Ist_Utf16(std::string_view anfang);
// UTF-16 with its byte order mark as the UTF-8 the rules read.
std::string Utf16_Als_Utf8(std::string_view utf16);

// The worksheets of a workbook, in its order.
Versuch<QList<Blattinfo>> Blaetter(const QString& pfad);
