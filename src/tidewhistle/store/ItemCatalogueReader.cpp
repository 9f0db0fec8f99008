#include "tidewhistle/store/ItemCatalogueReader.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/Constants.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::codec::report;

// Where a catalogue's entries stand and what its reader takes of them.
struct ItemCatalogueReader::Catalogue {
    std::string_view file;
    std::string_view root;   // "store" > "products"
    std::string_view list;
    std::string_view withoutIt;
    bool keepsData;      // the item holds its entry's "data"
    bool byId;           // items stand at their id (else one slot per entry of the platform)
    bool achievements;   // achievements take their category and target from "data"
};

namespace {

constexpr int FIRST_ITEM_TYPE = Constants::ITEM_TYPE_CURRENCY_PACK;
constexpr int LAST_ITEM_TYPE = Constants::ITEM_TYPE_START_AHEAD_CONSUMABLE;

void reportLeftOut(std::string_view file, int position, const std::vector<std::string>& faults) {
    report(file, "entry {}: {}; left out", position, fmt::join(faults, "; "));
}

// An "iap-id" is a whole number or its digits in a text; an empty text or none means no real-money price.
std::optional<int> iapIdOf(const DataReader& entry) {
    const DataReader::Data* value = entry.member("iap-id");
    if (!value || (value->is_string() && value->get_ref<const std::string&>().empty())) return std::nullopt;
    if (!value->is_string()) return entry.integer("iap-id");
    const std::string& text = value->get_ref<const std::string&>();
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size())
        entry.fault("iap-id", "found the text \"" + text + "\", expected a whole number or its digits");
    return id;
}

}   // namespace

ItemCatalogueReader::Items ItemCatalogueReader::readStore(const Data& file, const PriceLookup& priceOf) {
    return read(file, {STORE_FILE, "store", "products", "the store sells nothing", true, true, false}, &priceOf);
}

ItemCatalogueReader::Items ItemCatalogueReader::readSocial(const Data& file) {
    return read(file, {SOCIAL_FILE, "social", "social", "there are no social items", true, true, false}, nullptr);
}

ItemCatalogueReader::Items ItemCatalogueReader::readStatistics(const Data& file) {
    return read(file, {STATISTICS_FILE, "stats", "stats", "there are no statistics items", false, false, true},
                nullptr);
}

ItemCatalogueReader::Items ItemCatalogueReader::read(const Data& file, const Catalogue& catalogue,
                                                     const PriceLookup* priceOf) {
    const DataReader root(file, std::string(catalogue.file));
    const std::vector<DataReader> entries = root.items(catalogue.root, catalogue.list);
    if (!root.ok() || entries.empty()) {
        report(catalogue.file, "{}; {}",
               root.ok() ? fmt::format("no list \"{}\" > \"{}\"", catalogue.root, catalogue.list)
                         : fmt::format("{}", fmt::join(root.faults(), "; ")),
               catalogue.withoutIt);
        return {};
    }
    Items items;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        // A reader of its own, so that the faults of one entry are told apart from those of the others.
        const DataReader entry(entries[position].value(), std::string(catalogue.file));
        if (!onPlatform(entry) && entry.ok()) continue;
        std::unique_ptr<ItemData> item = readItem(entry, static_cast<int>(position), catalogue, priceOf);
        if (!entry.ok()) {
            reportLeftOut(catalogue.file, item->order, entry.faults());
            if (!catalogue.byId) items.emplace_back();
            continue;
        }
        if (catalogue.byId)
            place(items, std::move(item), catalogue.file);
        else
            items.push_back(std::move(item));
    }
    return items;
}

// An entry without "platforms" exists for no platform; codes are compared as whole numbers.
bool ItemCatalogueReader::onPlatform(const DataReader& entry) {
    bool found = false;
    for (const DataReader& code : entry.items("platforms")) found = code.integer() == Constants::PLATFORM || found;
    return found;
}

std::unique_ptr<ItemData> ItemCatalogueReader::readItem(const DataReader& entry, int position,
                                                        const Catalogue& catalogue, const PriceLookup* priceOf) {
    auto item = std::make_unique<ItemData>();
    item->order = position;
    item->id = entry.integer("id");
    if (entry.has("id") && (item->id < 0 || item->id > MAX_ID))
        entry.fault("id", fmt::format("{} is outside 0 to {}", item->id, MAX_ID));
    item->type = entry.integer("type");
    if (entry.has("type") && (item->type < FIRST_ITEM_TYPE || item->type > LAST_ITEM_TYPE))
        entry.fault("type", fmt::format("{} is no item type ({} to {})", item->type, FIRST_ITEM_TYPE, LAST_ITEM_TYPE));
    entry.object("list-item");   // the list rows are built from it later; an entry without one has no place there
    item->configData = entry.value();
    if (catalogue.keepsData) {
        if (const DataReader::Data* data = entry.member("data")) item->data = *data;
    }
    if (priceOf) readPrice(*item, entry, *priceOf);
    if (catalogue.achievements && item->type == Constants::ITEM_TYPE_ACHIEVEMENT) readAchievement(*item, entry);
    return item;
}

// A real-money price when "iap-id" is given, whatever "cost" and "currency-type" say; else the entry's own price,
// where a "cost" that is no number is reported and makes the item free.
void ItemCatalogueReader::readPrice(ItemData& item, const DataReader& entry, const PriceLookup& priceOf) {
    item.defaultOwned = entry.flag("owned", false);
    item.owned = item.defaultOwned;
    if (const std::optional<int> iapId = iapIdOf(entry)) {
        item.iapId = *iapId;
        item.currencyType = Constants::REAL_MONEY_CURRENCY;
        const std::optional<double> price = entry.ok() ? priceOf(*iapId) : std::nullopt;
        if (entry.ok() && !price) entry.fault("iap-id", fmt::format("{} names no in-app purchase record", *iapId));
        item.cost = price.value_or(0);
        return;
    }
    item.currencyType = entry.integer("currency-type", Constants::STANDARD_GAME_CURRENCY);
    const DataReader cost(entry.value(), std::string(STORE_FILE));
    item.cost = cost.real("cost", 0);
    if (!cost.ok()) report(STORE_FILE, "entry {}: {}; the item is free", item.order, fmt::join(cost.faults(), "; "));
}

void ItemCatalogueReader::readAchievement(ItemData& item, const DataReader& entry) {
    const DataReader data = entry.object("data");
    item.category = data.integer("category");
    if (data.has("category") && (item.category < 0 || item.category >= static_cast<int>(ACHIEVEMENT_CATEGORIES)))
        data.fault("category", fmt::format("{} is outside 0 to {}", item.category, ACHIEVEMENT_CATEGORIES - 1));
    item.target = data.integer("target");
    item.earned = false;
}

// The vector grows with none up to the id; an id already taken is given to the later entry.
void ItemCatalogueReader::place(Items& items, std::unique_ptr<ItemData> item, std::string_view file) {
    const auto slot = static_cast<std::size_t>(item->id);
    if (slot >= items.size())
        items.resize(slot + 1);
    else if (items[slot])
        report(file, "entry {}: the id {} is that of entry {}, which it replaces", item->order, item->id,
               items[slot]->order);
    items[slot] = std::move(item);
}

// The slots that hold an item, in the order of the items' entries in the file.
std::vector<std::size_t> ItemCatalogueReader::slotsByOrder(const Items& items) {
    std::vector<std::size_t> slots;
    for (std::size_t slot = 0; slot < items.size(); ++slot)
        if (items[slot]) slots.push_back(slot);
    std::stable_sort(slots.begin(), slots.end(),
                     [&items](std::size_t a, std::size_t b) { return items[a]->order < items[b]->order; });
    return slots;
}

void ItemCatalogueReader::link(Items& items, std::string_view file) {
    // The dependency indexes of each slot, read first, so that leaving an entry out can reach its dependants.
    std::vector<std::vector<int>> indexes(items.size());
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        ItemData* item = items[slot].get();
        if (!item) continue;
        const DataReader entry(item->configData, std::string(file));
        item->actionables = Actionable::readList(entry);
        for (const DataReader& index : entry.items("dependencies")) indexes[slot].push_back(index.integer());
        if (entry.ok()) continue;
        reportLeftOut(file, item->order, entry.faults());
        items[slot].reset();
    }
    while (leaveOutUnlinked(items, indexes, file)) {
    }
    const std::vector<std::size_t> linked = slotsByOrder(items);
    for (const std::size_t slot : linked) items[slot]->dependants.clear();
    for (const std::size_t slot : linked) {
        ItemData& item = *items[slot];
        item.dependencies.clear();
        for (const int index : indexes[slot]) {
            ItemData* dependency = items[static_cast<std::size_t>(index)].get();
            item.dependencies.push_back(dependency);
            dependency->dependants.push_back(&item);
        }
    }
}

// One pass leaving out every item with a dependency that names no item; true when one was left out, since its own
// dependants now name none.
bool ItemCatalogueReader::leaveOutUnlinked(Items& items, const std::vector<std::vector<int>>& indexes,
                                           std::string_view file) {
    bool leftOut = false;
    for (std::size_t slot = 0; slot < items.size(); ++slot) {
        if (!items[slot]) continue;
        const auto missing = std::find_if(indexes[slot].begin(), indexes[slot].end(), [&items](int index) {
            return index < 0 || static_cast<std::size_t>(index) >= items.size() ||
                   !items[static_cast<std::size_t>(index)];
        });
        if (missing == indexes[slot].end()) continue;
        report(file, "entry {}: dependencies: {} names no item of this platform; left out", items[slot]->order,
               *missing);
        items[slot].reset();
        leftOut = true;
    }
    return leftOut;
}

std::array<std::vector<ItemData*>, ItemCatalogueReader::ACHIEVEMENT_CATEGORIES>
ItemCatalogueReader::achievementsByCategory(const Items& items) {
    std::array<std::vector<ItemData*>, ACHIEVEMENT_CATEGORIES> categories;
    for (const auto& item : items)
        if (item && item->type == Constants::ITEM_TYPE_ACHIEVEMENT && item->category >= 0 &&
            item->category < static_cast<int>(ACHIEVEMENT_CATEGORIES))
            categories[static_cast<std::size_t>(item->category)].push_back(item.get());
    return categories;
}

}   // namespace tidewhistle
