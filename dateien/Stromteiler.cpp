#include "dateien/Stromteiler.h"

#include <algorithm>

Stromteiler::Stromteiler(std::string vorschau, std::size_t anfang, long zeile, Quelle& rest, char trenner,
                         std::uint64_t groesse)
    : vorschau_(std::make_shared<const std::string>(std::move(vorschau))), pos_(anfang), zeile_(zeile), rest_(rest),
      trenner_(trenner), groesse_(static_cast<std::size_t>(std::max<std::uint64_t>(groesse, 1)))
{
}

Stromabschnitt Stromteiler::Abschnitt(std::shared_ptr<const std::string> halter, std::string_view text, long zeilen)
{
    Stromabschnitt abschnitt{std::move(halter), text, text.size(), zeile_, std::nullopt};
    zeile_ += zeilen;
    return abschnitt;
}

// Within the bytes read ahead, a section is a part of them, found in a
// window that grows where a record is longer; what is left behind the last
// record they end is read on with the stream.
std::optional<Stromabschnitt> Stromteiler::Aus_Der_Vorschau()
{
    const std::string_view rest = std::string_view(*vorschau_).substr(pos_);
    for (std::size_t fenster = groesse_; fenster < rest.size(); fenster *= 2) {
        if (const Satzgrenze grenze = Letzte_Satzgrenze(rest.substr(0, fenster), trenner_); grenze.ende > 0) {
            pos_ += grenze.ende;
            return Abschnitt(vorschau_, rest.substr(0, grenze.ende), grenze.zeilen);
        }
    }
    offen_.assign(rest);
    pos_ = vorschau_->size();
    vorschau_.reset();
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
    if (vorschau_)
        if (std::optional<Stromabschnitt> abschnitt = Aus_Der_Vorschau())
            return abschnitt;
    for (std::size_t bis = groesse_;; bis *= 2) {
        if (const Versuch<void> gelesen = Nachlesen(bis); !gelesen) {
            fertig_ = true;
            return Stromabschnitt{nullptr, {}, 0, zeile_, gelesen.Grund()};
        }
        if (am_ende_) {
            fertig_ = true;
            if (offen_.empty())
                return std::nullopt;
            auto letzter = std::make_shared<const std::string>(std::move(offen_));
            return Abschnitt(letzter, *letzter, 0);
        }
        if (const Satzgrenze grenze = Letzte_Satzgrenze(offen_, trenner_); grenze.ende > 0) {
            std::string danach = offen_.substr(grenze.ende);
            danach.reserve(groesse_ + danach.size());
            offen_.resize(grenze.ende);
            auto text = std::make_shared<const std::string>(std::move(offen_));
            offen_ = std::move(danach);
            return Abschnitt(text, *text, grenze.zeilen);
        }
    }
}
