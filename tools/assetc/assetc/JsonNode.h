#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace assetc {

// A value inside a parsed JSON source together with where it is: the file and the key path ("fonts[2].size").
// Typed reads fail with an AssetError that names both, so every reader of a source reports faults the same way.
class JsonNode {
public:
    using Json = nlohmann::ordered_json;

    JsonNode(const Json& value, const std::string& file, std::string path);

    const Json& value() const { return *_value; }
    const std::string& file() const { return *_file; }
    const std::string& path() const { return _path; }

    JsonNode at(const std::string& key) const;                    // a required member of an object
    std::optional<JsonNode> find(const std::string& key) const;   // an optional member; nullopt when absent
    std::vector<JsonNode> items() const;                          // the elements of a list

    std::string text() const;
    long long integer() const;
    double number() const;
    bool boolean() const;

    std::string text(const std::string& key) const { return at(key).text(); }
    int positiveInteger(const std::string& key) const;
    double number(const std::string& key) const { return at(key).number(); }

    [[noreturn]] void fail(const std::string& problem) const;

private:
    const Json* _value;
    const std::string* _file;
    std::string _path;
};

}   // namespace assetc
