/*
 * Reads a field of KMR categories into one classification. KMR_Lesen first settles empty fields
 * and plain yes or no, then folds the text to lower case and splits it into parts such as "k1b".
 * KMR_Teil separates the letters of a part from its category, has Art_Von name the kind, and
 * enters the result into the classification that all parts share. A single part that cannot be
 * read refuses the whole field.
 */
#include "register/KMR_Einstufung.h"

#include "evaluation/Leerraum.h"
#include "register/Felder.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <algorithm>
#include <string>
#include <vector>

int KMR_Einstufung::EU_Klasse() const
{
    // The lower the class, the graver, except that 0 means none: whoever compares classes must
    // rule out Keine first, as KMR_Teil does.
    switch (krebs) {
    case K1A:
    case K1: return 1;
    case K1B: return 2;
    case K2:
    case K3: return 3;
    case Keine: break;
    }
    return 0;
}

std::string_view KMR_Einstufung::Krebs_Text() const
{
    switch (krebs) {
    case K1A: return "K1A";
    case K1B: return "K1B";
    case K2: return "K2";
    case K1: return "K1";
    case K3: return "K3";
    case Keine: break;
    }
    return {};
}

namespace {

enum class KMR_Art { Krebs, Mutagen, Reprotoxisch, Stillzeit, Unbekannt };

// The kind a part names by its letters, as lists write them: K, C, Carc;
// M, Muta; R, RF, RD, Repr; and Lact (the breast-fed child, which makes no
// substance KMR).
KMR_Art Art_Von(std::string_view buchstaben)
{
    // The letters are compared whole and must already be in lower case.
    for (const std::string_view k : {"k", "c", "carc", "kanz"})
        if (buchstaben == k)
            return KMR_Art::Krebs;
    for (const std::string_view m : {"m", "muta", "mut"})
        if (buchstaben == m)
            return KMR_Art::Mutagen;
    for (const std::string_view r : {"r", "rf", "rd", "rfd", "repr", "rep"})
        if (buchstaben == r)
            return KMR_Art::Reprotoxisch;
    if (buchstaben == "l" || buchstaben == "lact")
        return KMR_Art::Stillzeit;
    return KMR_Art::Unbekannt;
}

// One part, "k1b", "muta2", "repr1b", "lact", in lower case without dots:
// where it fits into `einstufung`.
bool KMR_Teil(std::string_view teil, KMR_Einstufung& einstufung)
{
    // The letters end at the first character outside a to z: "repr1b" gives "repr" and "1b",
    // "lact" leaves the category empty.
    std::size_t i = 0;
    while (i < teil.size() && teil[i] >= 'a' && teil[i] <= 'z')
        ++i;
    const KMR_Art art = Art_Von(teil.substr(0, i));
    const std::string_view kategorie = teil.substr(i);
    // Accepted without a trace in the classification, but only bare: "lact2" is refused.
    if (art == KMR_Art::Stillzeit)
        return kategorie.empty();
    const bool clp = kategorie == "1a" || kategorie == "1b" || kategorie == "2";
    switch (art) {
    case KMR_Art::Krebs: {
        KMR_Einstufung::Kategorie k = KMR_Einstufung::Keine;
        if (kategorie == "1a")
            k = KMR_Einstufung::K1A;
        else if (kategorie == "1b")
            k = KMR_Einstufung::K1B;
        else if (kategorie == "2")
            k = KMR_Einstufung::K2;
        else if (kategorie == "1")
            k = KMR_Einstufung::K1;
        else if (kategorie == "3")
            k = KMR_Einstufung::K3;
        else
            return false;
        // The gravest part counts.
        KMR_Einstufung neu = einstufung;
        // The copy serves only to ask for the EU class of k.
        neu.krebs = k;
        // Keine is tested first, since its class 0 would otherwise pass for the gravest. Within a
        // class the order of the enum decides. In "K2, K1B" the class falls from 3 to 2 and K1B
        // replaces K2; in "K1, K1A" both are class 1, and K1A wins because it stands before K1.
        if (einstufung.krebs == KMR_Einstufung::Keine || neu.EU_Klasse() < einstufung.EU_Klasse() ||
            (neu.EU_Klasse() == einstufung.EU_Klasse() && k < einstufung.krebs))
            einstufung.krebs = k;
        return true;
    }
    case KMR_Art::Mutagen:
    case KMR_Art::Reprotoxisch: {
        if (!clp && kategorie != "1" && kategorie != "3")
            return false;
        std::array<char, 4>& ziel = art == KMR_Art::Mutagen ? einstufung.mutagen : einstufung.reprotoxisch;
        // The first part named, or a graver one.
        if (ziel[0] == 0 || kategorie < std::string_view(ziel.data() + 1)) {
            // Sets the other three characters to 0. The loop fills at most two of them, so the
            // last stays 0 and ends the text: "m1b" becomes 'M', '1', 'B', 0.
            ziel = {art == KMR_Art::Mutagen ? 'M' : 'R'};
            for (std::size_t j = 0; j < kategorie.size() && j < 2; ++j)
                ziel[j + 1] = kategorie[j] >= 'a' ? static_cast<char>(kategorie[j] - 'a' + 'A') : kategorie[j];
        }
        return true;
    }
    case KMR_Art::Stillzeit:
    case KMR_Art::Unbekannt: break;
    }
    return false;
}

} // namespace

Versuch<KMR_Einstufung> KMR_Lesen(std::string_view feld)
{
    KMR_Einstufung einstufung;
    if (Ohne_Angabe(feld))
        return einstufung;
    // Case and blanks are gone here, so "Ja" and " X " are recognised as well.
    const std::string schluessel = Schluessel(feld);
    if (schluessel == "nein")
        return einstufung;
    if (schluessel == "ja" || schluessel == "x") {
        einstufung.ohne_kategorie = true;
        return einstufung;
    }
    // Parts in lower case, without dots and notes in brackets: "Carc. 1B"
    // and "K 1B" are one part, "K1B M2" two.
    std::vector<std::string> teile;
    std::string teil;
    int klammern = 0;
    // Empty parts are dropped, so doubled separators do no harm. The clear is needed because a
    // string that was moved from has no specified content.
    const auto ende = [&] {
        if (!teil.empty())
            teile.push_back(std::move(teil));
        teil.clear();
    };
    // "Carc. 1B; M2" runs like this: the dot is skipped, the blank after "carc" joins because no
    // digit has come yet, the semicolon closes "carc1b", and "m2" remains. In "K1B M2" the blank
    // separates, since "k1b" already holds a digit.
    for (const char c : Getrimmt(feld)) {
        if (c == '(' || c == '[')
            ++klammern;
        else if ((c == ')' || c == ']') && klammern > 0)
            --klammern;
        else if (klammern > 0 || c == '.')
            continue;
        else if (c != ',' && c != ';' && c != '/' && c != '+' && c != '\n' && !Ist_Leerraum(c))
            teil += Klein(c);
        // A blank between a kind and its category joins them.
        else if (!Ist_Leerraum(c) || std::any_of(teil.begin(), teil.end(), Ziffer))
            ende();
    }
    // The last part has no separator behind it to close it.
    ende();
    std::string falsch;
    for (const std::string& t : teile)
        if (!KMR_Teil(t, einstufung))
            falsch += (falsch.empty() ? "" : ", ") + t;
    // The message quotes the field as a whole, and what the readable parts gave is discarded.
    if (!falsch.empty())
        return Fehlschlag{
            Fehlerart::Ungueltig,
            "KMR-Einstufung " + Zitiert(Getrimmt(feld)) +
                " nennt keine Kategorie, die sich lesen lässt; gefragt sind Angaben wie K1A, K1B, K2, M2, "
                "R1B (auch Carc. 1B, Muta. 2, Repr. 1B)"};
    return einstufung;
}
