#include "ostrane/AssetFolder.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace ostrane {

bool AssetFolder::isContainedName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find(':') != std::string_view::npos) return false;   // no drive letters or URL schemes either
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view step = name.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> AssetFolder::locate(std::string_view name) const {
    if (isContainedName(name)) return _root / std::filesystem::path(name);
    fmt::print(stderr, "[ostrane] assets: '{}' is not a name inside the assets folder {}\n", name, _root.string());
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> AssetFolder::readBytes(std::string_view name) const {
    const auto path = locate(name);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        fmt::print(stderr, "[ostrane] assets: cannot open {}\n", path->string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        fmt::print(stderr, "[ostrane] assets: cannot read {}\n", path->string());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> AssetFolder::readText(std::string_view name) const {
    auto bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool AssetFolder::loadXml(pugi::xml_document& document, std::string_view name) const {
    const auto text = readText(name);
    if (!text) return false;
    const pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
    if (result) return true;
    fmt::print(stderr, "[ostrane] assets: {} is not valid XML: {} at offset {}\n", (_root / std::filesystem::path(name)).string(),
               result.description(), result.offset);
    return false;
}

} // namespace ostrane
