/*
 * Exercises the schema language itself, with schemas written for the test instead of the game's.
 * Schemas and data lie together in SOURCES, so both can be edited by expectEachFault. One test
 * shows that the whole tree fits, one breaks the data and expects the fault to name the data file
 * and key path, and one breaks the schemas and expects the schema's own path. The checker runs
 * afresh after every edit, over the complete tree.
 */
#include "CheckedSources.h"

#include <map>

namespace assetc::test {
namespace {

// Three entries written in the schema language as later data will be: power-ups whose ids are their positions, with
// levels, a look given as one object or a list, and a sound; store items that name a power-up of dat11, cost a
// number or the text "FREE", have a target that names a power-up only where their kind is 0 and a code that is a
// special id where their kind is 1; and lanes of named shapes, a list of two differently shaped lists, the first
// rising in x, with keys written with underscores and a special id of dat17.
const std::map<std::string, std::string> SOURCES{
    {"art/atlas2/magnet_look.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"},
    {"cfg/audio.xml", R"(<audio><sound name="use_magnet" volFactor="1" loop="false" dynamic="false"
        minInterval="0" cachedInstances="1"/></audio>)"},
    {"sounds/use_magnet.json", R"({"channels": 1, "tempo": 120, "step": 0.25,
        "tracks": [{"instrument": {"wave": "sine"}, "pattern": "C5"}]})"},
    {"cfg/windows.xml", "<windows/>"},
    {"texts/en.json", "{}"},
    {"cfg/settings.xml", R"(<settings><setting name="C_KEY" value="0123456789abcdef0123456789abcdef"/></settings>)"},
    {"schemas/dat11.json", R"({"type": "object", "keys": {"power-ups": {"type": "object", "keys": {"power-up": {
        "type": "list", "length": 2, "position-key": "id", "items": {"type": "object", "keys": {
            "id": {"type": "integer", "declares": "dat11:power-up"},
            "class": {"type": "text", "enum": ["com.quorvane.tidewhistle.powerups.Magnet",
                                               "com.quorvane.tidewhistle.powerups.Boost"]},
            "show-ui": "flag",
            "activation-sound": {"type": "text", "names": "sound", "optional": true},
            "upgrades": {"type": "object", "keys": {"upgrade": {"type": "list", "min-length": 1,
                "position-key": "id", "items": {"type": "object", "keys": {
                    "id": "integer",
                    "duration": {"type": "real", "min": 0, "optional": true},
                    "coin-bonus": {"type": "integer", "min": 0, "max": 10, "optional": true}}}}}},
            "effect": {"type": "object", "optional": true, "keys": {"level": {"type": "list", "lone-item": true,
                "items": {"type": "object", "keys": {
                    "texture": {"type": "text", "names": "texture", "scope": "atlas2"},
                    "upgrades": "integer"}}}}}}}}}}}})"},
    {"data/dat11.json", R"({"power-ups": {"power-up": [
        {"id": 0, "class": "com.quorvane.tidewhistle.powerups.Magnet", "show-ui": 1, "activation-sound": "use_magnet",
         "upgrades": {"upgrade": [{"id": 0, "duration": 1.5}, {"id": 1, "coin-bonus": 2}]},
         "effect": {"level": {"texture": "magnet_look", "upgrades": 0}}},
        {"id": 1, "class": "com.quorvane.tidewhistle.powerups.Boost", "show-ui": 0,
         "upgrades": {"upgrade": [{"id": 0}]},
         "effect": {"level": [{"texture": "magnet_look", "upgrades": 0}, {"texture": "magnet_look", "upgrades": 1}]}}
    ]}})"},
    {"schemas/dat17.json", R"({"type": "object", "keys": {"items": {"type": "object", "keys": {"item": {
        "type": "list", "items": {"type": "object", "keys": {
            "power-up": {"type": "integer", "names": "dat11:power-up"},
            "price": {"one-of": [{"type": "integer", "min": 0}, {"type": "text", "enum": ["FREE"]}]},
            "kind": {"type": "integer", "enum": [0, 1]},
            "target": {"type": "text", "names-by": {"kind": {"0": "dat11:power-up"}}},
            "code": {"type": "integer", "declares-by": {"kind": {"1": "dat17:special"}}}}}}}}}})"},
    {"data/dat17.json", R"({"items": {"item": [{"power-up": 1, "price": 100, "kind": 0, "target": "1", "code": 4},
        {"power-up": 0, "price": "FREE", "kind": 1, "target": "9", "code": 5}]}})"},
    {"schemas/dat12.json", R"({"type": "object",
        "shapes": {"point": {"type": "object", "keys": {"x": "real", "y": "real"}},
                   "rising-line": {"type": "list", "items": "point", "ascending": "x", "min-length": 2}},
        "keys": {"lanes": {"type": "list", "positions": ["rising-line", {"type": "list", "items": "point"}]},
                 "special_id": {"type": "integer", "names": "dat17:special"}}})"},
    {"data/dat12.json", R"({"lanes": [[{"x": 0, "y": 1}, {"x": 5, "y": 2}], [{"x": 3, "y": 0}]],
        "special_id": 5})"},
    {"schemas/dat08.json", R"({"type": "object", "keys": {
        "speeds": {"type": "list", "items": "real"},
        "zooms": {"type": "list", "items": "real", "min-length-of": "speeds"},
        "odds": {"type": "list", "positive-sum": "weight",
                 "items": {"type": "object", "keys": {"weight": {"type": "real", "min": 0}}}},
        "look": {"type": "json-text", "content": {"type": "object", "keys": {"pivotX": "real"}}}}})"},
    {"data/dat08.json", R"({"speeds": [1, 2], "zooms": [1, 0.5], "odds": [{"weight": 0}, {"weight": 2}],
        "look": "{\"pivotX\": 0.5}"})"},
};

// Each construct of the language under test appears at least once in SOURCES, so a new one needs a
// use in a schema, data that fits it, and edits that breach it in the two lists below.
class SchemaLanguage : public CheckedSources {
protected:
    // No game schemas are passed, so the real ones cannot affect these tests. SOURCES is held by
    // reference and must outlive the fixture. It also has to contain cfg/settings.xml, because
    // faults() loads that file before it runs the checker.
    SchemaLanguage() : CheckedSources(SOURCES) {}
};

// Also proves the lenient cases, which no edit below would show. "level" is a single object in the
// first power-up and a list in the second, "price" is a number in one item and "FREE" in the
// other, and the second item's "target" of "9" names no power-up yet is accepted, because its
// "kind" is 1 and names-by lists only kind 0.
TEST_F(SchemaLanguage, DataThatFitsItsSchemasHasNoFault) {
    // The fitting tree must be silent, or the edits below could match a fault that was there
    // before them.
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// Several edits rest on values elsewhere in the tree. special_id 4 is refused although an item has
// the code 4: that item's "kind" is 0, and only codes of kind 1 are declared, which leaves 5.
// "zooms" cut to one entry is too short because "speeds" has two. The "odds" weights are 0 and 2,
// so setting the second to 0 brings the sum to 0, while a single weight of 0 is allowed.
TEST_F(SchemaLanguage, EachBreachOfASchemaIsReportedWithTheFileThePathAndWhatWasExpected) {
    // Replacements must leave valid JSON, or the fault would be about parsing instead of the rule.
    // That is why the edit that turns "level" into a text moves the old object under a new key
    // "x": the braces still balance. Unrelated faults may appear beside the expected one, as with
    // the extra power-up {"id": 0}, which lacks required keys too; the test passes if one fault
    // holds all the fragments. The pivotX edit has doubled escapes because "look" is JSON inside a
    // JSON string.
    expectEachFault({
        {"data/dat11.json",
         "{\"id\": 1, \"class\"",
         "{\"id\": 2, \"class\"",
         {"dat11.json", "power-ups.power-up[1]", "\"id\" is 2", "position in the list, 1"}},
        {"data/dat11.json",
         "{\"id\": 1, \"coin-bonus\"",
         "{\"id\": 0, \"coin-bonus\"",
         {"power-up[0].upgrades.upgrade[1]", "position in the list, 1"}},
        {"data/dat11.json",
         "\"id\": 0, \"duration\"",
         "\"id\": \"0\", \"duration\"",
         {"upgrade[0].id", "expected a whole number"}},
        {"data/dat11.json", "\"coin-bonus\": 2", "\"coin-bonus\": 2.5", {"coin-bonus", "expected a whole number"}},
        {"data/dat11.json", "\"coin-bonus\": 2", "\"coin-bonus\": 11", {"coin-bonus", "from 0 to 10"}},
        {"data/dat11.json", "\"duration\": 1.5", "\"duration\": -1", {"duration", "of 0 or more"}},
        {"data/dat11.json", "\"duration\": 1.5", "\"duration\": \"1.5\"", {"duration", "expected a number"}},
        {"data/dat11.json", "\"duration\": 1.5", "\"duraton\": 1.5", {"upgrade[0]", "\"duraton\" is not one"}},
        {"data/dat11.json", "powerups.Magnet\"", "powerups.Magent\"", {"power-up[0].class", "powerups.Magnet\""}},
        {"data/dat11.json", "\"show-ui\": 1", "\"show-ui\": true", {"show-ui", "the flag 0 or 1"}},
        {"data/dat11.json", "\"show-ui\": 0", "\"show-ui\": 2", {"power-up[1].show-ui", "the flag 0 or 1"}},
        {"data/dat11.json",
         "\"upgrades\": {\"upgrade\": [{\"id\": 0}]}",
         "\"upgrades\": {\"upgrade\": []}",
         {"power-up[1].upgrades.upgrade", "at least 1 entry, found 0"}},
        {"data/dat11.json",
         "{\"level\": {\"texture\"",
         "{\"level\": \"magnet_look\", \"x\": {\"texture\"",
         {"effect.level", "expected a list or one item"}},
        {"data/dat11.json",
         "{\"texture\": \"magnet_look\", \"upgrades\": 1}",
         "{\"texture\": \"magnet_lock\", \"upgrades\": 1}",
         {"effect.level[1].texture", "\"magnet_lock\" of \"atlas2\", which does not exist"}},
        {"data/dat11.json",
         "\"activation-sound\": \"use_magnet\"",
         "\"activation-sound\": \"use_magnit\"",
         {"activation-sound", "use_magnit"}},
        {"data/dat11.json",
         "\"power-up\": [",
         "\"power-up\": [{\"id\": 0},",
         {"power-ups.power-up", "expected 2 entries"}},
        {"data/dat17.json",
         "\"power-up\": 1",
         "\"power-up\": 7",
         {"dat17.json", "items.item[0].power-up", "\"7\" of \"dat11:power-up\", which does not exist"}},
        {"data/dat17.json",
         "\"target\": \"1\"",
         "\"target\": \"7\"",
         {"items.item[0].target", "\"7\" of \"dat11:power-up\", which does not exist"}},
        {"data/dat17.json", "\"price\": \"FREE\"", "\"price\": \"GRATIS\"", {"item[1].price", "\"FREE\""}},
        {"data/dat17.json", "\"price\": 100", "\"price\": -100", {"item[0].price", "of 0 or more"}},
        {"data/dat17.json",
         "\"price\": 100",
         "\"price\": [100]",
         {"item[0].price", "expected a whole number or a text"}},
        {"data/dat12.json",
         "{\"x\": 5, \"y\": 2}",
         "{\"x\": 0, \"y\": 2}",
         {"dat12.json", "lanes[0][1]", "\"x\" is 0, expected more than the 0 of the entry before"}},
        {"data/dat12.json", ", {\"x\": 5, \"y\": 2}]", "]", {"lanes[0]", "at least 2 entries, found 1"}},
        {"data/dat12.json", "[{\"x\": 3, \"y\": 0}]]", "[{\"x\": 3, \"y\": 0}], []]", {"lanes", "2 entries"}},
        {"data/dat12.json", "[{\"x\": 3, \"y\": 0}]", "[\"x\"]", {"lanes[1][0]", "expected an object"}},
        {"data/dat12.json", "\"special_id\": 5", "\"special_id\": 4", {"special_id", "\"4\" of \"dat17:special\""}},
        {"data/dat08.json",
         "\"zooms\": [1, 0.5]",
         "\"zooms\": [1]",
         {"dat08.json", "zooms", "as many entries as \"speeds\" (2), found 1"}},
        {"data/dat08.json", "\"pivotX\\\": 0.5", "\"pivotX\\\": \\\"left\\\"", {"look", "pivotX", "expected a number"}},
        {"data/dat08.json",
         "{\"weight\": 2}",
         "{\"weight\": 0}",
         {"odds", "\"weight\" values to add up to more than 0"}},
    });
}

// The data stays as it was, so the faults come from the schemas alone. Among the rules held here:
// a schema may declare ids only in spaces of its own entry, so dat17 cannot declare
// dat11:power-up; the choices of a one-of must differ in JSON kind, so an integer beside a real is
// refused, both being numbers; and a position-key must be a required key of the items.
TEST_F(SchemaLanguage, AFaultInASchemaIsReportedWithTheSchemaFileAndPath) {
    // The first match decides which shape is edited. In dat11 the fragment for "id" as a plain
    // "integer" finds the upgrade's id, since the power-up's own id is written as an object with
    // "declares". In dat17 the first "min": 0 followed by a closing brace is inside the one-of of
    // "price", where "optional" is not allowed, although it would be on an object's key.
    // Reordering keys in SOURCES can therefore move an edit to another shape and change the fault
    // it causes.
    expectEachFault({
        {"schemas/dat11.json",
         "\"min-length\"",
         "\"min-lenght\"",
         {"schemas/dat11.json", "upgrades.keys.upgrade", "\"min-lenght\" is not one this shape takes"}},
        {"schemas/dat11.json", "\"id\": \"integer\"", "\"id\": \"int\"", {"items.keys.id", "unknown type \"int\""}},
        {"schemas/dat11.json",
         "\"names\": \"texture\", \"scope\": \"atlas2\"",
         "\"names\": \"texture\"",
         {"keys.texture", "lives in a scope"}},
        {"schemas/dat11.json", "\"names\": \"sound\"", "\"names\": \"noise\"", {"unknown kind of name \"noise\""}},
        {"schemas/dat11.json", "\"coin-bonus\": {", "\"coinBonus\": {", {"keys.coinBonus", "lower case with hyphens"}},
        {"schemas/dat17.json",
         "\"names\": \"dat11:power-up\"",
         "\"declares\": \"dat11:power-up\"",
         {"schemas/dat17.json", "its own id spaces"}},
        {"schemas/dat17.json",
         "{\"type\": \"text\", \"enum\": [\"FREE\"]}",
         "{\"type\": \"real\"}",
         {"keys.price", "take the same kind of JSON value"}},
        {"schemas/dat11.json",
         "\"id\": \"integer\"",
         "\"id\": {\"type\": \"integer\", \"optional\": true}",
         {"position-key", "the required key \"id\""}},
        {"schemas/dat17.json",
         "{\"type\": \"object\", \"keys\": {\"items\"",
         "{\"type\": \"list\", \"keys\": {\"items\"",
         {"schemas/dat17.json", "an object shape"}},
        {"schemas/dat17.json", "\"min\": 0}", "\"min\": 0, \"optional\": true}", {"\"optional\" is for the shapes"}},
        {"schemas/dat17.json",
         "{\"0\": \"dat11:power-up\"}",
         "{\"0\": \"sound\"}",
         {"names-by.kind.0", "expected an id space"}},
        {"schemas/dat17.json",
         "\"names-by\": {\"kind\"",
         "\"names\": \"sound\", \"names-by\": {\"kind\"",
         {"keys.target", "\"names-by\" excludes"}},
        {"schemas/dat17.json", "\"1\": \"dat17:special\"", "\"1\": \"dat11:special\"", {"its own id spaces"}},
        {"schemas/dat12.json", "\"rising-line\": {", "\"list\": {", {"shapes.list", "no type name"}},
        {"schemas/dat12.json", "[\"rising-line\",", "[\"rising-lines\",", {"unknown type \"rising-lines\""}},
        {"schemas/dat12.json", "\"positions\":", "\"items\": \"point\", \"positions\":", {"excludes \"items\""}},
        {"schemas/dat12.json",
         "{\"type\": \"list\", \"items\": \"point\"}",
         "{\"type\": \"list\", \"items\": \"point\", \"shapes\": {}}",
         {"\"shapes\" is not one this shape takes"}},
    });
}

}   // namespace
}   // namespace assetc::test
