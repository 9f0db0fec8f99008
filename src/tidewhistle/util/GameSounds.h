#pragma once
#include "tidewhistle/AssetCatalogue.h"

#include <cstddef>
#include <string_view>

namespace tidewhistle {

// The sound and music items that the game's code plays by name: a name of AssetCatalogue::SOUNDS, which
// `assetc --check` finds in cfg/audio.xml. A name that is not listed does not compile.
class GameSounds {
public:
    // A listed name (made from a string literal).
    class Name {
    public:
        consteval Name(const char* name) : _index(AssetCatalogue::soundIndex(name)) {}
        std::string_view value() const { return AssetCatalogue::SOUNDS[_index]; }

    private:
        std::size_t _index;
    };

    // The audio manager's id of the item, for its play calls; -1 (reported) while cfg/audio.xml is not loaded.
    static int itemId(Name name);
    // The same for an item that tuning data names (a token's pick-up sounds), which its schema holds to
    // cfg/audio.xml instead of the catalogue; -1 (reported) for a name the audio manager does not know.
    static int dataItemId(std::string_view name);
};

}   // namespace tidewhistle
