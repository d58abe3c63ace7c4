// A text copied from a safety data sheet: the R-phrases it gives the
// calculator's list, in its order, and what it names that gives none.

#include "catalogue/Data_Unit.h"
#include "register/Gefahrenhinweise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Verbunden(const std::vector<std::string>& teile)
{
    std::string text;
    for (const std::string& teil : teile)
        text += (text.empty() ? "" : " ") + teil;
    return text;
}

std::string R_Codes(const std::vector<int>& liste)
{
    std::vector<std::string> codes;
    for (const int i : liste) {
        std::string code(R_Saetze[i].Name);
        std::erase(code, ' ');
        codes.push_back(code);
    }
    return Verbunden(codes);
}

// The statements of the text that have no R-phrase.
std::string Ohne_R(const Gefahrenhinweise& gelesen)
{
    std::vector<std::string> codes;
    for (const Ableitungsschritt& schritt : gelesen.ableitung)
        if (schritt.r.empty())
            codes.push_back(schritt.code);
    return Verbunden(codes);
}

struct Textfall {
    const char* name;
    const char* text;
    const char* r;         // the phrases for the list, in their order
    const char* ohne_r;    // statements without an R-phrase
    const char* unbekannt; // codes that are none
};

void PrintTo(const Textfall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Gefahrenhinweistext : public testing::TestWithParam<Textfall> {};
TEST_P(Gefahrenhinweistext, Lesen)
{
    const Textfall& fall = GetParam();
    const Gefahrenhinweise gelesen = Gefahrenhinweise_Lesen(fall.text);
    EXPECT_EQ(R_Codes(gelesen.r_saetze), fall.r);
    EXPECT_EQ(Ohne_R(gelesen), fall.ohne_r);
    EXPECT_EQ(Verbunden(gelesen.unbekannt), fall.unbekannt);
}
INSTANTIATE_TEST_SUITE_P(
    Faelle, Gefahrenhinweistext,
    testing::Values(
        Textfall{"Liste", "H225, H319, H336", "R11 R36 R67", "", ""},
        Textfall{"Datenblatt_mit_Ueberschrift_und_Wortlaut",
                 "2.2 Kennzeichnungselemente\nGefahrenhinweise:\nH314 Verursacht schwere Verätzungen der Haut und "
                 "schwere Augenschäden. (1B)\nH290 Kann gegenüber Metallen korrosiv sein.\nSicherheitshinweise:\n"
                 "P280 Schutzhandschuhe/Schutzkleidung tragen.\nP301+P330+P331 BEI VERSCHLUCKEN: Mund ausspülen.",
                 "R34", "H290", ""},
        Textfall{"Methanol", "H225, H301+H311+H331, H370", "R11 R25 R24 R23 R39/23/24/25", "", ""},
        Textfall{"R_und_H_gemischt", "R11, H319; R67", "R11 R36 R67", "", ""},
        Textfall{"R_Satz_den_auch_ein_H_Satz_gibt", "H225 R11 R36", "R11 R36", "", ""},
        // Section 2.1 writes the class before the code.
        Textfall{"Klassen_vor_den_Codes",
                 "Flam. Liq. 2; H225\nSkin Corr. 1B; H314\nAcute Tox. 3; H301\nSTOT SE 1; H370",
                 "R11 R34 R25 R39/23/24/25", "", ""},
        Textfall{"Zweimal_genannt",
                 "2.1 Einstufung: H225\n2.2 Gefahrenhinweise: H225 Flüssigkeit und Dampf leicht entzündbar.", "R11", "",
                 ""},
        Textfall{"Unbekannt", "H399, R13, H225, H399", "R11", "", "H399 R13"},
        Textfall{"EUH", "EUH066, EUH 208", "R66", "EUH208", ""},
        Textfall{"H400_mit_H410", "H400, H225, H410", "R50/53 R11", "", ""},
        Textfall{"Bindestrichform", "H 300-310-330; R 11-36/38", "R28 R27 R26 R11 R36/38", "", ""},
        Textfall{"Strich_vor_dem_Wortlaut",
                 "H225 - Flüssigkeit und Dampf leicht entzündbar.\nH319 – Verursacht "
                 "schwere Augenreizung.",
                 "R11 R36", "", ""},
        Textfall{"Kleinschreibung_und_Zeilenenden", "h225\r\nr36/38\r\n", "R11 R36/38", "", ""},
        Textfall{"Formeln_und_Woerter", "Reagiert mit H2O heftig. R-Sätze: keine. H-Sätze: H261", "R15", "", ""},
        Textfall{"Nur_P_Saetze", "Sicherheitshinweise: P210, P280", "", "", ""}, Textfall{"Leer", "", "", "", ""}),
    [](const testing::TestParamInfo<Textfall>& info) { return std::string(info.param.name); });

// Each statement says how it is rated, in the text's order; H400 beside
// H410 is rated by the one R50/53 of both.
TEST(Gefahrenhinweistext, Ableitung)
{
    const Gefahrenhinweise gelesen =
        Gefahrenhinweise_Lesen("H410 Sehr giftig für Wasserorganismen. H290 H400 H314 Skin Corr. 1B");
    ASSERT_EQ(gelesen.ableitung.size(), 4U);
    const char* const codes[] = {"H410", "H290", "H400", "H314"};
    const char* const r[] = {"R50/53", "", "R50/53", "R34"};
    const char* const gruende[] = {"H410 → R50/53 (CLP Anhang VII)", "H290: keine R-Entsprechung, nicht bewertet",
                                   "H400: mit H410 zusammen R50/53 (CLP Anhang VII)",
                                   "H314 (Skin Corr. 1B) → R34 (CLP Anhang VII)"};
    for (std::size_t i = 0; i < gelesen.ableitung.size(); ++i) {
        EXPECT_EQ(gelesen.ableitung[i].code, codes[i]);
        EXPECT_EQ(R_Codes(gelesen.ableitung[i].r), r[i]) << codes[i];
        EXPECT_EQ(gelesen.ableitung[i].grund, gruende[i]);
    }
    EXPECT_EQ(R_Codes(gelesen.r_saetze), "R50/53 R34");
}

} // namespace
