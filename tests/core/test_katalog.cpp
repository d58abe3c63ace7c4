/*
 * Guards the phrase catalogue as data: positions, codes, numbers, scores and texts. Entries run
 * from index 1 to R_Satz_Anzahl with blank slots behind them, and the evaluation tests address
 * phrases by these positions, so a moved entry breaks more than this suite. Rules for the whole
 * table are checked in loops, selected entries against fixed values. For the character set test,
 * CodePoints decodes the UTF-8 texts and InWindows1252 judges each character.
 */
#include "catalogue/Data_Unit.h"
#include "evaluation/Bew_Berechnen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace {

TEST(Katalog, AnzahlUndRaender)
{
    ASSERT_EQ(R_Satz_Anzahl, 130);
    EXPECT_EQ(R_Saetze[1].Name, "R 1");
    EXPECT_EQ(R_Saetze[130].Name, "R68/22");
    // Index and Nr differ because four numbers are left out: 134 − 4 = 130.
    EXPECT_EQ(R_Saetze[130].Nr, 134);
    EXPECT_EQ(R_Saetze[130].Bew_R, 5.04);
}

TEST(Katalog, Codes)
{
    // Single-digit codes have a blank after the R, and R10 has one at its end; both are part of
    // the name.
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(R_Saetze[i].Name, "R " + std::to_string(i));
    EXPECT_EQ(R_Saetze[10].Name, "R10 ");
    EXPECT_EQ(R_Saetze[10].Name.size(), 4u);

    std::set<std::string_view> codes;
    std::size_t laengste = 0;
    int vorige_nummer = 0;
    for (int i = 1; i <= R_Satz_Anzahl; ++i) {
        const std::string_view name = R_Saetze[i].Name;
        EXPECT_TRUE(codes.insert(name).second) << name;
        EXPECT_NE(name, "R13");
        EXPECT_NE(name, "R47");
        laengste = std::max(laengste, name.size());
        // Each phrase number starts its own block: the single phrase, then the
        // combinations that begin with it.
        const int nummer = std::stoi(std::string(name.substr(1)));
        // stoi skips the blank in "R 1" and stops at a slash, so R51/53 belongs to block 51.
        // Numbers may repeat but not fall, and the first entry of a block has no slash.
        EXPECT_GE(nummer, vorige_nummer) << name;
        if (nummer != vorige_nummer) {
            EXPECT_EQ(name.find('/'), std::string_view::npos) << name;
        }
        vorige_nummer = nummer;
    }
    EXPECT_EQ(laengste, 12u);
    EXPECT_LE(laengste, R_Name_Max); // the room the texts of a result reserve
}

TEST(Katalog, GenauEineBewertungJeEintrag)
{
    int mak = 0, wgk = 0, r = 0;
    double max_r = 0, max_mak = 0, max_wgk = 0;
    for (int i = 1; i <= R_Satz_Anzahl; ++i) {
        const TR_Satz& s = R_Saetze[i];
        // The comparisons count as 0 or 1, so a sum of 1 means that the phrase scores on one axis
        // and leaves the other two alone.
        EXPECT_EQ((s.Bew_R != 0) + (s.Bew_MAK != 0) + (s.Bew_WGK != 0), 1) << s.Name;
        // Zero means that the phrase is not on the axis. Stored scores may exceed 7, as 8.01 does;
        // the evaluation applies the upper limit.
        for (double b : {s.Bew_R, s.Bew_MAK, s.Bew_WGK})
            EXPECT_TRUE(b == 0 || (b >= 1 && b <= 8.01)) << s.Name;
        mak += s.Bew_MAK != 0;
        wgk += s.Bew_WGK != 0;
        r += s.Bew_R != 0;
        max_r = std::max(max_r, s.Bew_R);
        max_mak = std::max(max_mak, s.Bew_MAK);
        max_wgk = std::max(max_wgk, s.Bew_WGK);
    }
    EXPECT_EQ(max_r, 8.01);
    EXPECT_EQ(max_mak, 7.32);
    EXPECT_EQ(max_wgk, 6.12);
    // 16 + 7 + 107 covers the 130 entries, and the loop below shows that the seven on the WGK axis
    // are 102 to 108.
    EXPECT_EQ(mak, 16);
    EXPECT_EQ(wgk, 7);
    EXPECT_EQ(r, 107);
    for (int i = 102; i <= 108; ++i)
        EXPECT_NE(R_Saetze[i].Bew_WGK, 0.0) << R_Saetze[i].Name;
}

TEST(Katalog, EinzelneWerte)
{
    // Differs from 6.4 by about 1e-7. The exact comparison prevents it from being evened out to
    // match entries 59 and 60.
    EXPECT_EQ(R_Saetze[62].Bew_R, 6.40000009536743);
    EXPECT_NE(R_Saetze[62].Bew_R, 6.4);
    EXPECT_EQ(R_Saetze[59].Bew_R, 6.4);
    EXPECT_EQ(R_Saetze[60].Bew_R, 6.4);
    EXPECT_EQ(R_Saetze[66].Name, "R39/26/27/28");
    EXPECT_EQ(R_Saetze[66].Bew_R, 8.01);
    EXPECT_EQ(R_Saetze[74].Name, "R40/20/21");
    EXPECT_EQ(R_Saetze[74].Bew_R, 5.23);
    EXPECT_EQ(R_Saetze[75].Name, "R40/20/22");
    EXPECT_EQ(R_Saetze[75].Bew_R, 5.16);
    EXPECT_NE(R_Saetze[74].Nr, R_Saetze[75].Nr);
    EXPECT_EQ(R_Saetze[28].Bew_MAK, 5.0);
    EXPECT_EQ(R_Saetze[105].Bew_WGK, 5.31);
    EXPECT_EQ(R_Saetze[60].Nr, 81);
}

TEST(Katalog, Nummern)
{
    std::set<std::int32_t> nummern;
    for (int i = 1; i <= R_Satz_Anzahl; ++i)
        EXPECT_TRUE(nummern.insert(R_Saetze[i].Nr).second) << R_Saetze[i].Name;
    // Unique numbers from 1 to 134 without these four leave exactly 130, so there is no other gap.
    for (std::int32_t fehlt : {35, 70, 75, 77})
        EXPECT_EQ(nummern.count(fehlt), 0u) << fehlt;
    EXPECT_EQ(*nummern.begin(), 1);
    EXPECT_EQ(*nummern.rbegin(), 134);
}

TEST(Katalog, LeereSlots)
{
    // Slots after the last phrase can be read and are blank.
    for (int i = R_Satz_Anzahl + 1; i <= TR_Saetze::Slots; ++i) {
        const TR_Satz& s = R_Saetze[i];
        EXPECT_EQ(s.Nr, 0);
        EXPECT_TRUE(s.Name.empty());
        EXPECT_TRUE(s.Beschreibung.empty());
        EXPECT_EQ(s.Bew_R + s.Bew_MAK + s.Bew_WGK, 0.0);
    }
}

TEST(Katalog, ZitierteBeschreibungen)
{
    const std::pair<int, std::string_view> zitate[] = {
        {1, "In trockenem Zustand explosionsgefährlich"},
        {10, "Entzündlich"},
        {14, "Reagiert heftig mit Wasser unter Bildung hochentzündlicher Gase"},
        {21, "Gesundheitsschädlich beim Einatmen"},
        {23, "Gesundheitsschädlich beim Einatmen, Verschlucken und Berührung mit der Haut"},
        {71, "Verdacht auf krebserzeugende Wirkung"},
        {72, "Gesundheitsschädlich: Möglichkeit irreversiblen Schadens durch Einatmen"},
        {74, "Gesundheitsschädlich: Möglichkeit irreversiblen Schadens durch Einatmen und bei Berührung mit der Haut"},
        {75, "Gesundheitsschädlich: Möglichkeit irreversiblen Schadens durch Einatmen und durch Verschlucken"},
        {76, "Gesundheitsschädlich: Möglichkeit irreversiblen Schadens bei Berührung mit der Haut"},
        {77,
         "Gesundheitsschädlich: Möglichkeit irreversiblen Schadens bei Berührung mit der Haut und durch "
         "Verschlucken"},
        {78, "Gesundheitsschädlich: Möglichkeit irreversiblen Schadens durch Verschlucken"},
        {83, "Explosionsgefahr bei Erhitzen unter Einschluß"},
        {105, "Giftig für Wasserorganismen, kann in Gewässern längerfristig schädliche Wirkungen haben"},
        {123, "Irreversibler Schaden möglich"},
        {126,
         "Gesundheitsschädlich: Möglichkeit irreversiblen Schadens durch Einatmen, Berührung mit der Haut und "
         "durch Verschlucken"},
    };
    for (const auto& [index, text] : zitate)
        EXPECT_EQ(R_Saetze[index].Beschreibung, text) << index;
}

TEST(Katalog, R68KombinationenWieR40)
{
    for (int i = 124; i <= 130; ++i) {
        // Cuts off R68 or R40 and leaves the combination: R68/22 gives /22.
        const std::string_view suffix = R_Saetze[i].Name.substr(3);
        int gefunden = 0;
        for (int j = 72; j <= 78; ++j) {
            if (R_Saetze[j].Name.substr(3) == suffix) {
                EXPECT_EQ(R_Saetze[i].Beschreibung, R_Saetze[j].Beschreibung) << R_Saetze[i].Name;
                ++gefunden;
            }
        }
        // Without this count a suffix that matches nothing would pass unnoticed.
        EXPECT_EQ(gefunden, 1) << R_Saetze[i].Name;
    }
    EXPECT_NE(R_Saetze[123].Beschreibung, R_Saetze[71].Beschreibung);
}

// Every code point of a UTF-8 text, or -1 where the bytes are not UTF-8.
std::vector<long> CodePoints(std::string_view text)
{
    std::vector<long> punkte;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The leading bits give the number of bytes that follow: 110 one, 1110 two, 11110 three. A
        // byte that cannot lead gives -1.
        int folge = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A longer sequence needs its last byte inside the text: 0xC3 alone has 0 + 1 >= 1 and
        // ends in -1. For a single byte the limit is one higher, so it does not trip the test.
        if (folge < 0 || i + static_cast<std::size_t>(folge) >= text.size() + (folge == 0)) {
            punkte.push_back(-1);
            return punkte;
        }
        // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07. For ä, stored as 0xC3
        // 0xA4, the result is 3 << 6 | 0x24 = 0xE4.
        long punkt = folge == 0 ? b : b & (0x3F >> folge);
        for (int k = 1; k <= folge; ++k)
            punkt = (punkt << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        punkte.push_back(punkt);
        i += static_cast<std::size_t>(folge) + 1;
    }
    return punkte;
}

bool InWindows1252(long punkt)
{
    // Characters that Windows-1252 keeps in bytes 0x80 to 0x9F. Their code points lie above 0xFF,
    // so they are listed one by one. The -1 from CodePoints matches nothing here and makes the
    // test fail.
    static const std::set<long> extra = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                         0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                         0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    return (punkt >= 0x20 && punkt < 0x7F) || (punkt >= 0xA0 && punkt <= 0xFF) || extra.count(punkt) > 0;
}

TEST(Katalog, TexteInWindows1252Darstellbar)
{
    // Requires at least one ä or ß, so a table that lost its non-ASCII letters cannot pass.
    bool umlaut = false;
    for (int i = 1; i <= R_Satz_Anzahl; ++i) {
        for (std::string_view text : {R_Saetze[i].Name, R_Saetze[i].Beschreibung}) {
            EXPECT_FALSE(text.empty()) << i;
            for (long punkt : CodePoints(text)) {
                EXPECT_TRUE(InWindows1252(punkt)) << i << ": " << text;
                umlaut = umlaut || punkt == 0xE4 || punkt == 0xDF;
            }
        }
    }
    EXPECT_TRUE(umlaut);
}

} // namespace
