#include "assetc/LibraryLayout.h"

namespace assetc {

std::optional<LibraryLayout::GraphicsVariant> LibraryLayout::graphicsVariant(std::string_view name) {
    for (const auto& variant : GRAPHICS)
        if (variant.name == name)
            return variant;
    return std::nullopt;
}

std::string LibraryLayout::url(std::string_view library) {
    return "libraries/" + std::string(library) + ".zip";
}

std::string LibraryLayout::customDataFile(std::string_view entry) {
    return "data/" + std::string(entry) + (entry == MANIFEST_ENTRY ? ".txt" : ".amf");
}

std::string LibraryLayout::atlasImage(std::string_view atlas) {
    return "atlases/" + std::string(atlas) + ".png";
}

std::string LibraryLayout::atlasDescriptor(std::string_view atlas) {
    return "atlases/" + std::string(atlas) + ".xml";
}

std::string LibraryLayout::fontDescriptor(std::string_view font) {
    return "fonts/" + std::string(font) + ".xml";
}

std::string LibraryLayout::soundFile(std::string_view sound) {
    return "sounds/" + std::string(sound) + ".wav";
}

} // namespace assetc
