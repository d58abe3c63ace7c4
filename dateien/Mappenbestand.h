#pragma once

// What a workbook holds that a save writes over: its parts, which refers to
// which, its sheets and its styles. The small parts a save changes (the
// content types, the relationships, the workbook and its styles) are read
// whole and checked before anything is written; the others (worksheets,
// the texts they share, pictures) are read again, checked, as they are
// copied. A workbook written anew starts from the parts every workbook has,
// and no sheet.

#include "dateien/Beziehungen.h"
#include "dateien/Zippaket.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

// One <sheet> of the workbook part.
struct Mappenblatt {
    QString name;
    QString kennung;      // of the workbook's relationship to it
    long long nummer = 0; // sheetId
    bool ausgeblendet = false;
    bool tabellenblatt = false; // a worksheet, not a chart sheet
};

class Mappenbestand {
public:
    static Mappenbestand Neu();
    // The workbook on `geraet`, which must stay open while it is used.
    // Fails where it is damaged or of a kind this program does not write.
    static Versuch<Mappenbestand> Lesen(QIODevice& geraet);

    // Its parts, by their names in the package, in its order.
    const QStringList& Teile() const { return teile_; }
    // A part read whole; none for those copied as they are read.
    std::optional<QByteArray> Gelesen(const QString& teil) const;
    // Those to be copied, read as a stream; only one at a time.
    std::unique_ptr<Teilstrom> Strom(const QString& teil) const;
    // What the package says a part inflates to: for progress, never more.
    std::uint64_t Angegebene_Groesse(const QString& teil) const;

    const QString& Mappenteil() const { return mappenteil_; }
    // The styles part; none where the workbook has none.
    const QString& Stilteil() const { return stilteil_; }
    // The relationships of `teil`, those of the package for none.
    QList<Beziehung> Beziehungen_Von(const QString& teil) const;
    // The sheets, in the workbook's order, and the one shown when it opens.
    const QList<Mappenblatt>& Blaetter() const { return blaetter_; }
    int Aktives_Blatt() const { return aktiv_; }

private:
    Mappenbestand() = default;
    // Reads the small parts not read yet, and what they say.
    Versuch<void> Einlesen();
    Versuch<QByteArray> Ganz(const QString& teil);
    Versuch<void> Mappe_Einlesen();

    std::unique_ptr<Zippaket> paket_; // none for a new workbook
    QStringList teile_;
    QHash<QString, QByteArray> gelesen_;           // by the part's name in lower case
    QHash<QString, QList<Beziehung>> beziehungen_; // by the name in lower case of the part they are of
    QString mappenteil_;
    QString stilteil_;
    QList<Mappenblatt> blaetter_;
    int aktiv_ = 0;
};

// Why a file is not written over: it cannot be read whole, so its sheets
// would not be kept. For "… konnte nicht gespeichert werden: …".
std::string Nicht_Zu_Erhalten(std::string grund);
