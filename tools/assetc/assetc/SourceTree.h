#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetc {

// The folder of asset sources and what lies where in it: data/datNN.json, art/<atlas>/*.svg, fonts/fonts.json,
// schemas/datNN.json, sounds/<name>.json, cfg/*.xml, texts/en.json and splash/*.svg. Listings are sorted, so
// builds are reproducible.
class SourceTree {
public:
    explicit SourceTree(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }

    std::vector<std::string> dataEntries() const;   // "dat06", "dat10", ... (the manifest excluded)
    std::filesystem::path dataFile(std::string_view entry) const;
    std::filesystem::path schemaFile(std::string_view entry) const;   // the shape the entry's reader expects
    std::vector<std::string> atlases() const;                         // one per folder under art/
    std::vector<std::filesystem::path> atlasArt(std::string_view atlas) const;
    std::filesystem::path fontCatalogue() const;
    std::vector<std::string> sounds() const;   // recipe names
    std::filesystem::path soundRecipe(std::string_view sound) const;
    std::filesystem::path cfgFile(std::string_view name) const;
    std::filesystem::path textsFile() const;
    std::vector<std::filesystem::path> splashArt() const;

private:
    std::vector<std::filesystem::path> filesWithExtension(const std::filesystem::path& folder,
                                                          std::string_view extension) const;

    std::filesystem::path _root;
};

}   // namespace assetc
