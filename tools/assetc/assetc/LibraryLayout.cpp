/*
 * Builds library and entry paths from bare names by adding a folder and an extension, without
 * touching the disk. Writers and readers agree on a path only by going through these functions.
 */
#include "assetc/LibraryLayout.h"

namespace assetc {

// Matches the name exactly, case included; an unknown name gives nullopt rather than an error.
std::optional<LibraryLayout::GraphicsVariant> LibraryLayout::graphicsVariant(std::string_view name) {
    for (const auto& variant : GRAPHICS)
        if (variant.name == name) return variant;
    return std::nullopt;
}

std::string LibraryLayout::url(std::string_view library) {
    return "libraries/" + std::string(library) + ".zip";
}

std::string LibraryLayout::customDataFile(std::string_view entry) {
    return "data/" + std::string(entry) + (entry == MANIFEST_ENTRY ? ".txt" : ".amf");
}

namespace {

std::string atlasPage(std::string_view atlas, std::size_t page, const char* extension) {
    return "atlases/" + std::string(atlas) + (page == 0 ? "" : "." + std::to_string(page)) + extension;
}

}   // namespace

std::string LibraryLayout::atlasImage(std::string_view atlas, std::size_t page) {
    return atlasPage(atlas, page, ".png");
}

std::string LibraryLayout::atlasDescriptor(std::string_view atlas, std::size_t page) {
    return atlasPage(atlas, page, ".xml");
}

std::string LibraryLayout::fontDescriptor(std::string_view font) {
    return "fonts/" + std::string(font) + ".xml";
}

std::string LibraryLayout::soundFile(std::string_view sound) {
    return "sounds/" + std::string(sound) + ".wav";
}

}   // namespace assetc
