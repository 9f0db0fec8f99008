/*
 * Turns asset names into paths below one root folder and lists the assets that lie there. The
 * listings return file stems or folder names, which the matching path methods turn back into
 * paths. Path methods only join strings and never look at the disk, so a missing file shows up
 * when its reader opens it. Listings read the disk again on each call and give an empty list when
 * their subfolder does not exist.
 */
#include "assetc/SourceTree.h"

#include "assetc/AssetError.h"

#include <algorithm>

namespace assetc {

namespace fs = std::filesystem;

SourceTree::SourceTree(fs::path root) : _root(std::move(root)) {
    if (!fs::is_directory(_root)) throw AssetError(_root.string(), "", "is not a folder of asset sources");
}

std::vector<std::string> SourceTree::dataEntries() const {
    std::vector<std::string> entries;
    for (const auto& file : filesWithExtension(_root / "data", ".json"))
        if (file.stem() != "dat00") entries.push_back(file.stem().string());
    return entries;
}

fs::path SourceTree::dataFile(std::string_view entry) const {
    return _root / "data" / (std::string(entry) + ".json");
}

fs::path SourceTree::schemaFile(std::string_view entry) const {
    return _root / "schemas" / (std::string(entry) + ".json");
}

std::vector<std::string> SourceTree::atlases() const {
    std::vector<std::string> names;
    if (fs::is_directory(_root / "art"))
        for (const auto& entry : fs::directory_iterator(_root / "art"))
            if (entry.is_directory()) names.push_back(entry.path().filename().string());
    // The order of a directory_iterator is unspecified, so the names are sorted before they leave.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<fs::path> SourceTree::atlasArt(std::string_view atlas) const {
    return filesWithExtension(_root / "art" / atlas, ".svg");
}

fs::path SourceTree::fontCatalogue() const {
    return _root / "fonts" / "fonts.json";
}

std::vector<std::string> SourceTree::sounds() const {
    std::vector<std::string> names;
    for (const auto& file : filesWithExtension(_root / "sounds", ".json")) names.push_back(file.stem().string());
    return names;
}

fs::path SourceTree::soundRecipe(std::string_view sound) const {
    return _root / "sounds" / (std::string(sound) + ".json");
}

fs::path SourceTree::cfgFile(std::string_view name) const {
    return _root / "cfg" / name;
}

fs::path SourceTree::textsFile() const {
    return _root / "texts" / "en.json";
}

std::vector<fs::path> SourceTree::splashArt() const {
    return filesWithExtension(_root / "splash", ".svg");
}

// Looks at the folder itself, not at its subfolders. The extension includes its point and is
// compared exactly, so ".svg" does not match "logo.SVG". Sorting whole paths of one folder amounts
// to sorting by file name.
std::vector<fs::path> SourceTree::filesWithExtension(const fs::path& folder, std::string_view extension) const {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}   // namespace assetc
