#pragma once
#include "assetc/SourceTree.h"

#include <string>
#include <vector>

namespace assetc {

// What each library holds, worked out from the sources alone: the data entries, the atlases and font descriptors
// of both graphics libraries and the sounds. The library writers pack exactly this, and cfg/assets.xml lists it.
class LibraryCatalogue {
public:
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

    explicit LibraryCatalogue(const SourceTree& tree);

    const std::vector<Library>& libraries() const { return _libraries; }
    const Library& library(const std::string& name) const;
    std::string assetsXml() const;   // the text of cfg/assets.xml

private:
    static Library dataLibrary(const SourceTree& tree);
    static Library graphicsLibrary(const SourceTree& tree, const std::string& name);
    static Library audioLibrary(const SourceTree& tree);

    std::vector<Library> _libraries;
};

} // namespace assetc
