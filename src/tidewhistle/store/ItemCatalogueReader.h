#pragma once
#include "tidewhistle/store/ItemData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

// Reads the three catalogues of items, the store ("dat17"), the social items ("dat14") and the statistics with
// their achievements ("dat16"), into the items of the build's platform, and links each item's rewards and the items
// it depends on. A broken entry is reported with its file and position and left out; the rest is read.
class ItemCatalogueReader final {
public:
    using Data = nlohmann::ordered_json;
    using Items = std::vector<std::unique_ptr<ItemData>>;
    // The real-money price of an in-app purchase record; none when no record has that id.
    using PriceLookup = std::function<std::optional<double>(int iapId)>;

    ItemCatalogueReader() = delete;

    // The store's items at the index of their id, none where no item has it: a later entry of an id replaces an
    // earlier one (which is reported). Real-money prices come from `priceOf`.
    static Items readStore(const Data& file, const PriceLookup& priceOf);
    // The social items at the index of their id, as the store's, with neither prices nor owned flags.
    static Items readSocial(const Data& file);
    // The statistics items in file order, one slot per entry of the build's platform: none where an entry is left
    // out, so that the positions that dependencies name stay those of the file.
    static Items readStatistics(const Data& file);

    // Gives each item its rewards and links it with the items it depends on, both ways, from its entry. The index of
    // an item in `items` is what dependencies name. An entry whose rewards or dependencies are unusable, or whose
    // dependency names no item (or one left out), is reported and left out. Linking again builds the same links.
    static void link(Items& items, std::string_view file);

    static constexpr std::size_t ACHIEVEMENT_CATEGORIES = 12;
    // The statistics' achievements by category, each list in the items' order.
    static std::array<std::vector<ItemData*>, ACHIEVEMENT_CATEGORIES> achievementsByCategory(const Items& items);

    static constexpr std::string_view STORE_FILE = "dat17";
    static constexpr std::string_view SOCIAL_FILE = "dat14";
    static constexpr std::string_view STATISTICS_FILE = "dat16";
    // The highest id an item may have: an id is a slot of the owner's vector, so a stray large one would take memory.
    static constexpr int MAX_ID = 4095;

private:
    struct Catalogue;

    static Items read(const Data& file, const Catalogue& catalogue, const PriceLookup* priceOf);
    static std::unique_ptr<ItemData> readItem(const platform::codec::DataReader& entry, int position,
                                              const Catalogue& catalogue, const PriceLookup* priceOf);
    static bool onPlatform(const platform::codec::DataReader& entry);
    static void readPrice(ItemData& item, const platform::codec::DataReader& entry, const PriceLookup& priceOf);
    static void readAchievement(ItemData& item, const platform::codec::DataReader& entry);
    static void place(Items& items, std::unique_ptr<ItemData> item, std::string_view file);
    static std::vector<std::size_t> slotsByOrder(const Items& items);
    static bool leaveOutUnlinked(Items& items, const std::vector<std::vector<int>>& indexes, std::string_view file);
};

}   // namespace tidewhistle
