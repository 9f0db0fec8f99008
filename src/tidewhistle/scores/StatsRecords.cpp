/*
 * Keeps the totals and bests in two arrays of doubles, each indexed by the enum's value into a key
 * table of the same order. The table's count flag decides how a value is rounded, read and
 * written, so enum and table must change together.
 */
#include "tidewhistle/scores/StatsRecords.h"

#include "platform/codec/DataReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace tidewhistle {

void StatsRecords::offer(Best best, double runValue) {
    double& kept = _bests[index(best)];
    // An equal or smaller value changes nothing. A count loses its fraction: with 10 kept, 10.7
    // passes the test but is stored as 10 again.
    if (runValue > kept) kept = BEST_KEYS[index(best)].count ? std::trunc(runValue) : runValue;
}

void StatsRecords::read(const platform::codec::DataReader& stats) {
    read(stats, TOTAL_KEYS, _totals);
    read(stats, BEST_KEYS, _bests);
}

void StatsRecords::write(nlohmann::ordered_json& stats) const {
    write(stats, TOTAL_KEYS, _totals);
    write(stats, BEST_KEYS, _bests);
}

void StatsRecords::clear() {
    _totals.fill(0);
    _bests.fill(0);
}

std::string_view StatsRecords::key(Total total) {
    return TOTAL_KEYS[index(total)].name;
}

std::string_view StatsRecords::key(Best best) {
    return BEST_KEYS[index(best)].name;
}

template <std::size_t N>
void StatsRecords::read(const platform::codec::DataReader& stats, const std::array<Key, N>& keys,
                        std::array<double, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        // A missing key keeps the value already in memory, so reading does not clear first.
        if (!stats.has(keys[i].name)) continue;
        values[i] = keys[i].count ? stats.integerIn(keys[i].name, 0, std::numeric_limits<int>::max(), 0)
                                  : stats.realIn(keys[i].name, 0, std::numeric_limits<double>::max(), 0);
    }
}

template <std::size_t N>
void StatsRecords::write(nlohmann::ordered_json& stats, const std::array<Key, N>& keys,
                         const std::array<double, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string name(keys[i].name);
        // Only the table's own keys are assigned; other entries of the object stay.
        if (keys[i].count)
            stats[name] = static_cast<std::int64_t>(values[i]);
        else
            stats[name] = values[i];
    }
}

}   // namespace tidewhistle
