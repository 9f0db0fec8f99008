#pragma once
#include "assetc/LibraryCatalogue.h"
#include "assetc/LibraryLayout.h"
#include "assetc/Settings.h"
#include "assetc/SourceTree.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace assetc {

// The compiler's commands, one per build step, each reading the sources and writing its outputs; the build system
// runs them as separate steps so that an unchanged source is not compiled again. Faults raise AssetError.
class BuildSteps {
public:
    explicit BuildSteps(const std::filesystem::path& sourceFolder);

    void data(const std::filesystem::path& out) const;   // libraries/library_data.zip
    void atlas(const std::string& atlas, const std::string& variant, const std::filesystem::path& work) const;
    void graphics(const std::string& variant, const std::filesystem::path& work,
                  const std::filesystem::path& out) const;   // libraries/library_graphics_*.zip
    void audio(const std::filesystem::path& out) const;      // libraries/library_audio.zip
    // cfg/*.xml and texts/en.json; the graphics work folder holds the variants' work folders (med/, low/).
    void config(const std::filesystem::path& graphicsWork, const std::filesystem::path& out) const;
    void splash(const std::filesystem::path& source) const;   // the splash bitmaps as C++
    bool check(std::ostream& report) const;                   // false when a fault was reported

private:
    Settings settings() const;
    static LibraryLayout::GraphicsVariant graphicsVariant(const std::string& name);

    SourceTree _tree;
};

}   // namespace assetc
