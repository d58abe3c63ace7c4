#pragma once

// CSV as spreadsheet programs export it: a chosen field separator, fields in
// double quotes where they hold the separator, quotes or line breaks (a
// doubled quote inside stands for one), lines ending in LF or CRLF. Read as
// a stream, one record at a time, so a register of any length needs no more
// memory than its longest record.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct CsvDatensatz {
    std::vector<std::string> felder;
    long zeile = 0;             // input line on which the record starts
    bool offenes_zitat = false; // the input ended inside a quoted field
};

class CsvLeser {
public:
    CsvLeser(std::FILE* datei, char trenner);

    // The next record; false at the end of the input. Wholly empty lines are
    // passed over.
    bool Lesen(CsvDatensatz& satz);

    // A read error of the underlying file (not the end of the input).
    bool Fehler() const { return fehler_; }

private:
    int Zeichen();
    bool Nachfuellen();

    std::FILE* datei_;
    char trenner_;
    std::vector<char> puffer_;
    std::size_t pos_ = 0;
    std::size_t ende_ = 0;
    long zeile_ = 1;
    bool fehler_ = false;
    bool erstes_ = true;
};

// Appends one field, quoted where the separator, a quote or a line break
// would otherwise break the record.
void CsvFeldAnhaengen(std::string& ziel, std::string_view feld, char trenner);
