#pragma once
#include "assetc/AssetIndex.h"
#include "assetc/Diagnostics.h"
#include "assetc/JsonNode.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace assetc {

// What a shape check works with: where faults go, the index that collects names and references, and the objects
// being checked, outermost first, so that a value can find a sibling it depends on (a frame's texture its atlas).
class ShapeContext {
public:
    ShapeContext(Diagnostics& diagnostics, AssetIndex& index) : _diagnostics(diagnostics), _index(index) {}

    void error(const JsonNode& node, const std::string& problem) {
        _diagnostics.error(node.file(), node.path(), problem);
    }
    AssetIndex& index() { return _index; }
    static AssetIndex::Location where(const JsonNode& node) { return {node.file(), node.path()}; }

    void enter(const JsonNode& object) { _enclosing.push_back(object); }
    void leave() { _enclosing.pop_back(); }
    // The nearest enclosing object's value under key as text (a whole number in digits), or "".
    std::string enclosingText(const std::string& key) const;
    // The number of items of the nearest enclosing object's list under key, or none.
    std::optional<std::size_t> enclosingLength(const std::string& key) const;

private:
    Diagnostics& _diagnostics;
    AssetIndex& _index;
    std::vector<JsonNode> _enclosing;
};

}   // namespace assetc
