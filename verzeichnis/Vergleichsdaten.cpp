#include "verzeichnis/Vergleichsdaten.h"

#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"
#include "register/Vergleich.h"
#include "register/Zeilenbewertung.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Seitensatz.h"

namespace {

QString Zeilen(const std::vector<std::string>& saetze)
{
    QStringList text;
    for (const std::string& satz : saetze)
        text << Als_QString(satz);
    return text.join('\n');
}

} // namespace

Vergleichsdaten Vergleichsdaten_Machen(const Registertabelle& tabelle, const std::vector<std::size_t>& zeilen,
                                       Dezimalzeichen dezimal)
{
    Vergleichsdaten daten;
    const Spalten& spalten = tabelle.Spaltenzuordnung();
    std::vector<Zeilenergebnis> ergebnisse;
    daten.kopf << QString();
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        ergebnisse.push_back(tabelle.Ergebnis(zeilen[i], dezimal));
        daten.rollen << (i == 0 ? QString("Stoff in Verwendung") : QString("Ersatzstoff %1").arg(i));
        daten.namen << Fremdtext(tabelle.Feld(zeilen[i], tabelle.Namensspalte()));
        daten.kopf << daten.rollen.back() + ": " + daten.namen.back();
    }
    const auto zeile = [&](const QString& titel, auto zelle) {
        QStringList z{titel};
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            z << zelle(i);
        daten.zeilen << z;
    };
    const auto feld = [&](std::size_t spalte) {
        return [&, spalte](std::size_t i) { return Fremdtext(tabelle.Feld(zeilen[i], spalte)); };
    };
    // What was rated, by the register's own columns, of those it has.
    for (const Rolle rolle : {Rolle::CAS, Rolle::MAK, Rolle::EU, Rolle::KMR_Einstufung, Rolle::WGK, Rolle::R_Saetze,
                              Rolle::H_Saetze, Rolle::EUH_Saetze, Rolle::Einstufung})
        if (const std::size_t spalte = spalten[rolle]; spalte != Keine_Spalte)
            zeile(Fremdtext(tabelle.Kopf()[spalte]), feld(spalte));

    zeile("KMR", [&](std::size_t i) {
        QStringList gruende;
        for (const std::string& grund : KMR_Gruende(ergebnisse[i]))
            gruende << Als_QString(grund);
        return ergebnisse[i].kmr ? "ja (" + gruende.join(", ") + ")" : QString("nein");
    });

    std::vector<Kandidatenvergleich> vergleiche;
    vergleiche.reserve(ergebnisse.size());
    for (const Zeilenergebnis& ergebnis : ergebnisse)
        vergleiche.push_back(Vergleichen(ergebnisse.front(), ergebnis, dezimal));
    // A score, and for a candidate its sign against the substance in use.
    const auto wert = [&](std::size_t i, double zahl, int stellen, const Achsvergleich& achse) {
        if (ergebnisse[i].art != Zeilenergebnis::Art::Bewertet)
            return QString("nicht bewertet");
        if (i == 0 || !vergleiche[i].verglichen)
            return Als_QString(Format_Fest(zahl, stellen, dezimal));
        // A value the candidate lacks is no low one: no number, no sign.
        return Als_QString(Achsentext(achse, stellen, dezimal));
    };
    const auto norm = [&](const char* titel, double TBew_Ergebnis::*feld, std::size_t achse) {
        zeile(titel, [&, feld, achse](std::size_t i) {
            return wert(i, ergebnisse[i].ergebnis.*feld, 2, vergleiche[i].achsen[achse]);
        });
    };
    norm("MAK-Achse", &TBew_Ergebnis::Norm_MAK, 0);
    norm("WGK-Achse", &TBew_Ergebnis::Norm_WGK, 1);
    norm("R-Achse", &TBew_Ergebnis::Norm_R, 2);
    zeile("QBW", [&](std::size_t i) { return wert(i, ergebnisse[i].ergebnis.QBW, 4, vergleiche[i].qbw); });
    const auto gefahren = [&](const char* titel, std::vector<std::string> Kandidatenvergleich::*liste) {
        zeile(titel, [&, liste](std::size_t i) {
            if (i == 0)
                return QString();
            if (!vergleiche[i].gefahren_bekannt)
                return QString("nicht bekannt, die Einstufung fehlt");
            QStringList texte;
            for (const std::string& gefahr : vergleiche[i].*liste)
                texte << Als_QString(gefahr);
            return texte.isEmpty() ? QString("keine") : texte.join('\n');
        });
    };
    gefahren("Neue Gefahren", &Kandidatenvergleich::neue_gefahren);
    gefahren("Entfallene Gefahren", &Kandidatenvergleich::entfallene_gefahren);
    zeile("Datenlücken", [&](std::size_t i) {
        const std::string luecken = Datenluecken_Text(ergebnisse[i].luecken);
        return luecken.empty() ? QString("keine") : Als_QString(luecken);
    });

    std::vector<TBew_Begruendung> begruendungen;
    begruendungen.reserve(ergebnisse.size());
    for (const Zeilenergebnis& ergebnis : ergebnisse)
        begruendungen.push_back(ergebnis.art == Zeilenergebnis::Art::Bewertet ? Zeilenbegruendung(ergebnis, dezimal)
                                                                              : TBew_Begruendung{});
    const auto begruendung = [&](const char* titel, std::vector<std::string> TBew_Begruendung::*achse) {
        zeile(titel, [&, achse](std::size_t i) {
            return ergebnisse[i].art == Zeilenergebnis::Art::Bewertet ? Zeilen(begruendungen[i].*achse)
                                                                      : Fremdtext(ergebnisse[i].fehler);
        });
    };
    begruendung("Begründung MAK-Achse", &TBew_Begruendung::MAK);
    begruendung("Begründung WGK-Achse", &TBew_Begruendung::WGK);
    begruendung("Begründung R-Achse", &TBew_Begruendung::R);
    zeile("Urteil", [&](std::size_t i) { return i == 0 ? QString() : Fremdtext(vergleiche[i].urteil); });

    for (std::size_t i = 1; i < zeilen.size(); ++i)
        // In one step: a name's own "%3" is not a place for the verdict.
        daten.urteile << QString("Ersatzstoff %1 (%2): %3")
                             .arg(QString::number(i), Fremdtext(tabelle.Feld(zeilen[i], tabelle.Namensspalte())),
                                  Fremdtext(vergleiche[i].urteil));
    return daten;
}

void Vergleich_Setzen(Seitensatz& satz, const Vergleichsdaten& daten)
{
    // The labels whole, the substances in equal shares of what is left,
    // their headings short: they repeat on every page.
    std::vector<Seitensatz::Spalte> spalten{{""}};
    for (const QString& rolle : daten.rollen)
        spalten.push_back({rolle, Seitensatz::Breite(rolle, true)});
    const QList<QStringList> zeilen = QList<QStringList>{QStringList{"Stoff"} + daten.namen} + daten.zeilen;
    for (const QStringList& zeile : zeilen) {
        spalten[0].wort = std::max(spalten[0].wort, Seitensatz::Wortbreite(zeile.front()));
        spalten[0].breite = std::max(spalten[0].breite, Seitensatz::Breite(zeile.front()));
        for (qsizetype i = 1; i < zeile.size() && i < static_cast<qsizetype>(spalten.size()); ++i)
            for (const QString& teil : zeile[i].split('\n'))
                spalten[i].breite = std::max(spalten[i].breite, Seitensatz::Breite(teil));
    }
    satz.Tabelle(spalten);
    for (const QStringList& zeile : zeilen)
        satz.Zeile(zeile);
    satz.Tabelle_Ende();
    QString urteile = "<h4>Urteil</h4><ul>";
    for (const QString& urteil : daten.urteile)
        urteile += "<li>" + urteil.toHtmlEscaped() + "</li>";
    satz.Absatz(urteile + "</ul>");
}
