#pragma once

// The qbw program as a user runs it, from a shell: its output and its exit
// status.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct Ergebnis {
    std::string aus;
    int ausgang = -1;
};

// Runs the program under a locale; standard error is dropped unless the
// command redirects it itself.
inline Ergebnis Starten(const std::string& argumente, const std::string& lokal = "de_DE.UTF-8")
{
    const std::string befehl = "LC_ALL=" + lokal + " '" + QBW_PROGRAMM + "' " + argumente;
    Ergebnis ergebnis;
    std::FILE* rohr = popen(befehl.c_str(), "r");
    std::array<char, 4096> puffer{};
    std::size_t n = 0;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), rohr)) > 0)
        ergebnis.aus.append(puffer.data(), n);
    const int status = pclose(rohr);
    ergebnis.ausgang = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}

inline const std::string Fixtures = FIXTURES;
