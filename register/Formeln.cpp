#include "register/Formeln.h"

#include "register/Felder.h"

namespace {

// A number as registers write them, with a sign in front: under either
// convention, as a number cell holds it.
bool Zahl_Mit_Vorzeichen(std::string_view text)
{
    const std::string_view betrag = text.substr(1);
    return MAK_Als_Zahl(betrag, {Dezimalzeichen(',')}) || MAK_Als_Zahl(betrag, {Dezimalzeichen('.')});
}

} // namespace

bool Formelschutz_Noetig(std::string_view feld)
{
    const std::size_t anfang = feld.find_first_not_of('\'');
    if (anfang == std::string_view::npos)
        return false;
    const std::string_view text = feld.substr(anfang);
    switch (text.front()) {
    case '=':
    case '@':
    case '\t':
    case '\r': return true;
    case '+':
    case '-': return !Ohne_Angabe(text) && !Zahl_Mit_Vorzeichen(text);
    default: return false;
    }
}
