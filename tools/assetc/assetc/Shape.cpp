/*
 * Describes what a JSON value must look like and checks values against it. A shape starts from a
 * factory for its kind and gains rules through methods that return changed copies, so a finished
 * shape can be shared and reused. validate() walks the shape and the value together, reporting
 * faults to the context and going on, so one run can show many. Leaf values that pass are also
 * entered in the context's index as names declared or referred to. Rules that look at siblings
 * depend on validateObject() entering each object in the context before its fields are checked.
 */
#include "assetc/Shape.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace assetc {

namespace {

using Json = JsonNode::Json;

// Judged by value and not by notation, so 3.0 is whole and 3.5 is not. Numbers outside the range
// of int are refused as well.
bool isWhole(const Json& value) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    return std::floor(number) == number && number >= INT_MIN && number <= INT_MAX;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "a", "a or b", "a, b or c": the words of a message that offers a choice.
std::string choice(const std::vector<std::string>& words) {
    std::string text;
    // The first word is tested before the last, so a single word gets no joiner. For three words
    // the joiners are nothing, a comma and " or ".
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return text;
}

// Joins the keys that must appear together, giving "b" with "c"; choice() then puts " or " between
// such groups.
std::string keyGroup(const std::vector<std::string>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) text += (i == 0 ? "" : " with ") + quoted(keys[i]);
    return text;
}

}   // namespace

Shape Shape::text() {
    return Shape(Kind::Text);
}

Shape Shape::integer() {
    return Shape(Kind::Integer);
}

Shape Shape::real() {
    return Shape(Kind::Real);
}

Shape Shape::flag() {
    return Shape(Kind::Flag);
}

Shape Shape::object(std::vector<Field> fields) {
    Shape shape(Kind::Object);
    // The fields are shared and constant, so the copies made by the rule methods do not duplicate
    // them and cannot change them for each other.
    shape._fields = std::make_shared<const std::vector<Field>>(std::move(fields));
    return shape;
}

Shape Shape::list(Shape item) {
    Shape shape(Kind::List);
    // The pointer is what lets a shape hold another shape, which a member by value could not do.
    shape._inner = std::make_shared<const Shape>(std::move(item));
    return shape;
}

Shape Shape::tuple(std::vector<Shape> positions) {
    Shape shape(Kind::List);
    // The sizes must be read before the move below, which leaves positions without its items.
    shape._minLength = positions.size();
    shape._maxLength = positions.size();
    shape._positions = std::make_shared<const std::vector<Shape>>(std::move(positions));
    return shape;
}

Shape Shape::jsonText(Shape inner) {
    Shape shape(Kind::JsonText);
    shape._inner = std::make_shared<const Shape>(std::move(inner));
    return shape;
}

Shape Shape::oneOf(std::vector<Shape> alternatives) {
    Shape shape(Kind::OneOf);
    shape._alternatives = std::make_shared<const std::vector<Shape>>(std::move(alternatives));
    return shape;
}

// Like the other rule methods, this leaves the shape it is called on as it was. The rule exists
// only in the returned copy, so a caller that drops the result adds nothing.
Shape Shape::atLeast(Json bound) const {
    Shape shape = *this;
    shape._minimum = std::move(bound);
    return shape;
}

Shape Shape::atMost(Json bound) const {
    Shape shape = *this;
    shape._maximum = std::move(bound);
    return shape;
}

Shape Shape::above(Json bound) const {
    Shape shape = *this;
    shape._above = std::move(bound);
    return shape;
}

// An empty list removes the restriction instead of forbidding all values.
Shape Shape::allowed(std::vector<Json> values) const {
    Shape shape = *this;
    shape._allowed = std::move(values);
    return shape;
}

// Both ends are included, and without a maximum the list may be of any greater length.
Shape Shape::lengths(std::size_t minimum, std::optional<std::size_t> maximum) const {
    Shape shape = *this;
    shape._minLength = minimum;
    shape._maxLength = maximum;
    return shape;
}

Shape Shape::positionKey(std::string key) const {
    Shape shape = *this;
    shape._positionKey = std::move(key);
    return shape;
}

// Besides the check itself, this changes takes() and describe(), so the list also claims objects
// when it is an alternative of a one-of.
Shape Shape::loneItem() const {
    Shape shape = *this;
    shape._loneItem = true;
    return shape;
}

Shape Shape::positiveSum(std::string key) const {
    Shape shape = *this;
    shape._positiveSumKey = std::move(key);
    return shape;
}

Shape Shape::atLeastAsLongAs(std::string key) const {
    Shape shape = *this;
    shape._minLengthOf = std::move(key);
    return shape;
}

Shape Shape::ascending(std::string key) const {
    Shape shape = *this;
    shape._ascendingKey = std::move(key);
    return shape;
}

Shape Shape::needsOneOf(std::vector<std::vector<std::string>> groups) const {
    Shape shape = *this;
    shape._needsOneOf = std::move(groups);
    return shape;
}

Shape Shape::declares(NameKind kind, std::string scope) const {
    Shape shape = *this;
    shape._declares = Declaring{kind, std::move(scope)};
    return shape;
}

// Shares its slot with namesPrefix(), so a shape refers to whole names or to prefixes, and the
// later call wins.
Shape Shape::names(NameKind kind, Scope scope) const {
    Shape shape = *this;
    shape._names = Naming{kind, std::move(scope), false};
    return shape;
}

// Kept apart from names(), since the space is looked up anew for each value through spaceBy().
Shape Shape::namesBy(std::string key, std::map<std::string, std::string> spaces) const {
    Shape shape = *this;
    shape._namesBy = NamingBy{std::move(key), std::move(spaces)};
    return shape;
}

Shape Shape::declaresBy(std::string key, std::map<std::string, std::string> spaces) const {
    Shape shape = *this;
    shape._declaresBy = NamingBy{std::move(key), std::move(spaces)};
    return shape;
}

Shape Shape::namesPrefix(NameKind kind, Scope scope) const {
    Shape shape = *this;
    shape._names = Naming{kind, std::move(scope), true};
    return shape;
}

// Compares the JSON kind and nothing more, to choose an alternative before it is checked. A flag
// therefore takes the number 2, and validate() then gives the exact message about 0 or 1.
bool Shape::takes(const Json& value) const {
    switch (_kind) {
    case Kind::Text:
    case Kind::JsonText: return value.is_string();
    case Kind::Integer:
    case Kind::Real:
    case Kind::Flag: return value.is_number();
    case Kind::Object: return value.is_object();
    case Kind::List: return value.is_array() || (_loneItem && value.is_object());
    case Kind::OneOf:
        return std::any_of(_alternatives->begin(), _alternatives->end(),
                           [&](const Shape& alternative) { return alternative.takes(value); });
    }
    return false;
}

// The kind is tested first because only object() fills the fields.
bool Shape::requiresKey(const std::string& key) const {
    if (_kind != Kind::Object) return false;
    return std::any_of(_fields->begin(), _fields->end(),
                       [&](const Field& field) { return field.key == key && field.required; });
}

std::string Shape::describe() const {
    switch (_kind) {
    case Kind::Text: return "a text";
    case Kind::Integer: return "a whole number";
    case Kind::Real: return "a number";
    case Kind::Flag: return "the flag 0 or 1";
    case Kind::Object: return "an object";
    case Kind::List: return _loneItem ? "a list or one item" : "a list";
    case Kind::JsonText: return "a text holding JSON";
    case Kind::OneOf: {
        std::vector<std::string> words;
        for (const auto& alternative : *_alternatives) words.push_back(alternative.describe());
        return choice(words);
    }
    }
    return "";
}

// Names are recorded after the leaf has passed, so a value of the wrong type or out of range does
// not enter the index and cause further messages there.
void Shape::validate(const JsonNode& node, ShapeContext& context) const {
    switch (_kind) {
    case Kind::Object: return validateObject(node, context);
    case Kind::List: return validateList(node, context);
    case Kind::JsonText: return validateJsonText(node, context);
    case Kind::OneOf: return validateOneOf(node, context);
    default:
        if (validateLeaf(node, context)) recordNames(node, context);
    }
}

bool Shape::validateLeaf(const JsonNode& node, ShapeContext& context) const {
    const auto& value = node.value();
    switch (_kind) {
    case Kind::Text:
        if (value.is_string()) return validateAllowed(node, context);
        context.error(node, "expected a text");
        return false;
    case Kind::Flag:
        // The test is on the notation here: 1 is a flag, but 1.0 is stored as a floating-point
        // number and refused.
        if (value.is_number_integer() && (value == 0 || value == 1)) return true;
        context.error(node, "expected the flag 0 or 1");
        return false;
    // The listed values are not looked at once the number check has failed, so one value gets one
    // message.
    default: return validateNumber(node, context) && validateAllowed(node, context);
    }
}

bool Shape::validateNumber(const JsonNode& node, ShapeContext& context) const {
    const auto& value = node.value();
    if (_kind == Kind::Integer ? !isWhole(value) : !value.is_number()) {
        context.error(node, "expected " + describe());
        return false;
    }
    const double number = value.get<double>();
    // A bound that is not set passes. With above 0 and a maximum of 1, the value 0 fails, 0.5
    // passes and so does 1.
    const bool inRange = (!_minimum || number >= _minimum->get<double>()) &&
                         (!_maximum || number <= _maximum->get<double>()) &&
                         (!_above || number > _above->get<double>());
    if (!inRange) context.error(node, "expected " + describe() + " " + describeRange());
    return inRange;
}

// Words the bounds for a message. From 1 to 5 is one part, "from 1 to 5"; above 0 with a maximum
// of 1 gives two, "above 0 and 1 or less". There are never more than two, as minimum and maximum
// share one.
std::string Shape::describeRange() const {
    std::vector<std::string> parts;
    if (_above) parts.push_back("above " + _above->dump());
    if (_minimum && _maximum)
        parts.push_back("from " + _minimum->dump() + " to " + _maximum->dump());
    else if (_minimum)
        parts.push_back("of " + _minimum->dump() + " or more");
    else if (_maximum)
        parts.push_back(_maximum->dump() + " or less");
    return parts.size() == 2 ? parts[0] + " and " + parts[1] : parts.empty() ? "" : parts[0];
}

bool Shape::validateAllowed(const JsonNode& node, ShapeContext& context) const {
    if (_allowed.empty()) return true;
    const auto& value = node.value();
    const auto matches = [&](const Json& allowed) {
        // Numbers are compared by value, so 2.0 in the data matches 2 in the schema, while the
        // text "2" does not.
        if (value.is_number()) return allowed.is_number() && allowed.get<double>() == value.get<double>();
        return allowed == value;
    };
    if (std::any_of(_allowed.begin(), _allowed.end(), matches)) return true;
    std::vector<std::string> words;
    for (const auto& allowed : _allowed) words.push_back(allowed.dump());
    context.error(node, "expected " + choice(words));
    return false;
}

void Shape::validateObject(const JsonNode& node, ShapeContext& context) const {
    // Leaves before enter(), so the context stays balanced.
    if (!node.value().is_object()) return context.error(node, "expected an object");
    std::set<std::string> known;
    // Has to come before the fields, whose conditions and scopes look keys up in the enclosing
    // objects starting with this one. The leave() at the end pairs with it, so no return may be
    // added in between.
    context.enter(node);
    for (const auto& field : *_fields) {
        known.insert(field.key);
        validateField(field, node, context);
    }
    // Keys the shape does not list are faults too, which catches a misspelt optional key that
    // would otherwise just seem absent.
    for (const auto& [key, value] : node.value().items())
        if (!known.count(key)) context.error(node, "the key \"" + key + "\" is not one its reader knows");
    const auto present = [&](const std::vector<std::string>& group) {
        return std::all_of(group.begin(), group.end(), [&](const std::string& key) { return node.find(key); });
    };
    // One group with all its keys present is enough, and further groups may be present as well.
    if (!_needsOneOf.empty() && std::none_of(_needsOneOf.begin(), _needsOneOf.end(), present)) {
        std::vector<std::string> groups;
        for (const auto& group : _needsOneOf) groups.push_back(keyGroup(group));
        context.error(node, "needs " + choice(groups));
    }
    context.leave();
}

void Shape::validateField(const Field& field, const JsonNode& object, ShapeContext& context) const {
    const auto member = object.find(field.key);
    if (!member) {
        if (field.required) context.error(object, "the key \"" + field.key + "\" is missing");
        if (!field.requiredWhen) return;
        const auto& [key, values] = *field.requiredWhen;
        // Looks outwards through the enclosing objects, unlike "only-when" below, which looks at
        // this object alone.
        const std::string holds = context.enclosingText(key);
        if (std::find(values.begin(), values.end(), holds) != values.end())
            context.error(object,
                          "the key " + quoted(field.key) + " is missing, needed where " + quoted(key) + " is " + holds);
        return;
    }
    if (field.onlyWhen) {
        const auto& [key, values] = *field.onlyWhen;
        const auto sibling = object.find(key);
        // The condition holds for a text among the listed ones. A missing sibling or one that is
        // not a text counts as not holding, so the field is then reported as out of place.
        const bool holds = sibling && sibling->value().is_string() &&
                           std::find(values.begin(), values.end(), sibling->value().get<std::string>()) != values.end();
        if (!holds) {
            std::vector<std::string> words;
            words.reserve(values.size());
            for (const auto& value : values) words.push_back(quoted(value));
            context.error(object,
                          "has a " + quoted(field.key) + " but its " + quoted(key) + " is not " + choice(words));
        }
    }
    // The value is checked even if the condition above failed, so its own faults show in the same
    // run.
    field.shape.validate(*member, context);
}

void Shape::validateList(const JsonNode& node, ShapeContext& context) const {
    // The single object is checked like the first item of a list, so a position key in it must be
    // 0.
    if (_loneItem && node.value().is_object()) {
        _inner->validate(node, context);
        return validatePosition(node, 0, context);
    }
    if (!node.value().is_array()) return context.error(node, "expected " + describe());
    const std::size_t count = node.value().size();
    if (count < _minLength || (_maxLength && count > *_maxLength)) {
        // The last number in the message decides between singular and plural: "from 0 to 1 entry",
        // "at least 2 entries".
        const std::size_t top = _maxLength.value_or(_minLength);
        const std::string wanted = !_maxLength ? "at least " + std::to_string(_minLength)
                                   : *_maxLength == _minLength
                                       ? std::to_string(_minLength)
                                       : "from " + std::to_string(_minLength) + " to " + std::to_string(*_maxLength);
        // A wrong length does not end the check; the items are still gone through below.
        context.error(node,
                      "expected " + wanted + (top == 1 ? " entry" : " entries") + ", found " + std::to_string(count));
    }
    // The rule is skipped when none was set or when the context finds no length for that key.
    if (const std::optional<std::size_t> other =
            _minLengthOf.empty() ? std::nullopt : context.enclosingLength(_minLengthOf);
        other && count < *other)
        context.error(node, "expected at least as many entries as \"" + _minLengthOf + "\" (" + std::to_string(*other) +
                                "), found " + std::to_string(count));
    const auto items = node.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const Shape* shape = itemShape(i)) shape->validate(items[i], context);
        validatePosition(items[i], i, context);
    }
    validateAscending(items, context);
    validatePositiveSum(node, items, context);
}

// An empty list passes, as there is nothing to add up. Values of 0 and 0 fail with a sum of 0,
// while 0 and 3 pass.
void Shape::validatePositiveSum(const JsonNode& node, const std::vector<JsonNode>& items, ShapeContext& context) const {
    if (_positiveSumKey.empty() || items.empty()) return;
    double sum = 0;
    // Items without the key or with something other than a number add nothing. find() gives end()
    // on a value that is not an object, so such items need no test of their own.
    for (const JsonNode& item : items)
        if (const auto value = item.value().find(_positiveSumKey); value != item.value().end() && value->is_number())
            sum += value->get<double>();
    if (!(sum > 0)) context.error(node, "expected the \"" + _positiveSumKey + "\" values to add up to more than 0");
}

// A tuple's items beyond its positions have no shape; the length check has reported them.
const Shape* Shape::itemShape(std::size_t index) const {
    if (!_positions) return _inner.get();
    return index < _positions->size() ? &(*_positions)[index] : nullptr;
}

// Items whose key is missing or no number are the item shape's to report, and break no order.
void Shape::validateAscending(const std::vector<JsonNode>& items, ShapeContext& context) const {
    if (_ascendingKey.empty()) return;
    const Json* previous = nullptr;
    for (const auto& item : items) {
        const Json& value = item.value();
        const auto key = value.is_object() ? value.find(_ascendingKey) : value.end();
        const Json* number = value.is_object() && key != value.end() && key->is_number() ? &*key : nullptr;
        // Equal numbers fail too, so 3, 3 is reported. Each item is compared with its direct
        // neighbour: in 5, 3, 4 the 3 is reported and the 4 is not.
        if (number && previous && !(number->get<double>() > previous->get<double>()))
            context.error(item, "the " + quoted(_ascendingKey) + " is " + number->dump() + ", expected more than the " +
                                    previous->dump() + " of the entry before");
        // This also stores null for an item without a number, so the next item starts afresh: 5,
        // nothing, 2 gives no message.
        previous = number;
    }
}

void Shape::validatePosition(const JsonNode& item, std::size_t index, ShapeContext& context) const {
    if (_positionKey.empty() || !item.value().is_object()) return;
    const auto id = item.value().find(_positionKey);
    // Positions count from 0, so the third item must hold 2.
    if (id == item.value().end() || !id->is_number() || id->get<double>() == static_cast<double>(index))
        return;   // a missing or mistyped id is the item shape's to report
    context.error(item, "the " + quoted(_positionKey) + " is " + id->dump() + ", expected its position in the list, " +
                            std::to_string(index));
}

void Shape::validateJsonText(const JsonNode& node, ShapeContext& context) const {
    if (!node.value().is_string()) return context.error(node, "expected a text holding JSON");
    // The last argument turns exceptions off, so broken text gives a discarded value that can be
    // reported like any other fault.
    const auto content = Json::parse(node.value().get<std::string>(), nullptr, false);
    if (content.is_discarded()) return context.error(node, "the text is not valid JSON");
    // The content takes over the file and path of the text that holds it, so messages about inner
    // keys lead to that place in the data.
    _inner->validate(JsonNode(content, node.file(), node.path()), context);
}

void Shape::validateOneOf(const JsonNode& node, ShapeContext& context) const {
    // The first alternative that takes the kind decides alone. Its own messages are reported, and
    // no other alternative is tried if it finds faults.
    for (const auto& alternative : *_alternatives)
        if (alternative.takes(node.value())) return alternative.validate(node, context);
    context.error(node, "expected " + describe());
}

// Gives null when the sibling's value has no space in the table, and the caller then records
// nothing. The pointer leads into the shape's own table.
const std::string* Shape::spaceBy(const NamingBy& by, const ShapeContext& context) {
    const auto space = by.spaces.find(context.enclosingText(by.key));
    return space == by.spaces.end() ? nullptr : &space->second;
}

void Shape::recordNames(const JsonNode& node, ShapeContext& context) const {
    const auto& value = node.value();
    if (!_declares && !_declaresBy && !_names && !_namesBy) return;
    // Numeric ids become digits without a fraction, so 12, 12.0 and the text "12" are all the same
    // name.
    const std::string name =
        value.is_string() ? value.get<std::string>() : std::to_string(static_cast<long long>(value.get<double>()));
    // These steps do not exclude each other: a value can declare an id in one space and refer to a
    // name in another.
    if (_declares) context.index().declare(_declares->kind, name, _declares->scope);
    if (const std::string* space = _declaresBy ? spaceBy(*_declaresBy, context) : nullptr)
        context.index().declare(NameKind::DataId, name, *space);
    if (const std::string* space = _namesBy ? spaceBy(*_namesBy, context) : nullptr)
        context.index().refer(NameKind::DataId, name, ShapeContext::where(node), *space);
    if (!_names) return;
    const Scope& scope = _names->scope;
    // A fixed scope comes first, then the text found under the scope key in the enclosing objects;
    // with neither, the name has no scope.
    const std::string where = !scope.fixed.empty() ? scope.fixed
                              : !scope.key.empty() ? context.enclosingText(scope.key)
                                                   : "";
    if (_names->prefix)
        context.index().referPrefix(_names->kind, name, ShapeContext::where(node), where);
    else
        context.index().refer(_names->kind, name, ShapeContext::where(node), where);
}

}   // namespace assetc
