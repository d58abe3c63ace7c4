#include "verzeichnis/Fenstereinstellungen.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

namespace Fenstereinstellungen {

namespace {

QSettings Einstellungen()
{
    return QSettings("QBW-Rechner", "QBW-Verzeichnis");
}

// A column's name as a key: a slash in it would start a group.
QString Spaltenschluessel(const QString& name)
{
    return "Spaltenbreiten/" + QString::fromLatin1(name.toUtf8().toPercentEncoding());
}

} // namespace

void Fenster_Herstellen(QMainWindow& fenster, QSplitter& teilung)
{
    const QSettings einstellungen = Einstellungen();
    fenster.restoreGeometry(einstellungen.value("Fenster/Lage").toByteArray());
    teilung.restoreState(einstellungen.value("Fenster/Teilung").toByteArray());
}

void Fenster_Merken(const QMainWindow& fenster, const QSplitter& teilung)
{
    QSettings einstellungen = Einstellungen();
    einstellungen.setValue("Fenster/Lage", fenster.saveGeometry());
    einstellungen.setValue("Fenster/Teilung", teilung.saveState());
}

bool Spaltenbreite_Herstellen(QHeaderView& kopf, int spalte, const QString& name)
{
    const QVariant breite = Einstellungen().value(Spaltenschluessel(name));
    if (!breite.isValid())
        return false;
    kopf.resizeSection(spalte, breite.toInt());
    return true;
}

void Spaltenbreite_Merken(const QString& name, int breite)
{
    Einstellungen().setValue(Spaltenschluessel(name), breite);
}

QString Ordner()
{
    const QString ordner = Einstellungen().value("Ordner").toString();
    return QFileInfo(ordner).isDir() ? ordner : QString();
}

void Ordner_Merken(const QString& datei)
{
    Einstellungen().setValue("Ordner", QFileInfo(datei).absolutePath());
}

} // namespace Fenstereinstellungen
