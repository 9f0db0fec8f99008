#pragma once
#include "assetc/JsonNode.h"

#include <filesystem>
#include <string>

namespace assetc {

// A JSON source file read and parsed once; its root is the starting point of every typed read.
class JsonDocument {
public:
    explicit JsonDocument(const std::filesystem::path& file);   // AssetError when unreadable or not JSON
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    JsonNode root() const { return JsonNode(_json, _file, ""); }
    const JsonNode::Json& json() const { return _json; }

private:
    std::string _file;
    JsonNode::Json _json;
};

}   // namespace assetc
