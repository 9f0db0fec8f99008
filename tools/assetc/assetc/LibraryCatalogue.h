#pragma once
#include "assetc/SourceTree.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetc {

// What each library holds: the data entries and the sounds, worked out from the sources, and the atlas pages and
// font descriptors of the graphics libraries whose work folders are given, where the atlas steps wrote them. Each
// page of an atlas is an atlas entry of the atlas's name. The library writers pack exactly this, and cfg/assets.xml
// lists it.
class LibraryCatalogue {
public:
    using GraphicsWork = std::map<std::string, std::filesystem::path, std::less<>>;   // variant name to its folder

    struct Entry {
        enum class Kind { CustomData, TextureAtlas, Xml, Audio };
        Kind kind;
        std::string name;
        std::string file;   // path inside the zip
        std::string xml;    // texture atlases only: the descriptor's path inside the zip
    };
    struct Library {
        std::string name;
        std::string url;
        std::vector<Entry> entries;
    };

    // AssetError when an atlas of a given variant has not been built.
    LibraryCatalogue(const SourceTree& tree, const GraphicsWork& graphicsWork);

    const std::vector<Library>& libraries() const { return _libraries; }
    const Library& library(const std::string& name) const;
    std::string assetsXml() const;   // the text of cfg/assets.xml

private:
    static Library dataLibrary(const SourceTree& tree);
    static Library graphicsLibrary(const SourceTree& tree, const std::string& name, const std::filesystem::path& work);
    static std::size_t builtPages(const std::filesystem::path& work, const std::string& atlas);
    static Library audioLibrary(const SourceTree& tree);

    std::vector<Library> _libraries;
};

}   // namespace assetc
