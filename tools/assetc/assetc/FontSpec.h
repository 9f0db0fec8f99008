#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetc {

// One bitmap font of the game as the font catalogue (fonts/fonts.json) describes it: its descriptor name, the
// outline font it is rendered from, its glyph size and outline width at scale 1, its colours and its atlas.
struct FontSpec {
    using Colour = std::array<std::uint8_t, 3>;

    std::string name;             // descriptor name, e.g. "triplex_medium"; its page texture is name + "_0"
    std::filesystem::path file;   // a TrueType or OpenType font
    int size = 0;                 // glyph size in pixels at scale 1
    int outline = 0;              // outline width in pixels at scale 1
    std::string atlas;            // the atlas that holds the page
    Colour fill{255, 255, 255};
    Colour outlineColour{0, 0, 0};

    std::string pageName() const { return name + "_0"; }

    // Reads the catalogue; an AssetError names the file and the key of any fault.
    static std::vector<FontSpec> readCatalogue(const std::filesystem::path& catalogue);
};

}   // namespace assetc
