// The scans that find a CSV line's special bytes several at a time, held
// against a plain loop over random bytes: the SSE2 scan the build uses, the
// byte-by-byte one a processor without SSE2 uses, and the eight-byte scan
// of long fields.

#include "register/Csv_Schreiber.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace {

// Random bytes, one in about `dichte` of them taken from the special ones
// and their neighbours, so that a special byte stands in every lane and at
// every distance from the start.
std::string Zufallsbytes(std::mt19937& zufall, std::size_t laenge, unsigned dichte)
{
    static constexpr std::array<char, 8> Haeufig = {';', ',', '\t', '"', '\n', '\r', ':', '\xE4'};
    std::string bytes(laenge, '\0');
    for (char& c : bytes)
        c = zufall() % dichte == 0 ? Haeufig[zufall() % Haeufig.size()] : static_cast<char>(zufall() % 256);
    return bytes;
}

TEST(Csv_Sonderzeichen, SuchenWieEineSchlichteSchleife)
{
    std::mt19937 zufall(20261216);
    for (const char trenner : {';', ',', '\t', '|'}) {
        const Csv_Sonderzeichen besonders(trenner);
        const auto ist = [trenner](char c) { return c == trenner || c == '"' || c == '\n' || c == '\r'; };
        for (int runde = 0; runde < 20000; ++runde) {
            const std::string bytes = Zufallsbytes(zufall, 1 + zufall() % 80, 1 + zufall() % 64);
            std::string sechzehn = bytes.substr(0, 16);
            sechzehn.resize(16, 'x');
            std::uint32_t maske = 0;
            for (std::size_t i = 0; i < 16; ++i)
                maske |= static_cast<std::uint32_t>(ist(sechzehn[i])) << i;
            ASSERT_EQ(besonders.Maske16(sechzehn.data()), maske) << runde;
            ASSERT_EQ(besonders.Maske16_Einzeln(sechzehn.data()), maske) << runde;

            std::size_t erstes = 0;
            while (erstes < bytes.size() && !ist(bytes[erstes]))
                ++erstes;
            ASSERT_EQ(besonders.Erstes(bytes.data(), bytes.size()), erstes) << runde;
        }
    }
}

} // namespace
