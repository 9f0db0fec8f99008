#pragma once
#include "assetc/LibraryCatalogue.h"
#include "assetc/SourceTree.h"

#include <filesystem>

namespace assetc {

// Packs the graphics and audio libraries: a graphics library from the atlases and font descriptors built into its
// work folder, the audio library by synthesising every sound recipe into a WAV file.
class LibraryWriter {
public:
    static void writeGraphics(const LibraryCatalogue::Library& library, const std::filesystem::path& workFolder,
                              const std::filesystem::path& zip);
    static void writeAudio(const SourceTree& tree, const LibraryCatalogue::Library& library,
                           const std::filesystem::path& zip);
};

}   // namespace assetc
