// qbw: the calculator's evaluation for whole registers of substances.

#include "Katalog.h"
#include "Regionaleinstellung.h"
#include "Register.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* Hilfe =
    "Aufruf:\n"
    "  qbw bewerten [--dezimal , | --dezimal .] [--trennzeichen Z] [DATEI]\n"
    "  qbw katalog [--dezimal , | --dezimal .]\n"
    "  qbw --help | --version\n"
    "\n"
    "bewerten  liest ein Gefahrstoffverzeichnis als CSV (DATEI oder, ohne DATEI\n"
    "          oder mit -, die Standardeingabe) mit den Spalten MAK, EU, WGK und\n"
    "          R-Sätze und schreibt es mit den Spalten MAK-Text, WGK-Text,\n"
    "          R-Sätze-Text, MAK-Norm, WGK-Norm, R-Norm, QBW und Fehler aus.\n"
    "katalog   schreibt den eingebauten Katalog der R-Sätze als CSV.\n"
    "\n"
    "--dezimal Z       Dezimaltrennzeichen der Ausgabe (sonst das der\n"
    "                  Regionaleinstellungen)\n"
    "--trennzeichen Z  Feldtrennzeichen der CSV-Datei (Vorgabe ;), auch \\t für Tab\n"
    "\n"
    "Rückgabewert: 0 alle Zeilen bewertet, 1 Zeilen mit Fehlern, 2 Aufruf- oder\n"
    "Dateifehler.\n";

int Aufruffehler(const std::string& meldung)
{
    std::fprintf(stderr, "qbw: %s\n(qbw --help zeigt den Aufruf)\n", meldung.c_str());
    return Nicht_Bewertbar;
}

struct Optionen {
    std::optional<char> dezimal;
    char trenner = ';';
    std::vector<std::string> dateien;
};

std::optional<std::string> OptionenLesen(const std::vector<std::string_view>& argumente, bool mit_trenner,
                                         Optionen& optionen)
{
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::string_view arg = argumente[i];
        if (arg == "--dezimal" || (mit_trenner && arg == "--trennzeichen")) {
            if (i + 1 == argumente.size())
                return std::string(arg) + " braucht einen Wert";
            std::string_view wert = argumente[++i];
            if (arg == "--dezimal") {
                if (wert != "," && wert != ".")
                    return "--dezimal nimmt , oder .";
                optionen.dezimal = wert[0];
            } else {
                if (wert == "\\t" || wert == "tab")
                    wert = "\t";
                if (wert.size() != 1 || wert == "\"" || wert == "\n" || wert == "\r")
                    return "--trennzeichen nimmt ein einzelnes Zeichen";
                optionen.trenner = wert[0];
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "Unbekannte Option " + std::string(arg);
        } else {
            optionen.dateien.emplace_back(arg);
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> argumente(argv + 1, argv + argc);
    if (argumente.empty())
        return Aufruffehler("Befehl fehlt");
    const std::string_view befehl = argumente.front();
    if (befehl == "--help" || befehl == "-h") {
        std::fputs(Hilfe, stdout);
        return 0;
    }
    if (befehl == "--version") {
        std::printf("qbw %s\n", QBW_VERSION);
        return 0;
    }

    Optionen optionen;
    const std::vector<std::string_view> rest(argumente.begin() + 1, argumente.end());
    if (befehl == "katalog") {
        if (const auto fehler = OptionenLesen(rest, false, optionen))
            return Aufruffehler(*fehler);
        if (!optionen.dateien.empty())
            return Aufruffehler("katalog nimmt keine Datei");
        KatalogSchreiben(stdout, optionen.dezimal.value_or(DezimalAusUmgebung()));
        return 0;
    }
    if (befehl != "bewerten")
        return Aufruffehler("Unbekannter Befehl " + std::string(befehl));

    if (const auto fehler = OptionenLesen(rest, true, optionen))
        return Aufruffehler(*fehler);
    if (optionen.dateien.size() > 1)
        return Aufruffehler("bewerten nimmt höchstens eine Datei");

    std::FILE* ein = stdin;
    const bool datei = !optionen.dateien.empty() && optionen.dateien.front() != "-";
    if (datei) {
        ein = std::fopen(optionen.dateien.front().c_str(), "rb");
        if (!ein) {
            std::fprintf(stderr, "qbw: %s kann nicht gelesen werden: %s\n", optionen.dateien.front().c_str(),
                         std::strerror(errno));
            return Nicht_Bewertbar;
        }
    }
    const int ausgang =
        RegisterBewerten(ein, stdout, stderr, optionen.trenner, optionen.dezimal.value_or(DezimalAusUmgebung()));
    if (datei)
        std::fclose(ein);
    return ausgang;
}
