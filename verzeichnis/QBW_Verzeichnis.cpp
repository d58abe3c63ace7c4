// Start-up of the register window: qbw-verzeichnis [DATEI]

#include "verzeichnis/Verzeichnisanwendung.h"

int main(int argc, char* argv[])
{
    return Verzeichnisanwendung(argc, argv);
}
