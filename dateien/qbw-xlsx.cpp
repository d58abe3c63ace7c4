// qbw-xlsx ZIEL TRENNZEICHEN DEZIMALTRENNZEICHEN
// Reads a rated register as qbw bewerten --begruendung writes it from
// standard input and writes it to ZIEL as an Excel workbook. The register
// window runs it to save as .xlsx; it says why it failed on standard error
// and ends with 1.

#include "dateien/XlsxSchreiber.h"
#include "regional/Dateien.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 4 || std::strlen(argv[2]) != 1 || std::strlen(argv[3]) != 1) {
        std::fputs("Aufruf: qbw-xlsx ZIEL TRENNZEICHEN DEZIMALTRENNZEICHEN < bewertet.csv\n", stderr);
        return 2;
    }
    Dateiquelle ein(STDIN_FILENO);
    if (const auto fehler = Bewertet_Als_Xlsx(ein, argv[1], argv[2][0], argv[3][0])) {
        std::fprintf(stderr, "%s\n", fehler->c_str());
        return 1;
    }
    return 0;
}
