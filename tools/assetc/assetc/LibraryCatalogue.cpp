/*
 * Works out the entries of each library and renders them as XML. The constructor does all the
 * gathering: data first, then the graphics variants that have a work folder, then audio; library()
 * and assetsXml() only read the result. Atlas pages are counted from descriptors on disk, so the
 * atlas steps must have run before construction, while data entries, fonts and sounds are taken
 * from the source tree.
 */
#include "assetc/LibraryCatalogue.h"

#include "assetc/AssetError.h"
#include "assetc/FontSpec.h"
#include "assetc/LibraryLayout.h"

#include <pugixml.hpp>

#include <filesystem>
#include <sstream>

namespace assetc {

namespace {

const char* elementName(LibraryCatalogue::Entry::Kind kind) {
    switch (kind) {
    case LibraryCatalogue::Entry::Kind::CustomData: return "customData";
    case LibraryCatalogue::Entry::Kind::TextureAtlas: return "textureAtlas";
    case LibraryCatalogue::Entry::Kind::Xml: return "xml";
    case LibraryCatalogue::Entry::Kind::Audio: return "audio";
    }
    // The switch has no default, so a compiler can warn when a new Kind lacks a case; this return
    // only serves values outside the enum.
    return "";
}

}   // namespace

LibraryCatalogue::LibraryCatalogue(const SourceTree& tree, const GraphicsWork& graphicsWork) {
    _libraries.push_back(dataLibrary(tree));
    // The table sets the order, so med comes before low although the map sorts them the other way.
    // A variant without a work folder gets no library at all.
    for (const auto& variant : LibraryLayout::GRAPHICS)
        if (const auto work = graphicsWork.find(variant.name); work != graphicsWork.end())
            _libraries.push_back(graphicsLibrary(tree, variant.library(), work->second));
    _libraries.push_back(audioLibrary(tree));
}

// The reference points into _libraries and lasts only as long as the catalogue.
const LibraryCatalogue::Library& LibraryCatalogue::library(const std::string& name) const {
    for (const auto& library : _libraries)
        if (library.name == name) return library;
    throw AssetError("no library is named " + name);
}

LibraryCatalogue::Library LibraryCatalogue::dataLibrary(const SourceTree& tree) {
    Library library{std::string(LibraryLayout::DATA_LIBRARY), LibraryLayout::url(LibraryLayout::DATA_LIBRARY), {}};
    const auto manifest = std::string(LibraryLayout::MANIFEST_ENTRY);
    // The manifest is added on its own ahead of the tree's entries, and customDataFile gives it a
    // .txt path instead of .amf.
    library.entries.push_back({Entry::Kind::CustomData, manifest, LibraryLayout::customDataFile(manifest), ""});
    for (const auto& entry : tree.dataEntries())
        library.entries.push_back({Entry::Kind::CustomData, entry, LibraryLayout::customDataFile(entry), ""});
    return library;
}

LibraryCatalogue::Library LibraryCatalogue::graphicsLibrary(const SourceTree& tree, const std::string& name,
                                                            const std::filesystem::path& work) {
    Library library{name, LibraryLayout::url(name), {}};
    // Pages of one atlas share its name and differ in their files: two pages of "sea" give
    // atlases/sea.png with sea.xml, then atlases/sea.1.png with sea.1.xml.
    for (const auto& atlas : tree.atlases())
        for (std::size_t page = 0, pages = builtPages(work, atlas); page < pages; ++page)
            library.entries.push_back({Entry::Kind::TextureAtlas, atlas, LibraryLayout::atlasImage(atlas, page),
                                       LibraryLayout::atlasDescriptor(atlas, page)});
    // Fonts are optional: without a catalogue the library simply has no Xml entries. Unlike atlas
    // pages, the descriptors are not looked up in the work folder here.
    if (std::filesystem::exists(tree.fontCatalogue()))
        for (const auto& font : FontSpec::readCatalogue(tree.fontCatalogue()))
            library.entries.push_back({Entry::Kind::Xml, font.name, LibraryLayout::fontDescriptor(font.name), ""});
    return library;
}

// The atlas step writes the pages 0, 1, ... and removes those of an earlier build beyond them.
std::size_t LibraryCatalogue::builtPages(const std::filesystem::path& work, const std::string& atlas) {
    // Counting stops at the first gap: descriptors for pages 0, 1 and 3 give 2. A page left over
    // from an earlier build directly after the last one would be counted too, hence the need for
    // the atlas step to remove it.
    std::size_t pages = 0;
    while (std::filesystem::is_regular_file(work / LibraryLayout::atlasDescriptor(atlas, pages))) ++pages;
    if (pages == 0)
        throw AssetError((work / LibraryLayout::atlasDescriptor(atlas)).string(), "",
                         "the atlas \"" + atlas + "\" is not built: its atlas step comes first");
    return pages;
}

LibraryCatalogue::Library LibraryCatalogue::audioLibrary(const SourceTree& tree) {
    Library library{std::string(LibraryLayout::AUDIO_LIBRARY), LibraryLayout::url(LibraryLayout::AUDIO_LIBRARY), {}};
    for (const auto& sound : tree.sounds())
        library.entries.push_back({Entry::Kind::Audio, sound, LibraryLayout::soundFile(sound), ""});
    return library;
}

std::string LibraryCatalogue::assetsXml() const {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_comment)
        .set_value(" Written by the asset compiler; library urls are relative to the assets folder. ");
    auto root = document.append_child("assets");
    for (const auto& library : _libraries) {
        auto element = root.append_child("library");
        element.append_attribute("name") = library.name.c_str();
        element.append_attribute("url") = library.url.c_str();
        for (const auto& entry : library.entries) {
            auto child = element.append_child(elementName(entry.kind));
            child.append_attribute("name") = entry.name.c_str();
            child.append_attribute("file") = entry.file.c_str();
            if (entry.kind == Entry::Kind::TextureAtlas) child.append_attribute("xml") = entry.xml.c_str();
        }
    }
    std::ostringstream text;
    // The declaration is already a node of the document, so pugixml is told not to add its own.
    document.save(text, "  ", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

}   // namespace assetc
