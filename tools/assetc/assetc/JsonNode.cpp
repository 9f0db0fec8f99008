/*
 * Walks a parsed JSON tree through small views, each a pointer to a value plus the key path that
 * led to it. Descending extends the path, and typed reads check the value's type first and end in
 * fail() on a mismatch, so the error names the exact spot. The views own neither the JSON nor the
 * file name, so both must outlive them.
 */
#include "assetc/JsonNode.h"

#include "assetc/AssetError.h"

#include <limits>

namespace assetc {

JsonNode::JsonNode(const Json& value, const std::string& file, std::string path)
    : _value(&value), _file(&file), _path(std::move(path)) {}

JsonNode JsonNode::at(const std::string& key) const {
    auto member = find(key);
    // Builds a node for the absent key just to fail with its path: the error names fonts[2].size,
    // not fonts[2].
    if (!member) JsonNode(*_value, *_file, _path.empty() ? key : _path + "." + key).fail("is missing");
    return *member;
}

// A member whose value is null counts as present; its typed read then fails.
std::optional<JsonNode> JsonNode::find(const std::string& key) const {
    if (!_value->is_object()) fail("expected an object");
    auto member = _value->find(key);
    if (member == _value->end()) return std::nullopt;
    return JsonNode(*member, *_file, _path.empty() ? key : _path + "." + key);
}

std::vector<JsonNode> JsonNode::items() const {
    if (!_value->is_array()) fail("expected a list");
    std::vector<JsonNode> result;
    for (std::size_t i = 0; i < _value->size(); ++i)
        result.emplace_back((*_value)[i], *_file, _path + "[" + std::to_string(i) + "]");
    return result;
}

std::string JsonNode::text() const {
    if (!_value->is_string()) fail("expected a text");
    return _value->get<std::string>();
}

long long JsonNode::integer() const {
    if (!_value->is_number_integer()) fail("expected an integer");
    return _value->get<long long>();
}

double JsonNode::number() const {
    if (!_value->is_number()) fail("expected a number");
    return _value->get<double>();
}

bool JsonNode::boolean() const {
    if (!_value->is_boolean()) fail("expected true or false");
    return _value->get<bool>();
}

int JsonNode::positiveInteger(const std::string& key) const {
    const JsonNode member = at(key);
    const long long value = member.integer();
    // The upper bound keeps the narrowing cast below from changing the value.
    if (value <= 0 || value > std::numeric_limits<int>::max()) member.fail("expected a positive integer");
    return static_cast<int>(value);
}

void JsonNode::fail(const std::string& problem) const {
    throw AssetError(*_file, _path, problem);
}

}   // namespace assetc
