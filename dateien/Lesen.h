#pragma once

// How a register file is read, the one way for qbw and the register window:
// what the user asked for, the register's decimal convention decided in one
// place, and a CSV register prepared for rating by one pass over it.

#include "dateien/Abschnittsweise.h"
#include "dateien/Arbeitsmappe.h"
#include "evaluation/Dezimalzeichen.h"
#include "register/Register.h"

#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct Leseauftrag {
    QString pfad; // empty: standard input
    // The separator the program shows numbers with: a workbook's number
    // cells are written with it, and where nothing else decides, the
    // register is read with it.
    Dezimalzeichen anzeige;
    std::optional<Dezimalzeichen> dezimal; // the register's convention, where the user chose one
    // A CSV file's field separator, where one is asked for. Where none is,
    // the file is read as its first line tells; where the separator is not to
    // be guessed (qbw), a UTF-16 file (Excel's "Unicode-Text") with tabs, as
    // Excel writes it, and any other with `;`.
    std::optional<char> trenner;
    bool trenner_erkennen = true;
    std::optional<int> blatt; // the worksheet chosen; else the first visible one that holds a register
    Spaltenwahl spalten;      // the user's word on which column holds what
    // How the user switches the convention, for the rows' messages.
    std::string_view auf_punkt = "--dezimal .";
    std::string_view auf_komma = "--dezimal ,";
    // How a CSV register is cut for reading side by side: the program's
    // processors and the memory it gives the sections.
    Abschnittsplan plan;
};

// The decimal convention a register is read with, in the order of
// Dezimal_Entscheiden: what the user chose, what the field separator or
// the register's own values (`belege`, where they have been read) say, the
// regional settings. Decided here and nowhere else.
Dezimalentscheidung Konvention_Entscheiden(const Leseauftrag& auftrag, char trenner, const Dezimalbelege* belege);
// The rule the rows are read by under that convention.
Dezimalregel Regel(const Leseauftrag& auftrag, const Dezimalentscheidung& konvention);

// A CSV register ready to be rated.
struct Csvvorbereitung {
    char trenner = ';';
    Dezimalentscheidung dezimal;
    // Where a register that can be read twice is read: the file, or the
    // UTF-8 a UTF-16 file stands for; its size, header and where its
    // records begin.
    std::unique_ptr<Bereichsquelle> bytes;
    std::uint64_t groesse = 0;
    std::optional<Registervorlauf> vorlauf;
    // Of one read once: the bytes already read from its start.
    QByteArray vorschau;
};

// At most this much of a register read once is read ahead for the evidence
// of its convention.
inline constexpr qint64 Vorschaugroesse = qint64{16} << 20;

// Prepares a CSV register: its field separator (see Leseauftrag), its first
// pass (its header, the evidence of its decimal convention, where its
// records begin) and its convention. A file that can be read only once (a
// pipe), and standard input (an empty path), get no first pass: their
// convention is decided by the records in their first Vorschaugroesse
// bytes, which are kept in `vorschau`, and their header has to end there. A
// file in UTF-16 with its byte order mark (Excel's "Unicode-Text") is read
// whole and turned into UTF-8. A header that will not do fails with what was
// seen of it (Kopfbefund). `weiter` is asked now and then with the share of
// the pass done; where it says false, what comes back is incomplete.
Versuch<Csvvorbereitung> Csv_Vorbereiten(QFile& datei, const Leseauftrag& auftrag,
                                         const std::function<bool(double anteil)>& weiter = {});

// The first record of a CSV file that can be read again, as UTF-8: what
// its header would be, for a user to say which column holds what where the
// names do not tell. Nothing for bytes that look like UTF-16 without its
// byte order mark, which hold no names to choose from.
std::optional<std::vector<std::string>> Csv_Kopfzeile(QFile& datei, const Leseauftrag& auftrag);

// The worksheets of a workbook, in its order.
Versuch<QList<Blattinfo>> Blaetter(const QString& pfad);
