/*
 * Turns a decision into text for the record and for the register, and reads the next review back
 * out of a register's entry. Verzeichniseintrag and Naechste_Pruefung belong together: the words
 * "nächste Prüfung" and the date formats written by the one are what the other searches for. Both
 * readers of dates share one pattern and Pruefdatum_Aus, so they accept the same days and months.
 */
#include "verzeichnis/Entscheidung.h"

#include <QRegularExpression>

namespace {

// A day or a month; the day's fields first, then the month's.
const QString Datumsmuster = R"((\d{1,2})\.(\d{1,2})\.(\d{4})|(\d{1,2})/(\d{4}))";

// `erstes` is the number of the pattern's first group within the whole expression: day, month and
// year are groups 0 to 2 from there, month and year of the short form 3 and 4. Whether the first
// group took part tells the forms apart. "3/2027" becomes 01.03.2027 with the text "03/2027";
// "31.2.2027" matches the pattern but is no day, and gives nothing.
std::optional<Pruefdatum> Pruefdatum_Aus(const QRegularExpressionMatch& treffer, int erstes)
{
    const auto zahl = [&](int feld) { return treffer.captured(erstes + feld).toInt(); };
    if (treffer.hasCaptured(erstes)) {
        const QDate tag(zahl(2), zahl(1), zahl(0));
        if (!tag.isValid())
            return std::nullopt;
        return Pruefdatum{tag, tag.toString("dd.MM.yyyy")};
    }
    const QDate monat(zahl(4), zahl(3), 1);
    if (!monat.isValid())
        return std::nullopt;
    return Pruefdatum{monat, monat.toString("MM/yyyy")};
}

} // namespace

QString Entscheidungstext(const Entscheidung& entscheidung)
{
    switch (entscheidung.art) {
    case Entscheidung::Art::Ersatz: return "Ersatz durch " + entscheidung.ersatzstoff;
    case Entscheidung::Art::Kein_Ersatz: return "kein Ersatz";
    case Entscheidung::Art::Offen: break;
    }
    return "offen";
}

Versuch<void> Aufzeichenbar(const Entscheidung& entscheidung)
{
    // An open decision passes without a name; a name of blanks alone counts as missing.
    if (entscheidung.art != Entscheidung::Art::Offen && entscheidung.verantwortlich.trimmed().isEmpty())
        return Fehlschlag{Fehlerart::Ungueltig,
                          "Bitte tragen Sie unter „Verantwortlich“ ein, wer die Entscheidung verantwortet: ohne "
                          "Namen wird eine Entscheidung nicht aufgezeichnet."};
    return {};
}

QStringList Aufzeichnungszeilen(const Entscheidung& entscheidung)
{
    const auto feld = [](const QString& text) {
        const QString wert = text.trimmed();
        return wert.isEmpty() ? QString(24, '_') : wert;
    };
    const QString eignung = entscheidung.eignung_text.trimmed();
    return {"Entscheidung: " + Entscheidungstext(entscheidung),
            "Technische Eignung: " + entscheidung.eignung + (eignung.isEmpty() ? QString() : " – " + eignung),
            "Begründung: " + feld(entscheidung.begruendung),
            "Schutzmaßnahmen: " + feld(entscheidung.schutzmassnahmen),
            "Nächste Prüfung: " + feld(entscheidung.naechste_pruefung),
            "Verantwortlich: " + feld(entscheidung.verantwortlich)};
}

// simplified() also turns line breaks into blanks, which keeps an entry of several lines on the
// register's one line. A field left empty by it is dropped together with its title.
QString Verzeichniseintrag(const Entscheidung& entscheidung, QDate heute)
{
    QStringList teile;
    const auto teil = [&teile](const QString& titel, const QString& text) {
        if (const QString wert = text.simplified(); !wert.isEmpty())
            teile << titel + wert;
    };
    teil("Begründung: ", entscheidung.begruendung);
    const QString eignung = entscheidung.eignung_text.simplified();
    teil("technische Eignung: ", entscheidung.eignung + (eignung.isEmpty() ? QString() : " (" + eignung + ")"));
    teil("Schutzmaßnahmen: ", entscheidung.schutzmassnahmen);
    const std::optional<Pruefdatum> datum = Pruefdatum_Lesen(entscheidung.naechste_pruefung);
    // A readable date is written in its full form, "3/2027" as "03/2027"; an occasion stays in the
    // user's words.
    teil("nächste Prüfung ", datum ? datum->text : entscheidung.naechste_pruefung);
    teil("verantwortlich: ", entscheidung.verantwortlich);
    return heute.toString("dd.MM.yyyy") + ": " + Entscheidungstext(entscheidung) + " – " + teile.join("; ");
}

std::optional<Pruefdatum> Pruefdatum_Lesen(const QString& text)
{
    // Anchored, so that the whole text must be the date: "ab 3/2027" is not taken. Anchoring adds
    // no capturing group, hence the first is still 1.
    static const QRegularExpression muster(QRegularExpression::anchoredPattern(Datumsmuster));
    const QRegularExpressionMatch treffer = muster.match(text.trimmed());
    return treffer.hasMatch() ? Pruefdatum_Aus(treffer, 1) : std::nullopt;
}

std::optional<Pruefdatum> Naechste_Pruefung(const QString& eintrag)
{
    // The outer group does not capture, which keeps the date's groups starting at 1. The colon is
    // optional and case ignored, so the record's "Nächste Prüfung: 03/2027" is found as well. The
    // look ahead refuses a year with a fifth digit instead of cutting it to four.
    static const QRegularExpression muster("nächste Prüfung:?\\s*(?:" + Datumsmuster + ")(?!\\d)",
                                           QRegularExpression::CaseInsensitiveOption);
    std::optional<Pruefdatum> letzte;
    // Each match replaces the one before: an entry naming 03/2026 and later 04/2027 gives 04/2027.
    for (const QRegularExpressionMatch& treffer : muster.globalMatch(eintrag))
        letzte = Pruefdatum_Aus(treffer, 1);
    return letzte;
}
