/*
 * Takes the list of entries out of a table and words the reports on a table or an entry that
 * cannot be used.
 */
#include "tidewhistle/util/IdTable.h"

#include "platform/codec/Report.h"

#include <fmt/ranges.h>

namespace tidewhistle {

using platform::codec::DataReader;
using platform::codec::report;

std::vector<DataReader> IdTable::entries(const nlohmann::ordered_json& table, const Names& names) {
    const DataReader reader(table, std::string(names.table));
    std::vector<DataReader> list = reader.items(names.plural, names.singular);
    if (!reader.ok())
        report(names.table, "{}; {}", fmt::join(reader.faults(), "; "), names.withoutIt);
    else if (list.empty())
        report(names.table, "no list \"{}\" > \"{}\"; {}", names.plural, names.singular, names.withoutIt);
    // A fault on the table's own reader gives up the whole list, even if some entries were found.
    return reader.ok() ? list : std::vector<DataReader>();
}

void IdTable::reportFaults(const Names& names, std::size_t index, const DataReader& entry) {
    report(names.table, "{} entry {}: {}; left out", names.singular, index, fmt::join(entry.faults(), "; "));
}

// The caller decides which cause applies: index 2, id 1 and inRange true say that an earlier entry
// holds id 1.
void IdTable::reportMisplaced(const Names& names, std::size_t index, int id, bool inRange) {
    report(names.table, "{} entry {}: the id {} is {}; left out", names.singular, index, id,
           inRange ? "taken by an earlier entry" : "not one of the entries' positions");
}

}   // namespace tidewhistle
