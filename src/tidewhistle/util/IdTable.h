#pragma once
#include "platform/codec/DataReader.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidewhistle {

// Tuning-data lists ("coins" > "coin" of "dat02", "tokens" > "token" of "dat18") whose entries stand at the index of
// their own id: 0 to n - 1 for n entries, each once, in any order.
class IdTable final {
public:
    // How a table names its list and its entries in the data and in messages.
    struct Names {
        std::string_view table;       // "dat02"
        std::string_view plural;      // "coins"
        std::string_view singular;    // "coin"
        std::string_view withoutIt;   // what the game does without the list: "no coin is worth anything"
    };

    IdTable() = delete;

    // What `read` (a DataReader of one entry -> std::optional<T>) makes of each entry, at the id `idOf` gives it,
    // in as many slots as there are entries; none in a slot that no usable entry took. An entry with a fault, an id
    // that is no slot or an id taken before is reported ("dat18: token entry 3: ...; left out"); a missing or empty
    // list is reported and gives no slots.
    template <class T, class Read, class IdOf>
    static std::vector<std::optional<T>> read(const nlohmann::ordered_json& table, const Names& names, Read read,
                                              IdOf idOf);

private:
    static std::vector<platform::codec::DataReader> entries(const nlohmann::ordered_json& table, const Names& names);
    static void reportFaults(const Names& names, std::size_t index, const platform::codec::DataReader& entry);
    static void reportMisplaced(const Names& names, std::size_t index, int id, bool inRange);
};

template <class T, class Read, class IdOf>
std::vector<std::optional<T>> IdTable::read(const nlohmann::ordered_json& table, const Names& names, Read read,
                                            IdOf idOf) {
    const std::vector<platform::codec::DataReader> list = entries(table, names);
    std::vector<std::optional<T>> slots(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A reader of its own, so that the faults of one entry are told apart from those of the others.
        const platform::codec::DataReader entry(list[i].value(), std::string(names.table));
        std::optional<T> value = read(entry);
        if (!value || !entry.ok()) {
            reportFaults(names, i, entry);
            continue;
        }
        const int id = idOf(*value);
        const bool inRange = id >= 0 && static_cast<std::size_t>(id) < slots.size();
        if (!inRange || slots[static_cast<std::size_t>(id)]) {
            reportMisplaced(names, i, id, inRange);
            continue;
        }
        slots[static_cast<std::size_t>(id)] = std::move(value);
    }
    return slots;
}

}   // namespace tidewhistle
