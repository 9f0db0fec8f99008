#pragma once
#include "assetc/LibraryLayout.h"
#include "assetc/SourceTree.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace assetc {

// Builds one atlas at one content scale into a work folder: the SVGs of art/<atlas>/ rasterised and trimmed, the
// pages of the fonts that live in the atlas, all packed onto PNG pages (a second only when one is full), each with its
// descriptor; the fonts' descriptors are written beside them. Paths inside the work folder are the library's.
class AtlasCompiler {
public:
    static void compile(const SourceTree& tree, const std::string& atlas, LibraryLayout::GraphicsVariant variant,
                        const std::filesystem::path& workFolder);

private:
    static void removePagesFrom(const std::filesystem::path& workFolder, const std::string& atlas, std::size_t first);
};

}   // namespace assetc
