// Excel workbooks as registers: which sheet, what each kind of cell gives,
// and that damaged or hostile files end in a message, never in a hang.

#include "dateien/Xlsx.h"
#include "register/Registertabelle.h"
#include "tests/dateien/Paket.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <chrono>
#include <cmath>

namespace {

struct Gelesen {
    std::string fehler; // of opening or reading
    QStringList blaetter;
    std::vector<std::vector<std::string>> zeilen;
    std::vector<std::vector<double>> zahlen;
    std::vector<std::string> meldungen;
    std::vector<long> nummern;
};

Gelesen Lesen(const QByteArray& datei, int blatt = 0, char dezimal = ',')
{
    Gelesen g;
    QBuffer puffer;
    puffer.setData(datei);
    puffer.open(QIODevice::ReadOnly);
    Arbeitsmappe mappe;
    if (auto fehler = mappe.Oeffnen(&puffer)) {
        g.fehler = *fehler;
        return g;
    }
    g.blaetter = mappe.Blaetter();
    auto quelle = mappe.Blatt(blatt, dezimal, g.fehler);
    if (!quelle)
        return g;
    Rohzeile zeile;
    while (quelle->Naechste(zeile)) {
        g.zeilen.emplace_back(zeile.felder.begin(), zeile.felder.end());
        g.zahlen.emplace_back(zeile.zahlen.begin(), zeile.zahlen.end());
        g.meldungen.emplace_back(zeile.meldung);
        g.nummern.push_back(zeile.zeile);
    }
    g.fehler = quelle->Lesefehler();
    return g;
}

const QByteArray Texte =
    Gemeinsam(R"(<si><t>Stoff</t></si>)"
              R"(<si><r><rPr><b/></rPr><t>Ace</t></r><r><t>ton</t></r><rPh sb="0" eb="1"><t>X</t></rPh></si>)"
              R"(<si><t xml:space="preserve">R11, R36</t></si>)");

const QByteArray Stile = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="&quot;Tag&quot;\ dd/mm/yyyy"/><numFmt numFmtId="165" formatCode="0.00&quot; d&quot;"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>)";

TEST(Xlsx, Zellarten)
{
    const QByteArray blatt = Blatt(
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Gefahrstoffverzeichnis</t></is></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>0</v></c><c r="B3" t="inlineStr"><is><r><t>MA</t></r><r><t>K</t></r></is></c>)"
        R"(<c r="C3" t="inlineStr"><is><t>EU</t></is></c></row>)"
        R"(<row r="4"><c r="A4" t="s"><v>1</v></c><c r="B4"><v>1200.5</v></c><c r="C4" t="n"><v>3</v></c>)"
        R"(<c r="E4" t="s"><v>2</v></c></row>)"
        R"(<row r="5"><c r="A5" t="str"><f>"Form"&amp;"el"</f><v>Formel</v></c><c r="B5"><f>A1*2</f><v>1E-4</v></c>)"
        R"(<c r="C5" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="D5" t="b"><v>1</v></c><c r="E5" t="b"><v>0</v></c></row>)"
        R"(<row r="6"><c r="A6" s="1"><v>45000</v></c><c r="B6" s="2"><v>45000.75</v></c><c r="C6" s="3"><v>2</v></c>)"
        R"(<c r="D6" s="9"><v>7</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>ohne Bezug</t></is></c><c><v>5</v></c></row>)");
    const Gelesen g = Lesen(Zip(Arbeitsmappe_Teile({{"Verzeichnis", "worksheets/sheet1.xml"}}, Texte, Stile) +
                                Teile{{"xl/worksheets/sheet1.xml", blatt}}));
    ASSERT_EQ(g.fehler, "");
    ASSERT_EQ(g.zeilen.size(), 6u);
    using Z = std::vector<std::string>;
    EXPECT_EQ(g.zeilen[0], Z{"Gefahrstoffverzeichnis"});
    EXPECT_EQ(g.zeilen[1], (Z{"Stoff", "MAK", "EU"}));
    EXPECT_EQ(g.zeilen[2], (Z{"Aceton", "1200,5", "3", "", "R11, R36"}));
    EXPECT_EQ(g.zahlen[2][1], 1200.5);
    EXPECT_TRUE(std::isnan(g.zahlen[2][0]));
    EXPECT_TRUE(std::isnan(g.zahlen[2][3]));
    EXPECT_EQ(g.zeilen[3], (Z{"Formel", "0,0001", "", "WAHR", "FALSCH"}));
    EXPECT_EQ(g.meldungen[3], "Zelle C5 enthält den Fehlerwert #DIV/0!");
    EXPECT_EQ(g.zeilen[4], (Z{"15.03.2023", "15.03.2023", "2", "7"}));
    EXPECT_EQ(g.zahlen[4][0], 45000.0);
    EXPECT_EQ(g.zeilen[5], (Z{"ohne Bezug", "5"}));
    EXPECT_EQ(g.nummern, (std::vector<long>{1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(g.meldungen[2], "");
}

TEST(Xlsx, ErstesBlattNachDerArbeitsmappe)
{
    const Gelesen g = Lesen(Zip(
        Arbeitsmappe_Teile({{"Verzeichnis", "worksheets/sheet2.xml"}, {"Alt", "/xl/worksheets/sheet1.xml"}}, Texte) +
        Teile{{"xl/worksheets/sheet1.xml", Blatt(R"(<row><c t="s"><v>1</v></c></row>)")},
              {"xl/worksheets/sheet2.xml", Blatt(R"(<row><c t="s"><v>0</v></c></row>)")}}));
    EXPECT_EQ(g.fehler, "");
    EXPECT_EQ(g.blaetter, (QStringList{"Verzeichnis", "Alt"}));
    ASSERT_EQ(g.zeilen.size(), 1u);
    EXPECT_EQ(g.zeilen[0][0], "Stoff");
    const Gelesen alt =
        Lesen(Zip(Arbeitsmappe_Teile({{"Verzeichnis", "worksheets/sheet2.xml"}, {"Alt", "/xl/worksheets/sheet1.xml"}},
                                     Texte) +
                  Teile{{"xl/worksheets/sheet1.xml", Blatt(R"(<row><c t="s"><v>1</v></c></row>)")},
                        {"xl/worksheets/sheet2.xml", Blatt("")}}),
              1);
    ASSERT_EQ(alt.zeilen.size(), 1u);
    EXPECT_EQ(alt.zeilen[0][0], "Aceton");
}

TEST(Xlsx, Datum)
{
    EXPECT_EQ(Datumstext(1, false), "01.01.1900");
    EXPECT_EQ(Datumstext(59, false), "28.02.1900");
    EXPECT_EQ(Datumstext(61, false), "01.03.1900");
    EXPECT_EQ(Datumstext(44927, false), "01.01.2023");
    EXPECT_EQ(Datumstext(0, true), "01.01.1904");
    EXPECT_EQ(Datumstext(1, true), "02.01.1904");
    EXPECT_EQ(Datumstext(2958465, false), "31.12.9999");
    EXPECT_EQ(Datumstext(-1, false), std::nullopt);
    EXPECT_EQ(Datumstext(NAN, false), std::nullopt);
}

// Each of these files is refused with a German message; none hangs.
TEST(Xlsx, BeschaedigtOderFeindlich)
{
    const auto mit_blatt = [](const QByteArray& blatt, int methode = 0) {
        return Zip(Arbeitsmappe_Teile({{"Blatt", "worksheets/sheet1.xml"}}, Gemeinsam("")) +
                       Teile{{"xl/worksheets/sheet1.xml", blatt}},
                   methode);
    };
    QByteArray leere_zeilen;
    for (int i = 1; i <= 1100000; ++i)
        leere_zeilen += "<row r=\"" + QByteArray::number(i) + "\"/>";
    const QByteArray bombe(128 << 20, ' ');
    const QByteArray gelacht =
        R"(<?xml version="1.0"?><!DOCTYPE lol [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;">]>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&lol2;</t></si></sst>)";
    QByteArray echt = mit_blatt(Blatt(""));

    const std::pair<QByteArray, std::string> faelle[] = {
        {"keine Zip-Datei", "Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt"},
        {echt.left(echt.size() / 2), "Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt"},
        {Zip({{"_rels/.rels", Paketbeziehungen}}), "Die Excel-Datei ist beschädigt: der Teil xl/workbook.xml fehlt"},
        {Zip(Arbeitsmappe_Teile({}, Gemeinsam(""))), "Die Arbeitsmappe enthält kein Tabellenblatt"},
        {Zip(Arbeitsmappe_Teile({{"Blatt", "worksheets/sheet1.xml"}}, gelacht)), "enthält eine DTD"},
        {mit_blatt(Blatt(R"(<row><c r="XFE1"><v>1</v></c></row>)")), "der Zellbezug 'XFE1' liegt außerhalb"},
        {mit_blatt(Blatt(R"(<row><c r="A1048577"><v>1</v></c></row>)")), "der Zellbezug 'A1048577' liegt außerhalb"},
        {mit_blatt(Blatt(leere_zeilen), Z_DEFLATED), "mehr Zeilen, als Excel erlaubt"},
        {mit_blatt(Blatt(R"(<row><c r="A1"><v>1</c></row>)")), "das Tabellenblatt ist kein gültiges XML"},
        {mit_blatt(Blatt(bombe), Z_DEFLATED), "(eine Zip-Bombe?)"},
    };
    for (const auto& [datei, meldung] : faelle) {
        const auto beginn = std::chrono::steady_clock::now();
        const Gelesen g = Lesen(datei);
        EXPECT_NE(g.fehler.find(meldung), std::string::npos) << "'" << g.fehler << "', erwartet: " << meldung;
        EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(30));
    }
}

// A number cell in the MAK column is the number it holds, whatever the
// decimal convention; a text cell follows the convention.
TEST(Xlsx, Zahlzelle_ist_ihre_Zahl)
{
    const QByteArray blatt =
        Blatt(R"(<row><c t="inlineStr"><is><t>Stoff</t></is></c><c t="inlineStr"><is><t>MAK</t></is></c>)"
              R"(<c t="inlineStr"><is><t>EU</t></is></c><c t="inlineStr"><is><t>WGK</t></is></c>)"
              R"(<c t="inlineStr"><is><t>R-Sätze</t></is></c></row>)"
              R"(<row><c t="inlineStr"><is><t>Zahl</t></is></c><c><v>1200.5</v></c><c><v>0</v></c></row>)"
              R"(<row><c t="inlineStr"><is><t>Text</t></is></c><c t="inlineStr"><is><t>0.5</t></is></c>)"
              R"(<c><v>0</v></c></row><row/>)");
    for (const char dezimal : {',', '.'}) {
        QBuffer puffer;
        puffer.setData(Zip(Arbeitsmappe_Teile({{"Blatt", "worksheets/sheet1.xml"}}, Gemeinsam("")) +
                           Teile{{"xl/worksheets/sheet1.xml", blatt}}));
        puffer.open(QIODevice::ReadOnly);
        Arbeitsmappe mappe;
        ASSERT_EQ(mappe.Oeffnen(&puffer), std::nullopt);
        std::string fehler;
        auto quelle = mappe.Blatt(0, dezimal, fehler);
        Dezimalregel regel;
        regel.zeichen = dezimal;
        Registerleser leser(*quelle, regel, ',', Quellform::Tabelle);
        ASSERT_EQ(leser.KopfLesen(), std::nullopt);
        const Registertabelle t = Einlesen(leser, [](std::uint64_t) { return true; });
        ASSERT_EQ(t.Zeilen(), 2u) << "the empty row is no row";
        EXPECT_EQ(t.Feld(0, 1), dezimal == ',' ? "1200,5" : "1200.5");
        EXPECT_EQ(t.Eingabe(0).MAK_Wert, 1200.5);
        if (dezimal == ',')
            EXPECT_EQ(t.Zustand(1), Zeilenergebnis::Art::Fehlerhaft) << t.Fehler(1);
        else
            EXPECT_EQ(t.Eingabe(1).MAK_Wert, 0.5);
    }
}

} // namespace
