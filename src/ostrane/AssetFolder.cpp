/*
 * Turns asset names into paths and file contents. loadXml() builds on readText(), that on
 * readBytes(), and that on locate(), so a name is checked before the disk is touched. The step
 * that fails reports it, and the callers above just pass the empty result on.
 */
#include "ostrane/AssetFolder.h"
#include "platform/codec/Report.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace ostrane {

using platform::codec::report;

// Judges the text of the name alone, step by step between slashes; the file need not exist.
bool AssetFolder::isContainedName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    if (name.find(':') != std::string_view::npos) return false;   // no drive letters or URL schemes either
    std::size_t start = 0;
    // `<=` gives a trailing slash one more, empty step: for "cfg/" the second round starts at 4,
    // the size, and the name is refused.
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
    report(_root.string(), "'{}' is not a name inside the assets folder", name);
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> AssetFolder::readBytes(std::string_view name) const {
    const auto path = locate(name);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) {
        report(path->string(), "cannot open");
        return std::nullopt;
    }
    // An empty file gives an empty vector, not none.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        report(path->string(), "cannot read");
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
    // load_buffer parses a copy of its own, so `text` may go when this method returns.
    const pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
    if (result) return true;
    report((_root / std::filesystem::path(name)).string(), "not valid XML: {} at offset {}", result.description(),
           result.offset);
    return false;
}

}   // namespace ostrane
