/*
 * Runs the asset checker over small store, social and stats catalogues, using the game's own
 * schemas rather than copies. The untouched tree must give no fault. Then each listed edit is made
 * alone on freshly written sources, and a single fault must contain all the fragments given for
 * it. The edits are plain text replacements, so they depend on the exact spelling and spacing of
 * SOURCES.
 */
#include "CheckedSources.h"

#include <map>

namespace assetc::test {
namespace {

// The three catalogues with one shared item schema, each as small as shows its rules: a store of a pack priced
// both ways, an upgrade depending on it and a consumable without a row; a social item; an achievement and the
// leaderboards' entry. The rewards name the power-ups of dat11 and the head start of dat15.
const std::map<std::string, std::string> SOURCES{
    {"art/atlas2/glow.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)"},
    {"data/dat11.json", R"({"power-ups": {"power-up": [
        {"id": 0, "class": "com.quorvane.tidewhistle.powerups.Magnet", "show-ui": 1,
         "upgrades": {"upgrade": [{"id": 0, "duration": 8}, {"id": 1, "duration": 2}]},
         "effect": {"level": {"texture": "glow", "upgrades": 1}}},
        {"id": 1, "class": "com.quorvane.tidewhistle.powerups.Boost", "show-ui": 1,
         "upgrades": {"upgrade": [{"id": 0, "duration": 6}]}, "effect": {"level": {"texture": "glow", "upgrades": 1}}},
        {"id": 2, "class": "com.quorvane.tidewhistle.powerups.Multiplier", "show-ui": 1,
         "upgrades": {"upgrade": [{"id": 0, "duration": 10}]}, "effect": {"level": {"texture": "glow", "upgrades": 1}}},
        {"id": 3, "class": "com.quorvane.tidewhistle.powerups.SecondChance", "show-ui": 1,
         "upgrades": {"upgrade": [{"id": 0, "duration": 10}]}, "effect": {"level": {"texture": "glow", "upgrades": 1}}}
    ]}})"},
    {"data/dat15.json", R"({"start-aheads": {"start-ahead": [{"id": 0, "distance": 250, "time": 30, "section": 6}]}})"},
    {"data/dat17.json", R"({"store": {"products": [
        {"id": 0, "type": 0, "platforms": [0, 1], "iap-id": "5", "cost": 99,
         "list-item": {"show": 1, "content-category": "SHOP", "render-type": "STORE_STANDARD", "title-text": "t"},
         "actionables": [{"type": 1, "data": {"value": 500}}]},
        {"id": 3, "type": 3, "platforms": [0], "cost": 2000, "currency-type": 2,
         "list-item": {"show": 1, "content-category": "SHOP", "render-type": "STORE_STANDARD"},
         "actionables": [{"type": 4, "data": {"powerUpId": 0, "upgradeId": 1}}, {"type": 2, "data": {"value": 0.1}}],
         "dependencies": [0]},
        {"id": 1, "type": 1, "platforms": [1], "list-item": {"show": 0},
         "actionables": [{"type": 6, "data": {"powerUpId": 2, "value": 3}},
                         {"type": 8, "data": {"startAheadId": 0, "value": 1}}]}
    ]}})"},
    {"data/dat14.json", R"({"social": {"social": [
        {"id": 0, "type": 5, "platforms": [0, 1], "data": {"facebookObjectId": "1", "facebookPageUrl": "https://x"},
         "list-item": {"show": 1, "content-category": "SOCIAL", "render-type": "STORE_STANDARD"},
         "actionables": [{"type": 10, "data": {"value": 5}}]}
    ]}})"},
    {"data/dat16.json", R"({"stats": {"stats": [
        {"id": 0, "type": 10, "platforms": [0, 1], "data": {"category": 2, "target": 100},
         "list-item": {"show": 1, "content-category": "ACHIEVEMENTS", "render-type": "ACHIEVEMENT"}},
        {"id": 1, "type": 11, "platforms": [0, 1], "list-item": {"show": 0},
         "actionables": [{"type": 9, "data": {"unlockDistance": 5000}}]}
    ]}})"},
    {"cfg/windows.xml", "<windows/>"},
    {"cfg/audio.xml", "<audio/>"},
    {"texts/en.json", "{}"},
    {"cfg/settings.xml", R"(<settings><setting name="C_KEY" value="0123456789abcdef0123456789abcdef"/></settings>)"},
};

class ItemCatalogueSchema : public CheckedSources {
protected:
    // The base class keeps a reference to SOURCES, so the map has to outlive the fixture, as a
    // namespace constant does. The schemas are copied from the real sources on each SetUp and are
    // not in the map, so expectEachFault cannot edit them: it looks the file up with at(), which
    // throws for an unknown path. A new reference to another catalogue needs that catalogue's data
    // and schema here too.
    ItemCatalogueSchema()
        : CheckedSources(SOURCES, {"schemas/items.json", "schemas/dat11.json", "schemas/dat14.json",
                                   "schemas/dat15.json", "schemas/dat16.json", "schemas/dat17.json"}) {}
};

// The baseline for the test below. If the untouched tree already had a fault, a change there could
// seem to be reported when the fault was present all along.
TEST_F(ItemCatalogueSchema, TheSmallCataloguesHaveNoFault) {
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the faults themselves.
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// Indices in the expected paths are positions in the list, not ids: the upgrade with id 3 is
// products[1], and the consumable with id 1 is products[2]. Some rules depend on a sibling value.
// The consumable has "show" 0 and needs no "content-category", while dropping that key from the
// upgrade, whose "show" is 1, is a fault. In the same way "powerUpId" is required because the
// actionable's "type" is 4.
TEST_F(ItemCatalogueSchema, EachBrokenRuleIsReportedWithTheEntryAndTheRule) {
    const char* store = "data/dat17.json";
    const char* stats = "data/dat16.json";
    // Only the first match of a fragment is replaced, so each one must be long enough to land on
    // the entry its path names. The "list-item" fragment that ends in a closing brace right after
    // STORE_STANDARD skips products[0], where "title-text" follows, and hits products[1]; the one
    // that runs on into "title" hits products[0]. A fragment that is not found ends the whole run,
    // leaving later changes untried. For references, powerUpId 9 fails because dat11 declares 0 to
    // 3, and startAheadId 4 because dat15 declares only 0.
    expectEachFault({
        {store, "{\"id\": 3,", "{\"id\": -3,", {"dat17.json", "products[1].id", "from 0 to 4095"}},
        {store, "\"type\": 3,", "\"type\": 13,", {"products[1].type", "from 0 to 12"}},
        {store, "\"list-item\": {\"show\": 0},", "", {"products[2]", "the key \"list-item\" is missing"}},
        {store,
         "\"show\": 1, \"content-category\": \"SHOP\", \"render-type\": \"STORE_STANDARD\"}",
         "\"show\": 1, \"render-type\": \"STORE_STANDARD\"}",
         {"products[1].list-item", "\"content-category\" is missing, needed where \"show\" is 1"}},
        {store,
         "\"show\": 1, \"content-category\": \"SHOP\", \"render-type\": \"STORE_STANDARD\"}",
         "\"show\": 1, \"content-category\": \"SHOP\"}",
         {"products[1].list-item", "\"render-type\" is missing"}},
        {store,
         "\"render-type\": \"STORE_STANDARD\", \"title",
         "\"render-type\": \"SHOP\", \"title",
         {"products[0].list-item.render-type", "\"MOUNT\""}},
        {store, "\"currency-type\": 2", "\"currency-type\": 1", {"products[1].currency-type", "0 or 2"}},
        {store, "\"cost\": 2000", "\"cost\": -5", {"products[1].cost", "0 or more"}},
        {store, "\"cost\": 99", "\"cots\": 99", {"products[0]", "\"cots\" is not one its reader knows"}},
        {store, "\"dependencies\": [0]", "\"dependencies\": [-1]", {"products[1].dependencies[0]", "0 or more"}},
        {store,
         "{\"powerUpId\": 0, \"upgradeId\": 1}",
         "{\"upgradeId\": 1}",
         {"products[1].actionables[0].data", "\"powerUpId\" is missing, needed where \"type\" is 4"}},
        {store,
         "{\"powerUpId\": 0, \"upgradeId\": 1}",
         "{\"powerUpId\": 9, \"upgradeId\": 1}",
         {"products[1].actionables[0].data.powerUpId", "\"9\" of \"dat11:power-up\", which does not exist"}},
        {store,
         "{\"startAheadId\": 0, \"value\": 1}",
         "{\"startAheadId\": 4, \"value\": 1}",
         {"actionables[1].data.startAheadId", "\"4\" of \"dat15:start-ahead\""}},
        {store, "{\"startAheadId\": 0, \"value\": 1}", "{\"startAheadId\": 0}", {"\"value\" is missing"}},
        {store, "[{\"type\": 1, \"data\"", "[{\"type\": 11, \"data\"", {"products[0].actionables[0].type"}},
        {store,
         "[{\"type\": 1, \"data\": {\"value\": 500}}]",
         "[{\"type\": 1}]",
         {"products[0].actionables[0]", "\"data\" is missing, needed where \"type\" is 1"}},
        {store, "\"iap-id\": \"5\"", "\"iap-id\": -5", {"products[0].iap-id", "0 or more"}},
        {stats,
         "\"data\": {\"category\": 2, \"target\": 100},",
         "",
         {"dat16.json", "stats[0]", "\"data\" is missing, needed where \"type\" is 10"}},
        {stats, "\"category\": 2", "\"category\": 12", {"stats[0].data.category", "from 0 to 11"}},
        {stats, "\"category\": 2, ", "", {"stats[0].data", "\"category\" is missing, needed where \"type\" is 10"}},
        {stats, ", \"target\": 100", "", {"stats[0].data", "\"target\" is missing"}},
        {"data/dat14.json",
         "\"facebookObjectId\": \"1\"",
         "\"facebookObjectId\": 1",
         {"dat14.json", "social[0].data.facebookObjectId", "text"}},
    });
}

}   // namespace
}   // namespace assetc::test
