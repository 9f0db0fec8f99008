#pragma once
#include "assetc/AssetIndex.h"

#include <string_view>

namespace assetc {

// The names the game's code defines or asks for by itself: its state ids and registered class names (which the
// data may name) and the assets it fetches without data naming them (fonts, window buttons, the avatar's clips,
// the splash bitmaps). Whoever teaches the game a new class or asset name adds it here; the texts and sounds that
// the code asks for are listed in tidewhistle/AssetCatalogue.h instead, where the game's code is held to them.
class GameNames {
public:
    static constexpr std::string_view STATE_CLASS = "com.quorvane.tidewhistle.states.State";
    static constexpr std::string_view GAME_STATE_CLASS = "com.quorvane.tidewhistle.states.GameState";
    static constexpr std::string_view WINDOWS_FACTORY = "com.quorvane.tidewhistle.screens.WindowsFactory";
    static constexpr std::string_view TABBED_WINDOWS_FACTORY =
        "com.quorvane.tidewhistle.screens.SmartTabbedWindowsFactory";

    static void declareKnown(AssetIndex& index);    // ids and class names the game defines
    static void requireNeeded(AssetIndex& index);   // what the game code fetches by name
};

}   // namespace assetc
