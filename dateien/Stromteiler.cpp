#include "dateien/Stromteiler.h"

#include "dateien/Speicherseiten.h"

#include <algorithm>
#include <utility>

namespace {

// Sections of the bytes read ahead are not cut smaller, so that cutting them
// out stays quicker than rating them.
constexpr std::size_t Kleinster_Abschnitt = std::size_t{16} << 10;
// Their memory goes back in steps of at least this much: each time, the
// system stops every thread of the program for a moment.
constexpr std::size_t Freigabeschritt = std::size_t{256} << 10;

} // namespace

Stromteiler::Stromteiler(std::string vorschau, std::size_t anfang, long zeile, Quelle& rest, char trenner,
                         std::uint64_t groesse)
    : vorschau_(std::move(vorschau)), pos_(anfang), zeile_(zeile), rest_(rest), trenner_(trenner),
      groesse_(static_cast<std::size_t>(std::max<std::uint64_t>(groesse, 1)))
{
}

Stromabschnitt Stromteiler::Abschnitt(std::string text, long zeilen)
{
    const std::uint64_t groesse = text.size();
    Stromabschnitt abschnitt{std::move(text), groesse, zeile_, std::nullopt};
    zeile_ += zeilen;
    return abschnitt;
}

// While the bytes read ahead are held, what their sections take in work
// comes on top of them: a section of them has as large a share of
// `groesse_` as the share of them given out, whose memory has gone back,
// and no less than Kleinster_Abschnitt. The sections in work grow as the
// bytes held shrink.
std::size_t Stromteiler::Vorschaufenster() const
{
    return std::max(groesse_ * pos_ / vorschau_.size(), std::min(groesse_, Kleinster_Abschnitt));
}

// Within the bytes read ahead, a section is a copy of a part of them, found
// in a window that grows where a record is longer; behind it, their memory
// goes back, so that they hold little more than is still to be given out.
// What is left behind the last record they end is read on with the stream.
std::optional<Stromabschnitt> Stromteiler::Aus_Der_Vorschau()
{
    const std::string_view rest = std::string_view(vorschau_).substr(pos_);
    for (std::size_t fenster = Vorschaufenster(); fenster < rest.size(); fenster *= 2) {
        if (const Satzgrenze grenze = Letzte_Satzgrenze(rest.substr(0, fenster), trenner_); grenze.ende > 0) {
            std::string text(rest.substr(0, grenze.ende));
            pos_ += grenze.ende;
            if (pos_ - frei_ >= Freigabeschritt)
                frei_ = static_cast<std::size_t>(Seiten_Freigeben(vorschau_.data() + frei_, pos_ - frei_) -
                                                 vorschau_.data());
            return Abschnitt(std::move(text), grenze.zeilen);
        }
    }
    offen_.assign(rest);
    vorschau_.clear();
    vorschau_.shrink_to_fit();
    return std::nullopt;
}

Versuch<void> Stromteiler::Nachlesen(std::size_t bis)
{
    if (am_ende_)
        return {};
    const Versuch<bool> zu_ende = Lesen_Bis(rest_, offen_, bis);
    if (!zu_ende)
        return zu_ende.Grund();
    am_ende_ = *zu_ende;
    return {};
}

std::optional<Stromabschnitt> Stromteiler::Naechster()
{
    if (fertig_)
        return std::nullopt;
    if (!vorschau_.empty())
        if (std::optional<Stromabschnitt> abschnitt = Aus_Der_Vorschau())
            return abschnitt;
    for (std::size_t bis = groesse_;; bis *= 2) {
        if (const Versuch<void> gelesen = Nachlesen(bis); !gelesen) {
            fertig_ = true;
            return Stromabschnitt{{}, 0, zeile_, gelesen.Grund()};
        }
        if (am_ende_) {
            fertig_ = true;
            if (offen_.empty())
                return std::nullopt;
            return Abschnitt(std::move(offen_), 0);
        }
        if (const Satzgrenze grenze = Letzte_Satzgrenze(offen_, trenner_); grenze.ende > 0) {
            std::string danach = offen_.substr(grenze.ende);
            danach.reserve(groesse_ + danach.size());
            offen_.resize(grenze.ende);
            return Abschnitt(std::exchange(offen_, std::move(danach)), grenze.zeilen);
        }
    }
}
