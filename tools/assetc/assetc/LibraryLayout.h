#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace assetc {

// Where everything goes: the four library zips (relative to the assets output folder) and the path of each entry
// inside its zip. The build steps, the catalogue cfg/assets.xml and the tests all take their paths from here.
class LibraryLayout {
public:
    // One of the two graphics libraries: the same atlases and fonts drawn at a content scale.
    struct GraphicsVariant {
        std::string_view name;   // "med" or "low"
        double scale;
        std::string library() const { return "library_graphics_" + std::string(name); }
    };

    static constexpr std::string_view DATA_LIBRARY = "library_data";
    static constexpr std::string_view AUDIO_LIBRARY = "library_audio";
    static constexpr std::string_view MANIFEST_ENTRY = "dat00";
    static constexpr std::array<GraphicsVariant, 2> GRAPHICS{{{"med", 1.0}, {"low", 0.5}}};

    static std::optional<GraphicsVariant> graphicsVariant(std::string_view name);

    static std::string url(std::string_view library);            // libraries/<library>.zip
    static std::string customDataFile(std::string_view entry);   // data/<entry>.amf; the manifest data/dat00.txt
    // An atlas's pages: atlases/<atlas>.png and .xml, then atlases/<atlas>.1.png and .xml, <atlas>.2.png, ...
    static std::string atlasImage(std::string_view atlas, std::size_t page = 0);
    static std::string atlasDescriptor(std::string_view atlas, std::size_t page = 0);
    static std::string fontDescriptor(std::string_view font);   // fonts/<font>.xml
    static std::string soundFile(std::string_view sound);       // sounds/<sound>.wav
};

}   // namespace assetc
