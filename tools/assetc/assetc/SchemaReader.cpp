/*
 * Turns the JSON schema of one tuning-data entry into a Shape, failing at the first fault with the
 * node it belongs to. read() collects the named shapes first, shared files before the entry's own,
 * and then reads the entry's object, because a name must be known before a shape can use it.
 * readShape() sends each node to the reader of its type, and those call it again for inner shapes.
 * They all rely on _named for the names read so far, on _entry for the id spaces that may be
 * declared, and on _insideJsonText for how keys may be spelled.
 */
#include "assetc/SchemaReader.h"

#include "assetc/JsonDocument.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace assetc {

namespace {

using Json = JsonNode::Json;

// "dat11:power-up": an entry's name, a colon and a lower-case name with hyphens.
bool isIdSpace(const std::string& text) {
    // The parameter is unsigned char because the cctype functions are undefined for negative
    // values, which a plain char above 127 can have.
    const auto name = [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '-'; };
    // The size test comes first, as it makes the indices 3 to 5 valid and demands a character
    // after the colon. "dat11:" has size 6 and is refused, while "dat11:a" with size 7 passes.
    return text.size() > 6 && text.compare(0, 3, "dat") == 0 && std::isdigit(static_cast<unsigned char>(text[3])) &&
           std::isdigit(static_cast<unsigned char>(text[4])) && text[5] == ':' &&
           std::all_of(text.begin() + 6, text.end(), name);
}

// "coins-gap", "gem_clusters": lower-case words of letters and digits joined by hyphens or, in the keys of a few
// entries, by underscores.
bool isDataKey(const std::string& key) {
    const auto word = [](unsigned char c) { return std::islower(c) || std::isdigit(c); };
    const auto joint = [](unsigned char c) { return c == '-' || c == '_'; };
    // Finds two joints side by side, so "coins--gap" and "coins-_gap" are refused while
    // "coins-gap" passes.
    const bool doubleJoint = std::adjacent_find(key.begin(), key.end(), [&](unsigned char a, unsigned char b) {
                                 return joint(a) && joint(b);
                             }) != key.end();
    // The first character must be a letter, which rules out a leading digit or joint. The
    // emptiness test guards key[0] and key.back().
    return !key.empty() && std::islower(static_cast<unsigned char>(key[0])) &&
           !joint(static_cast<unsigned char>(key.back())) && !doubleJoint &&
           std::all_of(key.begin(), key.end(), [&](unsigned char c) { return word(c) || joint(c); });
}

// "pivotX": the keys of the objects that the game's code writes into JSON texts, in the code's own spelling.
bool isCodeKey(const std::string& key) {
    // No joint is accepted here, so "pivotX" passes and "pivot-x" does not; that one is left to
    // isDataKey().
    return !key.empty() && std::islower(static_cast<unsigned char>(key[0])) &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); });
}

// These names are barred as names of shapes. Words such as "list" and "json-text" pass
// isDataKey(), so without this test a named shape could carry a name that typed() already gives a
// meaning.
bool isTypeName(const std::string& name) {
    for (const char* type : {"text", "integer", "real", "flag", "object", "list", "json-text"})
        if (name == type) return true;
    return false;
}

std::vector<std::string> texts(const JsonNode& node) {
    std::vector<std::string> result;
    for (const auto& item : node.items()) result.push_back(item.text());
    return result;
}

// The sign is tested before the cast, because -1 as a size_t would wrap round to the largest value
// and become an unreachable minimum length.
std::size_t count(const JsonNode& node) {
    const long long value = node.integer();
    if (value < 0) node.fail("expected a count of 0 or more");
    return static_cast<std::size_t>(value);
}

}   // namespace

Shape SchemaReader::read(const std::filesystem::path& file, const std::string& entry) {
    const JsonDocument document(file);
    const JsonNode root = document.root();
    // The object test must stand first: value() with a default can only be asked of a JSON object.
    if (!root.value().is_object() || root.value().value("type", "") != "object")
        root.fail("the schema of an entry is an object shape: {\"type\": \"object\", \"keys\": {...}}");
    SchemaReader reader(entry);
    // Shared files are looked up in the schema's own folder and read in the order listed. When two
    // define the same name, the later one counts from then on.
    if (const auto shared = root.find("shared-shapes"))
        for (const auto& name : shared->items()) reader.readSharedShapes(file.parent_path() / name.text());
    // Reading these after the shared shapes lets them build on the shared names, and replace one
    // by reusing its name. Shapes built earlier keep the old meaning, since they hold a copy.
    if (const auto shapes = root.find("shapes")) reader.readNamedShapes(*shapes);
    return reader.readShape(root);
}

// A file beside the schema holding only {"shapes": {...}}, shapes that the schemas of several entries name.
void SchemaReader::readSharedShapes(const std::filesystem::path& file) {
    const JsonDocument document(file);
    const JsonNode root = document.root();
    // The size test makes "shapes" the sole key, so a shared file cannot list further shared files
    // and no chain of files has to be followed.
    if (!root.value().is_object() || root.value().size() != 1 || !root.find("shapes"))
        root.fail("a file of shared shapes holds only {\"shapes\": {NAME: shape, ...}}");
    readNamedShapes(root.at("shapes"));
}

// {"point": {...}, "points": {"type": "list", "items": "point"}}: each shape may use the names before it.
void SchemaReader::readNamedShapes(const JsonNode& shapes) {
    if (!shapes.value().is_object()) shapes.fail("expected an object from shape name to shape");
    for (auto member = shapes.value().begin(); member != shapes.value().end(); ++member) {
        // The iterator gives the bare JSON value, so the member is fetched again as a JsonNode,
        // which carries the file and path for messages.
        const JsonNode shape = *shapes.find(member.key());
        if (!isDataKey(member.key()) || isTypeName(member.key()))
            shape.fail("a shape's name is lower case with hyphens and no type name");
        // The name is entered after its shape has been read, so a shape cannot contain itself. If
        // the name was known before, a mention inside the new shape means the earlier one.
        _named.insert_or_assign(member.key(), readShape(shape));
    }
}

// The central dispatch: a text goes to plain(), an object with "one-of" to oneOf() and other
// objects to typed(). Only field() passes member as true.
Shape SchemaReader::readShape(const JsonNode& node, bool member) const {
    if (node.value().is_string()) return plain(node);
    if (!node.value().is_object()) node.fail("expected a shape: a type name or an object with \"type\" or \"one-of\"");
    // onlyKeywords() lets these three pass for each type, so this is the place that keeps them off
    // list items, alternatives, named shapes and the entry's own object.
    if (!member)
        for (const char* keyword : {"optional", "only-when", "required-when"})
            if (node.find(keyword)) node.fail(std::string("\"") + keyword + "\" is for the shapes under \"keys\"");
    if (node.find("one-of")) return oneOf(node);
    return typed(node, node.at("type"));
}

// A bare name leaves no room for keywords, so object, list and json-text, which need some, end in
// the failure below. A named shape is returned as a copy of what was read at its definition.
Shape SchemaReader::plain(const JsonNode& node) const {
    const std::string type = node.text();
    if (type == "text") return Shape::text();
    if (type == "integer") return Shape::integer();
    if (type == "real") return Shape::real();
    if (type == "flag") return Shape::flag();
    if (const auto named = _named.find(type); named != _named.end()) return named->second;
    node.fail("unknown type \"" + type +
              "\" (text, integer, real, flag or a shape named under \"shapes\"; the other types take keywords)");
}

// Each branch checks the keywords before it builds the shape, so a misspelt keyword is reported
// instead of being passed over.
Shape SchemaReader::typed(const JsonNode& node, const JsonNode& type) const {
    const std::string name = type.text();
    if (name == "text") {
        onlyKeywords(node,
                     {"enum", "declares", "declares-by", "names", "names-prefix", "names-by", "scope", "scope-key"});
        return naming(node, allowed(node, Shape::text()));
    }
    if (name == "integer") {
        onlyKeywords(node, {"min", "max", "above", "enum", "declares", "declares-by", "names", "names-by", "scope",
                            "scope-key"});
        // Works from the inside out: the bounds, then the listed values, then the names. Each step
        // returns a changed copy that the next one extends.
        return naming(node, allowed(node, number(node, Shape::integer())));
    }
    if (name == "real") {
        onlyKeywords(node, {"min", "max", "above"});
        return number(node, Shape::real());
    }
    if (name == "flag") {
        onlyKeywords(node, {});
        return Shape::flag();
    }
    if (name == "object") return object(node);
    if (name == "list") return list(node);
    // No clash with a type name is possible here, since readNamedShapes() refuses those as names.
    if (const auto named = _named.find(name); named != _named.end()) {
        onlyKeywords(node, {});   // a named shape under "keys" takes only "optional" and its conditions
        return named->second;
    }
    if (name == "json-text") {
        onlyKeywords(node, {"content"});
        // The old value is put back rather than false, because JSON texts can nest. After an inner
        // json-text the remaining keys of the outer one must still be allowed camel case.
        const bool outer = _insideJsonText;
        // The flag acts while keys are being read, and a named shape was read at its definition.
        // An object defined under "shapes" therefore needs its own "code-keys" to have camel case
        // keys, even when it is used inside a json-text.
        _insideJsonText = true;
        Shape content = readShape(node.at("content"));
        _insideJsonText = outer;
        return Shape::jsonText(std::move(content));
    }
    type.fail("unknown type \"" + name + "\" (text, integer, real, flag, object, list, json-text)");
}

Shape SchemaReader::number(const JsonNode& node, Shape shape) {
    // The bounds are kept as the schema wrote them, so that a message shows 0 and not 0.0.
    const auto bound = [&](const char* keyword) {
        const auto found = node.find(keyword);
        if (found) found->number();   // fails unless it is a number
        return found ? std::optional<Json>(found->value()) : std::nullopt;
    };
    // "min" and "max" include the bound and "above" leaves it out: with "above" 0 a value of 0 is
    // refused and 1 passes. All the bounds given apply together.
    if (const auto minimum = bound("min")) shape = shape.atLeast(*minimum);
    if (const auto maximum = bound("max")) shape = shape.atMost(*maximum);
    if (const auto above = bound("above")) shape = shape.above(*above);
    return shape;
}

// Without "enum" the shape comes back unchanged, and its empty list of allowed values means that
// any value will do.
Shape SchemaReader::allowed(const JsonNode& node, Shape shape) {
    const auto values = node.find("enum");
    if (!values) return shape;
    std::vector<Json> allowed;
    for (const auto& value : values->items()) {
        // takes() compares the JSON kind alone, so this stops a text in the list of an integer but
        // does not hold the listed numbers against "min" or "max".
        if (!shape.takes(value.value())) value.fail("expected " + shape.describe());
        allowed.push_back(value.value());
    }
    // An empty list has to fail here, because Shape reads an empty list as no restriction and
    // would then accept everything.
    if (allowed.empty()) values->fail("expected at least one allowed value");
    return shape.allowed(std::move(allowed));
}

// Adds what a value declares and what it refers to. One value may do both, so the declaring part
// runs first and the naming part extends its result. The rest settles which keywords go together
// and whether the kind of name needs a scope.
Shape SchemaReader::naming(const JsonNode& node, Shape shape) const {
    const auto names = node.find("names");
    const auto prefix = node.find("names-prefix");
    const auto fixed = node.find("scope");
    const auto key = node.find("scope-key");
    if (names && prefix) node.fail("\"names\" and \"names-prefix\" exclude each other");
    if (fixed && key) node.fail("\"scope\" and \"scope-key\" exclude each other");
    // A declared name can have a fixed scope only, so "scope-key" is not handed on and declaring()
    // sees an empty scope in that case.
    if (const auto declares = node.find("declares")) shape = declaring(*declares, fixed ? fixed->text() : "", shape);
    if (const auto by = node.find("declares-by")) {
        if (node.find("declares")) node.fail("\"declares-by\" excludes \"declares\"");
        const auto [sibling, spaces] = spacesBy(*by);
        // The colon is part of the comparison, so the whole entry name has to match. For the entry
        // "dat11" the first 6 characters must be "dat11:", which "dat11:power-up" meets and
        // "dat12:coin" does not.
        for (const auto& [value, space] : spaces)
            if (space.compare(0, _entry.size() + 1, _entry + ":") != 0)
                by->fail("an entry declares ids of its own id spaces only (\"" + _entry + ":...\")");
        shape = shape.declaresBy(sibling, spaces);
    }
    // The sibling's value picks the id space, which leaves nothing for a fixed name or a scope to
    // say. Declarations added above stay in the shape.
    if (const auto by = node.find("names-by")) {
        if (names || prefix || fixed || key) node.fail("\"names-by\" excludes \"names\", \"names-prefix\" and a scope");
        return namingBy(*by, shape);
    }
    // With nothing to refer to, a fixed scope makes sense for "declares" alone, and "scope-key"
    // for nothing at all.
    if (!names && !prefix) {
        if (key || (fixed && !node.find("declares")))
            node.fail("a scope belongs with \"declares\", \"names\" or \"names-prefix\"");
        return shape;
    }
    const JsonNode& target = names ? *names : *prefix;
    const NameKind named = kind(target);
    // An id space counts as unscoped here, so a scope beside it is refused. The space itself takes
    // that role below.
    const bool scoped = named != NameKind::DataId && info(named).scoped;
    // One comparison catches both mistakes: a scoped kind without a scope, and an unscoped kind
    // with one.
    if (scoped != (fixed || key))
        node.fail(scoped ? "a " + std::string(info(named).label) + " lives in a scope: give \"scope\" or \"scope-key\""
                         : "this kind of name takes no scope");
    // An id of tuning data lives in its id space, which is the kind's own name.
    const Shape::Scope where = named == NameKind::DataId
                                   ? Shape::Scope{target.text(), ""}
                                   : Shape::Scope{fixed ? fixed->text() : "", key ? key->text() : ""};
    return names ? shape.names(named, where) : shape.namesPrefix(named, where);
}

// Which space applies is not known while the schema is read; the Shape keeps the table and looks
// up the sibling's value for each value it checks.
Shape SchemaReader::namingBy(const JsonNode& by, const Shape& shape) const {
    auto [sibling, spaces] = spacesBy(by);
    return shape.namesBy(std::move(sibling), std::move(spaces));
}

// {"target-type": {"0": "dat02:coin", ...}}: one sibling key, and for each of its values the id space named.
std::pair<std::string, std::map<std::string, std::string>> SchemaReader::spacesBy(const JsonNode& by) const {
    // The size test also makes the begin() below valid, which is then the one sibling key.
    if (!by.value().is_object() || by.value().size() != 1)
        by.fail("expected one sibling key and, for each of its values, the id space named");
    const std::string sibling = by.value().begin().key();
    const JsonNode cases = by.at(sibling);
    if (!cases.value().is_object() || cases.value().empty())
        cases.fail("expected an object from the sibling's values to id spaces \"datNN:name\"");
    std::map<std::string, std::string> spaces;
    for (auto entry = cases.value().begin(); entry != cases.value().end(); ++entry) {
        const JsonNode space = cases.at(entry.key());
        // kind() fails by itself on an unknown label. This test turns away the labels it does
        // know, such as "texture", because only id spaces can be picked by a sibling.
        if (kind(space) != NameKind::DataId) space.fail("expected an id space \"datNN:name\"");
        // JSON keys are texts, so a sibling holding the number 0 is listed as "0". A value that is
        // not listed selects no space, and then nothing is declared or referred to.
        spaces.emplace(entry.key(), space.text());
    }
    return {sibling, std::move(spaces)};
}

// For tuning data the id space doubles as the scope and must belong to this entry. Other kinds use
// the scope that naming() passes in, with an empty text standing for none.
Shape SchemaReader::declaring(const JsonNode& declares, const std::string& scope, const Shape& shape) const {
    const NameKind declared = kind(declares);
    if (declared == NameKind::DataId) {
        if (declares.text().compare(0, _entry.size() + 1, _entry + ":") != 0)
            declares.fail("an entry declares ids of its own id spaces only (\"" + _entry + ":...\")");
        return shape.declares(declared, declares.text());
    }
    // The two sides are equal in just the faulty cases: a scoped kind with an empty scope gives
    // true and true, an unscoped kind with a scope gives false and false.
    if (info(declared).scoped == scope.empty())
        declares.fail(info(declared).scoped ? "a declared " + std::string(info(declared).label) + " needs its \"scope\""
                                            : "this kind of name takes no scope");
    return shape.declares(declared, scope);
}

// An id space is recognised by its form and needs no table. The plain label of DataId is refused,
// since it would not say which space is meant.
NameKind SchemaReader::kind(const JsonNode& node) const {
    const std::string label = node.text();
    if (isIdSpace(label)) return NameKind::DataId;
    const auto found = nameKindLabelled(label);
    if (!found || *found == NameKind::DataId)
        node.fail("unknown kind of name \"" + label +
                  "\" (a label such as \"texture\", or an id space \"datNN:name\")");
    return *found;
}

// The entry's own object may also carry the named shapes, read before it.
Shape SchemaReader::object(const JsonNode& node) const {
    // An empty path marks the entry's own object. Anywhere else "shapes" and "shared-shapes" are
    // unknown keywords, so names cannot be defined further in.
    if (node.path().empty())
        onlyKeywords(node, {"keys", "needs-one-of", "code-keys", "shapes", "shared-shapes"});
    else
        onlyKeywords(node, {"keys", "needs-one-of", "code-keys"});
    const JsonNode keys = node.at("keys");
    if (!keys.value().is_object()) keys.fail("expected an object from key to shape");
    const auto codeKeys = node.find("code-keys");
    // "code-keys" covers the keys of this object and not those of objects inside it, whereas a
    // json-text covers all the objects written within it.
    const bool camelCase = _insideJsonText || (codeKeys && codeKeys->boolean());
    std::vector<Shape::Field> fields;
    for (auto member = keys.value().begin(); member != keys.value().end(); ++member) {
        const JsonNode shape = *keys.find(member.key());
        if (!isDataKey(member.key()) && !(camelCase && isCodeKey(member.key())))
            shape.fail("a key of the data is lower case with hyphens or underscores, like \"coins-gap\" (inside a "
                       "JSON text or an object of \"code-keys\" also lower camel case, like \"pivotX\")");
        fields.push_back(field(member.key(), shape));
    }
    Shape shape = Shape::object(fields);
    const auto groups = node.find("needs-one-of");
    if (!groups) return shape;
    std::vector<std::vector<std::string>> needed;
    // One complete group is enough for the data. With [["a"], ["b", "c"]] an object passes with
    // "a", or with "b" and "c" together, but not with "b" alone.
    for (const auto& group : groups->items()) {
        needed.push_back(texts(group));
        // A key missing from "keys" could never be present in valid data, so a typo here would
        // make its group impossible to fulfil.
        for (const auto& key : needed.back())
            if (!keys.find(key)) group.fail("\"" + key + "\" is not one of the object's keys");
    }
    return shape.needsOneOf(std::move(needed));
}

// Passing true lets the shape carry the member keywords, which are read here. A field is required
// unless "optional" says otherwise, and a bare type name is thus a required field without
// conditions.
Shape::Field SchemaReader::field(const std::string& key, const JsonNode& node) const {
    Shape::Field result{key, readShape(node, true), true, std::nullopt, std::nullopt};
    if (!node.value().is_object()) return result;
    if (const auto optional = node.find("optional")) result.required = !optional->boolean();
    if (const auto condition = node.find("only-when")) result.onlyWhen = fieldCondition(*condition);
    // This comes after "optional" has been read, as it depends on the result: a field that is
    // required anyway has no use for a condition that makes it required.
    if (const auto condition = node.find("required-when")) {
        if (result.required) condition->fail("\"required-when\" belongs with \"optional\": true");
        result.requiredWhen = fieldCondition(*condition);
    }
    return result;
}

// {KEY: "text"} or {KEY: ["text", ...]}: one key and the texts (whole numbers in digits) it is compared with.
Shape::Field::Condition SchemaReader::fieldCondition(const JsonNode& condition) {
    // The key is not compared with the object's own keys, because "required-when" may name a key
    // of an enclosing object.
    if (!condition.value().is_object() || condition.value().size() != 1)
        condition.fail("expected one key and the text or texts it must hold");
    const std::string key = condition.value().begin().key();
    const JsonNode values = condition.at(key);
    // A single text becomes a list of one, so the checks have one form to deal with.
    return {key, values.value().is_array() ? texts(values) : std::vector<std::string>{values.text()}};
}

Shape SchemaReader::list(const JsonNode& node) const {
    onlyKeywords(node, {"items", "positions", "length", "min-length", "max-length", "min-length-of", "position-key",
                        "lone-item", "ascending", "positive-sum"});
    // Positions settle both the length and the shape of each item, so this path leaves the item
    // and length keywords below to tuple(), which refuses them.
    if (const auto positions = node.find("positions")) return ascending(node, tuple(node, *positions));
    const Shape item = readShape(node.at("items"));
    Shape shape = Shape::list(item);
    const auto length = node.find("length");
    const auto minimum = node.find("min-length");
    const auto maximum = node.find("max-length");
    if (length && (minimum || maximum)) node.fail("\"length\" excludes \"min-length\" and \"max-length\"");
    // "length": 3 becomes the range 3 to 3. With "max-length" alone the range starts at 0, and
    // with "min-length" alone it has no upper end.
    if (length)
        shape = shape.lengths(count(*length), count(*length));
    else if (minimum || maximum)
        shape = shape.lengths(minimum ? count(*minimum) : 0,
                              maximum ? std::optional<std::size_t>(count(*maximum)) : std::nullopt);
    if (const auto key = node.find("position-key")) {
        const std::string name = key->text();
        // The key must be required because the position check passes over items without it; an
        // optional key would let such items through unnoticed. A one-of item fails here too, as it
        // is not an object shape.
        if (!item.requiresKey(name)) key->fail("the items must be objects with the required key \"" + name + "\"");
        shape = shape.positionKey(name);
    }
    if (const auto lone = node.find("lone-item"); lone && lone->boolean()) shape = shape.loneItem();
    if (const auto sibling = node.find("min-length-of")) shape = shape.atLeastAsLongAs(sibling->text());
    if (const auto key = node.find("positive-sum")) shape = shape.positiveSum(key->text());
    return ascending(node, shape);
}

// [shape, ...]: the list holds exactly one item of each shape, in order, so it takes no other item keyword.
Shape SchemaReader::tuple(const JsonNode& node, const JsonNode& positions) const {
    for (const char* keyword : {"items", "length", "min-length", "max-length", "position-key", "lone-item"})
        if (node.find(keyword)) node.fail(std::string("\"positions\" excludes \"") + keyword + "\"");
    std::vector<Shape> shapes;
    for (const auto& position : positions.items()) shapes.push_back(readShape(position));
    // Without this an empty list of positions would describe a list that must hold nothing.
    if (shapes.empty()) positions.fail("expected a shape for each position of the list");
    return Shape::tuple(std::move(shapes));
}

Shape SchemaReader::ascending(const JsonNode& node, const Shape& shape) {
    const auto key = node.find("ascending");
    return key ? shape.ascending(key->text()) : shape;
}

// Reads the alternatives and makes sure that the choice between them is never ambiguous, so that a
// fault in the data is reported by the alternative it was meant for.
Shape SchemaReader::oneOf(const JsonNode& node) const {
    onlyKeywords(node, {"one-of"});
    std::vector<Shape> alternatives;
    for (const auto& alternative : node.at("one-of").items()) alternatives.push_back(readShape(alternative));
    if (alternatives.size() < 2) node.at("one-of").fail("expected two alternatives or more");
    // The value's JSON kind picks the alternative, so no two may take the same kind.
    const Json samples[] = {Json(""), Json(0), Json::object(), Json::array()};
    // Tries each pair on a text, a number, an object and a list, the kinds that shapes take.
    // "integer" and "real" both take 0 and are refused together; so are an object and a list with
    // "lone-item", as both take an object.
    for (std::size_t a = 0; a < alternatives.size(); ++a)
        for (std::size_t b = a + 1; b < alternatives.size(); ++b)
            for (const auto& sample : samples)
                if (alternatives[a].takes(sample) && alternatives[b].takes(sample))
                    node.at("one-of").fail(alternatives[a].describe() + " and " + alternatives[b].describe() +
                                           " take the same kind of JSON value");
    return Shape::oneOf(std::move(alternatives));
}

// Member keywords are read by field(); every other keyword must be one the type knows.
void SchemaReader::onlyKeywords(const JsonNode& node, std::initializer_list<const char*> keywords) {
    // Goes through the keywords present rather than those expected, which is how a misspelt one
    // such as "min-lenght" comes to light.
    for (auto member = node.value().begin(); member != node.value().end(); ++member) {
        const std::string& keyword = member.key();
        const bool known =
            keyword == "type" || keyword == "optional" || keyword == "only-when" || keyword == "required-when" ||
            std::any_of(keywords.begin(), keywords.end(), [&](const char* allowed) { return keyword == allowed; });
        if (!known) node.fail("the keyword \"" + keyword + "\" is not one this shape takes");
    }
}

}   // namespace assetc
