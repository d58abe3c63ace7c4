/*
 * Builds an HTML report of one row by appending to a single string: the fields as the register
 * holds them, then what the evaluation made of them. The row is evaluated within the call, and KMR
 * grounds and data gaps are told before the split between rated and unrated rows. An unrated row
 * ends there with its error, a rated one goes on to scores and reasons. Text is escaped before it
 * goes between the tags, by one helper for the register's fields and another for the evaluation's
 * texts.
 */
#include "verzeichnis/Zeilenbericht.h"

#include "evaluation/Bew_Begruenden.h"
#include "evaluation/Bew_Schritte.h"
#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"
#include "register/Zeilenbewertung.h"
#include "verzeichnis/Fremdtext.h"

#include <algorithm>

namespace {

// A field of a megabyte would take the text view minutes to lay out.
constexpr qsizetype Max_Feldzeichen = 2000;
// The name is cut much sooner here than in the table of fields below, where it appears again as a
// field.
constexpr qsizetype Max_Titelzeichen = 120;
// Fields of a register of ten thousand columns would take the view as long.
constexpr std::size_t Max_Felder = 200;

// A text of the register's, as shown beside the panel's own.
QString Html(std::string_view text, qsizetype hoechstens = Max_Feldzeichen)
{
    // Length and cut refer to the raw text, and escaping comes last: cutting escaped text could
    // split an entity such as &amp; in two. A field of 2500 characters gives its first 2000 and "
    // … (2500 Zeichen)".
    const QString feld = Als_QString(text);
    if (feld.size() <= hoechstens)
        return Fremdtext(feld).toHtmlEscaped();
    return (Fremdtext(feld.left(hoechstens)) + QString(" … (%1 Zeichen)").arg(feld.size())).toHtmlEscaped();
}

// What was rated, as a reader says it: "1200 mg/m³, EU-Klasse 2", the value
// to its last digit, not the method's rounded form "1200,00 /EU= 2".
std::string Mak_In_Worten(const Zeilenergebnis& ergebnis, Dezimalzeichen dezimal)
{
    const TBew_Eingabe& eingabe = ergebnis.eingabe;
    // Values below MAK_Schwelle count as no MAK value, so the number itself is not printed for
    // them.
    std::string text = eingabe.MAK_Wert >= MAK_Schwelle ? Format_Kuerzeste(eingabe.MAK_Wert, dezimal) + " mg/m³"
                                                        : std::string("kein MAK-Wert");
    if (ergebnis.mak_fraktion != 0)
        text += std::string(" (") + ergebnis.mak_fraktion + ")";
    if (eingabe.EU_Klasse >= 1)
        text += ", EU-Klasse " + std::to_string(eingabe.EU_Klasse);
    return text;
}

// "R11,R36" as a list is read: "R11, R36"; none: "keine".
std::string Liste_In_Worten(const std::string& codes)
{
    // A lone "-" is how the evaluation writes an empty list.
    if (codes == "-")
        return "keine";
    // Spaces are dropped from the codes before joining, so that "R11, R36" and "R11,R36" both come
    // out with one space after the comma.
    return Als_QString(codes).split(',').replaceInStrings(" ", "").join(", ").toStdString();
}

} // namespace

QString Zeilenbericht(const Registertabelle& tabelle, std::size_t zeile, Dezimalzeichen dezimal)
{
    // For the evaluation's own texts: escaped, but neither shortened nor passed through Fremdtext
    // as the register's fields are in Html.
    const auto zahl = [](const std::string& text) { return Als_QString(text).toHtmlEscaped(); };

    QString html = "<h3>" + Html(tabelle.Feld(zeile, tabelle.Namensspalte()), Max_Titelzeichen) + "</h3><table>";
    const std::size_t spalten = tabelle.Kopf().size();
    // Both limits hold: a register of 3 columns gives 3 lines, one of 250 gives 200 and the note
    // "… und 50 weitere Spalten" below.
    for (std::size_t spalte = 0; spalte < std::min(spalten, Max_Felder); ++spalte)
        html += "<tr><td>" + Html(tabelle.Kopf()[spalte]) + ":&nbsp;</td><td>" + Html(tabelle.Feld(zeile, spalte)) +
                "</td></tr>";
    html += "</table>";
    if (spalten > Max_Felder)
        html += QString("<p>… und %1 weitere Spalten</p>").arg(spalten - Max_Felder);
    html += "<p>Zeile " + QString::number(tabelle.Quellzeile(zeile)) + " der Datei</p>";

    const Zeilenergebnis ergebnis = tabelle.Ergebnis(zeile, dezimal);
    if (ergebnis.kmr) {
        QStringList warum;
        for (const std::string& grund : KMR_Gruende(ergebnis))
            warum << Als_QString(grund);
        html += "<p><b>KMR</b>: krebserzeugend, erbgutverändernd oder fortpflanzungsgefährdend" +
                (warum.isEmpty() ? QString() : " (" + warum.join(", ").toHtmlEscaped() + ")") + "</p>";
    }
    // Settled before the gaps are written, as their wording depends on it: a rated row rests on
    // missing inputs, an unrated one merely lacks them.
    const bool bewertet = ergebnis.art == Zeilenergebnis::Art::Bewertet;
    if (const std::string luecken = Datenluecken_Text(ergebnis.luecken); !luecken.empty())
        html += "<p><b>Datenlücken: " + Als_QString(luecken).toHtmlEscaped() + "</b> – " +
                (bewertet ? "die Bewertung ruht auf fehlenden Angaben" : "das Verzeichnis gibt diese Angaben nicht") +
                "</p>";
    // Leaves before the scores and reasons are read, so the code below may take the row as rated.
    if (!bewertet)
        return html + "<p><b>Nicht bewertet:</b> " + Html(ergebnis.fehler) + "</p>";
    const TBew_Ergebnis& e = ergebnis.ergebnis;
    const TBew_Begruendung b = Zeilenbegruendung(ergebnis, dezimal);
    html += "<p><b>QBW: " + zahl(Format_Fest(e.QBW, 4, dezimal)) + "</b></p>";
    html += "<table><tr><th></th><th align=left>Wert&nbsp;</th><th align=right>Wert auf Normskala</th></tr>";
    // Appends one line of the score table to html, held by reference, so the calls must stand
    // between the table's opening and closing tags. The name goes in as it is and must be plain
    // markup text; value and score are escaped.
    const auto achse = [&](const char* name, const std::string& wert, const std::string& norm) {
        html += QString("<tr><td>") + name + "&nbsp;</td><td>" + zahl(wert) + "&nbsp;</td><td align=right>" +
                zahl(norm) + "</td></tr>";
    };
    achse("MAK", Mak_In_Worten(ergebnis, dezimal), e.Text_Bew_MAK);
    // A class of 0 or less reads "keine"; its score is still shown beside it.
    achse("WGK", ergebnis.eingabe.WGK_Klasse > 0 ? "WGK " + e.Text_WGK : "keine", e.Text_Bew_WGK);
    achse("R-Sätze", Liste_In_Worten(e.Text_R_Werte), e.Text_Bew_R);
    html += "</table><h4>Begründung</h4>";
    const auto saetze = [&](const char* name, const std::vector<std::string>& liste) {
        html += QString("<p><b>") + name + "</b></p><ul>";
        for (const std::string& satz : liste)
            html += "<li>" + zahl(satz) + "</li>";
        html += "</ul>";
    };
    saetze("MAK-Achse", b.MAK);
    saetze("WGK-Achse", b.WGK);
    saetze("R-Achse", b.R);
    return html + "<p>" + zahl(b.QBW) + "</p>";
}
