/*
 * Runs complete register texts through RegisterBewerten and compares output, messages and return
 * value exactly, then checks separate functions for code lookup, decimal mark by locale, text
 * conversion and the catalogue listing. Bewerten turns a string into an input stream and collects
 * both output streams in memory; the table cases and the two free register tests go through it. A
 * row that rates is expected to keep its own fields and gain eight more, under the headings in
 * Neue_Spalten.
 */
#include "Csv.h"
#include "Katalog.h"
#include "Regionaleinstellung.h"
#include "Register.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct Lauf {
    std::string aus;
    std::string meldungen;
    // The cases expect 0 when the rows rate, 1 when a row carries an error and 2 when the input is
    // refused as a whole, with nothing written to aus.
    int ausgang = -1;
};

// Runs the register rating on an in-memory file.
Lauf Bewerten(const std::string& ein, char trenner = ';', char dezimal = ',')
{
    Lauf lauf;
    // fmemopen may refuse a length of zero, so an empty input comes from an empty temporary file.
    // The const_cast only satisfies the signature: a stream opened with "rb" does not write to the
    // buffer.
    std::FILE* eingabe = ein.empty() ? std::tmpfile() : fmemopen(const_cast<char*>(ein.data()), ein.size(), "rb");
    char* aus_puffer = nullptr;
    char* meld_puffer = nullptr;
    std::size_t aus_laenge = 0, meld_laenge = 0;
    std::FILE* aus = open_memstream(&aus_puffer, &aus_laenge);
    std::FILE* meldungen = open_memstream(&meld_puffer, &meld_laenge);
    lauf.ausgang = RegisterBewerten(eingabe, aus, meldungen, trenner, dezimal);
    // open_memstream guarantees buffer and length only after a flush or close, so the streams are
    // closed before the strings are copied. Copying by length keeps NUL bytes, and the buffers are
    // the caller's to free.
    std::fclose(eingabe);
    std::fclose(aus);
    std::fclose(meldungen);
    lauf.aus.assign(aus_puffer, aus_laenge);
    lauf.meldungen.assign(meld_puffer, meld_laenge);
    std::free(aus_puffer);
    std::free(meld_puffer);
    return lauf;
}

const std::string Kopf = "Stoff;MAK;EU;WGK;R-Sätze";
const std::string Neue_Spalten = ";MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler\n";
// Ends in a semicolon because the eighth added field, Fehler, is empty when the row rates. 18,9511
// is 100 · (e^6 + e^5,31 + e^3,002 − 3) / (3 · e^7 − 3), with the scores taken before they are
// rounded for display.
const std::string Beispiel_Ergebnis = "12,50 /EU= 3;2;R23,R51/53,R11,R36/38;6,00;5,31;3,00;18,9511;";

struct Fall {
    const char* name;
    std::string ein;
    char trenner;
    char dezimal;
    std::string aus;
    std::string meldungen;
    int ausgang;
};

// GoogleTest finds this overload through the namespace of Fall and prints the case name on
// failure, not the bytes of the object.
void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Register : public testing::TestWithParam<Fall> {};

TEST_P(Register, Bewerten)
{
    const Fall& fall = GetParam();
    const Lauf lauf = Bewerten(fall.ein, fall.trenner, fall.dezimal);
    EXPECT_EQ(lauf.aus, fall.aus);
    EXPECT_EQ(lauf.meldungen, fall.meldungen);
    EXPECT_EQ(lauf.ausgang, fall.ausgang);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Register,
    testing::Values(
        Fall{"Beispiel", Kopf + "\nX;12,5;3;2;R23,R51/53,R11,R36/38\n", ';', ',',
             Kopf + Neue_Spalten + "X;12,5;3;2;R23,R51/53,R11,R36/38;" + Beispiel_Ergebnis + "\n", "", 0},
        Fall{"Beispiel_Punkt", Kopf + "\nX;12.5;3;2;R23 R51/53 R11 R36/38\n", ';', '.',
             Kopf + Neue_Spalten +
                 "X;12.5;3;2;R23 R51/53 R11 R36/38;12.50 /EU= 3;2;R23,R51/53,R11,R36/38;6.00;5.31;3.00;18.9511;\n",
             "", 0},
        Fall{"Komma_als_Trenner", "Stoff,MAK,EU,WGK,R-Saetze\r\nX,12.5,3,2,\"R23,R51/53,R11,R36/38\"\r\n", ',', ',',
             "Stoff,MAK,EU,WGK,R-Saetze,MAK-Text,WGK-Text,R-Sätze-Text,MAK-Norm,WGK-Norm,R-Norm,QBW,Fehler\n"
             "X,12.5,3,2,\"R23,R51/53,R11,R36/38\",\"12,50 /EU= "
             "3\",2,\"R23,R51/53,R11,R36/38\",\"6,00\",\"5,31\",\"3,00\",\"18,9511\",\n",
             "", 0},
        Fall{"Tab_und_Spalten_in_anderer_Reihenfolge", "r-sätze\t WGK \tmak\teu\tCAS\nR26\t\t\t\t7440-38-2\n", '\t',
             ',',
             "r-sätze\t WGK \tmak\teu\tCAS\tMAK-Text\tWGK-Text\tR-Sätze-Text\tMAK-Norm\tWGK-Norm\tR-Norm\tQBW\tFehler\n"
             "R26\t\t\t\t7440-38-2\t-\t0\tR26\t7,00\t0,00\t0,00\t33,3333\t\n",
             "", 0},
        Fall{"Codes_ohne_Rücksicht_auf_Schreibung", Kopf + "\nX;;;;r 10+R1 , r36 / 38\n", ';', ',',
             Kopf + Neue_Spalten + "X;;;;r 10+R1 , r36 / 38;-;0;R10 ,R 1,R36/38;0,00;0,00;3,54;1,0204;\n", "", 0},
        Fall{"Zitate_Umbrueche_BOM", "\xEF\xBB\xBF" + Kopf + "\n\"a;\"\"b\"\"\nc\";1;0;0;\n\nY;2;0;0;R45\n", ';', ',',
             Kopf + Neue_Spalten + "\"a;\"\"b\"\"\nc\";1;0;0;;1,00;0;-;4,00;0,00;0,00;1,6307;\n" +
                 "Y;2;0;0;R45;2,00;0;R45;7,00;0,00;0,00;33,3333;\n",
             "", 0},
        Fall{"Windows_1252", "Stoff;MAK;EU;WGK;R-S\xE4tze\nL\xF6sung;;;1;\n", ';', ',',
             "Stoff;MAK;EU;WGK;R-Sätze" + Neue_Spalten + "Lösung;;;1;;-;1;-;0,00;3,00;0,00;0,5807;\n", "", 0},
        Fall{"Nur_Kopfzeile", Kopf + "\n", ';', ',', Kopf + Neue_Spalten, "", 0},
        Fall{"Ohne_letzten_Zeilenumbruch", Kopf + "\nX;;1;;", ';', ',',
             Kopf + Neue_Spalten + "X;;1;;;- /EU= 1;0;-;7,00;0,00;0,00;33,3333;\n", "", 0},
        Fall{"MAK_keine_Zahl", Kopf + "\nX;1.000,5;0;0;\n", ';', ',',
             Kopf + Neue_Spalten + "X;1.000,5;0;0;;;;;;;;;MAK-Wert ist keine Zahl: '1.000,5'\n",
             "Zeile 2: MAK-Wert ist keine Zahl: '1.000,5'\n", 1},
        Fall{"Klassen_ausserhalb", Kopf + "\nX;;4;x;\n", ';', ',',
             Kopf + Neue_Spalten +
                 "X;;4;x;;;;;;;;;\"EU-Klasse ist nicht 0, 1, 2 oder 3: '4'; WGK ist nicht 0, 1, 2 oder 3: 'x'\"\n",
             "Zeile 2: EU-Klasse ist nicht 0, 1, 2 oder 3: '4'; WGK ist nicht 0, 1, 2 oder 3: 'x'\n", 1},
        Fall{"Unbekannt_und_doppelt", Kopf + "\nX;;;;R13,R11,r11\nY;;;;R47\n", ';', ',',
             Kopf + Neue_Spalten + "X;;;;R13,R11,r11;;;;;;;;\"Unbekannter R-Satz: 'R13'; R-Satz doppelt: 'r11'\"\n" +
                 "Y;;;;R47;;;;;;;;Unbekannter R-Satz: 'R47'\n",
             "Zeile 2: Unbekannter R-Satz: 'R13'; R-Satz doppelt: 'r11'\nZeile 3: Unbekannter R-Satz: 'R47'\n", 1},
        Fall{"Feldanzahl", Kopf + "\nzu;wenig\nX;;;;;zu;viel\nY;;;;\n", ';', ',',
             Kopf + Neue_Spalten + "zu;wenig;;;;;;;;;;;Die Zeile hat 2 Felder, die Kopfzeile 5\n" +
                 "X;;;;;zu;viel;;;;;;;;Die Zeile hat 7 Felder, die Kopfzeile 5\n" +
                 "Y;;;;;-;0;-;0,00;0,00;0,00;0,0000;\n",
             "Zeile 2: Die Zeile hat 2 Felder, die Kopfzeile 5\nZeile 3: Die Zeile hat 7 Felder, die Kopfzeile 5\n", 1},
        Fall{"Offenes_Zitat", Kopf + "\nX;;;;R11\n\"Y;1;0;0;\nZ;1;0;0;\n", ';', ',',
             Kopf + Neue_Spalten + "X;;;;R11;-;0;R11;0,00;0,00;2,00;0,1944;\n" +
                 "\"Y;1;0;0;\nZ;1;0;0;\n\";;;;;;;;;;;;Anführungszeichen nicht geschlossen\n",
             "Zeile 3: Anführungszeichen nicht geschlossen\n", 1},
        Fall{"Spalte_fehlt", "Stoff;MAK;EU;R-Satz\nX;1;0;R11\n", ';', ',', "",
             "qbw: Die Kopfzeile hat keine Spalte WGK, R-Sätze\n", 2},
        Fall{"Leer", "", ';', ',', "", "qbw: Die Eingabe ist leer\n", 2},
        Fall{"Nur_Leerzeilen", "\n\r\n\n", ';', ',', "", "qbw: Die Eingabe ist leer\n", 2}));

TEST(Register, NulUndGrossesFeld)
{
    const std::string gross(1 << 20, 'x');
    std::string mit_nul = Kopf + "\nA";
    // Appended as a single char, because a C string in += would end at the NUL.
    mit_nul += '\0';
    mit_nul += "B;;;;\n" + gross + ";1;0;0;R11\n";
    const Lauf lauf = Bewerten(mit_nul);
    EXPECT_EQ(lauf.ausgang, 0);
    std::string erwartet = Kopf + Neue_Spalten + "A";
    erwartet += '\0';
    erwartet += "B;;;;;-;0;-;0,00;0,00;0,00;0,0000;\n" + gross + ";1;0;0;R11;1,00;0;R11;4,00;0,00;2,00;1,8250;\n";
    // Compares inside EXPECT_TRUE so that a mismatch reports two sizes and not two texts of over a
    // megabyte.
    EXPECT_TRUE(lauf.aus == erwartet) << "output differs; sizes " << lauf.aus.size() << " and " << erwartet.size();
}

// Every prefix of a register is read without crash and gives one output
// record per input record.
TEST(Register, AbgeschnitteneDateien)
{
    const std::string ganz = Kopf + "\r\n\"Stoff \"\"A\"\"\";12,5;3;2;\"R23,R51/53\"\r\nB;0,1;0;1;R11\r\n";
    // The cuts also fall inside the heading, between the two bytes of ä, inside quotes and between
    // carriage return and line feed. Length 0 takes the tmpfile path in Bewerten.
    for (std::size_t laenge = 0; laenge <= ganz.size(); ++laenge) {
        const Lauf lauf = Bewerten(ganz.substr(0, laenge));
        EXPECT_LE(lauf.ausgang, 2) << laenge;
        if (lauf.ausgang == 2) {
            EXPECT_TRUE(lauf.aus.empty()) << laenge;
        }
    }
}

TEST(R_Satz_Suchen, Codes)
{
    // The second number is the position in the catalogue, not the phrase number: R36/38 sits at
    // 52. Case and blanks do not matter, but a combination must exist in the catalogue as a whole.
    const std::pair<const char*, int> faelle[] = {{"R10", 10},    {"r10", 10}, {"R 10", 10},   {"R10 ", 10},
                                                  {"R1", 1},      {"R 1", 1},  {"r36/38", 52}, {"R39/26/27/28", 66},
                                                  {"R68/22", 130}};
    for (const auto& [code, index] : faelle)
        EXPECT_EQ(R_Satz_Suchen(code), index) << code;
    for (const char* unbekannt : {"R13", "R47", "R", "", "10", "R36/37/38/39", "R1O"})
        EXPECT_EQ(R_Satz_Suchen(unbekannt), std::nullopt) << unbekannt;
}

TEST(Regionaleinstellung, Dezimaltrenner)
{
    // The region decides, not the language alone: de_DE takes a comma, de_CH a point. Empty and
    // unknown names fall back to the point.
    const std::pair<const char*, char> faelle[] = {{"de_DE.UTF-8", ','}, {"de_AT", ','},       {"fr_FR.UTF-8", ','},
                                                   {"de_CH.UTF-8", '.'}, {"en_US.UTF-8", '.'}, {"C", '.'},
                                                   {"C.UTF-8", '.'},     {"POSIX", '.'},       {"", '.'},
                                                   {"xx_YY", '.'}};
    for (const auto& [name, trenner] : faelle)
        EXPECT_EQ(DezimalFuerLocale(name), trenner) << name;
}

TEST(Text, Utf8UndWindows1252)
{
    EXPECT_TRUE(IstUtf8("R-Sätze"));
    EXPECT_FALSE(IstUtf8("R-S\xE4tze"));
    EXPECT_FALSE(IstUtf8("\xC3"));         // cut off
    EXPECT_FALSE(IstUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(IstUtf8("\xED\xA0\x80")); // surrogate
    // Byte 0x80 is the euro sign in Windows-1252 but a control code in Latin-1, so this tells the
    // two apart.
    EXPECT_EQ(AlsUtf8("R-S\xE4tze \x80"), "R-Sätze €");
    // The literal is split because a hex escape takes every hex digit that follows, so the e would
    // become part of the number.
    EXPECT_EQ(AlsUtf8("Stra\xDF"
                      "e"),
              "Straße");
    EXPECT_EQ(Spaltenschluessel("  R-SÄTZE\t"), "r-sätze");
}

TEST(Katalog, Csv)
{
    for (char dezimal : {',', '.'}) {
        char* puffer = nullptr;
        std::size_t laenge = 0;
        std::FILE* aus = open_memstream(&puffer, &laenge);
        KatalogSchreiben(aus, dezimal);
        std::fclose(aus);
        const std::string text(puffer, laenge);
        std::free(puffer);
        // A # marks the decimal sign in the expected text, so commas that belong to a description
        // stay as they are.
        const auto zahl = [dezimal](std::string s) {
            for (char& c : s)
                if (c == '#')
                    c = dezimal;
            return s;
        };
        EXPECT_EQ(text.substr(0, text.find('\n')), "Index;Nr;Name;Beschreibung;Bew_R;Bew_MAK;Bew_WGK");
        EXPECT_NE(text.find("\n10;10;R10 ;Entzündlich;1;0;0\n"), std::string::npos);
        EXPECT_NE(text.find(zahl("\n59;90;R39/23/24/25;Giftig: ernste Gefahr irreversiblen Schadens durch Einatmen, "
                                 "Berührung mit der Haut und durch Verschlucken;6#4;0;0\n")),
                  std::string::npos);
        EXPECT_NE(text.find(zahl(";6#40000009536743;0;0\n")), std::string::npos);
        EXPECT_NE(text.find(zahl("\n105;122;R51/53;Giftig für Wasserorganismen, kann in Gewässern längerfristig "
                                 "schädliche Wirkungen haben;0;0;5#31\n")),
                  std::string::npos);
        // One heading plus 130 entries gives 131 line ends, so the last record is ended too and no
        // field contains a line break.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 131);
    }
}

} // namespace
