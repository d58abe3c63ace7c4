#pragma once

#include <thread>

class QApplication;

// Connects to the session bus on a thread of its own, once the application
// object exists. Qt's bridge to screen readers connects to it when the first
// control is made and waits there, for milliseconds where the bus has first
// to be looked for; begun early, the connection is made while the window is.
std::jthread Sitzungsbus_Verbinden();

// What the program sets on its application object before any window
// exists: the title "QBW-Rechner" (task bar, error boxes), the icon, the
// forms' font (Arial, 13 pixels), and stand-ins for the fonts the forms name
// where those are not installed.
void Anwendung_Einrichten(QApplication& anwendung);
