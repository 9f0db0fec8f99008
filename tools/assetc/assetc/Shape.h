#pragma once
#include "assetc/JsonNode.h"
#include "assetc/NameKind.h"
#include "assetc/ShapeContext.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace assetc {

// The shape a reader expects of a tuning-data value, written as a small tree: typed leaves (text, whole number,
// real, 0/1 flag) with ranges and allowed values, objects with required and optional keys (any other key is a
// fault), lists with lengths, text holding JSON, and unions told apart by the kind of JSON value. Leaves can
// declare a name or refer to one, which the index resolves once every source has been read.
class Shape {
public:
    struct Field;
    // Where a referred name lives: nowhere in particular, in a fixed scope ("atlas2"), or in the scope named by a
    // key of an enclosing object (a frame's texture lives in the atlas its clip names).
    struct Scope {
        std::string fixed;
        std::string key;
    };

    static Shape text();
    static Shape integer();   // a whole number an int holds (4.0 counts)
    static Shape real();      // any number
    static Shape flag();      // the integers 0 and 1
    static Shape object(std::vector<Field> fields);
    static Shape list(Shape item);
    static Shape tuple(std::vector<Shape> positions);      // a list of exactly these items, each of its own shape
    static Shape jsonText(Shape inner);                    // a text whose content is JSON of the inner shape
    static Shape oneOf(std::vector<Shape> alternatives);   // the first alternative that takes the value's JSON kind

    // Numbers: inclusive bounds and an exclusive lower bound, each a JSON number as the schema wrote it.
    Shape atLeast(JsonNode::Json bound) const;
    Shape atMost(JsonNode::Json bound) const;
    Shape above(JsonNode::Json bound) const;
    Shape allowed(std::vector<JsonNode::Json> values) const;   // texts and whole numbers: one of these
    Shape lengths(std::size_t minimum, std::optional<std::size_t> maximum) const;
    Shape positionKey(std::string key) const;       // list items are objects whose `key` equals their index
    Shape loneItem() const;                         // a list also takes one item standing alone (a list of one)
    Shape ascending(std::string key) const;         // list items are objects whose number `key` rises strictly
    Shape atLeastAsLongAs(std::string key) const;   // a list with no fewer items than the sibling list `key`
    Shape positiveSum(std::string key) const;       // list items whose number `key` adds up to more than 0
    // Objects: at least one group of keys must be present in full, e.g. {"class-name"} or {"factory-...", "..."}.
    Shape needsOneOf(std::vector<std::vector<std::string>> groups) const;

    Shape declares(NameKind kind, std::string scope = "") const;
    Shape names(NameKind kind, Scope scope = {}) const;
    Shape namesPrefix(NameKind kind, Scope scope = {}) const;
    // The value names an id of the id space that a sibling key's value picks ({"0": "dat02:coin"}: where the
    // sibling holds 0, the value is a coin id of dat02); any other value of the sibling names nothing.
    Shape namesBy(std::string key, std::map<std::string, std::string> spaces) const;
    // The value declares an id in the id space that a sibling key's value picks ({"2": "dat18:hazard"}: where the
    // sibling holds 2, the value is also a hazard id); any other value of the sibling declares nothing.
    Shape declaresBy(std::string key, std::map<std::string, std::string> spaces) const;

    bool takes(const JsonNode::Json& value) const;    // whether the value's JSON kind is this shape's
    bool requiresKey(const std::string& key) const;   // an object shape whose key must be present
    std::string describe() const;                     // "a whole number", "a list", ...
    void validate(const JsonNode& node, ShapeContext& context) const;

private:
    enum class Kind { Text, Integer, Real, Flag, Object, List, JsonText, OneOf };
    struct Naming {
        NameKind kind;
        Scope scope;
        bool prefix;
    };
    struct Declaring {
        NameKind kind;
        std::string scope;
    };
    struct NamingBy {
        std::string key;
        std::map<std::string, std::string> spaces;   // the sibling's value, as text, to an id space
    };

    explicit Shape(Kind kind) : _kind(kind) {}
    bool validateLeaf(const JsonNode& node, ShapeContext& context) const;
    bool validateNumber(const JsonNode& node, ShapeContext& context) const;
    bool validateAllowed(const JsonNode& node, ShapeContext& context) const;
    void validateObject(const JsonNode& node, ShapeContext& context) const;
    void validateField(const Field& field, const JsonNode& object, ShapeContext& context) const;
    void validateList(const JsonNode& node, ShapeContext& context) const;
    void validatePosition(const JsonNode& item, std::size_t index, ShapeContext& context) const;
    void validateAscending(const std::vector<JsonNode>& items, ShapeContext& context) const;
    void validatePositiveSum(const JsonNode& node, const std::vector<JsonNode>& items, ShapeContext& context) const;
    const Shape* itemShape(std::size_t index) const;
    void validateJsonText(const JsonNode& node, ShapeContext& context) const;
    void validateOneOf(const JsonNode& node, ShapeContext& context) const;
    void recordNames(const JsonNode& node, ShapeContext& context) const;
    // The id space that the sibling's value picks, or null.
    static const std::string* spaceBy(const NamingBy& by, const ShapeContext& context);
    std::string describeRange() const;

    Kind _kind;
    std::optional<JsonNode::Json> _minimum, _maximum, _above;
    std::vector<JsonNode::Json> _allowed;
    std::size_t _minLength = 0;
    std::optional<std::size_t> _maxLength;
    std::string _positionKey;
    bool _loneItem = false;
    std::string _ascendingKey;
    std::string _minLengthOf;
    std::string _positiveSumKey;
    std::shared_ptr<const std::vector<Field>> _fields;
    std::vector<std::vector<std::string>> _needsOneOf;
    std::shared_ptr<const Shape> _inner;                    // list item or JSON content
    std::shared_ptr<const std::vector<Shape>> _positions;   // a tuple's items
    std::shared_ptr<const std::vector<Shape>> _alternatives;
    std::optional<Declaring> _declares;
    std::optional<Naming> _names;
    std::optional<NamingBy> _namesBy;
    std::optional<NamingBy> _declaresBy;
};

// A key of an object: its shape, whether it must be there, the sibling texts it may only stand beside (a state
// row's "window" only where its "class-name" is the window state class), and the values of a key of this or an
// enclosing object that make it required (an achievement's "category" where the entry's "type" is 10).
struct Shape::Field {
    struct Condition {
        std::string key;
        std::vector<std::string> values;
    };

    std::string key;
    Shape shape;
    bool required = true;
    std::optional<Condition> onlyWhen;
    std::optional<Condition> requiredWhen;
};

inline Shape::Field field(std::string key, Shape shape) {
    return {std::move(key), std::move(shape), true, std::nullopt, std::nullopt};
}
inline Shape::Field optionalField(std::string key, Shape shape) {
    return {std::move(key), std::move(shape), false, std::nullopt, std::nullopt};
}

}   // namespace assetc
