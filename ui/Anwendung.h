#pragma once

class QApplication;

// What the program sets on its application object before any window
// exists: the title "QBW-Rechner" (task bar, error boxes), the icon, the
// forms' font (Arial, 13 pixels), and stand-ins for the fonts the forms name
// where those are not installed.
void Anwendung_Einrichten(QApplication& anwendung);
