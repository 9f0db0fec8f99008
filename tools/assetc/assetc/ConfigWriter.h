#pragma once
#include "assetc/LibraryCatalogue.h"
#include "assetc/SourceTree.h"

#include <filesystem>

namespace assetc {

// Puts the configuration next to the libraries: cfg/assets.xml written from the catalogue, the hand-written
// cfg/audio.xml, windows.xml, game.xml and settings.xml and texts/en.json copied as they are.
class ConfigWriter {
public:
    static void write(const SourceTree& tree, const LibraryCatalogue& catalogue, const std::filesystem::path& out);
};

}   // namespace assetc
