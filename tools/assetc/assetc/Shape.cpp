#include "assetc/Shape.h"

#include <set>

namespace assetc {

Shape Shape::text() {
    return Shape(Kind::Text);
}

Shape Shape::number() {
    return Shape(Kind::Number);
}

Shape Shape::flag() {
    return Shape(Kind::Flag);
}

Shape Shape::object(std::vector<Field> fields) {
    Shape shape(Kind::Object);
    shape._fields = std::make_shared<const std::vector<Field>>(std::move(fields));
    return shape;
}

Shape Shape::list(Shape item) {
    Shape shape(Kind::List);
    shape._inner = std::make_shared<const Shape>(std::move(item));
    return shape;
}

Shape Shape::jsonText(Shape inner) {
    Shape shape(Kind::JsonText);
    shape._inner = std::make_shared<const Shape>(std::move(inner));
    return shape;
}

Shape Shape::positive() const {
    Shape shape = *this;
    shape._positive = true;
    return shape;
}

Shape Shape::declares(NameKind kind) const {
    Shape shape = *this;
    shape._declares = kind;
    return shape;
}

Shape Shape::names(NameKind kind, std::string scopeKey) const {
    Shape shape = *this;
    shape._names = Naming{kind, std::move(scopeKey), false};
    return shape;
}

Shape Shape::namesPrefix(NameKind kind, std::string scopeKey) const {
    Shape shape = *this;
    shape._names = Naming{kind, std::move(scopeKey), true};
    return shape;
}

Shape Shape::rule(Rule rule) const {
    Shape shape = *this;
    shape._rules.push_back(std::move(rule));
    return shape;
}

void Shape::validate(const JsonNode& node, ShapeContext& context) const {
    switch (_kind) {
    case Kind::Object:
        validateObject(node, context);
        return;
    case Kind::List:
        if (!node.value().is_array())
            return context.error(node, "expected a list");
        for (const auto& item : node.items())
            _inner->validate(item, context);
        return;
    case Kind::JsonText:
        validateJsonText(node, context);
        return;
    default:
        if (validateLeaf(node, context))
            recordNames(node, context);
    }
}

bool Shape::validateLeaf(const JsonNode& node, ShapeContext& context) const {
    const auto& value = node.value();
    switch (_kind) {
    case Kind::Text:
        if (value.is_string())
            return true;
        context.error(node, "expected a text");
        return false;
    case Kind::Flag:
        if (value.is_number_integer() && (value == 0 || value == 1))
            return true;
        context.error(node, "expected the flag 0 or 1");
        return false;
    default:
        if (!value.is_number()) {
            context.error(node, "expected a number");
            return false;
        }
        if (_positive && value.get<double>() <= 0) {
            context.error(node, "expected a number above 0");
            return false;
        }
        return true;
    }
}

void Shape::validateObject(const JsonNode& node, ShapeContext& context) const {
    if (!node.value().is_object())
        return context.error(node, "expected an object");
    std::set<std::string> known;
    context.enter(node);
    for (const auto& field : *_fields) {
        known.insert(field.key);
        if (const auto member = node.find(field.key))
            field.shape.validate(*member, context);
        else if (field.required)
            context.error(node, "the key \"" + field.key + "\" is missing");
    }
    for (const auto& [key, value] : node.value().items())
        if (!known.count(key))
            context.error(node, "the key \"" + key + "\" is not one its reader knows");
    for (const auto& rule : _rules)
        rule(node, context);
    context.leave();
}

void Shape::validateJsonText(const JsonNode& node, ShapeContext& context) const {
    if (!node.value().is_string())
        return context.error(node, "expected a text holding JSON");
    const auto content = JsonNode::Json::parse(node.value().get<std::string>(), nullptr, false);
    if (content.is_discarded())
        return context.error(node, "the text is not valid JSON");
    _inner->validate(JsonNode(content, node.file(), node.path()), context);
}

void Shape::recordNames(const JsonNode& node, ShapeContext& context) const {
    if (!node.value().is_string())
        return;
    const std::string name = node.value().get<std::string>();
    if (_declares)
        context.index().declare(*_declares, name);
    if (!_names)
        return;
    const std::string scope = _names->scopeKey.empty() ? "" : context.enclosingText(_names->scopeKey);
    if (_names->prefix)
        context.index().referPrefix(_names->kind, name, ShapeContext::where(node), scope);
    else
        context.index().refer(_names->kind, name, ShapeContext::where(node), scope);
}

} // namespace assetc
