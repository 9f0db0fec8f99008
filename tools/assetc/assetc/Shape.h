#pragma once
#include "assetc/JsonNode.h"
#include "assetc/NameKind.h"
#include "assetc/ShapeContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace assetc {

// The shape a reader expects of a tuning-data value, written as a small tree: typed leaves (text, number, 0/1 flag),
// objects with required and optional keys (any other key is a fault), lists, and text holding JSON.
// Leaves can declare a name or refer to one, which the index resolves once every source has been read.
class Shape {
public:
    struct Field;
    using Rule = std::function<void(const JsonNode& object, ShapeContext& context)>;

    static Shape text();
    static Shape number();
    static Shape flag();                                 // the integers 0 and 1
    static Shape object(std::vector<Field> fields);
    static Shape list(Shape item);
    static Shape jsonText(Shape inner);                  // a text whose content is JSON of the inner shape

    Shape positive() const;                              // numbers above 0
    Shape declares(NameKind kind) const;
    // Refers to a name; with a scope key, the name lives in the scope named by that key of an enclosing object.
    Shape names(NameKind kind, std::string scopeKey = "") const;
    Shape namesPrefix(NameKind kind, std::string scopeKey = "") const;
    Shape rule(Rule rule) const;                         // an extra check of a whole object

    void validate(const JsonNode& node, ShapeContext& context) const;

private:
    enum class Kind { Text, Number, Flag, Object, List, JsonText };
    struct Naming {
        NameKind kind;
        std::string scopeKey;
        bool prefix;
    };

    explicit Shape(Kind kind) : _kind(kind) {}
    bool validateLeaf(const JsonNode& node, ShapeContext& context) const;
    void validateObject(const JsonNode& node, ShapeContext& context) const;
    void validateJsonText(const JsonNode& node, ShapeContext& context) const;
    void recordNames(const JsonNode& node, ShapeContext& context) const;

    Kind _kind;
    bool _positive = false;
    std::shared_ptr<const std::vector<Field>> _fields;
    std::shared_ptr<const Shape> _inner;                 // list item or JSON content
    std::optional<NameKind> _declares;
    std::optional<Naming> _names;
    std::vector<Rule> _rules;
};

struct Shape::Field {
    std::string key;
    Shape shape;
    bool required = true;
};

inline Shape::Field field(std::string key, Shape shape) {
    return {std::move(key), std::move(shape), true};
}
inline Shape::Field optionalField(std::string key, Shape shape) {
    return {std::move(key), std::move(shape), false};
}

} // namespace assetc
