#pragma once
#include "assetc/LibraryLayout.h"
#include "assetc/SourceTree.h"

#include <filesystem>
#include <string>

namespace assetc {

// Builds one atlas at one content scale into a work folder: the SVGs of art/<atlas>/ rasterised and trimmed, the
// pages of the fonts that live in the atlas, all packed onto one PNG with its descriptor; the fonts' descriptors
// are written beside it. Paths inside the work folder are those of the graphics library.
class AtlasCompiler {
public:
    static void compile(const SourceTree& tree, const std::string& atlas, LibraryLayout::GraphicsVariant variant,
                        const std::filesystem::path& workFolder);
};

} // namespace assetc
