// Whole registers through the one pipeline from bytes to rated rows, into
// qbw's CSV output: read once as a stream, and read twice, cut where a first
// pass found records to begin; in sections of every record or of a few, on
// two threads. The result depends neither on where reads end nor on where
// the register is cut.

#include "tests/dateien/Verarbeitungslauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>

namespace {

// Every record with its fields, its line and whether its quotes were left
// open, as one text.
std::string Saetze(Quelle& quelle, char trenner)
{
    Csv_Leser leser(quelle, trenner);
    std::string saetze;
    for (Csv_Datensatz satz; *leser.Lesen(satz);) {
        saetze += std::to_string(satz.zeile) + (satz.offenes_zitat ? "\"" : "") + ":";
        for (const std::string_view feld : satz.felder)
            saetze += "[" + std::string(feld) + "]";
        saetze += "\n";
    }
    return saetze;
}

const std::string Kopf = "Stoff;MAK;EU;WGK;R-Sätze";
const std::string Neue_Spalten = ";MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler\n";
// Where a header has no rated column: the names looked for, and what was
// read.
const std::string Gesucht =
    "Gesucht als MAK: MAK, MAK-Wert, MAK [mg/m³], AGW, AGW (mg/m³), Arbeitsplatzgrenzwert, Grenzwert (mg/m³); als "
    "EU: EU, EU-Klasse, EU-Kanzerogenität, Kanzerogenität, Krebserzeugend (EU), K-Kategorie, Carc.; als WGK: WGK, "
    "WGK (AwSV), Wassergefährdungsklasse; als R-Sätze: R-Sätze, R-Saetze, R-Satz; als H-Sätze: H-Sätze, H-Sätze "
    "(CLP), Gefahrenhinweise, H- und EUH-Sätze. Gelesen als UTF-8, Feldtrennzeichen „;“: die Kopfzeile hat so 2 "
    "Felder.\n";
const std::string Beispiel_Ergebnis = "12,50 /EU= 3;2;R23,R51/53,R11,R36/38;6,00;5,31;3,00;18,9511;";

struct Fall {
    const char* name;
    std::string ein;
    char trenner; // field separator
    char dezimal; // the register's decimal separator, that of the results too
    std::string aus;
    std::string meldungen;
    int ausgang;
};

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Verarbeitung : public testing::TestWithParam<Fall> {};

TEST_P(Verarbeitung, Bewerten)
{
    const Fall& fall = GetParam();
    std::vector<Lauf> laeufe;
    for (const std::uint64_t groesse : {std::uint64_t{1}, std::uint64_t{40}, Abschnittsgroesse}) {
        const Leseauftrag auftrag = Auftrag(fall.trenner, fall.dezimal, groesse);
        Speicherquelle ganz(fall.ein);
        Tropfquelle tropfen(fall.ein);
        laeufe.push_back(Im_Strom(ganz, auftrag));
        laeufe.push_back(Im_Strom(tropfen, auftrag));
        laeufe.push_back(Zweimal(fall.ein, auftrag));
    }
    for (std::size_t i = 0; i < laeufe.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(laeufe[i].aus, fall.aus);
        EXPECT_EQ(laeufe[i].meldungen, fall.meldungen);
        EXPECT_EQ(laeufe[i].ausgang, fall.ausgang);
    }
}

// A reader given a byte at a time reads the records it reads given all.
TEST_P(Verarbeitung, Saetze_Beim_Tropfen)
{
    const Fall& fall = GetParam();
    Speicherquelle ganz(fall.ein);
    Tropfquelle tropfen(fall.ein);
    EXPECT_EQ(Saetze(tropfen, fall.trenner), Saetze(ganz, fall.trenner));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Verarbeitung,
    testing::Values(
        Fall{"Beispiel", Kopf + "\nX;12,5;3;2;R23,R51/53,R11,R36/38\n", ';', ',',
             Kopf + Neue_Spalten + "X;12,5;3;2;R23,R51/53,R11,R36/38;" + Beispiel_Ergebnis + "\n", "", 0},
        Fall{"Beispiel_Punkt", Kopf + "\nX;12.5;3;2;R23 R51/53 R11 R36/38\n", ';', '.',
             Kopf + Neue_Spalten +
                 "X;12.5;3;2;R23 R51/53 R11 R36/38;12.50 /EU= 3;2;R23,R51/53,R11,R36/38;6.00;5.31;3.00;18.9511;\n",
             "", 0},
        // Results with a decimal comma in a register separated by commas
        // are quoted, as its own fields are.
        Fall{"Komma_als_Trenner_mit_Dezimalkomma",
             "Stoff,MAK,EU,WGK,R-Saetze\r\nX,\"12,5\",3,2,\"R23,R51/53,R11,R36/38\"\r\n", ',', ',',
             "Stoff,MAK,EU,WGK,R-Saetze,MAK-Text,WGK-Text,R-Sätze-Text,MAK-Norm,WGK-Norm,R-Norm,QBW,Fehler\n"
             "X,\"12,5\",3,2,\"R23,R51/53,R11,R36/38\",\"12,50 /EU= "
             "3\",2,\"R23,R51/53,R11,R36/38\",\"6,00\",\"5,31\",\"3,00\",\"18,9511\",\n",
             "", 0},
        Fall{"Komma_als_Trenner_Punkt_in_den_Ergebnissen", "Stoff,MAK,EU,WGK,R-Saetze\nX,12.5,3,2,R23 R11\n", ',', '.',
             "Stoff,MAK,EU,WGK,R-Saetze,MAK-Text,WGK-Text,R-Sätze-Text,MAK-Norm,WGK-Norm,R-Norm,QBW,Fehler\n"
             "X,12.5,3,2,R23 R11,12.50 /EU= 3,2,\"R23,R11\",6.00,5.00,2.00,16.9227,\n",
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
        Fall{"Zitat_mitten_im_Feld_und_danach", Kopf + "\na\"b;\"1\"0;0;\"\";R45\n", ';', ',',
             Kopf + Neue_Spalten + "\"a\"\"b\";10;0;;R45;10,00;0;R45;7,00;0,00;0,00;33,3333;\n", "", 0},
        Fall{"Windows_1252", "Stoff;MAK;EU;WGK;R-S\xE4tze\nL\xF6sung;;;1;\n", ';', ',',
             "Stoff;MAK;EU;WGK;R-Sätze" + Neue_Spalten + "Lösung;;;1;;-;1;-;0,00;3,00;0,00;0,5807;\n", "", 0},
        Fall{"Nur_Kopfzeile", Kopf + "\n", ';', ',', Kopf + Neue_Spalten, "", 0},
        Fall{"Ohne_letzten_Zeilenumbruch", Kopf + "\nX;;1;;", ';', ',',
             Kopf + Neue_Spalten + "X;;1;;;- /EU= 1;0;-;7,00;0,00;0,00;33,3333;\n", "", 0},
        // Old Macintosh files end lines with a CR alone, in quotes too.
        Fall{"Nur_CR_als_Zeilenende", Kopf + "\rX;;1;;\r\r\"a\rb\";x;0;0;\rC;1;0;0;R13\r", ';', ',',
             Kopf + Neue_Spalten + "X;;1;;;- /EU= 1;0;-;7,00;0,00;0,00;33,3333;\n" +
                 "\"a\rb\";x;0;0;;;;;;;;;MAK-Wert ist keine Zahl: 'x'\n" +
                 "C;1;0;0;R13;;;;;;;;Unbekannter R-Satz: 'R13'\n",
             "Zeile 4: MAK-Wert ist keine Zahl: 'x'\nZeile 5: Unbekannter R-Satz: 'R13'\n", 1},
        Fall{"Tausendertrennung_nach_Konvention", Kopf + "\nA;1.200;0;1;R11\nB;1.200,5;0;1;R11\nC;1,200;0;1;R11\n", ';',
             ',',
             Kopf + Neue_Spalten + "A;1.200;0;1;R11;1200,00;1;R11;0,92;3,00;2,00;0,8210;\n" +
                 "B;1.200,5;0;1;R11;1200,50;1;R11;0,92;3,00;2,00;0,8210;\n" +
                 "C;1,200;0;1;R11;1,20;1;R11;3,92;3,00;2,00;2,2792;\n",
             "", 0},
        Fall{"Punkt_im_Kommaverzeichnis", Kopf + "\nA;0.125;0;1;R11\n", ';', ',',
             Kopf + Neue_Spalten +
                 "A;0.125;0;1;R11;;;;;;;;MAK-Wert '0.125' passt nicht zum Dezimalkomma des Verzeichnisses (mit "
                 "Dezimalpunkt: --dezimal .)\n",
             "Zeile 2: MAK-Wert '0.125' passt nicht zum Dezimalkomma des Verzeichnisses (mit Dezimalpunkt: "
             "--dezimal .)\n",
             1},
        Fall{"MAK_keine_Zahl", Kopf + "\nX;etwa 5;0;0;R11\n", ';', ',',
             Kopf + Neue_Spalten + "X;etwa 5;0;0;R11;;;;;;;;MAK-Wert ist keine Zahl: 'etwa 5'\n",
             "Zeile 2: MAK-Wert ist keine Zahl: 'etwa 5'\n", 1},
        Fall{"Klassen_ausserhalb", Kopf + "\nX;;4;x;\n", ';', ',',
             Kopf + Neue_Spalten +
                 "X;;4;x;;;;;;;;;\"EU-Klasse ist nicht 0, 1, 2 oder 3: '4'; WGK ist nicht 0, 1, 2 oder 3: 'x'\"\n",
             "Zeile 2: EU-Klasse ist nicht 0, 1, 2 oder 3: '4'; WGK ist nicht 0, 1, 2 oder 3: 'x'\n", 1},
        Fall{"Unbekannt_und_doppelt", Kopf + "\nX;;;;R13,R11,r11\nY;;;;R47\n", ';', ',',
             Kopf + Neue_Spalten + "X;;;;R13,R11,r11;;;;;;;;\"Unbekannter R-Satz: 'R13'; R-Satz doppelt: 'r11'\"\n" +
                 "Y;;;;R47;;;;;;;;Unbekannter R-Satz: 'R47'\n",
             "Zeile 2: Unbekannter R-Satz: 'R13'; R-Satz doppelt: 'r11'\nZeile 3: Unbekannter R-Satz: 'R47'\n", 1},
        Fall{"Feldanzahl", Kopf + "\nzu;wenig\nX;;;;;zu;viel\nY;;;1;\n", ';', ',',
             Kopf + Neue_Spalten + "zu;wenig;;;;;;;;;;;Die Zeile hat 2 Felder, die Kopfzeile 5\n" +
                 "X;;;;;zu;viel;;;;;;;;Die Zeile hat 7 Felder, die Kopfzeile 5\n" +
                 "Y;;;1;;-;1;-;0,00;3,00;0,00;0,5807;\n",
             "Zeile 2: Die Zeile hat 2 Felder, die Kopfzeile 5\nZeile 3: Die Zeile hat 7 Felder, die Kopfzeile 5\n", 1},
        Fall{"Leere_Zeilen_und_Zeilen_ohne_Angaben", Kopf + "\n;;;;\nY;;;;\n ; ;;;\n;;;\nZ;-;-;-;-\n", ';', ',',
             Kopf + Neue_Spalten + ";;;;;;;;;;;;\nY;;;;;;;;;;;;Keine Angaben zur Bewertung\n" +
                 " ; ;;;;;;;;;;;\n;;;;;;;;;;;;\nZ;-;-;-;-;;;;;;;;Keine Angaben zur Bewertung\n",
             "Zeile 3: Keine Angaben zur Bewertung\nZeile 6: Keine Angaben zur Bewertung\n", 1},
        Fall{"Offenes_Zitat", Kopf + "\nX;;;;R11\n\"Y;1;0;0;\nZ;1;0;0;\n", ';', ',',
             Kopf + Neue_Spalten + "X;;;;R11;-;0;R11;0,00;0,00;2,00;0,1944;\n" +
                 "\"Y;1;0;0;\nZ;1;0;0;\n\";;;;;;;;;;;;Anführungszeichen nicht geschlossen\n",
             "Zeile 3: Anführungszeichen nicht geschlossen\n", 1},
        Fall{"Kopfzeilen_wie_Verzeichnisse_sie_schreiben",
             "Name;AGW;MAK [mg/m³];EU-Klasse;WGK;R-Satz\nX;5;12,5;3;WGK 2;R 23-51/53-11-36/38\n", ';', ',',
             "Name;AGW;MAK [mg/m³];EU-Klasse;WGK;R-Satz" + Neue_Spalten + "X;5;12,5;3;WGK 2;R 23-51/53-11-36/38;" +
                 Beispiel_Ergebnis + "\n",
             "", 0},
        // A role without a column is empty in every row.
        Fall{"Spalte_fehlt", "Stoff;MAK;EU;R-Satz\nX;1;0;R11\n", ';', ',',
             "Stoff;MAK;EU;R-Satz" + Neue_Spalten + "X;1;0;R11;1,00;0;R11;4,00;0,00;2,00;1,8250;\n", "", 0},
        Fall{"Keine_bewertete_Spalte", "Stoff;Menge\nX;1\n", ';', ',', "",
             "qbw: Die Kopfzeile hat keine Spalte MAK, EU, WGK, R-Sätze oder H-Sätze. " + Gesucht, 2},
        Fall{"Nur_H_Saetze", "Stoff;MAK;EU;WGK;H-Sätze\nX;1;0;0;H225\nY;1;0;0;H399\n", ';', ',',
             "Stoff;MAK;EU;WGK;H-Sätze" + Neue_Spalten + "X;1;0;0;H225;1,00;0;R11;4,00;0,00;2,00;1,8250;\n" +
                 "Y;1;0;0;H399;;;;;;;;Unbekannter H-Satz: 'H399'\n",
             "Zeile 3: Unbekannter H-Satz: 'H399'\n", 1},
        Fall{"MAK_nur_in_ppm", "Stoff;MAK [ppm];EU;WGK;R-Sätze\nX;1;0;0;R11\n", ';', ',',
             "Stoff;MAK [ppm];EU;WGK;R-Sätze" + Neue_Spalten + "X;1;0;0;R11;-;0;R11;0,00;0,00;2,00;0,1944;\n", "", 0},
        Fall{"MAK_nur_in_ppm_und_sonst_nichts", "Stoff;MAK [ppm]\nX;1\n", ';', ',', "",
             "qbw: Die Kopfzeile hat keine Spalte MAK, EU, WGK, R-Sätze oder H-Sätze. Der MAK-Wert steht nur in ppm "
             "oder ml/m³; das Verfahren braucht ihn in mg/m³, und umrechnen geht nur mit der Molmasse des Stoffs. " +
                 Gesucht,
             2},
        Fall{"Leer", "", ';', ',', "", "qbw: Die Eingabe ist leer\n", 2},
        Fall{"Nur_Leerzeilen", "\n\r\n\n", ';', ',', "", "qbw: Die Eingabe ist leer\n", 2}));

TEST(Verarbeitung, NulUndGrossesFeld)
{
    const std::string gross(1 << 20, 'x');
    std::string mit_nul = Kopf + "\nA";
    mit_nul += '\0';
    mit_nul += "B;;;1;\n" + gross + ";1;0;0;R11\n";
    Speicherquelle quelle(mit_nul);
    const Lauf lauf = Im_Strom(quelle, Auftrag(';', ','));
    EXPECT_EQ(lauf.ausgang, 0);
    std::string erwartet = Kopf + Neue_Spalten + "A";
    erwartet += '\0';
    erwartet += "B;;;1;;-;1;-;0,00;3,00;0,00;0,5807;\n" + gross + ";1;0;0;R11;1,00;0;R11;4,00;0,00;2,00;1,8250;\n";
    EXPECT_TRUE(lauf.aus == erwartet) << "output differs; sizes " << lauf.aus.size() << " and " << erwartet.size();
}

// Every prefix of a register is read without crash and gives one output
// record per input record.
TEST(Verarbeitung, AbgeschnitteneDateien)
{
    const std::string ganz = Kopf + "\r\n\"Stoff \"\"A\"\"\";12,5;3;2;\"R23,R51/53\"\r\nB;0,1;0;1;R11\r\n";
    for (std::size_t laenge = 0; laenge <= ganz.size(); ++laenge) {
        Speicherquelle quelle(std::string_view(ganz).substr(0, laenge));
        const Lauf lauf = Im_Strom(quelle, Auftrag(';', ',', 1));
        EXPECT_LE(lauf.ausgang, 2) << laenge;
        EXPECT_EQ(Zweimal(std::string_view(ganz).substr(0, laenge), Auftrag(';', ',', 1)).aus, lauf.aus) << laenge;
        if (lauf.ausgang == 2) {
            EXPECT_TRUE(lauf.aus.empty()) << laenge;
        }
    }
}

TEST(Verarbeitung, Begruendung)
{
    const std::string ein = Kopf + "\nX;12,5;3;2;R23,R51/53,R11,R36/38\nY;x;;;\n";
    Speicherquelle quelle(ein);
    const Lauf lauf = Im_Strom(quelle, Auftrag(';', ','), true);
    EXPECT_EQ(lauf.aus,
              Kopf +
                  ";MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;KMR;Datenlücken;Begründung;Fehler\n" +
                  "X;12,5;3;2;R23,R51/53,R11,R36/38;12,50 /EU= 3;2;R23,R51/53,R11,R36/38;6,00;5,31;3,00;18,9511;ja;;"
                  "MAK: MAK-Wert 12,5 mg/m³: log10(10000 / 12,5) = 2,90 · EU-Klasse 3 ersetzt 2,90 durch 6,00 · "
                  "R23: 5,00 – nicht größer | WGK: WGK 2: 5,00 · R51/53: 5,31 – ersetzt 5,00 | R-Sätze: R11 (2,00), "
                  "R36/38 (2,62) zusammen: 3,00 | QBW = 100 · (e^6,00 + e^5,31 + e^3,00 − 3) / (3 · e^7 − 3) = "
                  "18,9511;\n" +
                  "Y;x;;;;;;;;;;;nein;WGK, Einstufung;;MAK-Wert ist keine Zahl: 'x'\n");
}

// Output that cannot be written ends the rating at once, while sections are
// still being rated: the threads stop, nothing more is written or told, and
// the failure is a write's.
TEST(Verarbeitung, Schreibfehler)
{
    class Voll_Ab : public Senke {
    public:
        explicit Voll_Ab(int ab) : ab_(ab) {}
        Versuch<void> Schreiben(std::string_view bytes) override
        {
            if (++versuche >= ab_)
                return Fehlschlag{Fehlerart::Schreiben, "kein Platz mehr auf dem Datenträger"};
            text += bytes;
            return {};
        }
        int versuche = 0;
        std::string text;

    private:
        int ab_;
    };
    std::string gross = Kopf + "\n";
    for (int i = 0; i < 20000; ++i)
        gross += "Stoff;x;0;0;R11\n";
    for (const int ab : {1, 3}) {
        SCOPED_TRACE(ab);
        Voll_Ab voll(ab);
        int zeilenfehler = 0;
        Csv_Ausgabe senke(voll, false, {}, [&](long, std::string_view) { ++zeilenfehler; });
        Speicherquelle quelle(gross);
        const Lesebefund befund = Strom_Verarbeiten(quelle, Auftrag(';', ',', 4096), senke);
        ASSERT_FALSE(befund.gelesen);
        EXPECT_EQ(befund.gelesen.Art(), Fehlerart::Schreiben);
        EXPECT_EQ(befund.gelesen.Meldung(), "kein Platz mehr auf dem Datenträger");
        EXPECT_EQ(voll.versuche, ab);
        // The header, then the sections written and their messages.
        EXPECT_EQ(zeilenfehler, std::max<long>(0, std::count(voll.text.begin(), voll.text.end(), '\n') - 1));
    }
}

// A stream that fails before its convention is told gives nothing but the
// failure, of a read's kind.
TEST(Verarbeitung, Lesefehler)
{
    Scheiternd quelle("Stoff;MAK;EU;WGK;R-Sätze\nA;1;0;0;\nB;2");
    Ausgabe ausgabe;
    const Lesebefund befund = Strom_Verarbeiten(quelle, Auftrag(';', ','), ausgabe.Senke());
    EXPECT_EQ(befund.gelesen.Art(), Fehlerart::Lesen);
    const Lauf lauf = ausgabe.Ende(befund);
    EXPECT_EQ(lauf.ausgang, 2);
    EXPECT_EQ(lauf.meldungen, "qbw: Lesefehler\n");
    EXPECT_EQ(lauf.aus, "");
}

// Read twice and cut into sections, a register whose reading fails in a
// section is written up to the failure, the row messages before it told, as
// the register cut there is, and then it fails as a read does.
TEST(Verarbeitung, LesefehlerInEinemAbschnitt)
{
    std::string ein = Kopf + "\n";
    for (int i = 0; i < 50; ++i)
        ein += "S" + std::to_string(i) + ";" + (i % 7 == 0 ? "x" : std::to_string(i)) + ";0;1;R11\n";
    Speicherquelle vorab(ein);
    const Versuch<Registervorlauf> vorlauf = Vorlauf_Lesen(vorab, ';', 1);
    ASSERT_TRUE(vorlauf);
    ASSERT_EQ(vorlauf->abschnitte.size(), 50u);
    const std::uint64_t fehler_ab = vorlauf->abschnitte[30].anfang;

    const Leseauftrag auftrag = Auftrag(';', ',', 1);
    const Lauf in_teilen = Zweimal(ein, auftrag, fehler_ab);
    const Lauf bis_dahin = Zweimal(std::string_view(ein).substr(0, fehler_ab), auftrag);
    EXPECT_EQ(in_teilen.ausgang, 2);
    EXPECT_EQ(in_teilen.aus, bis_dahin.aus);
    EXPECT_EQ(in_teilen.meldungen, bis_dahin.meldungen + "qbw: Lesefehler\n");
    EXPECT_NE(in_teilen.meldungen.find("Zeile 30: MAK-Wert ist keine Zahl"), std::string::npos);
}

// A register longer than the bytes a stream is read ahead by, whose records
// across them and after them are longer than a section, CRLF and quoted
// fields over lines among them: its convention is told by the records
// within them (a decimal comma), though those after them would outvote
// them, and its rows are what the same register read twice gives with a
// comma. Where the stream fails far behind those bytes, what was read
// before is written as it is there, and then the failure is told.
TEST(Verarbeitung, LaengerAlsDieVorschau)
{
    std::string text = Kopf + "\n";
    const std::string name(100, 'n');
    long zeile = 1;
    const auto zeilen_bis = [&](std::size_t bis, const char* mak) {
        while (text.size() < bis) {
            ++zeile;
            text += name + std::to_string(zeile) + ";" + (zeile % 1000 == 0 ? mak : std::to_string(zeile % 7)) +
                    ";0;1;R11\r\n";
        }
    };
    const auto langer_satz = [&] {
        zeile += 2;
        text += "\"" + std::string(150000, 'a') + "\r\n" + std::string(150000, 'b') + "\";1;0;1;\"R11,\nR23\"\n";
    };
    zeilen_bis(Vorschaugroesse / 2, "1,5");
    langer_satz();
    zeilen_bis(Vorschaugroesse - 100000, "1,5");
    langer_satz();
    ASSERT_GT(text.size(), Vorschaugroesse);
    zeilen_bis(Vorschaugroesse + (std::size_t{4} << 20), "0.5");
    langer_satz();
    zeilen_bis(text.size() + (std::size_t{1} << 20), "0.5");

    Leseauftrag auftrag = Auftrag(';', ',', std::uint64_t{64} << 10);
    const Lauf zweimal = Zweimal(text, auftrag);
    ASSERT_EQ(zweimal.ausgang, 1);
    auftrag.gewaehlte_konvention.reset();
    Ausgabe ausgabe;
    Speicherquelle ganz(text);
    const Lesebefund befund = Strom_Verarbeiten(ganz, auftrag, ausgabe.Senke());
    EXPECT_EQ(befund.konvention.grund, Dezimalentscheidung::Grund::Verzeichnis);
    EXPECT_EQ(befund.konvention.beleg, "1,5");
    EXPECT_EQ(befund.konvention.zeile, 1000);
    const Lauf strom = ausgabe.Ende(befund);
    EXPECT_TRUE(strom.aus == zweimal.aus)
        << "output differs; sizes " << strom.aus.size() << " and " << zweimal.aus.size();
    EXPECT_EQ(strom.meldungen, zweimal.meldungen);
    EXPECT_EQ(strom.ausgang, 1);

    const std::size_t fehler_ab = Vorschaugroesse + (std::size_t{2} << 20);
    Scheiternd scheiternd(std::string_view(text).substr(0, fehler_ab));
    const Lauf gescheitert = Im_Strom(scheiternd, auftrag);
    EXPECT_EQ(gescheitert.ausgang, 2);
    // Every record but those of the last few sections read is written.
    const std::string_view bis_dahin = std::string_view(text).substr(0, fehler_ab - 4 * auftrag.plan.groesse);
    EXPECT_GE(std::count(gescheitert.aus.begin(), gescheitert.aus.end(), '\n'),
              std::count(bis_dahin.begin(), bis_dahin.end(), '\n'));
    EXPECT_TRUE(zweimal.aus.starts_with(gescheitert.aus));
    ASSERT_TRUE(gescheitert.meldungen.ends_with("\nqbw: Lesefehler\n"));
    EXPECT_TRUE(zweimal.meldungen.starts_with(
        std::string_view(gescheitert.meldungen).substr(0, gescheitert.meldungen.size() - 16)));
}

// Wherever the parts of a file begin (in a quoted field across lines,
// between CR and LF, in a row of empty lines), read side by side they find
// what one pass finds: the same decision with the same evidence and its
// line, the same records, and sections that rate to the same bytes.
TEST(Verarbeitung, VorlaufInTeilen)
{
    const std::string text =
        "\xEF\xBB\xBFStoff;MAK;EU;WGK;R-Sätze\r\nA;1,5;0;0;R11\r\n\"B\nmit Zeilen\";1.200;0;0;\"R23,\nR11\"\n"
        "\n\nC;2.5;1;1;R45\nD;0,25;0;0;\nE;3.5;0;0;\nF;0.75;0;2;R20\n";
    Leseauftrag auftrag = Auftrag(';', ',', 1);
    auftrag.gewaehlte_konvention.reset();
    Speicherquelle ganz(text);
    const Lauf in_einem = Im_Strom(ganz, auftrag);
    Speicherquelle vorab(text);
    const Versuch<Registervorlauf> in_einem_vorlauf = Vorlauf_Lesen(vorab, ';', 1);
    ASSERT_EQ(in_einem_vorlauf->datensaetze, 6);
    const auto erwartet = in_einem_vorlauf->belege.Entscheidung();
    ASSERT_TRUE(erwartet);
    ASSERT_EQ(erwartet->beleg, "2.5");
    for (const unsigned teile : {2U, 3U}) {
        for (std::uint64_t abstand = 0; abstand <= text.size(); ++abstand) {
            SCOPED_TRACE(std::to_string(teile) + " Teile, je " + std::to_string(abstand));
            Speicherbereiche bereiche(text);
            const Versuch<Registervorlauf> vorlauf = Vorlauf_In_Teilen(bereiche, teile * abstand, ';', teile, 1);
            ASSERT_TRUE(vorlauf);
            const auto entscheidung = vorlauf->belege.Entscheidung();
            ASSERT_TRUE(entscheidung);
            EXPECT_EQ(entscheidung->zeichen, erwartet->zeichen);
            EXPECT_EQ(entscheidung->beleg, erwartet->beleg);
            EXPECT_EQ(entscheidung->zeile, erwartet->zeile);
            EXPECT_EQ(vorlauf->datensaetze, in_einem_vorlauf->datensaetze);
            ASSERT_EQ(vorlauf->abschnitte.size(), in_einem_vorlauf->abschnitte.size());
            for (std::size_t i = 0; i < vorlauf->abschnitte.size(); ++i) {
                EXPECT_EQ(vorlauf->abschnitte[i].anfang, in_einem_vorlauf->abschnitte[i].anfang) << i;
                EXPECT_EQ(vorlauf->abschnitte[i].zeile, in_einem_vorlauf->abschnitte[i].zeile) << i;
                EXPECT_EQ(vorlauf->abschnitte[i].datensaetze_davor, in_einem_vorlauf->abschnitte[i].datensaetze_davor)
                    << i;
            }
        }
    }
    const Lauf zweimal = Zweimal(text, auftrag);
    EXPECT_EQ(zweimal.aus, in_einem.aus);
    EXPECT_EQ(zweimal.meldungen, in_einem.meldungen);
}

TEST(Verarbeitung, Trennzeichen)
{
    EXPECT_EQ(Trennzeichen_Erkennen("Stoff;MAK;EU;WGK;R-Sätze\n"), ';');
    EXPECT_EQ(Trennzeichen_Erkennen("Stoff,MAK,EU,WGK,R-Saetze\r\nX,\"1;2;3;4;5\""), ',');
    EXPECT_EQ(Trennzeichen_Erkennen("Stoff\tMAK\tEU\tWGK\tR-Sätze, bitte"), '\t');
    EXPECT_EQ(Trennzeichen_Erkennen("\"a;b;c\",MAK"), ',');
    EXPECT_EQ(Trennzeichen_Erkennen("Stoff"), ';');
}

// A register rated before is rated anew: its result columns are replaced,
// wherever they stand, and rating the result again gives the same bytes.
TEST(Verarbeitung, Eigene_Ausgabe_wird_ersetzt)
{
    const std::string ein = Kopf + "\nX;12,5;3;2;R23,R51/53,R11,R36/38\nY;x;;;\n";
    for (const bool begruendung : {false, true}) {
        Speicherquelle erste(ein);
        const Lauf einmal = Im_Strom(erste, Auftrag(';', ','), begruendung);
        Speicherquelle zweite(einmal.aus);
        const Lauf zweimal = Im_Strom(zweite, Auftrag(';', ','), begruendung);
        EXPECT_EQ(zweimal.aus, einmal.aus) << begruendung;
        EXPECT_EQ(zweimal.meldungen, einmal.meldungen);
    }
    // Results in the middle, in another case, with the other option.
    Speicherquelle quelle(
        "Stoff;qbw;MAK;fehler;EU;WGK;R-Sätze;Begründung\nX;99;12,5;alt;3;2;R23,R51/53,R11,R36/38;alt\n");
    EXPECT_EQ(Im_Strom(quelle, Auftrag(';', ',')).aus,
              Kopf + Neue_Spalten + "X;12,5;3;2;R23,R51/53,R11,R36/38;" + Beispiel_Ergebnis + "\n");
}

} // namespace
