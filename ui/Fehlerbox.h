#pragma once

// A handler that fails ends there and shows why in a modal box with the
// error icon, captioned with the application's title; the program goes on.

#include <string>

class QWidget;

void Fehlerbox_Zeigen(QWidget* parent, const std::string& meldung);
