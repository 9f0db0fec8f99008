/*
 * Holds one table row per NameKind and looks it up in both directions: by kind through the enum's
 * value, by label through a linear search. The rows must therefore stand in the order of the
 * enumerators, and a new kind needs its row at the same position.
 */
#include "assetc/NameKind.h"

#include <array>

namespace assetc {

namespace {

// Tabbed windows are defined by dat13; until that entry is authored the ids of their factory have nothing to be
// checked against.
constexpr std::array<NameKindInfo, 18> KINDS{{
    {"atlas", "art/", false, false},
    {"texture", "art/", true, false},
    {"clip", "data/dat10.json", false, false},
    {"font", "fonts/fonts.json", false, false},
    {"sound", "cfg/audio.xml", false, false},
    {"music", "cfg/audio.xml", false, false},
    {"sound recipe", "sounds/", false, false},
    {"text", "texts/en.json", false, false},
    {"state", "data/dat06.json", false, false},
    {"state id", "the game's state ids", false, false},
    {"window configuration", "cfg/windows.xml", false, false},
    {"state class", "the game's class registry", false, false},
    {"window class", "the game's class registry", false, false},
    {"window factory", "the game's class registry", false, false},
    {"factory object id", "the window factory", true, true},
    {"action class", "the game's class registry", false, false},
    {"splash bitmap", "splash/", false, false},
    {"id", "data/", true, false},
}};

}   // namespace

// The enum value is the index, with no range check: Texture is 1 and gets the "texture" row. The
// reference is to static data and stays valid.
const NameKindInfo& info(NameKind kind) {
    return KINDS[static_cast<std::size_t>(kind)];
}

// Labels must stay unique, since the first match wins.
std::optional<NameKind> nameKindLabelled(std::string_view label) {
    for (std::size_t i = 0; i < KINDS.size(); ++i)
        if (KINDS[i].label == label) return static_cast<NameKind>(i);
    return std::nullopt;
}

}   // namespace assetc
