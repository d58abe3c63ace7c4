#pragma once

// Shared by the window tests: the application set up as the program under
// test sets it up (`Einrichten`), on the offscreen platform unless told
// otherwise. The locale comes from the environment (ctest runs each test
// under a comma and a point locale), so expected texts are written with ','
// and turned into the locale's form. A test decides the separator as a
// program does at its entry.

#include "regional/Kerntext.h"
#include "regional/Regional.h"

#include <QApplication>
#include <QString>
#include <QTest>

// A number text written with a comma, as the user's locale shows it.
inline QString Lokal(QString text)
{
    return text.replace(QChar(','), Als_QChar(Regionales_Dezimalzeichen()));
}

#define QBW_UI_TEST_MAIN(Klasse, Einrichten)               \
    int main(int argc, char** argv)                        \
    {                                                      \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) \
            qputenv("QT_QPA_PLATFORM", "offscreen");       \
        QApplication anwendung(argc, argv);                \
        Einrichten(anwendung);                             \
        Klasse test;                                       \
        return QTest::qExec(&test, argc, argv);            \
    }
