/*
 * Puts a register into words for a status line: the counts come first, and further parts are
 * joined on where there is something to report. A second function names the inputs without a
 * column.
 */
#include "verzeichnis/Zaehlerstand.h"

#include "verzeichnis/Fremdtext.h"

#include <QStringList>

QString Zaehlerstand(const Registertabelle* tabelle, int angezeigt, std::size_t geaendert)
{
    // Null stands for no register open, so the counts below may use the pointer.
    if (!tabelle)
        return "Kein Verzeichnis geöffnet";
    const std::size_t bewertet = tabelle->Anzahl(Zeilenergebnis::Art::Bewertet);
    const std::size_t fehler = tabelle->Anzahl(Zeilenergebnis::Art::Fehlerhaft);
    QString text = QString("%1 Stoffe, %2 bewertet, %3 mit Fehlern").arg(bewertet + fehler).arg(bewertet).arg(fehler);
    if (const std::size_t luecken = tabelle->Mit_Luecken(); luecken > 0)
        text += QString(", %1 mit Datenlücken").arg(luecken);
    // With 8 rated and 2 failed, 10 shown adds nothing, while 7 shown adds " · 7 angezeigt".
    if (static_cast<std::size_t>(angezeigt) != bewertet + fehler)
        text += QString(" · %1 angezeigt").arg(angezeigt);
    if (geaendert > 0)
        text += QString(" · %1 geändert").arg(geaendert);
    return text;
}

QString Ohne_Spalte(const Registertabelle& tabelle)
{
    QStringList fehlend;
    for (const std::string& angabe : Fehlende_Angaben(tabelle.Spaltenzuordnung(), tabelle.Kopf()))
        fehlend << Fremdtext(angabe);
    return fehlend.isEmpty() ? QString() : "Ohne Spalte im Verzeichnis, in jeder Zeile leer: " + fehlend.join(", ");
}
