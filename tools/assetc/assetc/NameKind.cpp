#include "assetc/NameKind.h"

#include <array>

namespace assetc {

namespace {

// Tabbed windows are defined by dat13; until that entry is authored their ids have nothing to be checked against.
constexpr std::array<NameKindInfo, 18> KINDS{{
    {"atlas", "art/", false},
    {"texture", "art/", false},
    {"clip", "data/dat10.json", false},
    {"font", "fonts/fonts.json", false},
    {"sound", "cfg/audio.xml", false},
    {"music", "cfg/audio.xml", false},
    {"sound recipe", "sounds/", false},
    {"text", "texts/en.json", false},
    {"state", "data/dat06.json", false},
    {"state id", "the game's state ids", false},
    {"window configuration", "cfg/windows.xml", false},
    {"state class", "the game's class registry", false},
    {"window class", "the game's class registry", false},
    {"window factory", "the game's class registry", false},
    {"dialog window id", "the game's class registry", false},
    {"tabbed window id", "data/dat13.json", true},
    {"action class", "the game's class registry", false},
    {"splash bitmap", "splash/", false},
}};

} // namespace

const NameKindInfo& info(NameKind kind) {
    return KINDS[static_cast<std::size_t>(kind)];
}

} // namespace assetc
