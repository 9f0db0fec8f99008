/*
 * Parses a JSON source on construction and turns a syntax error into an AssetError naming the
 * file. Nodes from root() point into this object, so it must outlive them.
 */
#include "assetc/JsonDocument.h"

#include "assetc/AssetError.h"
#include "assetc/FileIo.h"

namespace assetc {

JsonDocument::JsonDocument(const std::filesystem::path& file) : _file(file.string()) {
    try {
        _json = JsonNode::Json::parse(FileIo::readText(file));
    } catch (const JsonNode::Json::parse_error& error) {
        throw AssetError(_file, "", std::string("is not valid JSON: ") + error.what());
    }
}

}   // namespace assetc
