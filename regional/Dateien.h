/*
 * Adapts an already open file descriptor to the core's reading and writing interfaces. Neither
 * class closes it, so the caller keeps it open while the object is used. Fehlernummer() stays 0
 * until a call fails.
 */
#pragma once

// Files and standard streams as the register core's sources and sinks.

#include "register/Csv.h"

#include <string>

class Dateiquelle : public Quelle {
public:
    explicit Dateiquelle(int fd) : fd_(fd) {}
    std::ptrdiff_t Lesen(char* ziel, std::size_t hoechstens) override;
    int Fehlernummer() const { return fehlernummer_; }

private:
    int fd_;
    int fehlernummer_ = 0;
};

class Dateisenke : public Senke {
public:
    explicit Dateisenke(int fd) : fd_(fd) {}
    bool Schreiben(std::string_view bytes) override;
    int Fehlernummer() const { return fehlernummer_; }

private:
    int fd_;
    int fehlernummer_ = 0;
};
