/*
 * Feeds small catalogues built in memory to ItemCatalogueReader and checks both the items that
 * come out and the messages on stderr. Most tests go through readAndLink, which reads a file,
 * links its items and returns them with the captured text, while the builders supply valid input
 * that several fault tests then spoil. In store and social files an item's slot is its id. In
 * statistics it is the position among this platform's entries, so a dependency names an id in the
 * former and a position in the latter. A slot without an item shows as -1 in slotIds.
 */
#include "tidewhistle/store/ItemCatalogueReader.h"

#include "tidewhistle/Constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

using tidewhistle::Constants;
using tidewhistle::ItemCatalogueReader;
using tidewhistle::ItemData;
using Data = ItemCatalogueReader::Data;
using Items = ItemCatalogueReader::Items;

namespace {

const int THIS = Constants::PLATFORM;
// The sum of the two platforms less the current one leaves the other: if PLATFORM equals
// PLATFORM_IOS, PLATFORM_ANDROID remains. This holds only while PLATFORM is one of these two.
const int OTHER = Constants::PLATFORM_ANDROID + Constants::PLATFORM_IOS - Constants::PLATFORM;

// Shared by the entries as their "list-item", which the reader requires to be an object; an entry
// without one is left out.
const Data ROW = {{"show", 1}, {"content-category", "SHOP"}, {"render-type", "STORE_STANDARD"}};

// The in-app purchase record 5 costs 1.99; no other id names a record.
std::optional<double> price(int iapId) {
    // The explicit std::optional is needed because a plain double and std::nullopt have no common
    // type for the conditional operator.
    return iapId == 5 ? std::optional(1.99) : std::nullopt;
}

// A small store of both platforms, ids 0, 3 and 1 in that order on this platform: a currency pack priced both ways
// (the in-app purchase wins), a mount owned from the start that depends on the other two, and a free upgrade.
// Between them an entry of the other platform only (id 2) and one without platforms (id 4).
Data storeEntries() {
    // Positions and ids differ on purpose: id 3 is entry 2 and id 1 is entry 4. Messages and
    // ItemData::order use the position, slots and dependencies use the id, so a test can tell when
    // the two are mixed up. Tests also address entries by position, so inserting one here shifts
    // their indices and expected texts.
    return Data::array({
        {{"id", 0},
         {"type", Constants::ITEM_TYPE_CURRENCY_PACK},
         {"platforms", {THIS, OTHER}},
         {"iap-id", "5"},
         {"cost", 99},
         {"currency-type", Constants::PREMIUM_GAME_CURRENCY},
         {"list-item", ROW},
         {"actionables", {{{"type", Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY}, {"data", {{"value", 500}}}}}}},
        {{"id", 2}, {"type", Constants::ITEM_TYPE_UPGRADE}, {"platforms", {OTHER}}, {"list-item", ROW}},
        {{"id", 3},
         {"type", Constants::ITEM_TYPE_MOUNT},
         {"platforms", {THIS}},
         {"cost", 2000},
         {"owned", 1},
         {"data", {{"mountId", 1}}},
         {"list-item", ROW},
         {"actionables",
          {{{"type", Constants::ACTIONABLE_TYPE_GIVE_MOUNT}, {"data", {{"mountId", 1}}}},
           {{"type", Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS}, {"data", {{"value", 0.1}}}}}},
         {"dependencies", {0, 1}}},
        {{"id", 4}, {"type", Constants::ITEM_TYPE_UPGRADE}, {"list-item", ROW}},
        {{"id", 1},
         {"type", Constants::ITEM_TYPE_UPGRADE},
         {"platforms", {THIS}},
         {"list-item", ROW},
         {"actionables", {{{"type", Constants::ACTIONABLE_TYPE_GIVE_POWER_UP_UPGRADE}}}}},
    });
}

// Wraps the entries in the nesting readStore looks for, "store" > "products".
Data store(Data entries) {
    return {{"store", {{"products", std::move(entries)}}}};
}

// The items read and linked, and what was reported on stderr.
template <class Read>
std::pair<Items, std::string> readAndLink(Read read, std::string_view file) {
    // Capturing starts before read() so that messages from reading and from linking land in the
    // same string.
    testing::internal::CaptureStderr();
    Items items = read();
    ItemCatalogueReader::link(items, file);
    // Braced initialisers are evaluated from left to right, and the capture ends here, after link
    // has had its say. A read that skipped this call would leave the capture open for the next
    // test.
    return {std::move(items), testing::internal::GetCapturedStderr()};
}

std::pair<Items, std::string> readStore(Data entries) {
    // The lambda moves entries out, so it may run only once; readAndLink calls it exactly once.
    return readAndLink([&] { return ItemCatalogueReader::readStore(store(std::move(entries)), &price); },
                       ItemCatalogueReader::STORE_FILE);
}

std::vector<int> idsOf(const std::vector<ItemData*>& items) {
    std::vector<int> ids;
    // A null pointer becomes -1, which cannot be mistaken for an item since the reader accepts
    // only ids from 0 to 4095.
    for (const ItemData* item : items) ids.push_back(item ? item->id : -1);
    return ids;
}

// Reads the slots in order, so the result shows the length of the list as well as its gaps: ids 0,
// 1 and 3 give {0, 1, -1, 3}.
std::vector<int> slotIds(const Items& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item ? item->id : -1);
    return ids;
}

TEST(ItemCatalogueReaderStore, ItemsStandAtTheirIdsAndKeepTheirPlaceInTheFile) {
    const auto [items, reported] = readStore(storeEntries());
    EXPECT_EQ(reported, "");
    // The list ends at the highest id of this platform, 3, so id 4 has no slot at all while id 2
    // leaves a gap. It is an ASSERT because the loop below dereferences slots 0, 1 and 3 without
    // checking them.
    ASSERT_EQ(slotIds(items), (std::vector<int>{0, 1, -1, 3})) << "id 2 is the other platform's, id 4 no platform's";
    struct Case {
        int id, order, type;
    };
    for (const Case c : {Case{0, 0, Constants::ITEM_TYPE_CURRENCY_PACK}, Case{3, 2, Constants::ITEM_TYPE_MOUNT},
                         Case{1, 4, Constants::ITEM_TYPE_UPGRADE}}) {
        const ItemData& item = *items[static_cast<std::size_t>(c.id)];
        // The order counts entries of the whole file, skipped ones included: id 1 is the third
        // item of this platform but has order 4.
        EXPECT_EQ(item.order, c.order) << "id " << c.id;
        EXPECT_EQ(item.type, c.type) << "id " << c.id;
        EXPECT_EQ(item.configData["id"], c.id) << "the entry is kept for the list rows";
    }
}

TEST(ItemCatalogueReaderStore, PricesOwnedFlagsAndData) {
    const auto [items, reported] = readStore(storeEntries());
    struct Case {
        int id;
        double cost;
        int currencyType, iapId;
        bool owned;
        Data data;
    };
    const Case cases[] = {
        {0, 1.99, Constants::REAL_MONEY_CURRENCY, 5, false, nullptr},   // the in-app price beats cost and currency
        {3, 2000, Constants::STANDARD_GAME_CURRENCY, -1, true, {{"mountId", 1}}},
        {1, 0, Constants::STANDARD_GAME_CURRENCY, -1, false, nullptr},   // no price at all: free, in gold
    };
    for (const Case& c : cases) {
        const ItemData& item = *items[static_cast<std::size_t>(c.id)];
        EXPECT_DOUBLE_EQ(item.cost, c.cost) << "id " << c.id;
        EXPECT_EQ(item.currencyType, c.currencyType) << "id " << c.id;
        EXPECT_EQ(item.iapId, c.iapId) << "id " << c.id;
        EXPECT_EQ(item.defaultOwned, c.owned) << "id " << c.id;
        EXPECT_EQ(item.owned, c.owned) << "id " << c.id;
        // An entry without "data" keeps a null value here, unlike a reward without data, which
        // gets an empty object.
        EXPECT_EQ(item.data, c.data) << "id " << c.id;
    }
}

TEST(ItemCatalogueReaderStore, AnIapIdIsANumberOrItsDigitsAndAnEmptyOneMeansNone) {
    struct Case {
        Data iapId;
        int expected;
        double cost;
    };
    for (const Case& c : {Case{5, 5, 1.99}, Case{"5", 5, 1.99}, Case{"", -1, 40}}) {
        Data entries = storeEntries();
        entries[0]["iap-id"] = c.iapId;
        // The cost is set in every case so that the result shows which source won: 1.99 can only
        // come from price(), 40 only from the entry.
        entries[0]["cost"] = 40;
        const auto [items, reported] = readStore(entries);
        EXPECT_EQ(reported, "") << c.iapId;
        EXPECT_EQ(items[0]->iapId, c.expected) << c.iapId;
        EXPECT_DOUBLE_EQ(items[0]->cost, c.cost) << c.iapId;
    }
}

TEST(ItemCatalogueReaderStore, RewardsAndDependenciesAreLinkedBothWays) {
    // Not const, because link is called on the same items once more at the end.
    auto [items, reported] = readStore(storeEntries());
    EXPECT_EQ(reported, "");
    const ItemData& pack = *items[0];
    const ItemData& upgrade = *items[1];
    const ItemData& mount = *items[3];
    ASSERT_EQ(pack.actionables.size(), 1u);
    EXPECT_EQ(pack.actionables[0].type, Constants::ACTIONABLE_TYPE_GIVE_STANDARD_CURRENCY);
    EXPECT_EQ(pack.actionables[0].data, (Data{{"value", 500}}));
    ASSERT_EQ(mount.actionables.size(), 2u);
    EXPECT_EQ(mount.actionables[1].type, Constants::ACTIONABLE_TYPE_GIVE_RUN_DISTANCE_BONUS);
    ASSERT_EQ(upgrade.actionables.size(), 1u);
    EXPECT_EQ(upgrade.actionables[0].data, Data::object()) << "a reward without data";

    // Dependencies keep the order of the entry's own list. The pack and the upgrade name nothing
    // themselves; their dependants are filled in from the mount's list.
    EXPECT_EQ(idsOf(mount.dependencies), (std::vector<int>{0, 1}));
    EXPECT_EQ(idsOf(pack.dependants), (std::vector<int>{3}));
    EXPECT_EQ(idsOf(upgrade.dependants), (std::vector<int>{3}));
    EXPECT_TRUE(pack.dependencies.empty());
    EXPECT_TRUE(mount.dependants.empty());

    // readAndLink has already linked these items, so this second call proves that link does not
    // append to what is there: the pack's dependants stay {3} and do not become {3, 3}.
    ItemCatalogueReader::link(items, ItemCatalogueReader::STORE_FILE);
    EXPECT_EQ(idsOf(items[0]->dependants), (std::vector<int>{3})) << "linking again adds nothing";
    EXPECT_EQ(idsOf(items[3]->dependencies), (std::vector<int>{0, 1}));
}

TEST(ItemCatalogueReaderStore, DependantsStandInTheOrderOfTheFile) {
    Data entries = Data::array();
    for (const int id : {2, 0, 1}) {
        Data entry = {{"id", id}, {"type", Constants::ITEM_TYPE_UPGRADE}, {"platforms", {THIS}}, {"list-item", ROW}};
        // Ids 0 and 1 both name 2, whose entry comes first, so item 2 collects them as {0, 1}, the
        // order in which this loop writes them.
        if (id != 2) entry["dependencies"] = {2};
        entries.push_back(entry);
    }
    const auto [items, reported] = readStore(entries);
    EXPECT_EQ(idsOf(items[2]->dependants), (std::vector<int>{0, 1}));
}

TEST(ItemCatalogueReaderSocial, TakesNoPricesNorOwnedFlagsButKeepsData) {
    const auto [items, reported] = readAndLink(
        [] {
            // The same entries as in the store tests, under "social" > "social". Entry 0 has a
            // cost and an iap-id and entry 3 is marked as owned, so the defaults checked below
            // show that those keys are ignored, not that they are absent. No price function is
            // passed.
            return ItemCatalogueReader::readSocial({{"social", {{"social", storeEntries()}}}});
        },
        ItemCatalogueReader::SOCIAL_FILE);
    EXPECT_EQ(reported, "");
    ASSERT_EQ(slotIds(items), (std::vector<int>{0, 1, -1, 3}));
    for (const int id : {0, 1, 3}) {
        const ItemData& item = *items[static_cast<std::size_t>(id)];
        EXPECT_EQ(item.cost, 0) << id;
        EXPECT_EQ(item.currencyType, -1) << id;
        EXPECT_EQ(item.iapId, -1) << id;
        EXPECT_FALSE(item.owned) << id;
    }
    EXPECT_EQ(items[3]->data, (Data{{"mountId", 1}}));
    EXPECT_EQ(idsOf(items[3]->dependencies), (std::vector<int>{0, 1}));
}

// Two achievements of category 2 around the entry that opens the leaderboards, and one of the other platform: the
// second achievement depends on position 1, the leaderboards' entry, whose id is 7.
Data statistics() {
    const auto achievement = [](int id, int platform, Data data) {
        return Data{{"id", id},
                    {"type", Constants::ITEM_TYPE_ACHIEVEMENT},
                    {"platforms", {platform}},
                    {"data", std::move(data)},
                    {"list-item", ROW}};
    };
    // Built apart from the others because the lambda has no parameter for dependencies.
    Data second = achievement(2, THIS, {{"category", 2}, {"target", 500}});
    // Position 1 is counted after the other platform's entry has been dropped. In the file itself,
    // index 1 is that dropped achievement and the leaderboards' entry is at index 2.
    second["dependencies"] = {1};
    return {{"stats",
             {{"stats",
               {achievement(0, THIS, {{"category", 2}, {"target", 100}}),
                achievement(1, OTHER, {{"category", 3}, {"target", 1}}),
                {{"id", 7}, {"type", Constants::ITEM_TYPE_OPEN_SCORES}, {"platforms", {THIS}}, {"list-item", ROW}},
                second}}}}};
}

TEST(ItemCatalogueReaderStatistics, ADenseListInFileOrderWithAchievementsByCategory) {
    const auto [items, reported] =
        readAndLink([] { return ItemCatalogueReader::readStatistics(statistics()); }, "dat16");
    EXPECT_EQ(reported, "");
    // The slots close up over the other platform's entry, and id 7 sits in slot 1: neither the id
    // nor the file index decides the place here.
    ASSERT_EQ(slotIds(items), (std::vector<int>{0, 7, 2}));
    // The order still counts the file's entries, so the item in slot 2 has order 3.
    EXPECT_EQ(items[2]->order, 3);
    EXPECT_EQ(items[0]->category, 2);
    EXPECT_EQ(items[2]->target, 500);
    EXPECT_FALSE(items[2]->earned);
    EXPECT_EQ(items[1]->category, -1) << "not an achievement";
    EXPECT_TRUE(items[0]->data.is_null()) << "statistics keep no data";
    EXPECT_EQ(idsOf(items[2]->dependencies), (std::vector<int>{7})) << "a dependency names a position";

    const auto categories = ItemCatalogueReader::achievementsByCategory(items);
    // Walks every category, not just 2, so that an achievement filed twice or the leaderboards'
    // entry with its category of -1 would show up.
    for (std::size_t category = 0; category < categories.size(); ++category)
        EXPECT_EQ(idsOf(categories[category]), category == 2 ? (std::vector<int>{0, 2}) : std::vector<int>{})
            << category;
}

TEST(ItemCatalogueReaderStore, ABrokenEntryIsReportedWithItsPositionAndLeftOut) {
    struct Case {
        // The same number appears in the expected message, which names the position and not the
        // id: entry 4 is the item with id 1.
        std::size_t entry;   // of storeEntries()
        const char* key;
        Data value;   // null: the key is removed
        // The mount, id 3, depends on 0 and 1, so losing either empties slot 3 as well: without
        // entry 4 only 0 remains, without entry 0 only 1. The length stays 4 even where entry 2
        // itself is broken, because its slot is emptied and not cut off.
        std::vector<int> slots;
        const char* says;
    };
    const Case cases[] = {
        {4, "id", nullptr, {0, -1, -1, -1}, "dat17: entry 4: id: missing"},
        {4, "id", -1, {0, -1, -1, -1}, "dat17: entry 4: id: -1 is outside 0 to 4095; left out"},
        {4, "id", 5000, {0, -1, -1, -1}, "entry 4: id: 5000 is outside"},
        {4, "type", 13, {0, -1, -1, -1}, "entry 4: type: 13 is no item type"},
        {4, "list-item", nullptr, {0, -1, -1, -1}, "entry 4: list-item: missing, expected an object; left out"},
        {4, "platforms", "all", {0, -1, -1, -1}, "entry 4: platforms: found a text"},
        {0, "iap-id", 6, {-1, 1, -1, -1}, "entry 0: iap-id: 6 names no in-app purchase record; left out"},
        {0, "iap-id", "5a", {-1, 1, -1, -1}, "entry 0: iap-id: found the text \"5a\""},
        {2, "dependencies", {0, 2}, {0, 1, -1, -1}, "entry 2: dependencies: 2 names no item of this platform"},
        {2, "dependencies", {9}, {0, 1, -1, -1}, "entry 2: dependencies: 9 names no item"},
        {2, "dependencies", {-1}, {0, 1, -1, -1}, "entry 2: dependencies: -1 names no item"},
        {2, "dependencies", {"0"}, {0, 1, -1, -1}, "entry 2: dependencies[0]: found a text"},
        {2, "actionables", {5}, {0, 1, -1, -1}, "entry 2: actionables[0]: expected a reward object"},
        {2, "actionables", {{{"type", "gold"}}}, {0, 1, -1, -1}, "entry 2: actionables[0] > type: found a text"},
        {0, "owned", 2, {-1, 1, -1, -1}, "entry 0: owned: found a number"},
    };
    for (const Case& c : cases) {
        Data entries = storeEntries();
        // Null stands for a missing key in this table, so a key that is present with a null value
        // cannot be expressed here.
        if (c.value.is_null())
            entries[c.entry].erase(c.key);
        else
            entries[c.entry][c.key] = c.value;
        const auto [items, reported] = readStore(entries);
        EXPECT_EQ(slotIds(items), c.slots) << c.says;
        EXPECT_NE(reported.find(c.says), std::string::npos) << reported;
    }
}

TEST(ItemCatalogueReaderStore, AnItemWhoseDependencyIsLeftOutIsLeftOutToo) {
    Data entries = storeEntries();
    // No item has id 9, so id 1 is dropped, and the mount that names 1 is then dropped in turn
    // with a message of its own. The pack, which depends on nothing, survives.
    entries[4]["dependencies"] = {9};
    const auto [items, reported] = readStore(entries);
    EXPECT_EQ(slotIds(items), (std::vector<int>{0, -1, -1, -1}));
    EXPECT_NE(reported.find("entry 4: dependencies: 9 names no item"), std::string::npos) << reported;
    EXPECT_NE(reported.find("entry 2: dependencies: 1 names no item"), std::string::npos) << reported;
    // The pack must not keep a link to the dropped mount, since the pointer would refer to an item
    // that is no longer in the list.
    EXPECT_TRUE(items[0]->dependants.empty());
}

TEST(ItemCatalogueReaderStore, FaultsThatLeaveTheItemInAreReported) {
    Data entries = storeEntries();
    entries[2]["cost"] = "a lot";
    // Entry 4 was id 1 and now takes the mount's id, so slot 1 is empty. The replacement has no
    // dependencies, so slot 3 stays filled although the mount's own entry needed id 1.
    entries[4]["id"] = 3;
    const auto [items, reported] = readStore(entries);
    ASSERT_EQ(slotIds(items), (std::vector<int>{0, -1, -1, 3}));
    EXPECT_EQ(items[3]->order, 4) << "the later entry of an id replaces the earlier";
    // The message about the cost of entry 2 is expected even though entry 4 later takes its slot,
    // so a replaced entry's faults are still reported.
    EXPECT_NE(reported.find("entry 2: cost: found a text, expected a number; the item is free"), std::string::npos)
        << reported;
    EXPECT_NE(reported.find("entry 4: the id 3 is that of entry 2, which it replaces"), std::string::npos) << reported;
}

TEST(ItemCatalogueReaderStatistics, ABrokenAchievementKeepsItsPositionEmpty) {
    struct Case {
        Data data;   // of the first achievement
        const char* says;
    };
    const Case cases[] = {
        {{{"category", 12}, {"target", 1}}, "dat16: entry 0: data > category: 12 is outside 0 to 11; left out"},
        {{{"category", -1}, {"target", 1}}, "entry 0: data > category: -1 is outside"},
        {{{"target", 1}}, "entry 0: data > category: missing"},
        {nullptr, "entry 0: data: found null, expected an object"},
    };
    for (const Case& c : cases) {
        Data file = statistics();
        // Assigns null instead of erasing the key, so the last case tests a "data" that is present
        // but null, as its message says.
        file["stats"]["stats"][0]["data"] = c.data;
        const auto [items, reported] = readAndLink([&] { return ItemCatalogueReader::readStatistics(file); }, "dat16");
        // The empty slot keeps later positions valid. If it closed up, the list would be {7, 2}
        // and the second achievement's dependency on position 1 would point at itself instead of
        // the leaderboards' entry.
        EXPECT_EQ(slotIds(items), (std::vector<int>{-1, 7, 2})) << c.says;
        EXPECT_NE(reported.find(c.says), std::string::npos) << reported;
        // Category 2 normally holds two achievements; the one left shows that empty slots are
        // passed over.
        EXPECT_TRUE(ItemCatalogueReader::achievementsByCategory(items)[2].size() == 1) << c.says;
    }
}

TEST(ItemCatalogueReader, AFileWithoutItsListIsReportedAndGivesNoItems) {
    struct Case {
        Data file;
        const char* says;
    };
    const Case cases[] = {
        {Data::object(), "dat17: no list \"store\" > \"products\"; the store sells nothing"},
        {{{"store", 3}}, "dat17: store: found a number, expected an object; the store sells nothing"},
        {{{"store", {{"products", Data::array()}}}}, "dat17: no list"},
    };
    for (const Case& c : cases) {
        // Captures by hand because only the reading is tested here; link is not called. An empty
        // "products" array counts as no list, just as a missing one does.
        testing::internal::CaptureStderr();
        const Items items = ItemCatalogueReader::readStore(c.file, &price);
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(items.empty()) << c.file;
        EXPECT_NE(reported.find(c.says), std::string::npos) << reported;
    }
}

TEST(ItemTypes, MountsUpgradesAndSocialItemsBecomeOwnedWhileConsumablesPacksAndAchievementsNever) {
    const int owned[] = {Constants::ITEM_TYPE_MOUNT,
                         Constants::ITEM_TYPE_UPGRADE,
                         Constants::ITEM_TYPE_FACEBOOK_LIKE,
                         Constants::ITEM_TYPE_FACEBOOK_POST_GAME,
                         Constants::ITEM_TYPE_TWITTER_TWEET_GAME,
                         Constants::ITEM_TYPE_FACEBOOK_POST_RUN,
                         Constants::ITEM_TYPE_TWITTER_TWEET_RUN};
    // The range includes 13, which the reader refuses as an item type, so the function has to
    // answer false for a number that is no type.
    for (int type = -1; type <= 13; ++type) {
        // Membership in the list above is the whole expectation: a type that is missing there is
        // expected to be false, so a new type that becomes owned has to be added to it, and the
        // loop's upper bound raised if its number is above 13.
        const bool once = std::find(std::begin(owned), std::end(owned), type) != std::end(owned);
        EXPECT_EQ(tidewhistle::itemTypeBecomesOwned(type), once) << "type " << type;
    }
}

}   // namespace
