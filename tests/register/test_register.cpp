// Whole registers through the register core: CSV in, rated CSV and messages
// out, as qbw bewerten writes them.

#include "dateien/Abschnittsweise.h"
#include "register/Ergebnisspalten.h"
#include "register/Katalog.h"
#include "register/Register.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Hands out its bytes one at a time, so that every record crosses the end
// of the reader's buffer somewhere.
class Tropfquelle : public Quelle {
public:
    explicit Tropfquelle(std::string_view text) : rest_(text) {}
    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override
    {
        if (rest_.empty() || hoechstens == 0)
            return std::size_t{0};
        *ziel = rest_.front();
        rest_.remove_prefix(1);
        return std::size_t{1};
    }

private:
    std::string_view rest_;
};

// A register in memory, read in parts; the part that begins at
// `scheitern_ab` fails after its first bytes.
class Speicherbereiche : public Bereichsquelle {
public:
    explicit Speicherbereiche(std::string_view text, std::uint64_t scheitern_ab = Ende)
        : text_(text), scheitern_ab_(scheitern_ab)
    {
    }
    std::unique_ptr<Quelle> Bereich(std::uint64_t anfang, std::uint64_t ende) override
    {
        const std::string_view bereich = text_.substr(anfang, ende == Ende ? std::string_view::npos : ende - anfang);
        if (anfang == scheitern_ab_)
            return Bis_Zum_Fehler(bereich.substr(0, 3));
        return std::make_unique<Speicherquelle>(bereich);
    }

private:
    // Gives its bytes, then fails.
    class Scheiternd : public Quelle {
    public:
        explicit Scheiternd(std::string_view anfang) : anfang_(anfang) {}
        Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override
        {
            const Versuch<std::size_t> gelesen = anfang_.Lesen(ziel, hoechstens);
            if (*gelesen > 0)
                return gelesen;
            return Fehlschlag{Fehlerart::Lesen, "Lesefehler"};
        }

    private:
        Speicherquelle anfang_;
    };

public:
    static std::unique_ptr<Quelle> Bis_Zum_Fehler(std::string_view anfang)
    {
        return std::make_unique<Scheiternd>(anfang);
    }

private:
    std::string_view text_;
    std::uint64_t scheitern_ab_;
};

struct Lauf {
    std::string aus;
    std::string meldungen;
    int ausgang = -1;
};

// The messages as qbw writes them.
Zeilenmeldung Meldungen(Lauf& lauf)
{
    return [&lauf](long zeile, std::string_view meldung) {
        lauf.meldungen += "Zeile " + std::to_string(zeile) + ": " + std::string(meldung) + "\n";
    };
}

void Ende(Lauf& lauf, const Versuch<Ausgang>& ausgang, const Speichersenke& aus)
{
    lauf.ausgang = ausgang ? *ausgang : Nicht_Bewertbar;
    if (!ausgang)
        lauf.meldungen += "qbw: " + ausgang.Meldung() + "\n";
    lauf.aus = aus.text;
}

Lauf Bewerten(Quelle& ein, const Registeroptionen& optionen)
{
    Speichersenke aus;
    Lauf lauf;
    Ende(lauf, Register_Bewerten(ein, aus, Meldungen(lauf), optionen), aus);
    return lauf;
}

// Cut into parts of `groesse` bytes (from one record each on) and rated on
// two threads; nothing where the register has no header to rate by.
std::optional<Lauf> Abschnittsweise(std::string_view text, const Registeroptionen& optionen, std::uint64_t groesse,
                                    std::uint64_t scheitern_ab = Bereichsquelle::Ende)
{
    Speicherquelle vorab(text);
    const Versuch<Registervorlauf> vorlauf = Vorlauf_Lesen(vorab, optionen.trenner, groesse);
    if (!vorlauf || vorlauf->abschnitte.empty())
        return std::nullopt;
    Speicherbereiche bereiche(text, scheitern_ab);
    Speichersenke aus;
    Lauf lauf;
    Ende(lauf,
         Abschnittsweise_Bewerten(bereiche, *vorlauf, aus, Meldungen(lauf), optionen,
                                  Abschnittsplan{2, Abschnittsgroesse, 3}),
         aus);
    return lauf;
}

Registeroptionen Optionen(char trenner, char regel, char ausgabe)
{
    Registeroptionen optionen;
    optionen.trenner = trenner;
    optionen.regel.zeichen = regel;
    optionen.ausgabe = ausgabe;
    return optionen;
}

const std::string Kopf = "Stoff;MAK;EU;WGK;R-Sätze";
const std::string Zuordnen =
    "Eine Spalte anderen Namens lässt sich zuordnen: im Fenster mit „Bearbeiten → Spalten zuordnen …“, mit qbw "
    "durch --spalte ROLLE=KOPF";
const std::string Neue_Spalten = ";MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler\n";
const std::string Beispiel_Ergebnis = "12,50 /EU= 3;2;R23,R51/53,R11,R36/38;6,00;5,31;3,00;18,9511;";

struct Fall {
    const char* name;
    std::string ein;
    char trenner; // field separator
    char regel;   // the register's decimal separator
    char ausgabe; // the results' decimal separator
    std::string aus;
    std::string meldungen;
    int ausgang;
};

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Register : public testing::TestWithParam<Fall> {};

// Each register is read once from memory, once byte by byte and cut into
// parts of every record, or of a few records, on two threads: the result
// must depend neither on where the reads end nor on where the register is
// cut.
TEST_P(Register, Bewerten)
{
    const Fall& fall = GetParam();
    const Registeroptionen optionen = Optionen(fall.trenner, fall.regel, fall.ausgabe);
    Speicherquelle ganz(fall.ein);
    Tropfquelle tropfen(fall.ein);
    std::vector<Lauf> laeufe = {Bewerten(ganz, optionen), Bewerten(tropfen, optionen)};
    for (const std::uint64_t groesse : {1, 40})
        if (const std::optional<Lauf> lauf = Abschnittsweise(fall.ein, optionen, groesse))
            laeufe.push_back(*lauf);
    for (const Lauf& lauf : laeufe) {
        EXPECT_EQ(lauf.aus, fall.aus);
        EXPECT_EQ(lauf.meldungen, fall.meldungen);
        EXPECT_EQ(lauf.ausgang, fall.ausgang);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Register,
    testing::Values(
        Fall{"Beispiel", Kopf + "\nX;12,5;3;2;R23,R51/53,R11,R36/38\n", ';', ',', ',',
             Kopf + Neue_Spalten + "X;12,5;3;2;R23,R51/53,R11,R36/38;" + Beispiel_Ergebnis + "\n", "", 0},
        Fall{"Beispiel_Punkt", Kopf + "\nX;12.5;3;2;R23 R51/53 R11 R36/38\n", ';', '.', '.',
             Kopf + Neue_Spalten +
                 "X;12.5;3;2;R23 R51/53 R11 R36/38;12.50 /EU= 3;2;R23,R51/53,R11,R36/38;6.00;5.31;3.00;18.9511;\n",
             "", 0},
        Fall{"Komma_als_Trenner", "Stoff,MAK,EU,WGK,R-Saetze\r\nX,12.5,3,2,\"R23,R51/53,R11,R36/38\"\r\n", ',', '.',
             ',',
             "Stoff,MAK,EU,WGK,R-Saetze,MAK-Text,WGK-Text,R-Sätze-Text,MAK-Norm,WGK-Norm,R-Norm,QBW,Fehler\n"
             "X,12.5,3,2,\"R23,R51/53,R11,R36/38\",\"12,50 /EU= "
             "3\",2,\"R23,R51/53,R11,R36/38\",\"6,00\",\"5,31\",\"3,00\",\"18,9511\",\n",
             "", 0},
        Fall{"Komma_als_Trenner_Punkt_in_den_Ergebnissen", "Stoff,MAK,EU,WGK,R-Saetze\nX,12.5,3,2,R23 R11\n", ',', '.',
             '.',
             "Stoff,MAK,EU,WGK,R-Saetze,MAK-Text,WGK-Text,R-Sätze-Text,MAK-Norm,WGK-Norm,R-Norm,QBW,Fehler\n"
             "X,12.5,3,2,R23 R11,12.50 /EU= 3,2,\"R23,R11\",6.00,5.00,2.00,16.9227,\n",
             "", 0},
        Fall{"Tab_und_Spalten_in_anderer_Reihenfolge", "r-sätze\t WGK \tmak\teu\tCAS\nR26\t\t\t\t7440-38-2\n", '\t',
             ',', ',',
             "r-sätze\t WGK \tmak\teu\tCAS\tMAK-Text\tWGK-Text\tR-Sätze-Text\tMAK-Norm\tWGK-Norm\tR-Norm\tQBW\tFehler\n"
             "R26\t\t\t\t7440-38-2\t-\t0\tR26\t7,00\t0,00\t0,00\t33,3333\t\n",
             "", 0},
        Fall{"Codes_ohne_Rücksicht_auf_Schreibung", Kopf + "\nX;;;;r 10+R1 , r36 / 38\n", ';', ',', ',',
             Kopf + Neue_Spalten + "X;;;;r 10+R1 , r36 / 38;-;0;R10 ,R 1,R36/38;0,00;0,00;3,54;1,0204;\n", "", 0},
        Fall{"Zitate_Umbrueche_BOM", "\xEF\xBB\xBF" + Kopf + "\n\"a;\"\"b\"\"\nc\";1;0;0;\n\nY;2;0;0;R45\n", ';', ',',
             ',',
             Kopf + Neue_Spalten + "\"a;\"\"b\"\"\nc\";1;0;0;;1,00;0;-;4,00;0,00;0,00;1,6307;\n" +
                 "Y;2;0;0;R45;2,00;0;R45;7,00;0,00;0,00;33,3333;\n",
             "", 0},
        Fall{"Zitat_mitten_im_Feld_und_danach", Kopf + "\na\"b;\"1\"0;0;\"\";R45\n", ';', ',', ',',
             Kopf + Neue_Spalten + "\"a\"\"b\";10;0;;R45;10,00;0;R45;7,00;0,00;0,00;33,3333;\n", "", 0},
        Fall{"Windows_1252", "Stoff;MAK;EU;WGK;R-S\xE4tze\nL\xF6sung;;;1;\n", ';', ',', ',',
             "Stoff;MAK;EU;WGK;R-Sätze" + Neue_Spalten + "Lösung;;;1;;-;1;-;0,00;3,00;0,00;0,5807;\n", "", 0},
        Fall{"Nur_Kopfzeile", Kopf + "\n", ';', ',', ',', Kopf + Neue_Spalten, "", 0},
        Fall{"Ohne_letzten_Zeilenumbruch", Kopf + "\nX;;1;;", ';', ',', ',',
             Kopf + Neue_Spalten + "X;;1;;;- /EU= 1;0;-;7,00;0,00;0,00;33,3333;\n", "", 0},
        // Old Macintosh files end lines with a CR alone, in quotes too.
        Fall{"Nur_CR_als_Zeilenende", Kopf + "\rX;;1;;\r\r\"a\rb\";x;0;0;\rC;1;0;0;R13\r", ';', ',', ',',
             Kopf + Neue_Spalten + "X;;1;;;- /EU= 1;0;-;7,00;0,00;0,00;33,3333;\n" +
                 "\"a\rb\";x;0;0;;;;;;;;;MAK-Wert ist keine Zahl: 'x'\n" +
                 "C;1;0;0;R13;;;;;;;;Unbekannter R-Satz: 'R13'\n",
             "Zeile 4: MAK-Wert ist keine Zahl: 'x'\nZeile 5: Unbekannter R-Satz: 'R13'\n", 1},
        Fall{"Tausendertrennung_nach_Konvention", Kopf + "\nA;1.200;0;1;R11\nB;1.200,5;0;1;R11\nC;1,200;0;1;R11\n", ';',
             ',', ',',
             Kopf + Neue_Spalten + "A;1.200;0;1;R11;1200,00;1;R11;0,92;3,00;2,00;0,8210;\n" +
                 "B;1.200,5;0;1;R11;1200,50;1;R11;0,92;3,00;2,00;0,8210;\n" +
                 "C;1,200;0;1;R11;1,20;1;R11;3,92;3,00;2,00;2,2792;\n",
             "", 0},
        Fall{"Punkt_im_Kommaverzeichnis", Kopf + "\nA;0.125;0;1;R11\n", ';', ',', ',',
             Kopf + Neue_Spalten +
                 "A;0.125;0;1;R11;;;;;;;;MAK-Wert '0.125' passt nicht zum Dezimalkomma des Verzeichnisses (mit "
                 "Dezimalpunkt: --dezimal .)\n",
             "Zeile 2: MAK-Wert '0.125' passt nicht zum Dezimalkomma des Verzeichnisses (mit Dezimalpunkt: "
             "--dezimal .)\n",
             1},
        Fall{"MAK_keine_Zahl", Kopf + "\nX;etwa 5;0;0;R11\n", ';', ',', ',',
             Kopf + Neue_Spalten + "X;etwa 5;0;0;R11;;;;;;;;MAK-Wert ist keine Zahl: 'etwa 5'\n",
             "Zeile 2: MAK-Wert ist keine Zahl: 'etwa 5'\n", 1},
        Fall{"Klassen_ausserhalb", Kopf + "\nX;;4;x;\n", ';', ',', ',',
             Kopf + Neue_Spalten +
                 "X;;4;x;;;;;;;;;\"EU-Klasse ist nicht 0, 1, 2 oder 3: '4'; WGK ist nicht 0, 1, 2 oder 3: 'x'\"\n",
             "Zeile 2: EU-Klasse ist nicht 0, 1, 2 oder 3: '4'; WGK ist nicht 0, 1, 2 oder 3: 'x'\n", 1},
        Fall{"Unbekannt_und_doppelt", Kopf + "\nX;;;;R13,R11,r11\nY;;;;R47\n", ';', ',', ',',
             Kopf + Neue_Spalten + "X;;;;R13,R11,r11;;;;;;;;\"Unbekannter R-Satz: 'R13'; R-Satz doppelt: 'r11'\"\n" +
                 "Y;;;;R47;;;;;;;;Unbekannter R-Satz: 'R47'\n",
             "Zeile 2: Unbekannter R-Satz: 'R13'; R-Satz doppelt: 'r11'\nZeile 3: Unbekannter R-Satz: 'R47'\n", 1},
        Fall{"Feldanzahl", Kopf + "\nzu;wenig\nX;;;;;zu;viel\nY;;;1;\n", ';', ',', ',',
             Kopf + Neue_Spalten + "zu;wenig;;;;;;;;;;;Die Zeile hat 2 Felder, die Kopfzeile 5\n" +
                 "X;;;;;zu;viel;;;;;;;;Die Zeile hat 7 Felder, die Kopfzeile 5\n" +
                 "Y;;;1;;-;1;-;0,00;3,00;0,00;0,5807;\n",
             "Zeile 2: Die Zeile hat 2 Felder, die Kopfzeile 5\nZeile 3: Die Zeile hat 7 Felder, die Kopfzeile 5\n", 1},
        Fall{"Leere_Zeilen_und_Zeilen_ohne_Angaben", Kopf + "\n;;;;\nY;;;;\n ; ;;;\n;;;\nZ;-;-;-;-\n", ';', ',', ',',
             Kopf + Neue_Spalten + ";;;;;;;;;;;;\nY;;;;;;;;;;;;Keine Angaben zur Bewertung\n" +
                 " ; ;;;;;;;;;;;\n;;;;;;;;;;;;\nZ;-;-;-;-;;;;;;;;Keine Angaben zur Bewertung\n",
             "Zeile 3: Keine Angaben zur Bewertung\nZeile 6: Keine Angaben zur Bewertung\n", 1},
        Fall{"Offenes_Zitat", Kopf + "\nX;;;;R11\n\"Y;1;0;0;\nZ;1;0;0;\n", ';', ',', ',',
             Kopf + Neue_Spalten + "X;;;;R11;-;0;R11;0,00;0,00;2,00;0,1944;\n" +
                 "\"Y;1;0;0;\nZ;1;0;0;\n\";;;;;;;;;;;;Anführungszeichen nicht geschlossen\n",
             "Zeile 3: Anführungszeichen nicht geschlossen\n", 1},
        Fall{"Kopfzeilen_wie_Verzeichnisse_sie_schreiben",
             "Name;AGW;MAK [mg/m³];EU-Klasse;WGK;R-Satz\nX;5;12,5;3;WGK 2;R 23-51/53-11-36/38\n", ';', ',', ',',
             "Name;AGW;MAK [mg/m³];EU-Klasse;WGK;R-Satz" + Neue_Spalten + "X;5;12,5;3;WGK 2;R 23-51/53-11-36/38;" +
                 Beispiel_Ergebnis + "\n",
             "", 0},
        // A role without a column is empty in every row.
        Fall{"Spalte_fehlt", "Stoff;MAK;EU;R-Satz\nX;1;0;R11\n", ';', ',', ',',
             "Stoff;MAK;EU;R-Satz" + Neue_Spalten + "X;1;0;R11;1,00;0;R11;4,00;0,00;2,00;1,8250;\n", "", 0},
        Fall{"Keine_bewertete_Spalte", "Stoff;Menge\nX;1\n", ';', ',', ',', "",
             "qbw: Die Kopfzeile hat keine Spalte MAK, EU, WGK, R-Sätze oder H-Sätze. Gesucht als MAK: MAK, MAK-Wert, "
             "MAK [mg/m³], AGW, AGW (mg/m³), Arbeitsplatzgrenzwert, Grenzwert (mg/m³); als EU: EU, EU-Klasse, "
             "EU-Kanzerogenität, Kanzerogenität, Krebserzeugend (EU), K-Kategorie, Carc.; als WGK: WGK, WGK (AwSV), "
             "Wassergefährdungsklasse; als R-Sätze: R-Sätze, R-Saetze, R-Satz; als H-Sätze: H-Sätze, H-Sätze (CLP), "
             "Gefahrenhinweise, H- und EUH-Sätze. " +
                 Zuordnen + "\n",
             2},
        Fall{"Nur_H_Saetze", "Stoff;MAK;EU;WGK;H-Sätze\nX;1;0;0;H225\nY;1;0;0;H399\n", ';', ',', ',',
             "Stoff;MAK;EU;WGK;H-Sätze" + Neue_Spalten + "X;1;0;0;H225;1,00;0;R11;4,00;0,00;2,00;1,8250;\n" +
                 "Y;1;0;0;H399;;;;;;;;Unbekannter H-Satz: 'H399'\n",
             "Zeile 3: Unbekannter H-Satz: 'H399'\n", 1},
        Fall{"MAK_nur_in_ppm", "Stoff;MAK [ppm];EU;WGK;R-Sätze\nX;1;0;0;R11\n", ';', ',', ',',
             "Stoff;MAK [ppm];EU;WGK;R-Sätze" + Neue_Spalten + "X;1;0;0;R11;-;0;R11;0,00;0,00;2,00;0,1944;\n", "", 0},
        Fall{"MAK_nur_in_ppm_und_sonst_nichts", "Stoff;MAK [ppm]\nX;1\n", ';', ',', ',', "",
             "qbw: Die Kopfzeile hat keine Spalte MAK, EU, WGK, R-Sätze oder H-Sätze. Der MAK-Wert steht nur in ppm "
             "oder ml/m³; das Verfahren braucht ihn in mg/m³, und umrechnen geht nur mit der Molmasse des Stoffs. "
             "Gesucht als MAK: MAK, MAK-Wert, MAK [mg/m³], AGW, AGW (mg/m³), Arbeitsplatzgrenzwert, Grenzwert "
             "(mg/m³); als EU: EU, EU-Klasse, EU-Kanzerogenität, Kanzerogenität, Krebserzeugend (EU), K-Kategorie, "
             "Carc.; als WGK: WGK, WGK (AwSV), Wassergefährdungsklasse; als R-Sätze: R-Sätze, R-Saetze, R-Satz; als "
             "H-Sätze: H-Sätze, H-Sätze (CLP), Gefahrenhinweise, H- und EUH-Sätze. " +
                 Zuordnen + "\n",
             2},
        Fall{"Leer", "", ';', ',', ',', "", "qbw: Die Eingabe ist leer\n", 2},
        Fall{"Nur_Leerzeilen", "\n\r\n\n", ';', ',', ',', "", "qbw: Die Eingabe ist leer\n", 2}));

TEST(Register, NulUndGrossesFeld)
{
    const std::string gross(1 << 20, 'x');
    std::string mit_nul = Kopf + "\nA";
    mit_nul += '\0';
    mit_nul += "B;;;1;\n" + gross + ";1;0;0;R11\n";
    Speicherquelle quelle(mit_nul);
    const Lauf lauf = Bewerten(quelle, Optionen(';', ',', ','));
    EXPECT_EQ(lauf.ausgang, 0);
    std::string erwartet = Kopf + Neue_Spalten + "A";
    erwartet += '\0';
    erwartet += "B;;;1;;-;1;-;0,00;3,00;0,00;0,5807;\n" + gross + ";1;0;0;R11;1,00;0;R11;4,00;0,00;2,00;1,8250;\n";
    EXPECT_TRUE(lauf.aus == erwartet) << "output differs; sizes " << lauf.aus.size() << " and " << erwartet.size();
}

// Every prefix of a register is read without crash and gives one output
// record per input record.
TEST(Register, AbgeschnitteneDateien)
{
    const std::string ganz = Kopf + "\r\n\"Stoff \"\"A\"\"\";12,5;3;2;\"R23,R51/53\"\r\nB;0,1;0;1;R11\r\n";
    for (std::size_t laenge = 0; laenge <= ganz.size(); ++laenge) {
        Speicherquelle quelle(std::string_view(ganz).substr(0, laenge));
        const Lauf lauf = Bewerten(quelle, Optionen(';', ',', ','));
        EXPECT_LE(lauf.ausgang, 2) << laenge;
        if (lauf.ausgang == 2) {
            EXPECT_TRUE(lauf.aus.empty()) << laenge;
        }
    }
}

TEST(Register, Begruendung)
{
    const std::string ein = Kopf + "\nX;12,5;3;2;R23,R51/53,R11,R36/38\nY;x;;;\n";
    Speicherquelle quelle(ein);
    Registeroptionen optionen = Optionen(';', ',', ',');
    optionen.begruendung = true;
    const Lauf lauf = Bewerten(quelle, optionen);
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

// Output that cannot be written ends the rating at once.
TEST(Register, Schreibfehler)
{
    class Voll : public Senke {
    public:
        Versuch<void> Schreiben(std::string_view) override
        {
            ++versuche;
            return Fehlschlag{Fehlerart::Schreiben, "kein Platz mehr auf dem Datenträger"};
        }
        int versuche = 0;
    } voll;
    std::string gross = Kopf + "\n";
    for (int i = 0; i < 20000; ++i)
        gross += "Stoff;1;0;0;R11\n";
    Speicherquelle quelle(gross);
    int zeilenfehler = 0;
    const Versuch<Ausgang> ausgang = Register_Bewerten(
        quelle, voll, [&](long, std::string_view) { ++zeilenfehler; }, Optionen(';', ',', ','));
    ASSERT_FALSE(ausgang);
    EXPECT_EQ(ausgang.Meldung(), "kein Platz mehr auf dem Datenträger");
    EXPECT_EQ(voll.versuche, 1);
    EXPECT_EQ(zeilenfehler, 0);
}

// A source that fails midway: what was read is written, then it fails.
TEST(Register, Lesefehler)
{
    class Bricht_Ab : public Quelle {
    public:
        Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override
        {
            if (gegeben_)
                return Fehlschlag{Fehlerart::Lesen,
                                  "Die Eingabe kann nicht vollständig gelesen werden: Ein-/Ausgabefehler"};
            gegeben_ = true;
            const std::string_view text = "Stoff;MAK;EU;WGK;R-Sätze\nA;1;0;0;\nB;2";
            const std::size_t n = std::min(hoechstens, text.size());
            std::copy_n(text.data(), n, ziel);
            return n;
        }

    private:
        bool gegeben_ = false;
    } quelle;
    const Lauf lauf = Bewerten(quelle, Optionen(';', ',', ','));
    EXPECT_EQ(lauf.ausgang, Nicht_Bewertbar);
    EXPECT_EQ(lauf.meldungen, "qbw: Die Eingabe kann nicht vollständig gelesen werden: Ein-/Ausgabefehler\n");
    EXPECT_EQ(lauf.aus.substr(0, lauf.aus.find('\n', Kopf.size() + 1) + 1), Kopf + Neue_Spalten);
    EXPECT_NE(lauf.aus.find("\nA;1;0;0;;1,00;0;-;"), std::string::npos);
}

// Cut into parts, a register whose reading fails in a part is written up
// to the failure, the row messages before it told, as if read in one go.
TEST(Register, LesefehlerInEinemAbschnitt)
{
    std::string ein = Kopf + "\n";
    for (int i = 0; i < 50; ++i)
        ein += "S" + std::to_string(i) + ";" + (i % 7 == 0 ? "x" : std::to_string(i)) + ";0;1;R11\n";
    Speicherquelle vorab(ein);
    const Versuch<Registervorlauf> vorlauf = Vorlauf_Lesen(vorab, ';', 1);
    ASSERT_TRUE(vorlauf);
    ASSERT_EQ(vorlauf->abschnitte.size(), 50u);
    const std::uint64_t fehler_ab = vorlauf->abschnitte[30].anfang;

    const std::unique_ptr<Quelle> bis_zum_fehler =
        Speicherbereiche::Bis_Zum_Fehler(std::string_view(ein).substr(0, fehler_ab + 3));
    const Lauf in_einem = Bewerten(*bis_zum_fehler, Optionen(';', ',', ','));
    const std::optional<Lauf> in_teilen = Abschnittsweise(ein, Optionen(';', ',', ','), 1, fehler_ab);
    ASSERT_TRUE(in_teilen);
    EXPECT_EQ(in_teilen->aus, in_einem.aus);
    EXPECT_EQ(in_teilen->meldungen, in_einem.meldungen);
    EXPECT_EQ(in_teilen->ausgang, Nicht_Bewertbar);
    EXPECT_NE(in_einem.meldungen.find("Zeile 30: MAK-Wert ist keine Zahl"), std::string::npos);
    EXPECT_NE(in_einem.meldungen.find("qbw: Lesefehler"), std::string::npos);
}

// Wherever the middle of a file falls (in a quoted field across lines,
// between CR and LF, in a row of empty lines), its two halves read side by
// side find what one pass finds: the same decision with the same evidence
// and its line, as many records, and parts that rate to the same bytes.
TEST(Register, VorlaufInHaelften)
{
    const std::string text =
        "\xEF\xBB\xBFStoff;MAK;EU;WGK;R-Sätze\r\nA;1,5;0;0;R11\r\n\"B\nmit Zeilen\";1.200;0;0;\"R23,\nR11\"\n"
        "\n\nC;2.5;1;1;R45\nD;0,25;0;0;\nE;3.5;0;0;\nF;0.75;0;2;R20\n";
    const Registeroptionen optionen = Optionen(';', '.', ',');
    Speicherquelle ganz(text);
    const Lauf in_einem = Bewerten(ganz, optionen);
    Speicherquelle vorab(text);
    const Versuch<Registervorlauf> in_einem_vorlauf = Vorlauf_Lesen(vorab, ';');
    ASSERT_EQ(in_einem_vorlauf->datensaetze, 6);
    const auto erwartet = in_einem_vorlauf->belege.Entscheidung();
    ASSERT_TRUE(erwartet);
    ASSERT_EQ(erwartet->beleg, "2.5");
    for (std::uint64_t mitte = 0; mitte <= text.size(); ++mitte) {
        SCOPED_TRACE(mitte);
        Speicherbereiche bereiche(text);
        const Versuch<Registervorlauf> vorlauf = Vorlauf_In_Haelften(bereiche, 2 * mitte, ';', 1);
        ASSERT_TRUE(vorlauf);
        const auto entscheidung = vorlauf->belege.Entscheidung();
        ASSERT_TRUE(entscheidung);
        EXPECT_EQ(entscheidung->zeichen, erwartet->zeichen);
        EXPECT_EQ(entscheidung->beleg, erwartet->beleg);
        EXPECT_EQ(entscheidung->zeile, erwartet->zeile);
        EXPECT_EQ(vorlauf->datensaetze, in_einem_vorlauf->datensaetze);
        Speichersenke aus;
        Lauf lauf;
        Ende(lauf,
             Abschnittsweise_Bewerten(bereiche, *vorlauf, aus, Meldungen(lauf), optionen,
                                      Abschnittsplan{2, Abschnittsgroesse, 3}),
             aus);
        EXPECT_EQ(lauf.aus, in_einem.aus);
        EXPECT_EQ(lauf.meldungen, in_einem.meldungen);
    }
}

// Output that cannot be written ends the rating while parts are still being
// rated: the threads stop, nothing more is written or told.
TEST(Register, SchreibfehlerInEinemAbschnitt)
{
    class Voll_Ab_Drittem : public Senke {
    public:
        Versuch<void> Schreiben(std::string_view bytes) override
        {
            if (++versuche >= 3)
                return Fehlschlag{Fehlerart::Schreiben, "kein Platz mehr auf dem Datenträger"};
            text += bytes;
            return {};
        }
        int versuche = 0;
        std::string text;
    } voll;
    std::string gross = Kopf + "\n";
    for (int i = 0; i < 20000; ++i)
        gross += "Stoff;x;0;0;R11\n";
    Speicherquelle vorab(gross);
    const Versuch<Registervorlauf> vorlauf = Vorlauf_Lesen(vorab, ';', 4096);
    ASSERT_TRUE(vorlauf);
    Speicherbereiche bereiche(gross);
    int zeilenfehler = 0;
    const Versuch<Ausgang> ausgang = Abschnittsweise_Bewerten(
        bereiche, *vorlauf, voll, [&](long, std::string_view) { ++zeilenfehler; }, Optionen(';', ',', ','),
        Abschnittsplan{2, Abschnittsgroesse, 3});
    ASSERT_FALSE(ausgang);
    EXPECT_EQ(ausgang.Meldung(), "kein Platz mehr auf dem Datenträger");
    EXPECT_EQ(voll.versuche, 3);
    // The header, then the first part and its messages.
    EXPECT_EQ(zeilenfehler, std::count(voll.text.begin(), voll.text.end(), '\n') - 1);
}

TEST(Register, Trennzeichen)
{
    EXPECT_EQ(Trennzeichen_Erkennen("Stoff;MAK;EU;WGK;R-Sätze\n"), ';');
    EXPECT_EQ(Trennzeichen_Erkennen("Stoff,MAK,EU,WGK,R-Saetze\r\nX,\"1;2;3;4;5\""), ',');
    EXPECT_EQ(Trennzeichen_Erkennen("Stoff\tMAK\tEU\tWGK\tR-Sätze, bitte"), '\t');
    EXPECT_EQ(Trennzeichen_Erkennen("\"a;b;c\",MAK"), ',');
    EXPECT_EQ(Trennzeichen_Erkennen("Stoff"), ';');
}

// A register rated before is rated anew: its result columns are replaced,
// wherever they stand, and rating the result again gives the same bytes.
TEST(Register, Eigene_Ausgabe_wird_ersetzt)
{
    const std::string ein = Kopf + "\nX;12,5;3;2;R23,R51/53,R11,R36/38\nY;x;;;\n";
    for (const bool begruendung : {false, true}) {
        Registeroptionen optionen = Optionen(';', ',', ',');
        optionen.begruendung = begruendung;
        Speicherquelle erste(ein);
        const Lauf einmal = Bewerten(erste, optionen);
        Speicherquelle zweite(einmal.aus);
        const Lauf zweimal = Bewerten(zweite, optionen);
        EXPECT_EQ(zweimal.aus, einmal.aus) << begruendung;
        EXPECT_EQ(zweimal.meldungen, einmal.meldungen);
    }
    // Results in the middle, in another case, with the other option.
    Speicherquelle quelle(
        "Stoff;qbw;MAK;fehler;EU;WGK;R-Sätze;Begründung\nX;99;12,5;alt;3;2;R23,R51/53,R11,R36/38;alt\n");
    EXPECT_EQ(Bewerten(quelle, Optionen(';', ',', ',')).aus,
              Kopf + Neue_Spalten + "X;12,5;3;2;R23,R51/53,R11,R36/38;" + Beispiel_Ergebnis + "\n");
}

// Which columns of a header are the register's own: the result columns go,
// "KMR" only where it stands right after "QBW", as it is written.
TEST(Register, Eigene_Spalten)
{
    const struct {
        const char* wie;
        std::vector<std::string_view> kopf;
        std::vector<std::size_t> eigene;
    } faelle[] = {
        {"ungelesen", {"Stoff", "MAK", "KMR", "EU"}, {0, 1, 2, 3}},
        {"bewertet", {"Stoff", "MAK", "QBW", "KMR", "Begründung", "Fehler"}, {0, 1}},
        {"eigene KMR-Spalte", {"KMR", "Stoff", "MAK", "MAK-Norm", "qbw", "kmr"}, {0, 1, 2}},
        {"KMR nicht nach QBW", {"Stoff", "QBW", "Fehler", "KMR"}, {0, 3}},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Eigene_Spalten(fall.kopf), fall.eigene) << fall.wie;
}

TEST(Katalog, Csv)
{
    for (char dezimal : {',', '.'}) {
        Speichersenke aus;
        ASSERT_TRUE(Katalog_Schreiben(aus, dezimal));
        const std::string& text = aus.text;
        const auto zahl = [dezimal](std::string s) {
            std::replace(s.begin(), s.end(), '#', dezimal);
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
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 131);
    }
}

} // namespace
