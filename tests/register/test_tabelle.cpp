// A register held in memory: what goes in comes out, and written again it is
// what qbw bewerten writes.

#include "dateien/Csv_Registerschreiber.h"
#include "register/Ergebnisspalten.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"
#include "register/Register.h"
#include "register/Registertabelle.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

Registertabelle Laden(const std::string& text, Quellform form = Quellform::Csv)
{
    Speicherquelle quelle(text);
    Csv_Zeilenquelle zeilen(quelle, ';');
    Registerleser leser(zeilen, form);
    EXPECT_TRUE(leser.Kopf_Lesen());
    Dezimalbelege belege;
    return *Tabelle_Lesen(leser, Dezimalregel{}, belege, [](std::uint64_t) { return true; });
}

std::string Fehler(const Registertabelle& t, std::size_t zeile)
{
    return t.Ergebnis(zeile, ',').fehler;
}

const std::string Register =
    "Stoff;CAS;MAK;EU;WGK;R-Sätze\n"
    "Beispiel;;12,5;3;2;R23,R51/53,R11,R36/38\n"
    "L\xF6sung;\"67-64-1\";1.200;0;1;R11 R36\n"
    ";;;;;\n"
    "Unbekannt;;;;;R13\n"
    "zu;wenig\n"
    "Y;;;1;;;zu viel\n";

// The column a row's name is shown from: the name column; else the first of
// the other columns whose first filled cells are mostly words, running
// numbers, CAS numbers and the rated columns passed over; else the first.
// Only the first rows are looked at, however long the register.
TEST(Registertabelle, Namensspalte)
{
    std::string spaet = "Nr;Leer;MAK;EU;WGK;R-Sätze\n";
    for (int i = 0; i < 1500; ++i)
        spaet += std::to_string(i) + ";" + (i < 1200 ? "" : "Text") + ";1;0;0;R11\n";
    const struct {
        const char* wie;
        std::string text;
        std::size_t spalte;
    } faelle[] = {
        {"Namensspalte", "Nr;CAS-Nr.;Stoffname;MAK;EU;WGK;R-Sätze\n1;50-00-0;A;1;0;0;R11\n", 2},
        {"erste mit Wörtern", "Nr;Artikel;MAK;EU;WGK;R-Sätze\n1;Aceton;1;0;0;R11\n2;;2;0;0;\n3;Benzol;3;0;0;\n", 1},
        {"mehr Zahlen als Wörter",
         "Nr;Code;Was;MAK;EU;WGK;R-Sätze\n1;7;x;1;0;0;R11\n2;8;y;1;0;0;R11\n3;z;w;1;0;0;R11\n", 2},
        {"keine mit Wörtern", "Nr;MAK;EU;WGK;R-Sätze\n1;1;0;0;R11\n", 0},
        {"Wörter erst spät", spaet, 0},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Laden(fall.text).Namensspalte(), fall.spalte) << fall.wie;
}

TEST(Registertabelle, HaeltWasEsLas)
{
    const Registertabelle t = Laden(Register);
    ASSERT_EQ(t.Zeilen(), 6u);
    EXPECT_EQ(t.Kopf().at(5), "R-Sätze");
    EXPECT_EQ(t.Feld(1, 0), "Lösung");
    EXPECT_EQ(t.Feld(1, 1), "67-64-1");
    EXPECT_EQ(t.Feld(4, 1), "wenig");
    EXPECT_EQ(t.Feld(4, 2), "");
    EXPECT_EQ(t.Felder(5), 7u);
    EXPECT_EQ(t.Feld(5, 6), "zu viel");
    EXPECT_EQ(t.Quellzeile(3), 5);

    EXPECT_EQ(t.Zustand(0), Zeilenergebnis::Art::Bewertet);
    EXPECT_EQ(t.Zustand(2), Zeilenergebnis::Art::Leer);
    EXPECT_EQ(t.Zustand(3), Zeilenergebnis::Art::Fehlerhaft);
    EXPECT_EQ(Fehler(t, 3), "Unbekannter R-Satz: 'R13'");
    EXPECT_EQ(Fehler(t, 0), "");
    EXPECT_EQ(t.Anzahl(Zeilenergebnis::Art::Bewertet), 2u);
    EXPECT_EQ(t.Anzahl(Zeilenergebnis::Art::Fehlerhaft), 3u);
    EXPECT_EQ(t.Anzahl(Zeilenergebnis::Art::Leer), 1u);
    EXPECT_EQ(t.Luecken(0), 0);
    EXPECT_EQ(t.Luecken(3), Luecke_WGK);
    EXPECT_EQ(t.Luecken(5), Luecke_WGK | Luecke_Einstufung);
    EXPECT_EQ(t.Mit_Luecken(), 3u);

    EXPECT_DOUBLE_EQ(t.Werte(Ergebnisfeld::Norm_MAK)[0], 6.0);
    EXPECT_NEAR(t.Zahl(0, Ergebnisfeld::QBW), 18.951106, 1e-6);
    EXPECT_TRUE(std::isnan(t.Zahl(3, Ergebnisfeld::QBW)));
    const TBew_Eingabe e = t.Ergebnis(1, ',').eingabe;
    EXPECT_EQ(e.MAK_Wert, 1200.0);
    EXPECT_EQ(e.WGK_Klasse, 1);
    EXPECT_EQ(e.R_Liste, (std::vector<int>{11, 49}));
    EXPECT_EQ(t.Ergebnis(0, ',').ergebnis.Text_MAK, "12,50 /EU= 3");
}

// The numbers shown, sorted and reported are those of rating the row, to
// the last bit, QBW too, which the table does not keep; rows not rated have
// none.
TEST(Registertabelle, ZahlenDerBewertung)
{
    const Registertabelle t = Laden(
        "Stoff;MAK;EU;WGK;R-Sätze\n"
        "A;0,0013;0;3;R26, R45, R50/53, R62\n"
        "B;12,5;3;2;R23,R51/53,R11,R36/38\n"
        "C;20000;0;0;\n"
        "D;;1;1;R48/20/21/22\n"
        "E;x;;;R11\n");
    for (std::size_t z = 0; z < t.Zeilen(); ++z) {
        const Zeilenergebnis bewertet = t.Ergebnis(z, ',');
        for (const Ergebnisfeld feld :
             {Ergebnisfeld::Norm_MAK, Ergebnisfeld::Norm_WGK, Ergebnisfeld::Norm_R, Ergebnisfeld::QBW}) {
            const double zahl = t.Zahl(z, feld);
            if (bewertet.art == Zeilenergebnis::Art::Bewertet)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(zahl),
                          std::bit_cast<std::uint64_t>(Ergebniszahl(bewertet, feld)))
                    << z;
            else
                EXPECT_TRUE(std::isnan(zahl)) << z;
        }
    }
    EXPECT_EQ(t.Zustand(4), Zeilenergebnis::Art::Fehlerhaft);
    EXPECT_TRUE(std::isnan(t.Zahl(0, Ergebnisfeld::KMR)));
}

// Written again, the table is byte for byte what the streaming rating
// writes, with and without the reasons.
TEST(Registertabelle, SchreibtWieQbw)
{
    const Registertabelle t = Laden(Register);
    for (const bool begruendung : {false, true}) {
        Speichersenke gespeichert;
        Csv_Registerschreiber schreiber(gespeichert, ';', ',', begruendung);
        ASSERT_TRUE(t.Schreiben(schreiber));

        EXPECT_EQ(gespeichert.text, Wie_Qbw(Register, begruendung));
    }
}

// Spreadsheets: the header is found below a title, rows end at their last
// filled cell, cells past the header are dropped and counted.
TEST(Registertabelle, Tabellenform)
{
    const Registertabelle t = Laden(
        "Gefahrstoffverzeichnis Werk 2\n\n"
        "Stoff;MAK;EU;WGK;R-Sätze;Bemerkung\n"
        "A;1;0;0;R11\n"
        "B;1;0;0;R11;;;;\n"
        "C;1;0;0;R11;;x\n",
        Quellform::Tabelle);
    EXPECT_EQ(t.Kopf().front(), "Stoff");
    ASSERT_EQ(t.Zeilen(), 3u);
    EXPECT_EQ(t.Felder(0), 5u);
    EXPECT_EQ(t.Zustand(0), Zeilenergebnis::Art::Bewertet);
    EXPECT_EQ(t.Felder(1), 6u);
    EXPECT_EQ(t.Zustand(1), Zeilenergebnis::Art::Bewertet);
    EXPECT_EQ(t.Felder(2), 6u);
    EXPECT_EQ(t.Zustand(2), Zeilenergebnis::Art::Bewertet);
    EXPECT_EQ(t.Ausgelassen(), 1u);
}

// A field changed in place: the row is rated again, the counts follow, and
// the old text comes back to put it back.
TEST(Registertabelle, Aendern)
{
    Registertabelle t = Laden(Register);
    ASSERT_EQ(Fehler(t, 3), "Unbekannter R-Satz: 'R13'");
    EXPECT_EQ(t.Aendern(3, 5, "R45, R11"), "R13");
    EXPECT_EQ(t.Zustand(3), Zeilenergebnis::Art::Bewertet);
    EXPECT_TRUE(t.KMR(3));
    EXPECT_EQ(t.Feld(3, 5), "R45, R11");
    EXPECT_EQ(t.Feld(3, 0), "Unbekannt");
    EXPECT_EQ(t.Anzahl(Zeilenergebnis::Art::Bewertet), 3u);
    EXPECT_EQ(t.Anzahl(Zeilenergebnis::Art::Fehlerhaft), 2u);
    const double qbw = t.Zahl(3, Ergebnisfeld::QBW);
    EXPECT_FALSE(std::isnan(qbw));

    EXPECT_EQ(t.Aendern(3, 5, "R13"), "R45, R11");
    EXPECT_EQ(Fehler(t, 3), "Unbekannter R-Satz: 'R13'");
    EXPECT_FALSE(t.KMR(3));
    EXPECT_TRUE(std::isnan(t.Zahl(3, Ergebnisfeld::QBW)));
    EXPECT_EQ(t.Anzahl(Zeilenergebnis::Art::Fehlerhaft), 3u);

    // The gaps follow the row's fields.
    EXPECT_EQ(t.Aendern(5, 4, "2"), "");
    EXPECT_EQ(t.Luecken(5), Luecke_Einstufung);
    EXPECT_EQ(t.Mit_Luecken(), 3u);
    EXPECT_EQ(t.Aendern(5, 5, "nicht eingestuft"), "");
    EXPECT_EQ(t.Luecken(5), 0);
    EXPECT_EQ(t.Mit_Luecken(), 2u);

    // Past the fields a short row has.
    EXPECT_EQ(t.Aendern(4, 4, "1"), "");
    EXPECT_EQ(t.Felder(4), 5u);
}

// The rating of a row changed is what it is asked for afterwards, until
// the rows are rated again by another convention.
TEST(Registertabelle, AendernUndNeuBewerten)
{
    Registertabelle t = Laden(Register);
    t.Aendern(0, 2, "0.5");
    EXPECT_EQ(Fehler(t, 0), "MAK-Wert '0.5' passt nicht zum Dezimalkomma des Verzeichnisses (mit Dezimalpunkt lesbar)");
    t.Bewerten(Dezimalregel{'.'});
    EXPECT_EQ(t.Zustand(0), Zeilenergebnis::Art::Bewertet);
    EXPECT_EQ(Fehler(t, 0), "");
    EXPECT_EQ(t.Ergebnis(0, ',').eingabe.MAK_Wert, 0.5);
}

// A cell edited again and again: its row's new text takes the old one's
// room where it fits, and the room left behind is given back before it is
// more than the rows hold. The other fields stay as they were.
TEST(Registertabelle, AendernWaechstNicht)
{
    Registertabelle t = Laden(Register);
    const std::size_t vorher = t.Textgroesse();
    std::vector<std::vector<std::string>> felder(t.Zeilen());
    for (std::size_t zeile = 0; zeile < t.Zeilen(); ++zeile)
        for (std::size_t spalte = 0; spalte < t.Felder(zeile); ++spalte)
            felder[zeile].emplace_back(t.Feld(zeile, spalte));
    constexpr std::size_t Laengste = 200;
    for (std::size_t i = 0; i < 20000; ++i) {
        // Longer each time, then short again.
        felder[1][1].assign(1 + i % Laengste, static_cast<char>('a' + i % 26));
        t.Aendern(1, 1, felder[1][1]);
        ASSERT_LE(t.Textgroesse(), 2 * (vorher + Laengste)) << i;
    }
    for (std::size_t zeile = 0; zeile < t.Zeilen(); ++zeile)
        for (std::size_t spalte = 0; spalte < felder[zeile].size(); ++spalte)
            EXPECT_EQ(t.Feld(zeile, spalte), felder[zeile][spalte]) << zeile << ", " << spalte;
    EXPECT_EQ(t.Zustand(1), Zeilenergebnis::Art::Bewertet);
}

// A column the register gains after its own is empty in every row: a
// row's field past the header, text or number, stays past it. Written, the
// column stands before the results; filled and set back, it goes again, and
// the register is written as before, byte for byte.
TEST(Registertabelle, SpalteAnfuegen)
{
    Registertabelle t = Laden(Register);
    const auto geschrieben = [&t] {
        Speichersenke senke;
        Csv_Registerschreiber schreiber(senke, ';', ',', true);
        EXPECT_TRUE(t.Schreiben(schreiber));
        return senke.text;
    };
    const std::string vorher = geschrieben();
    EXPECT_EQ(t.Spalte_Anfuegen("Ersatzstoffprüfung"), 6u);
    EXPECT_EQ(t.Spalte_Namens(" ERSATZSTOFFPRÜFUNG"), 6u);
    EXPECT_EQ(t.Spalte_Namens("r-sätze"), 5u);
    EXPECT_EQ(t.Spalte_Namens("Bemerkung"), Keine_Spalte);
    for (std::size_t zeile = 0; zeile < t.Zeilen(); ++zeile)
        EXPECT_EQ(t.Feld(zeile, 6), "") << zeile;
    EXPECT_EQ(t.Feld(5, 7), "zu viel");
    EXPECT_EQ(t.Aendern(0, 6, "01.02.2026: kein Ersatz"), "");
    EXPECT_NEAR(t.Zahl(0, Ergebnisfeld::QBW), 18.951106, 1e-6);
    const std::string mit = geschrieben();
    EXPECT_EQ(mit.substr(0, mit.find(";MAK-Text")), "Stoff;CAS;MAK;EU;WGK;R-Sätze;Ersatzstoffprüfung");
    EXPECT_NE(mit.find("\nBeispiel;;12,5;3;2;R23,R51/53,R11,R36/38;01.02.2026: kein Ersatz;12,50 /EU= 3;"),
              std::string::npos);

    t.Aendern(0, 6, "");
    t.Letzte_Spalte_Entfernen();
    EXPECT_EQ(t.Kopf().size(), 6u);
    EXPECT_EQ(geschrieben(), vorher);

    // A spreadsheet's number past the header moves with its field.
    const std::vector<std::string_view> felder = {"A", "1", "0", "0", "R11", "7"};
    const std::vector<Zellwert> werte = {{}, {1.0, false}, {}, {}, {}, {7.0, false}};
    Rohzeile zeile;
    zeile.felder = felder;
    zeile.werte = werte;
    zeile.zeile = 2;
    const std::vector<std::string_view> kopf = {"Stoff", "MAK", "EU", "WGK", "R-Sätze"};
    Registertabelle mappe({kopf.begin(), kopf.end()}, *Spalten_Finden(kopf), Dezimalregel{});
    mappe.Anhaengen(zeile);
    mappe.Spalte_Anfuegen("Ersatzstoffprüfung");
    EXPECT_TRUE(std::isnan(mappe.Wert(0, 5).zahl));
    EXPECT_EQ(mappe.Wert(0, 6).zahl, 7.0);
    EXPECT_EQ(mappe.Wert(0, 1).zahl, 1.0);
    mappe.Letzte_Spalte_Entfernen();
    EXPECT_EQ(mappe.Wert(0, 5).zahl, 7.0);
    EXPECT_EQ(mappe.Feld(0, 5), "7");
}

// A spreadsheet's number and what the source said of a cell go when the
// cell is changed; what it said of other cells stays.
TEST(Registertabelle, AendernInTabellen)
{
    const std::vector<std::string_view> felder = {"A", "x", "0", "0", ""};
    const std::vector<Zellwert> werte = {{}, {12.5, false}, {}, {}, {}};
    const std::string meldung = Zellmeldung(1, 2, "hat eine Formel") + "; " + Zellmeldung(2, 2, "enthält #NV");
    Rohzeile zeile;
    zeile.felder = felder;
    zeile.werte = werte;
    zeile.meldung = meldung;
    zeile.zeile = 2;
    const std::vector<std::string_view> kopf = {"Stoff", "MAK", "EU", "WGK", "R-Sätze"};
    Registertabelle t({kopf.begin(), kopf.end()}, *Spalten_Finden(kopf), Dezimalregel{});
    t.Anhaengen(zeile);
    EXPECT_EQ(Fehler(t, 0), "Zelle B2 hat eine Formel; Zelle C2 enthält #NV");
    t.Aendern(0, 1, "3");
    EXPECT_TRUE(std::isnan(t.Wert(0, 1).zahl));
    EXPECT_EQ(Fehler(t, 0), "Zelle C2 enthält #NV");
    t.Aendern(0, 2, "1");
    EXPECT_EQ(t.Zustand(0), Zeilenergebnis::Art::Bewertet);
    EXPECT_EQ(t.Ergebnis(0, ',').eingabe.MAK_Wert, 3.0);
}

// Rows are stored as compactly as their text allows: short and long
// fields, messages, number cells and very wide rows all come back as they
// went in, appended one by one or stored in their place by sections filled
// out of order, their text where a section has room for it and elsewhere
// where it has not.
TEST(Registertabelle, ZeilenKommenZurueckWieGespeichert)
{
    struct Zeile {
        std::vector<std::string> felder;
        std::vector<Zellwert> werte;
        std::string meldung;
        long zeile;
    };
    const std::vector<Zeile> zeilen = {
        {{"A", "1", "0", "0", "R11"}, {}, "", 2},
        {{"", "", "", "", ""}, {}, "", 3},
        {{}, {}, "", 4},
        {{"B", std::string(300, 'x'), "1", "2", ""}, {}, "Die Zeile hat 6 Felder, die Kopfzeile 5", 5},
        {{"C", "x", "0", "0", "", "rechts"}, {{}, {0.5, false}, {}, {2.0, true}, {}, {}}, "", 6},
        {{"D", std::string(70000, 'y'), "0", "0", ""}, {}, "", 4000000000L},
        {std::vector<std::string>(300000, "z"), {}, "", 8},
    };
    const std::vector<std::string_view> kopf = {"Stoff", "MAK", "EU", "WGK", "R-Sätze"};
    Registertabelle ganz({kopf.begin(), kopf.end()}, *Spalten_Finden(kopf), Dezimalregel{});
    Registertabelle in_abschnitten = ganz;
    std::vector<std::vector<std::string_view>> felder;
    std::vector<Rohzeile> roh;
    for (const Zeile& zeile : zeilen)
        felder.emplace_back(zeile.felder.begin(), zeile.felder.end());
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        roh.emplace_back();
        roh.back().felder = felder[i];
        roh.back().werte = zeilen[i].werte;
        roh.back().meldung = zeilen[i].meldung;
        roh.back().zeile = zeilen[i].zeile;
        ganz.Anhaengen(roh.back());
    }
    // Room for the text of the first three rows only: the others do not fit
    // their places.
    in_abschnitten.Platz_Machen(zeilen.size(), 320);
    Registertabelle::Abschnitt hinten = in_abschnitten.Abschnitt_Fuellen(3, zeilen.size() - 3, 300, 320);
    Registertabelle::Abschnitt vorne = in_abschnitten.Abschnitt_Fuellen(0, 3, 0, 300);
    Zeilenergebnis ergebnis;
    for (std::size_t n = 0; n < zeilen.size(); ++n) {
        const std::size_t i = (n + 3) % zeilen.size();
        Zeile_Bewerten(roh[i], ganz.Spaltenzuordnung(), ganz.Regel(), ergebnis);
        (i < 3 ? vorne : hinten).Anhaengen(roh[i], ergebnis);
    }
    ASSERT_TRUE(in_abschnitten.Uebernehmen(std::move(vorne)));
    ASSERT_TRUE(in_abschnitten.Uebernehmen(std::move(hinten)));
    in_abschnitten.Abschnitte_Beenden();
    for (const Registertabelle* t : {&ganz, &in_abschnitten}) {
        ASSERT_EQ(t->Zeilen(), zeilen.size());
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const Zeile& zeile = zeilen[i];
            ASSERT_EQ(t->Felder(i), zeile.felder.size()) << i;
            for (std::size_t spalte = 0; spalte < zeile.felder.size(); ++spalte)
                ASSERT_EQ(t->Feld(i, spalte), zeile.felder[spalte]) << i << "/" << spalte;
            EXPECT_EQ(t->Feld(i, zeile.felder.size()), "");
            for (std::size_t spalte = 0; spalte < zeile.werte.size(); ++spalte) {
                EXPECT_EQ(t->Wert(i, spalte).datum, zeile.werte[spalte].datum);
                EXPECT_EQ(std::isnan(t->Wert(i, spalte).zahl), std::isnan(zeile.werte[spalte].zahl));
            }
            EXPECT_EQ(t->Quellzeile(i), zeile.zeile);
            if (!zeile.meldung.empty()) {
                EXPECT_EQ(t->Ergebnis(i, ',').fehler, zeile.meldung);
            }
        }
        EXPECT_EQ(t->Wert(4, 1).zahl, 0.5);
        EXPECT_EQ(t->Zustand(0), Zeilenergebnis::Art::Bewertet);
        EXPECT_EQ(t->Zustand(1), Zeilenergebnis::Art::Leer);
        for (const Zeilenergebnis::Art art :
             {Zeilenergebnis::Art::Bewertet, Zeilenergebnis::Art::Fehlerhaft, Zeilenergebnis::Art::Leer})
            EXPECT_EQ(t->Anzahl(art), ganz.Anzahl(art));
        EXPECT_EQ(t->Zahl(0, Ergebnisfeld::QBW), ganz.Zahl(0, Ergebnisfeld::QBW));
    }
}

// A section that gets other rows than room was made for is refused: the
// file was not what its first pass read.
TEST(Registertabelle, AbschnittMitAnderenZeilen)
{
    const std::vector<std::string_view> kopf = {"Stoff", "MAK"};
    const std::vector<std::string_view> felder = {"A", "1"};
    Rohzeile roh;
    roh.felder = felder;
    roh.zeile = 2;
    Zeilenergebnis ergebnis;
    for (const std::size_t gegeben : {1U, 3U}) {
        Registertabelle t({kopf.begin(), kopf.end()}, *Spalten_Finden(kopf), Dezimalregel{});
        t.Platz_Machen(2, 100);
        Registertabelle::Abschnitt abschnitt = t.Abschnitt_Fuellen(0, 2, 0, 100);
        for (std::size_t i = 0; i < gegeben; ++i) {
            Zeile_Bewerten(roh, t.Spaltenzuordnung(), t.Regel(), ergebnis);
            abschnitt.Anhaengen(roh, ergebnis);
        }
        const Versuch<void> genommen = t.Uebernehmen(std::move(abschnitt));
        EXPECT_FALSE(genommen) << gegeben;
        EXPECT_EQ(genommen.Art(), Fehlerart::Geaendert);
    }
}

TEST(Registertabelle, EinlesenHaeltAn)
{
    std::string gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
    for (int i = 0; i < 10000; ++i)
        gross += "S;1;0;0;R11\n";
    Speicherquelle quelle(gross);
    Csv_Zeilenquelle zeilen(quelle, ';');
    Registerleser leser(zeilen, Quellform::Csv);
    ASSERT_TRUE(leser.Kopf_Lesen());
    int gefragt = 0;
    Dezimalbelege belege;
    const Registertabelle t = *Tabelle_Lesen(leser, Dezimalregel{}, belege, [&gefragt](std::uint64_t verbraucht) {
        EXPECT_GT(verbraucht, 0u);
        return ++gefragt < 2;
    });
    EXPECT_EQ(t.Zeilen(), 2u * 4096u);
}

TEST(Suchen, OhneGrossUndUmlaute)
{
    const std::pair<const char*, const char*> treffer[] = {
        {"Aceton", "ceto"},  {"ACETON", "aceton"}, {"Lösung", "LÖSUNG"}, {"ÖL", "öl"},
        {"67-64-1", "64-1"}, {"Ätzend", "ätz"},    {"abc", ""},          {"Straße", "straße"}};
    for (const auto& [text, gesucht] : treffer)
        EXPECT_TRUE(Enthaelt(text, Suchtext(gesucht))) << text << " / " << gesucht;
    const std::pair<const char*, const char*> keine[] = {
        {"Aceton", "acetonx"}, {"Losung", "lösung"}, {"", "a"}, {"ab", "ba"}};
    for (const auto& [text, gesucht] : keine)
        EXPECT_FALSE(Enthaelt(text, Suchtext(gesucht))) << text << " / " << gesucht;
}

TEST(Textvergleich, WieEinLeserErwartet)
{
    const char* reihe[] = {"Aceton", "apfel", "Apfelsäure", "Äthanol", "Benzol", "Masse",
                           "Maße",   "Mast",  "Öl",         "Ozon",    "Zink"};
    for (std::size_t i = 0; i + 1 < std::size(reihe); ++i) {
        EXPECT_LT(Textvergleich(reihe[i], reihe[i + 1]), 0) << reihe[i] << " < " << reihe[i + 1];
        EXPECT_GT(Textvergleich(reihe[i + 1], reihe[i]), 0) << reihe[i + 1] << " > " << reihe[i];
    }
    EXPECT_EQ(Textvergleich("Aceton", "Aceton"), 0);
    EXPECT_LT(Textvergleich("Apfel", "apfel"), 0); // equal but for case: by their bytes
    EXPECT_LT(Textvergleich("", "a"), 0);
}

} // namespace
