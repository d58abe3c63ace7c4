#pragma once

// The German words for what the system says went wrong with a file.

#include <string>

// "kein Platz mehr auf dem Datenträger" for ENOSPC, and so on; the system's
// own text for what is rare.
std::string Systemfehler(int fehlernummer);
