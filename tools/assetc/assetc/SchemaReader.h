#pragma once
#include "assetc/JsonNode.h"
#include "assetc/Shape.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace assetc {

// Reads the schema of one tuning-data entry, schemas/<datNN>.json, into the Shape that checks the entry. A shape
// is "text", "integer", "real" or "flag", {"one-of": [shapes]}, or an object with a "type" and its keywords:
//   text      enum [texts]; declares / names / names-prefix KIND, with scope TEXT or scope-key KEY where KIND needs
//   one;
//             names-by {KEY: {VALUE: "datNN:name", ...}}: an id of the space that the sibling KEY's value picks;
//             declares-by, the same form: declares the value in that space
//   integer   min, max, above (numbers); enum [whole numbers]; declares / names KIND; names-by, declares-by
//   real      min, max, above
//   flag      -
//   object    keys {key: shape}, keys lower case with hyphens; needs-one-of [[key, ...], ...]; code-keys true
//             (its keys may also be lower camel case, the names the game's code reads, such as "mountId")
//   list      items shape; length, min-length, max-length; min-length-of KEY (no fewer items than the sibling
//             list KEY); positive-sum KEY (the items' number KEY adds up to more than 0); position-key KEY (items' KEY
//             equals their index); lone-item true (one item standing alone counts as a list of one); ascending KEY
//             (items' number KEY rises strictly); or positions [shapes] alone: exactly one item of each shape, in order
//   json-text content shape; the keys of objects inside it may also be lower camel case ("pivotX")
// A shape under "keys" may add optional true and only-when {KEY: text or [texts]} (allowed only beside those);
// an optional one also required-when {KEY: text or [texts]} (required where the nearest enclosing KEY, this
// object's own first, holds one of those; whole numbers are written in digits).
// The entry's object may name shapes under "shapes" {NAME: shape}, each then written as its NAME like a type name
// (also as {"type": NAME} with the keywords of a shape under "keys"),
// and list under "shared-shapes" [file, ...] files beside the schema whose "shapes" it may name too.
// KIND is a label of NameKind ("texture", "clip", "sound", ...) or an id space "datNN:name", which only datNN
// declares. Every unknown keyword is a fault, so a typo in a schema is caught as well as one in the data.
class SchemaReader {
public:
    // The entry's shape; AssetError naming the schema file and the key path when the schema is malformed.
    static Shape read(const std::filesystem::path& file, const std::string& entry);

private:
    explicit SchemaReader(std::string entry) : _entry(std::move(entry)) {}

    void readSharedShapes(const std::filesystem::path& file);
    void readNamedShapes(const JsonNode& shapes);
    Shape readShape(const JsonNode& node, bool member = false) const;
    Shape plain(const JsonNode& node) const;   // a type name alone: "text", "integer", ..., or a named shape
    Shape typed(const JsonNode& node, const JsonNode& type) const;
    static Shape number(const JsonNode& node, Shape shape);
    Shape naming(const JsonNode& node, Shape shape) const;
    Shape namingBy(const JsonNode& by, const Shape& shape) const;
    std::pair<std::string, std::map<std::string, std::string>> spacesBy(const JsonNode& by) const;
    Shape declaring(const JsonNode& declares, const std::string& scope, const Shape& shape) const;
    static Shape allowed(const JsonNode& node, Shape shape);
    Shape object(const JsonNode& node) const;
    Shape list(const JsonNode& node) const;
    Shape tuple(const JsonNode& node, const JsonNode& positions) const;
    static Shape ascending(const JsonNode& node, const Shape& shape);
    Shape oneOf(const JsonNode& node) const;
    Shape::Field field(const std::string& key, const JsonNode& node) const;
    static Shape::Field::Condition fieldCondition(const JsonNode& condition);
    NameKind kind(const JsonNode& node) const;
    static void onlyKeywords(const JsonNode& node, std::initializer_list<const char*> keywords);

    std::string _entry;   // "dat11": an entry declares ids of its own id spaces only
    std::map<std::string, Shape> _named;
    mutable bool _insideJsonText = false;   // while reading a json-text's content, whose keys may be camel case
};

}   // namespace assetc
