#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrane {

// The assets folder and the only way into it: names are relative paths that must stay inside it (no absolute
// path, no ".." step), and every read failure is reported on stderr with the file it concerns.
class AssetFolder {
public:
    AssetFolder() = default;
    explicit AssetFolder(std::filesystem::path root) : _root(std::move(root)) {}

    const std::filesystem::path& root() const { return _root; }

    // True for a non-empty relative name without "." or ".." steps, absolute parts or backslashes.
    static bool isContainedName(std::string_view name);

    // The path of a contained name, or none (reported) for a name that would leave the folder.
    std::optional<std::filesystem::path> locate(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;
    std::optional<std::string> readText(std::string_view name) const;
    // Parses the named XML file into the document; false (reported) when missing or malformed.
    bool loadXml(pugi::xml_document& document, std::string_view name) const;

private:
    std::filesystem::path _root;
};

}   // namespace ostrane
