#pragma once
#include "assetc/AssetIndex.h"
#include "assetc/Diagnostics.h"
#include "assetc/TextsCheck.h"

#include "tidewhistle/AssetCatalogue.h"

#include <span>
#include <string>
#include <string_view>

namespace assetc {

// Checks the texts and sounds that the game's code asks for by name (tidewhistle::AssetCatalogue): each text is
// in texts/en.json with exactly the placeholders that the code fills, each sound is an item of cfg/audio.xml.
class CatalogueCheck {
public:
    struct Catalogue {
        std::span<const tidewhistle::AssetCatalogue::Text> texts;
        std::span<const std::string_view> sounds;
    };

    static Catalogue game();   // the catalogue the game is built with

    static void run(const Catalogue& catalogue, const TextsCheck::Texts& texts, const std::string& textsFile,
                    AssetIndex& index, Diagnostics& diagnostics);
};

}   // namespace assetc
