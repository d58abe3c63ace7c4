// Excel workbooks as registers: which sheet, what each kind of cell gives,
// and that damaged or hostile files end in a message, never in a hang or a
// silently wrong value.

#include "dateien/Arbeitsmappe.h"
#include "dateien/Datum.h"
#include "register/Registertabelle.h"
#include "tests/dateien/Paket.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <chrono>
#include <cmath>

namespace {

// The last four lists run in parallel: entry i of zeilen, werte, meldungen and nummern belongs to
// the same delivered row, so an index is a position in the reading, not a row number of the sheet.
// An empty fehler means that opening and reading both went through.
struct Gelesen {
    std::string fehler; // of opening or reading
    QList<Blattinfo> blaetter;
    std::vector<std::vector<std::string>> zeilen;
    std::vector<std::vector<Zellwert>> werte;
    std::vector<std::string> meldungen;
    std::vector<long> nummern;
};

// Opens the workbook from memory and drains one sheet into copies, so the tests can look at
// everything after the reader objects are gone. When opening fails, the lists stay empty and just
// fehler is set; when reading fails midway, the rows delivered before the failure remain.
Gelesen Lesen(const QByteArray& datei, int blatt = 0, char dezimal = ',')
{
    Gelesen g;
    // Declared before the workbook and the sheet source, so it is destroyed after them; they read
    // from it.
    QBuffer puffer;
    puffer.setData(datei);
    puffer.open(QIODevice::ReadOnly);
    Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Oeffnen(puffer, [] { return true; });
    if (!mappe) {
        g.fehler = mappe.Meldung();
        return g;
    }
    g.blaetter = (*mappe)->Blaetter();
    std::unique_ptr<Blattquelle> quelle = (*mappe)->Blatt(blatt, dezimal);
    Rohzeile zeile;
    Versuch<bool> gelesen = true;
    // Two ways out: a failed Versuch ends the loop with an error, while a successful one holding
    // false is the regular end of the sheet. The check after the loop tells them apart.
    while ((gelesen = quelle->Naechste(zeile)) && *gelesen) {
        // The same Rohzeile is handed to each call, so its contents are copied before the next row
        // is fetched.
        g.zeilen.emplace_back(zeile.felder.begin(), zeile.felder.end());
        g.werte.emplace_back(zeile.werte.begin(), zeile.werte.end());
        g.meldungen.emplace_back(zeile.meldung);
        g.nummern.push_back(zeile.zeile);
    }
    if (!gelesen)
        g.fehler = gelesen.Meldung();
    return g;
}

// Builds a whole workbook around one sheet. With the default method 0 the parts are stored
// uncompressed, which Beschaedigt needs to find its text in the archive; the huge sheets pass
// Z_DEFLATED instead.
QByteArray Mit_Blatt(const QByteArray& blatt, int methode = 0, const QByteArray& gemeinsam = Gemeinsam(""))
{
    return Zip(Arbeitsmappe_Teile({{"Blatt", "worksheets/sheet1.xml"}}, gemeinsam) +
                   Teile{{"xl/worksheets/sheet1.xml", blatt}},
               methode);
}

// Cells with t="s" refer to these entries by index from 0. Entry 1 is split into formatted runs
// that must join to "Aceton", and its phonetic hint "X" (rPh) must not become part of the text.
const QByteArray Texte =
    Gemeinsam(R"(<si><t>Stoff</t></si>)"
              R"(<si><r><rPr><b/></rPr><t>Ace</t></r><r><t>ton</t></r><rPh sb="0" eb="1"><t>X</t></rPh></si>)"
              R"(<si><t xml:space="preserve">R11, R36</t></si>)");

// A cell's s attribute is an index into cellXfs: 1 is the built-in date format 14, 2 a custom date
// format with a quoted word in front. In style 3 the d stands inside quotes, so it is literal text
// and the format is no date.
const QByteArray Stile = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="&quot;Tag&quot;\ dd/mm/yyyy"/><numFmt numFmtId="165" formatCode="0.00&quot; d&quot;"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs></styleSheet>)";

TEST(Xlsx, Zellarten)
{
    // Rows 2 and 8 are left out, and one row and its cells carry no reference, so the reader has
    // to derive their positions. Style 9 lies past the four formats in Stile and must leave its 7
    // a plain number.
    const QByteArray blatt = Blatt(
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Gefahrstoffverzeichnis</t></is></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>0</v></c><c r="B3" t="inlineStr"><is><r><t>MA</t></r><r><t>K</t></r></is></c>)"
        R"(<c r="C3" t="inlineStr"><is><t>EU</t></is></c></row>)"
        R"(<row r="4"><c r="A4" t="s"><v>1</v></c><c r="B4"><v>1200.5</v></c><c r="C4" t="n"><v>3</v></c>)"
        R"(<c r="D4" s="1"/><c r="E4" t="s"><v>2</v></c></row>)"
        R"(<row r="5"><c r="A5" t="str"><f>"Form"&amp;"el"</f><v>Formel</v></c><c r="B5"><f>A1*2</f><v>1E-4</v></c>)"
        R"(<c r="C5" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="D5" t="b"><v>1</v></c><c r="E5" t="b"><v>0</v></c></row>)"
        R"(<row r="6"><c r="A6" s="1"><v>45000</v></c><c r="B6" s="2"><v>45000.75</v></c><c r="C6" s="3"><v>2</v></c>)"
        R"(<c r="D6" s="9"><v>7</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>ohne Bezug</t></is></c><c><v>5</v></c></row>)"
        R"(<row r="9"><c r="A9" t="inlineStr"><is><t>Zeile_x000D_Umbruch _x005F_x0041_</t></is></c></row>)");
    const Gelesen g = Lesen(Zip(Arbeitsmappe_Teile({{"Verzeichnis", "worksheets/sheet1.xml"}}, Texte, Stile) +
                                Teile{{"xl/worksheets/sheet1.xml", blatt}}));
    ASSERT_EQ(g.fehler, "");
    ASSERT_EQ(g.zeilen.size(), 7u);
    using Z = std::vector<std::string>;
    EXPECT_EQ(g.zeilen[0], Z{"Gefahrstoffverzeichnis"});
    EXPECT_EQ(g.zeilen[1], (Z{"Stoff", "MAK", "EU"}));
    // D4 has a style but no value; its empty field keeps E4 in the fifth place. The number 1200.5
    // becomes "1200,5" because Lesen asks for a decimal comma by default.
    EXPECT_EQ(g.zeilen[2], (Z{"Aceton", "1200,5", "3", "", "R11, R36"}));
    EXPECT_EQ(g.werte[2][1].zahl, 1200.5);
    // A text cell and an empty cell both carry NaN as their number, so callers can tell them from
    // a cell that holds 0.
    EXPECT_TRUE(std::isnan(g.werte[2][0].zahl));
    EXPECT_TRUE(std::isnan(g.werte[2][3].zahl));
    // The error value in C5 leaves an empty field, and the reason goes into the row's message.
    // 1E-4 is written out as "0,0001", without an exponent.
    EXPECT_EQ(g.zeilen[3], (Z{"Formel", "0,0001", "", "WAHR", "FALSCH"}));
    EXPECT_EQ(g.meldungen[3], "Zelle C5 enthält den Fehlerwert #DIV/0!");
    // Serial 45000 is 73 days after 44927, 01.01.2023, hence 15.03.2023. The fraction .75 is a
    // time of day and does not show in the text.
    EXPECT_EQ(g.zeilen[4], (Z{"15.03.2023", "15.03.2023", "2", "7"}));
    EXPECT_EQ(g.werte[4][0].zahl, 45000.0);
    EXPECT_TRUE(g.werte[4][0].datum);
    EXPECT_FALSE(g.werte[4][2].datum);
    EXPECT_EQ(g.zeilen[5], (Z{"ohne Bezug", "5"}));
    // The escapes are decoded once: _x000D_ gives a carriage return, and _x005F_ gives an
    // underscore, which leaves "_x0041_" as text. A second pass would wrongly turn that into "A".
    EXPECT_EQ(g.zeilen[6], Z{"Zeile\rUmbruch _x0041_"});
    // The row without a reference follows row 6 and so counts as 7; gaps in the sheet stay gaps in
    // the numbers.
    EXPECT_EQ(g.nummern, (std::vector<long>{1, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(g.meldungen[2], "");
}

// Gnumeric indents the parts of an inline string; the blanks between tags
// are no text.
TEST(Xlsx, EingerueckteTexte)
{
    const Gelesen g =
        Lesen(Mit_Blatt(Blatt("<row r=\"1\">\n  <c r=\"A1\" t=\"inlineStr\">\n    <is>\n      "
                              "<t>Stoff</t>\n    </is>\n  </c>\n  <c r=\"B1\" t=\"inlineStr\">\n    "
                              "<is>\n      <r>\n        <t xml:space=\"preserve\"> R </t>\n      "
                              "</r>\n    </is>\n  </c>\n</row>")));
    ASSERT_EQ(g.fehler, "");
    ASSERT_EQ(g.zeilen.size(), 1u);
    // Blanks inside a t element do count, so " R " keeps both of its own.
    EXPECT_EQ(g.zeilen[0], (std::vector<std::string>{"Stoff", " R "}));
}

// A formula that was never calculated has no value: its row cannot be
// trusted, and says which cell.
TEST(Xlsx, FormelOhneWert)
{
    const Gelesen g = Lesen(Mit_Blatt(
        Blatt(R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2"><f>3.25*1</f></c></row>)"
              R"(<row r="3"><c r="A3"><f>3.25*1</f><v></v></c><c r="B3" t="str"><f>""</f><v></v></c></row>)")));
    ASSERT_EQ(g.zeilen.size(), 2u);
    EXPECT_EQ(g.meldungen[0],
              "Zelle B2 hat eine Formel, deren Wert nie berechnet wurde; bitte die Datei in einem Tabellenprogramm "
              "öffnen und wieder speichern");
    // An empty v in a cell without a type counts as never calculated, just like a missing one.
    // With t="str" the same empty v is a valid result, the empty text.
    EXPECT_TRUE(g.meldungen[1].starts_with("Zelle A3 hat eine Formel")) << g.meldungen[1];
    EXPECT_EQ(g.meldungen[1].find("B3"), std::string::npos) << "an empty text is a value";
}

// Sheets are listed in the workbook's order, hidden ones marked as such.
TEST(Xlsx, BlaetterNachDerArbeitsmappe)
{
    // List order and part names are crossed on purpose: the first sheet lives in sheet2.xml. One
    // target is relative to xl/, the other starts at the package root with a slash, and both must
    // resolve.
    Teile teile =
        Arbeitsmappe_Teile({{"Verzeichnis", "worksheets/sheet2.xml"}, {"Alt", "/xl/worksheets/sheet1.xml"}}, Texte) +
        Teile{{"xl/worksheets/sheet1.xml", Blatt(R"(<row><c t="s"><v>1</v></c></row>)")},
              {"xl/worksheets/sheet2.xml", Blatt(R"(<row><c t="s"><v>0</v></c></row>)")}};
    // Relies on the workbook part being the second one in the list. If the text were not found
    // there, nothing would be replaced and the check that "Alt" is hidden would fail.
    teile[1].second.replace(R"(<sheet name="Alt")", R"(<sheet state="hidden" name="Alt")");
    const Gelesen g = Lesen(Zip(teile));
    EXPECT_EQ(g.fehler, "");
    ASSERT_EQ(g.blaetter.size(), 2);
    EXPECT_EQ(g.blaetter[0].name, "Verzeichnis");
    EXPECT_FALSE(g.blaetter[0].ausgeblendet);
    EXPECT_EQ(g.blaetter[1].name, "Alt");
    EXPECT_TRUE(g.blaetter[1].ausgeblendet);
    ASSERT_EQ(g.zeilen.size(), 1u);
    // Each sheet's single cell points to a different shared text, 0 or 1, so the text read shows
    // which part was opened.
    EXPECT_EQ(g.zeilen[0][0], "Stoff");
    const Gelesen alt = Lesen(Zip(teile), 1);
    ASSERT_EQ(alt.zeilen.size(), 1u);
    EXPECT_EQ(alt.zeilen[0][0], "Aceton");
}

TEST(Xlsx, Datum)
{
    EXPECT_EQ(Datumstext(1, false), "01.01.1900");
    // The 1900 system counts a 29 February 1900 that did not exist, as serial 60. So 59 is 28
    // February and 61 is 1 March, and days from there on are shifted by one.
    EXPECT_EQ(Datumstext(59, false), "28.02.1900");
    EXPECT_EQ(Datumstext(61, false), "01.03.1900");
    EXPECT_EQ(Datumstext(44927, false), "01.01.2023");
    EXPECT_EQ(Datumstext(45323, false), "01.02.2024");
    // In the 1904 system, chosen by the second argument, day 0 is itself a valid date.
    EXPECT_EQ(Datumstext(0, true), "01.01.1904");
    EXPECT_EQ(Datumstext(1, true), "02.01.1904");
    EXPECT_EQ(Datumstext(2958465, false), "31.12.9999");
    // Values that are no day in the calendar give no text at all, rather than a wrong date.
    EXPECT_EQ(Datumstext(-1, false), std::nullopt);
    EXPECT_EQ(Datumstext(NAN, false), std::nullopt);
}

// The bytes of a stored part, changed in place: its CRC no longer matches.
QByteArray Beschaedigt(QByteArray zip, const QByteArray& inhalt)
{
    // The text must stand uncompressed in the archive. For "Stoff Stoff Stoff", 17 bytes long,
    // byte 8 is an "o" and becomes "x". Lengths and offsets stay right and the XML stays well
    // formed, so just the checksum can reveal the change.
    const qsizetype stelle = zip.indexOf(inhalt);
    zip[stelle + inhalt.size() / 2] = zip[stelle + inhalt.size() / 2] == 'x' ? 'y' : 'x';
    return zip;
}

// Each of these files is refused with a German message; none hangs.
TEST(Xlsx, BeschaedigtOderFeindlich)
{
    QByteArray leere_zeilen;
    // Excel's limit is 1048576 rows; these have no cells, so it is the count of rows itself that
    // must be checked.
    for (int i = 1; i <= 1100000; ++i)
        leere_zeilen += "<row r=\"" + QByteArray::number(i) + "\"/>";
    // 128 MiB of blanks, which deflate shrinks to a tiny fraction.
    const QByteArray bombe(128 << 20, ' ');
    const QByteArray gelacht =
        R"(<?xml version="1.0"?><!DOCTYPE lol [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;">]>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&lol2;</t></si></sst>)";
    // A valid workbook; cut in half below, it loses the central directory that a zip file keeps at
    // its end.
    const QByteArray echt = Mit_Blatt(Blatt(""));
    const QByteArray zeile = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Stoff Stoff Stoff</t></is></c></row>)";

    // Each message is a fragment to be found in the error. The references XFE1 and A1048577 lie
    // just one past Excel's last column, XFD, and last row. In the case of the damaged shared
    // texts the sheet is empty, so the damage must be reported even though no cell uses them.
    const std::pair<QByteArray, std::string> faelle[] = {
        {"keine Zip-Datei", "Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt"},
        {echt.left(echt.size() / 2), "Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt"},
        {Zip({{"_rels/.rels", Paketbeziehungen}}), "Die Excel-Datei ist beschädigt: der Teil xl/workbook.xml fehlt"},
        {Zip(Arbeitsmappe_Teile({}, Gemeinsam(""))), "Die Arbeitsmappe enthält kein Tabellenblatt"},
        {Zip(Arbeitsmappe_Teile({{"Blatt", "worksheets/sheet1.xml"}}, gelacht)), "enthält eine DTD"},
        {Mit_Blatt(Blatt(R"(<row><c r="XFE1"><v>1</v></c></row>)")), "der Zellbezug 'XFE1' liegt außerhalb"},
        {Mit_Blatt(Blatt(R"(<row><c r="A1048577"><v>1</v></c></row>)")), "der Zellbezug 'A1048577' liegt außerhalb"},
        {Mit_Blatt(Blatt(leere_zeilen), Z_DEFLATED), "mehr Zeilen, als Excel erlaubt"},
        {Mit_Blatt(Blatt(R"(<row><c r="A1"><v>1</c></row>)")), "das Tabellenblatt ist kein gültiges XML"},
        {Mit_Blatt(Blatt(bombe), Z_DEFLATED), "(eine Zip-Bombe?)"},
        {Beschaedigt(Mit_Blatt(Blatt(zeile)), "Stoff Stoff Stoff"),
         "der Teil xl/worksheets/sheet1.xml ist beschädigt (Prüfsumme oder Länge stimmt nicht)"},
        {Beschaedigt(Mit_Blatt(Blatt(""), 0, Gemeinsam("<si><t>gemeinsamer Text</t></si>")), "gemeinsamer Text"),
         "der Teil xl/sharedStrings.xml ist beschädigt"},
        {Zip(Arbeitsmappe_Teile({{"Blatt", "worksheets/sheet1.xml"}}, Gemeinsam("")) +
             Teile{{"xl/worksheets/sheet1.xml", Blatt("")}, {"xl/worksheets/sheet1.xml", Blatt(zeile)}}),
         "der Teil xl/worksheets/sheet1.xml steht zweimal darin"},
    };
    for (const auto& [datei, meldung] : faelle) {
        // The time taken covers opening and reading together, since a file may be refused at
        // either step.
        const auto beginn = std::chrono::steady_clock::now();
        const Gelesen g = Lesen(datei);
        EXPECT_NE(g.fehler.find(meldung), std::string::npos) << "'" << g.fehler << "', erwartet: " << meldung;
        EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(30));
    }
}

// A cell holds at most what Excel allows; a longer text is cut, marked and
// its row says so. A shared text used many times costs its cut size each
// time, not its whole.
TEST(Xlsx, Zellgrenze)
{
    const QByteArray lang(40000, 'x');
    // The same long text arrives once as a shared and once as an inline string, so both paths must
    // apply the limit.
    const Gelesen g = Lesen(Mit_Blatt(Blatt(R"(<row r="1"><c r="A1" t="s"><v>0</v></c>)"
                                            R"(<c r="B1" t="inlineStr"><is><t>)" +
                                            lang + "</t></is></c></row>"),
                                      0, Gemeinsam("<si><t>" + lang + "</t></si>")));
    ASSERT_EQ(g.zeilen.size(), 1u);
    for (const std::string& zelle : g.zeilen[0]) {
        // size() counts bytes: 32767 single-byte letters plus the three bytes of "…" in UTF-8,
        // 32770 in all.
        EXPECT_EQ(zelle.size(), 32767u + std::string("…").size());
        EXPECT_TRUE(zelle.ends_with("…"));
    }
    // Both cells are named in the one message of their row; the second does not replace the first.
    EXPECT_NE(g.meldungen[0].find("Zelle A1 hat mehr Zeichen, als eine Excel-Zelle fasst (32767)"), std::string::npos);
    EXPECT_NE(g.meldungen[0].find("Zelle B1"), std::string::npos);
}

// A number cell in the MAK column is the number it holds, whatever the
// decimal convention; a text cell follows the convention; a number shown as
// a date is no MAK value at all.
TEST(Xlsx, Zahlzelle_ist_ihre_Zahl)
{
    const QByteArray blatt =
        Blatt(R"(<row><c t="inlineStr"><is><t>Stoff</t></is></c><c t="inlineStr"><is><t>MAK</t></is></c>)"
              R"(<c t="inlineStr"><is><t>EU</t></is></c><c t="inlineStr"><is><t>WGK</t></is></c>)"
              R"(<c t="inlineStr"><is><t>R-Sätze</t></is></c></row>)"
              R"(<row><c t="inlineStr"><is><t>Zahl</t></is></c><c><v>1200.5</v></c><c><v>0</v></c></row>)"
              R"(<row><c t="inlineStr"><is><t>Text</t></is></c><c t="inlineStr"><is><t>0.5</t></is></c>)"
              R"(<c><v>0</v></c></row><row/>)"
              R"(<row><c t="inlineStr"><is><t>Datum</t></is></c><c s="1"><v>45323</v></c></row>)");
    // The same sheet is read under both conventions; the number cell must give the same value each
    // time, while the text "0.5" may not.
    for (const char dezimal : {',', '.'}) {
        QBuffer puffer;
        puffer.setData(Zip(Arbeitsmappe_Teile({{"Blatt", "worksheets/sheet1.xml"}}, Gemeinsam(""), Stile) +
                           Teile{{"xl/worksheets/sheet1.xml", blatt}}));
        puffer.open(QIODevice::ReadOnly);
        auto mappe = Arbeitsmappe::Oeffnen(puffer, [] { return true; });
        ASSERT_TRUE(mappe);
        auto quelle = (*mappe)->Blatt(0, dezimal);
        Registerleser leser(*quelle, Quellform::Tabelle);
        ASSERT_TRUE(leser.Kopf_Lesen());
        Dezimalregel regel;
        regel.zeichen = dezimal;
        Dezimalbelege belege;
        const Registertabelle t = *Tabelle_Lesen(leser, regel, belege, [](std::uint64_t) { return true; });
        ASSERT_EQ(t.Zeilen(), 3u) << "the empty row is no row";
        // The field's text is written with the chosen sign, but the value beside it stays the
        // exact number and is what the MAK is taken from. Reading the text back instead would make
        // the result depend on the convention.
        EXPECT_EQ(t.Feld(0, 1), dezimal == ',' ? "1200,5" : "1200.5");
        EXPECT_EQ(t.Wert(0, 1).zahl, 1200.5);
        EXPECT_EQ(t.Ergebnis(0, ',').eingabe.MAK_Wert, 1200.5);
        // With a decimal comma the text "0.5" is no valid number and the row is marked faulty;
        // with a point it is 0.5.
        if (dezimal == ',')
            EXPECT_EQ(t.Zustand(1), Zeilenergebnis::Art::Fehlerhaft) << t.Ergebnis(1, ',').fehler;
        else
            EXPECT_EQ(t.Ergebnis(1, '.').eingabe.MAK_Wert, 0.5);
        // Serial 45323 has date style 1, so the row is refused and the message shows the date. It
        // is row index 2 because the empty row before it was dropped.
        EXPECT_EQ(t.Ergebnis(2, ',').fehler, "MAK-Wert ist ein Datum: 01.02.2024");
        // Only the text cell tells of a convention.
        EXPECT_EQ(belege.Entscheidung()->zeichen, '.');
    }
}

} // namespace
