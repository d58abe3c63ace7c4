#include "dateien/Speicherseiten.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The whole pages within `laenge` bytes from `anfang`: from the first page
// boundary in the block on, as many as end within it.
struct Seiten {
    char* anfang;
    std::size_t laenge;
};

Seiten Ganze_Seiten(void* anfang, std::size_t laenge)
{
    static const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* const block = static_cast<char*>(anfang);
    const std::size_t davor = (seite - reinterpret_cast<std::uintptr_t>(block) % seite) % seite;
    if (laenge <= davor)
        return {block, 0};
    return {block + davor, (laenge - davor) / seite * seite};
}

} // namespace

void Grosse_Seiten(void* anfang, std::size_t laenge)
{
    if (const Seiten seiten = Ganze_Seiten(anfang, laenge); seiten.laenge > 0)
        madvise(seiten.anfang, seiten.laenge, MADV_HUGEPAGE);
}

char* Seiten_Freigeben(char* anfang, std::size_t laenge)
{
    const Seiten seiten = Ganze_Seiten(anfang, laenge);
    if (seiten.laenge == 0)
        return anfang;
    madvise(seiten.anfang, seiten.laenge, MADV_DONTNEED);
    return seiten.anfang + seiten.laenge;
}
