/*
 * Shows in two combo boxes and a label how the register in view was read, and turns a user's
 * choice into a new read request. Zeigen stores the request in gezeigt_; the handlers of both
 * boxes change a copy and emit it through Gewaehlt, so gezeigt_ stays as it is until Zeigen is
 * called again. Blatt_Anbieten asks in a dialog instead and works from the request it is handed.
 */
#include "verzeichnis/Leseauswahl.h"

#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Programmname.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLabel>

namespace {

// "Komma (aus dem Verzeichnis: „2,5“ in Zeile 7)": the convention and what
// decided it.
QString Dezimalherkunft(const Dezimalentscheidung& entscheidung)
{
    using Grund = Dezimalentscheidung::Grund;
    const QString zeichen = entscheidung.zeichen.Ist(',') ? "Komma" : "Punkt";
    switch (entscheidung.grund) {
    case Grund::Gewaehlt: return zeichen + " (gewählt)";
    case Grund::Feldtrenner: return zeichen + " (die Felder sind durch Kommas getrennt)";
    case Grund::Verzeichnis:
        return zeichen + " (aus dem Verzeichnis: „" + Fremdtext(entscheidung.beleg) + "“ in Zeile " +
               QString::number(entscheidung.zeile) + ")";
    case Grund::Regional: break;
    }
    return zeichen + " (Regionaleinstellungen)";
}

QString Blattname(const Blattinfo& blatt)
{
    return blatt.ausgeblendet ? Fremdtext(blatt.name) + " (ausgeblendet)" : Fremdtext(blatt.name);
}

} // namespace

std::string_view Dezimalwahl(Dezimalzeichen andere)
{
    return andere.Ist('.') ? "Dezimaltrennzeichen „Punkt“ wählen" : "Dezimaltrennzeichen „Komma“ wählen";
}

Leseauswahl::Leseauswahl(QComboBox& konvention, QComboBox& blatt, QLabel& blattbeschriftung, QLabel& herkunft,
                         QWidget& fenster)
    : QObject(&fenster), konvention_(konvention), blatt_(blatt), blattbeschriftung_(blattbeschriftung),
      herkunft_(herkunft), fenster_(fenster)
{
    herkunft_.setObjectName("Dezimalherkunft");
    herkunft_.setToolTip("Wie das Verzeichnis Zahlen schreibt, und was das entschieden hat");
    // The signal activated comes only from the user's own choice, so Zeigen can fill and set the
    // boxes without asking for another reading.
    connect(&konvention_, &QComboBox::activated, this, &Leseauswahl::Konvention_Gewaehlt);
    connect(&blatt_, &QComboBox::activated, this, &Leseauswahl::Blatt_Gewaehlt);
}

void Leseauswahl::Zeigen(const Leseauftrag& auftrag, const Ladeergebnis& gezeigt, Dezimalzeichen anzeige)
{
    gezeigt_ = auftrag;
    const bool geladen = static_cast<bool>(gezeigt.tabelle);
    // Index 0 is the comma and 1 the point, as Konvention_Gewaehlt reads them back. With no table
    // loaded, `anzeige` decides.
    konvention_.setCurrentIndex((geladen ? gezeigt.konvention.zeichen : anzeige.Fuer_Dateien()).Ist(',') ? 0 : 1);
    herkunft_.setText(geladen ? "Dezimaltrennzeichen: " + Dezimalherkunft(gezeigt.konvention) : QString());
    blatt_.clear();
    for (const Blattinfo& blatt : gezeigt.blaetter)
        blatt_.addItem(Blattname(blatt));
    // Only after the items are in, since an empty box has no index to select.
    blatt_.setCurrentIndex(gezeigt.blatt);
    const bool mehrere_blaetter = geladen && gezeigt.blaetter.size() > 1;
    blattbeschriftung_.setVisible(mehrere_blaetter);
    blatt_.setVisible(mehrere_blaetter);
}

void Leseauswahl::Blatt_Anbieten(const Ladeergebnis& ergebnis, const Leseauftrag& auftrag)
{
    // A request that already names a sheet is not asked about again, so a chosen sheet without a
    // register does not bring the question back.
    if (ergebnis.blaetter.size() < 2 || auftrag.blatt)
        return;
    QStringList namen;
    for (const Blattinfo& blatt : ergebnis.blaetter)
        namen << Blattname(blatt);
    bool gewaehlt = false;
    const QString name = QInputDialog::getItem(&fenster_, Programmname(), "Tabellenblatt mit dem Verzeichnis:", namen,
                                               0, false, &gewaehlt);
    if (!gewaehlt)
        return;
    Leseauftrag anders = auftrag;
    // The names were added in the order of `blaetter`, so a position in one is a position in the
    // other.
    anders.blatt = static_cast<int>(namen.indexOf(name));
    emit Gewaehlt(anders);
}

void Leseauswahl::Konvention_Gewaehlt(int index)
{
    // Without a path there is nothing to read again.
    if (gezeigt_.pfad.isEmpty())
        return;
    Leseauftrag auftrag = gezeigt_;
    auftrag.gewaehlte_konvention = Dezimalzeichen(index == 0 ? ',' : '.');
    emit Gewaehlt(auftrag);
}

void Leseauswahl::Blatt_Gewaehlt(int index)
{
    Leseauftrag auftrag = gezeigt_;
    auftrag.blatt = index;
    // Another sheet is another register: its own numbers decide again.
    auftrag.gewaehlte_konvention.reset();
    emit Gewaehlt(auftrag);
}
