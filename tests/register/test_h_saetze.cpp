// H-statements: the table compiled in, held against its source; reading a
// register's field of them; the R-phrases rated in their place, and the
// reasons that name each step.

#include "catalogue/Data_Unit.h"
#include "catalogue/H_Kategorien.h"
#include "catalogue/H_Saetze.h"
#include "register/Einstufung.h"
#include "register/H_Ableitung.h"
#include "register/H_Satzliste.h"
#include "register/R_Satzliste.h"
#include "register/Register.h"
#include "tests/register/Zeilenprobe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A row ending in tabs gives fewer fields than it has columns, because getline yields nothing
// after the last separator. The fixed size of six makes up for that, so callers may index the
// columns without looking at the count.
std::vector<std::string> Spalten_Der_Zeile(const std::string& zeile)
{
    std::vector<std::string> spalten;
    std::stringstream text(zeile);
    for (std::string spalte; std::getline(text, spalte, '\t');)
        spalten.push_back(spalte);
    // Short rows gain empty strings here and longer ones are cut. Without this, reading s[4] of a
    // row with an empty last column could run past the end of the vector.
    spalten.resize(6);
    return spalten;
}

// Every row of the source file is an entry of the table, in its order, and
// every R-phrase it names is one of the catalogue's.
TEST(H_Tabelle, WieIhreQuelle)
{
    std::ifstream datei(QBW_H_TABELLE);
    ASSERT_TRUE(datei) << QBW_H_TABELLE;
    // The words of the source's fourth column. They are looked up with at(), which throws on a
    // word not listed here, so a misspelt relation fails the test instead of passing as some
    // default.
    const std::map<std::string, Entsprechung> beziehungen = {{"eins", Entsprechung::Eine},
                                                             {"mehrere", Entsprechung::Mehrere},
                                                             {"sinngemaess", Entsprechung::Sinngemaess},
                                                             {"keine", Entsprechung::Keine}};
    std::size_t i = 0;
    for (std::string zeile; std::getline(datei, zeile);) {
        // Skipped lines do not advance i, so comments and blank lines may stand anywhere in the
        // source without shifting the comparison. The test for empty has to come first because the
        // next one reads zeile[0].
        if (zeile.empty() || zeile[0] == '#' || zeile.starts_with("H\tCLP"))
            continue;
        const std::vector<std::string> s = Spalten_Der_Zeile(zeile);
        // Stops the test before the table is indexed: a source with more rows than the table would
        // otherwise read beyond its end.
        ASSERT_LT(i, H_Satz_Anzahl) << zeile;
        // i already points to the next entry after this line, which is why the lookup at the end
        // of the loop is compared with i - 1.
        const TH_Satz& satz = H_Saetze[i++];
        EXPECT_EQ(satz.Code, s[0]);
        EXPECT_EQ(satz.Klasse, s[1]) << s[0];
        std::string r;
        // An entry keeps its R-phrases in fixed slots, and unused ones are empty. Joining the
        // filled ones with single spaces gives the spelling of the source's third column.
        for (const std::string_view code : satz.R)
            if (!code.empty())
                r += (r.empty() ? "" : " ") + std::string(code);
        EXPECT_EQ(r, s[2]) << s[0];
        EXPECT_EQ(satz.Beziehung, beziehungen.at(s[3])) << s[0];
        // The source writes "-" where an entry has no basis, while the table holds an empty text.
        EXPECT_EQ(satz.Grundlage, s[4] == "-" ? "" : s[4]) << s[0];
        // Holds in both directions: an entry with the relation Keine has no R-phrase, and one with
        // any other relation has its first slot filled.
        EXPECT_EQ(satz.R[0].empty(), satz.Beziehung == Entsprechung::Keine) << s[0];
        for (const std::string_view code : satz.R)
            EXPECT_TRUE(code.empty() || R_Satz_Suchen(code)) << s[0] << ": " << code;
        // The lookup must lead back to this very entry. A code standing in the table twice would
        // fail here, since one search cannot return both positions.
        EXPECT_EQ(H_Satz_Suchen(satz.Code), static_cast<int>(i - 1)) << s[0];
    }
    // The check inside the loop catches a table that is too short, this one a table with entries
    // the source lacks.
    EXPECT_EQ(i, H_Satz_Anzahl);
}

// The categories that decide between R-phrases: every row of their source,
// in its order, each naming a statement of the table with more than one
// row of Annex VII behind it and an R-phrase of the catalogue.
TEST(H_Kategorien, WieIhreQuelle)
{
    std::ifstream datei(QBW_H_KATEGORIEN);
    ASSERT_TRUE(datei) << QBW_H_KATEGORIEN;
    std::size_t i = 0;
    for (std::string zeile; std::getline(datei, zeile);) {
        if (zeile.empty() || zeile[0] == '#' || zeile.starts_with("H\tBedingung"))
            continue;
        const std::vector<std::string> s = Spalten_Der_Zeile(zeile);
        ASSERT_LT(i, H_Kategorie_Anzahl) << zeile;
        const TH_Kategorie& kategorie = H_Kategorien[i++];
        EXPECT_EQ(kategorie.H, s[0]);
        EXPECT_EQ(kategorie.Bedingung, s[1]);
        EXPECT_EQ(kategorie.R, s[2]);
        EXPECT_EQ(kategorie.Grundlage, s[3]);
        EXPECT_TRUE(R_Satz_Suchen(kategorie.R)) << kategorie.R;
        const std::optional<int> h = H_Satz_Suchen(kategorie.H);
        ASSERT_TRUE(h) << kategorie.H;
        EXPECT_EQ(H_Saetze[static_cast<std::size_t>(*h)].Beziehung, Entsprechung::Mehrere) << kategorie.H;
    }
    EXPECT_EQ(i, H_Kategorie_Anzahl);
}

// Turns positions in H_Saetze, counted from 0, back into codes in the order of the list, so that a
// failed comparison shows readable text rather than numbers.
std::string Codes(const std::vector<int>& liste)
{
    std::string codes;
    for (const int i : liste)
        codes += (codes.empty() ? "" : " ") + std::string(H_Saetze[static_cast<std::size_t>(i)].Code);
    return codes;
}

// The counterpart for positions in R_Saetze. Catalogue names contain padding blanks, as in "R10 "
// or "R 1", which are removed so that expectations can be written as "R10" and "R1".
std::string R_Codes(const std::vector<int>& liste)
{
    std::string codes;
    for (const int i : liste) {
        std::string code(R_Saetze[i].Name);
        std::erase(code, ' ');
        codes += (codes.empty() ? "" : " ") + code;
    }
    return codes;
}

// One field and what reading it must give. An empty fehler means that the field is readable and
// codes is compared; otherwise only the message counts and codes stays empty. None of the pointers
// may be null, since the test looks at the first character of fehler.
struct Feldfall {
    const char* name;
    const char* feld;
    const char* codes;  // as read, in the field's order
    const char* fehler; // the message where it cannot be read
};

// GoogleTest finds this function by the type of its argument, so it has to stay in the namespace
// of Feldfall. Failures then show the name of the case instead of a dump of the struct's bytes.
void PrintTo(const Feldfall& fall, std::ostream* os)
{
    *os << fall.name;
}

class H_Feld : public testing::TestWithParam<Feldfall> {};
TEST_P(H_Feld, Lesen)
{
    const Feldfall& fall = GetParam();
    H_Angaben angaben;
    angaben.saetze = {7}; // emptied first
    const Versuch<void> gelesen = H_Saetze_Lesen(fall.feld, angaben);
    if (*fall.fehler) {
        ASSERT_FALSE(gelesen);
        EXPECT_EQ(gelesen.Meldung(), fall.fehler);
    } else {
        ASSERT_TRUE(gelesen) << gelesen.Meldung();
        EXPECT_EQ(Codes(angaben.saetze), fall.codes);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Faelle, H_Feld,
    testing::Values(
        Feldfall{"Leer", "", "", ""}, Feldfall{"Strich", " -- ", "", ""}, Feldfall{"kA", "k. A.", "", ""},
        Feldfall{"Komma", "H225, H319,H336", "H225 H319 H336", ""},
        Feldfall{"Leerzeichen", "H225 H319  EUH066", "H225 H319 EUH066", ""},
        Feldfall{"Kombiniert", "H300+H310+H330", "H300 H310 H330", ""},
        Feldfall{"Kombiniert_mit_Leerzeichen", "H301 + H311 + H331; H370", "H301 H311 H331 H370", ""},
        Feldfall{"Zeilen_und_Schraegstrich", "H315/H319\nH335", "H315 H319 H335", ""},
        Feldfall{"Leerzeichen_im_Code", "H 350, EUH 066, h 225", "H350 EUH066 H225", ""},
        Feldfall{"Kleinschreibung", "h350i, euh014", "H350i EUH014", ""},
        Feldfall{"Grossgeschriebenes_i", "H350I", "H350i", ""},
        Feldfall{"Bindestrichform", "H 300-310-330", "H300 H310 H330", ""},
        Feldfall{"Bindestrichform_EUH", "EUH 014-029", "EUH014 EUH029", ""},
        Feldfall{"Nur_Ziffern", "225-319", "H225 H319", ""},
        Feldfall{"Buchstaben_mit_Bedeutung", "H360Fd, H361fd, H360D", "H360Fd H361fd H360D", ""},
        Feldfall{"Buchstaben_falsch_geschrieben", "H360fd", "", "Unbekannter H-Satz: 'H360fd'"},
        Feldfall{"Unbekannt", "H225, H399", "", "Unbekannter H-Satz: 'H399'"},
        Feldfall{"Kein_Code", "Xn", "", "Unbekannter H-Satz: 'Xn'"},
        Feldfall{"Doppelt", "H330, H300+H330", "", "H-Satz doppelt: 'H330'"},
        Feldfall{"Zu_lang", "H3333333333333333333333333333333333333", "",
                 "Unbekannter H-Satz: 'H3333333333333333333333333333333'"},
        // The wording after a code, as safety data sheets give it.
        Feldfall{"Wortlaut",
                 "H225 Flüssigkeit und Dampf leicht entzündbar. H319 Verursacht schwere "
                 "Augenreizung.\nH336 Kann Schläfrigkeit und Benommenheit verursachen.",
                 "H225 H319 H336", ""},
        Feldfall{"Wortlaut_mit_Doppelpunkt",
                 "H302: Gesundheitsschädlich beim Verschlucken; H315: "
                 "Verursacht Hautreizungen",
                 "H302 H315", ""},
        Feldfall{"Wortlaut_endet_auf_h", "H302 Gesundheitsschädlich H315", "H302 H315", ""},
        Feldfall{"Wortlaut_mit_Zahl", "H360 Kann das Kind im Mutterleib schädigen 100 H226", "H360 H226", ""},
        Feldfall{"Kategorie_angeklebt", "H314(1B), H318", "H314 H318", ""},
        Feldfall{"Text_vor_dem_ersten_Code", "Gefahr: H225", "", "Unbekannter H-Satz: 'Gefahr:'"},
        Feldfall{"Unbekannt_im_Wortlaut", "H225 leicht entzündbar H3999", "", "Unbekannter H-Satz: 'H3999'"},
        // Precautionary statements are passed over.
        Feldfall{"P_Saetze", "H225, P210, P305+P351+P338, H319", "H225 H319", ""},
        Feldfall{"P_Satz_zuerst", "P280 Schutzhandschuhe tragen. H315", "H315", ""}));

// What a field names beside its codes: the category of a statement that
// has several R-phrases, and the P-statements, each once.
TEST(H_Feld, KategorienUndP_Saetze)
{
    const struct {
        const char* feld;
        std::uint8_t merkmale;
        const char* p_saetze;
    } faelle[] = {
        {"H314 (1B)", Hautaetzend_1B, ""},
        {"H314 Skin Corr. 1A", Hautaetzend_1A, ""},
        {"H314 (Skin Corr. 1C), H302", Hautaetzend_1C, ""},
        {"H314 Verursacht schwere Verätzungen der Haut (Hautätz. 1B)", Hautaetzend_1B, ""},
        {"H314, H350 (1B)", 0, ""},
        {"H350 (Carc. 1B), H314", 0, ""},
        {"H301 (Acute Tox. 3)", Akut_Toxisch_3, ""},
        {"H225 P210 P233 p210 P301+310", 0, "P210, P233, P301, P310"},
    };
    for (const auto& fall : faelle) {
        H_Angaben angaben;
        ASSERT_TRUE(H_Saetze_Lesen(fall.feld, angaben)) << fall.feld;
        EXPECT_EQ(angaben.merkmale, fall.merkmale) << fall.feld;
        EXPECT_EQ(angaben.p_saetze, fall.p_saetze) << fall.feld;
    }
    EXPECT_EQ(Einstufung_Lesen("Skin Corr. 1B; Acute Tox. 3 (oral); STOT SE 1"), Hautaetzend_1B | Akut_Toxisch_3);
    EXPECT_EQ(Einstufung_Lesen("Akute Tox. 2; Carc. 1B"), Akut_Toxisch_1_2);
    EXPECT_EQ(Einstufung_Lesen("Eye Dam. 1"), 0);
}

// A second field (the EUH column) adds its statements behind the first's;
// one in both counts once, one twice in the same field is a slip.
TEST(H_Feld, Anhaengen)
{
    H_Angaben angaben;
    ASSERT_TRUE(H_Saetze_Lesen("H225, EUH066", angaben));
    ASSERT_TRUE(H_Saetze_Anhaengen("EUH066, EUH019", angaben));
    EXPECT_EQ(Codes(angaben.saetze), "H225 EUH066 EUH019");
    const Versuch<void> doppelt = H_Saetze_Anhaengen("EUH014, EUH014", angaben);
    ASSERT_FALSE(doppelt);
    EXPECT_EQ(doppelt.Meldung(), "H-Satz doppelt: 'EUH014'");
}

// The text of the reasons is compared literally, so any change of wording in the derivation has to
// be made here as well.
struct Ableitungsfall {
    const char* name;
    const char* h;
    const char* r;       // the R-phrases rated in their place
    const char* gruende; // the reasons, joined by " · "
};

void PrintTo(const Ableitungsfall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Ableitung : public testing::TestWithParam<Ableitungsfall> {};
TEST_P(Ableitung, R_Saetze_und_Gruende)
{
    const Ableitungsfall& fall = GetParam();
    H_Angaben h;
    ASSERT_TRUE(H_Saetze_Lesen(fall.h, h));
    std::vector<int> r = {1};
    R_Saetze_Ableiten(h, r);
    EXPECT_EQ(R_Codes(r), fall.r);
    std::string gruende;
    for (const std::string& grund : Ableitung_Begruenden(h))
        gruende += (gruende.empty() ? "" : " · ") + grund;
    EXPECT_EQ(gruende, fall.gruende);
}
INSTANTIATE_TEST_SUITE_P(
    Faelle, Ableitung,
    testing::Values(
        Ableitungsfall{"Eine", "H350", "R45", "H350 → R45 (CLP Anhang VII)"},
        Ableitungsfall{"Ungünstigste", "H330", "R26", "H330 → R26 (CLP Anhang VII, ungünstigste Entsprechung)"},
        Ableitungsfall{"Zwei_R_Saetze", "H360Fd", "R60 R63", "H360Fd → R60, R63 (CLP Anhang VII)"},
        Ableitungsfall{"Keine", "H290, H319", "R36",
                       "H290: keine R-Entsprechung, nicht bewertet · H319 → R36 (CLP Anhang VII)"},
        Ableitungsfall{"Sinngemaess", "H228", "R11", "H228 → R11 (sinngemäß; CLP Anhang VII übersetzt ihn nicht)"},
        Ableitungsfall{"Gleicher_Wortlaut", "EUH066", "R66", "EUH066 → R66 (gleicher Wortlaut, CLP Anhang II)"},
        // Each R-phrase once, however many statements lead to it.
        Ableitungsfall{"Einmal", "H220, H222", "R12",
                       "H220 → R12 (CLP Anhang VII) · H222 → R12 (sinngemäß; CLP Anhang VII übersetzt ihn nicht)"},
        Ableitungsfall{"H400_mit_H410", "H400, H410", "R50/53",
                       "H400: mit H410 zusammen R50/53 (CLP Anhang VII) · H410 → R50/53 (CLP Anhang VII)"},
        Ableitungsfall{"H400_allein", "H400, H411", "R50 R51/53",
                       "H400 → R50 (CLP Anhang VII, ungünstigste Entsprechung) · H411 → R51/53 (CLP Anhang VII)"},
        // The category decides where Annex VII has several rows; without
        // one, the conservative choice holds and says so.
        Ableitungsfall{"H314_ohne_Kategorie", "H314", "R35",
                       "H314 → R35 (ungünstigste Entsprechung; keine Kategorie angegeben)"},
        Ableitungsfall{"H314_1B", "H314 (1B)", "R34", "H314 (Skin Corr. 1B) → R34 (CLP Anhang VII)"},
        Ableitungsfall{"H314_1A", "H314 Skin Corr. 1A", "R35", "H314 (Skin Corr. 1A) → R35 (CLP Anhang VII)"},
        Ableitungsfall{"H314_1C", "H314 (1C)", "R34",
                       "H314 (Skin Corr. 1C) → R34 (nächste Entsprechung; die Kategorie gab es nach 67/548/EWG "
                       "nicht)"},
        Ableitungsfall{"H314_zwei_Kategorien", "H314 (1A/1B)", "R35", "H314 (Skin Corr. 1A) → R35 (CLP Anhang VII)"},
        Ableitungsfall{"Methanol", "H225, H301+H311+H331, H370", "R11 R25 R24 R23 R39/23/24/25",
                       "H225 → R11 (CLP Anhang VII, ungünstigste Entsprechung) · H301 → R25 (CLP Anhang VII) · H311 "
                       "→ R24 (CLP Anhang VII) · H331 → R23 (CLP Anhang VII) · H370 → R39/23/24/25 (CLP Anhang VII; "
                       "daneben Acute Tox. 3: H301, H311, H331, keine Acute Tox. 1 oder 2)"},
        Ableitungsfall{"H370_sehr_giftig", "H330, H311, H370", "R26 R24 R39/26/27/28",
                       "H330 → R26 (CLP Anhang VII, ungünstigste Entsprechung) · H311 → R24 (CLP Anhang VII) · H370 → "
                       "R39/26/27/28 (CLP Anhang VII; daneben Acute Tox. 1 oder 2: H330)"},
        Ableitungsfall{"H370_allein", "H370", "R39/26/27/28",
                       "H370 → R39/26/27/28 (ungünstigste Entsprechung; keine Kategorie angegeben)"}));

// The category may stand in a column of classes instead.
TEST(Ableitung, KategorieAusDerEinstufung)
{
    H_Angaben h;
    ASSERT_TRUE(H_Saetze_Lesen("H314, H370", h));
    h.merkmale |= Einstufung_Lesen("Skin Corr. 1B; Acute Tox. 3; STOT SE 1");
    std::vector<int> r;
    R_Saetze_Ableiten(h, r);
    EXPECT_EQ(R_Codes(r), "R34 R39/23/24/25");
    const std::vector<std::string> gruende = Ableitung_Begruenden(h);
    ASSERT_EQ(gruende.size(), 2U);
    EXPECT_EQ(gruende[1],
              "H370 → R39/23/24/25 (CLP Anhang VII; daneben Acute Tox. 3: laut Einstufung, keine Acute "
              "Tox. 1 oder 2)");
}

// A row of H-statements alone is rated as the row of the R-phrases they
// stand for; a row's own R-phrases come first, and its H-statements are
// then only checked.
TEST(H_Zeile, WieIhreR_Saetze)
{
    // The fields are substance, MAK value, EU class, WGK, R-phrases and H-statements. H330 gives
    // R26, H290 gives nothing, and H410 with H400 gives R50/53 once, which is the list written out
    // in the second row.
    const Zeilenergebnis aus_h = Bewertet({"A", "12,5", "", "2", "", "H330, H290, H410, H400"});
    const Zeilenergebnis aus_r = Bewertet({"A", "12,5", "", "2", "R26, R50/53", ""});
    ASSERT_EQ(aus_h.art, Zeilenergebnis::Art::Bewertet) << aus_h.fehler;
    EXPECT_EQ(aus_h.ergebnis.QBW, aus_r.ergebnis.QBW);
    EXPECT_EQ(aus_h.ergebnis.Norm_MAK, aus_r.ergebnis.Norm_MAK);
    EXPECT_EQ(aus_h.ergebnis.Norm_WGK, aus_r.ergebnis.Norm_WGK);
    EXPECT_EQ(aus_h.eingabe.R_Liste, aus_r.eingabe.R_Liste);
    const TBew_Begruendung gruende = Zeilenbegruendung(aus_h, ',');
    // Four statements give at least four reasons. The check has to stop the test, because the next
    // lines index the vector.
    ASSERT_GE(gruende.R.size(), 4U);
    EXPECT_EQ(gruende.R[0], "H330 → R26 (CLP Anhang VII, ungünstigste Entsprechung)");
    EXPECT_EQ(gruende.R[1], "H290: keine R-Entsprechung, nicht bewertet");

    // R11 is rated alone, so H225 and H350 leave the list unchanged. The KMR flag must come from
    // H350 all the same, as neither R11 nor the empty EU class sets it.
    const Zeilenergebnis beide = Bewertet({"B", "", "", "", "R11", "H225, H350"});
    ASSERT_EQ(beide.art, Zeilenergebnis::Art::Bewertet) << beide.fehler;
    EXPECT_EQ(R_Codes(beide.eingabe.R_Liste), "R11");
    EXPECT_TRUE(beide.kmr);
    EXPECT_EQ(Zeilenbegruendung(beide, ',').R.front(), "H-Sätze nicht bewertet: die Zeile hat R-Sätze");

    // R11 alone would be enough for a rating, but an unreadable H-statement still makes the row
    // faulty.
    const Zeilenergebnis unbekannt = Bewertet({"C", "", "", "", "R11", "H399"});
    EXPECT_EQ(unbekannt.art, Zeilenergebnis::Art::Fehlerhaft);
    EXPECT_EQ(unbekannt.fehler, "Unbekannter H-Satz: 'H399'");

    // H-statements never set the EU class.
    const Zeilenergebnis krebs = Bewertet({"D", "", "", "", "", "H350"});
    EXPECT_EQ(krebs.eingabe.EU_Klasse, 0);
    EXPECT_EQ(R_Codes(krebs.eingabe.R_Liste), "R45");
}

// Values as registers write them: a fraction behind the MAK value, and the
// marks for "nothing" in every rated column.
TEST(Werte, WieSieGeschriebenWerden)
{
    // The mark may follow with or without a blank, in brackets, or behind a unit. It does not
    // change the number, only the first reason.
    const struct {
        const char* mak;
        double wert;
        const char* grund; // the first reason on the MAK axis
    } faelle[] = {
        {"0,1 E", 0.1, "MAK-Wert für die einatembare Fraktion (E)"},
        {"10 A", 10, "MAK-Wert für die alveolengängige Fraktion (A)"},
        {"0,1 (E)", 0.1, "MAK-Wert für die einatembare Fraktion (E)"},
        {"2 mg/m³ (A)", 2, "MAK-Wert für die alveolengängige Fraktion (A)"},
        {"0,5E", 0.5, "MAK-Wert für die einatembare Fraktion (E)"},
    };
    for (const auto& fall : faelle) {
        const Zeilenergebnis ergebnis = Bewertet({"A", fall.mak, "", "1", "", ""});
        ASSERT_EQ(ergebnis.art, Zeilenergebnis::Art::Bewertet) << fall.mak << ": " << ergebnis.fehler;
        EXPECT_DOUBLE_EQ(ergebnis.eingabe.MAK_Wert, fall.wert) << fall.mak;
        EXPECT_EQ(Zeilenbegruendung(ergebnis, ',').MAK.front(), fall.grund) << fall.mak;
    }
    // A mark without a number, an unknown letter and a lower-case "e" are errors. They must not
    // pass as an empty value, which would silently rate the row without its MAK value.
    for (const char* kein_wert : {"E", "(A)", "1e", "0,1 X"})
        EXPECT_EQ(Bewertet({"A", kein_wert, "", "1", "", ""}).art, Zeilenergebnis::Art::Fehlerhaft) << kein_wert;

    // WGK stays at 1 so that each row keeps something to rate; a row with nothing in all rated
    // columns is reported as faulty instead.
    for (const char* nichts : {"-", "--", "—", "k.A.", "k. a.", "keine", "Keine"}) {
        const Zeilenergebnis ergebnis = Bewertet({"A", nichts, nichts, "1", nichts, nichts});
        EXPECT_EQ(ergebnis.art, Zeilenergebnis::Art::Bewertet) << nichts << ": " << ergebnis.fehler;
        EXPECT_TRUE(ergebnis.eingabe.R_Liste.empty()) << nichts;
    }
}

} // namespace
