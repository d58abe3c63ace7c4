/*
 * Wraps read() and write() on a file descriptor: a call interrupted by a signal (EINTR) is
 * repeated, any other error ends it and leaves its errno for Fehlernummer().
 */
#include "regional/Dateien.h"

#include <cerrno>
#include <unistd.h>

std::ptrdiff_t Dateiquelle::Lesen(char* ziel, std::size_t hoechstens)
{
    for (;;) {
        const ssize_t n = ::read(fd_, ziel, hoechstens);
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            fehlernummer_ = errno;
            return -1;
        }
    }
}

bool Dateisenke::Schreiben(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fehlernummer_ = errno;
            return false;
        }
        // write() may take only part: of 10 bytes with 4 taken, the next round offers the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
