#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string_view>

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

// The all-time totals and the single-run bests of the statistics, each under its save key: the totals prefixed
// "_A_XR_ACC_", the bests "_A_1R_MAX_". A best is replaced only by a strictly greater value.
class StatsRecords {
public:
    enum class Total {
        DISTANCE,
        GOLD_VALUE,
        GOLD_COINS,
        RUBIES,
        EMERALDS,
        TOPAZES,
        WHITE_PEARLS,
        BLACK_PEARLS,
        GOLDFISH,
        PARROTS,
        GOLD_COINS_MAGNET,
        TIME,
        RUNS,
        SECOND_CHANCE_SAVES,
        DEATHS,
        UPGRADES,
        MEGA_COMBOS,
    };
    enum class Best { DISTANCE, GOLD_VALUE, GOLD_COINS, BLACK_PEARLS, SCORE, TIME };

    double total(Total total) const { return _totals[index(total)]; }
    void add(Total total, double amount = 1) { _totals[index(total)] += amount; }
    void setTotal(Total total, double value) { _totals[index(total)] = value; }
    double best(Best best) const { return _bests[index(best)]; }
    void offer(Best best, double runValue);   // the run's value becomes the best when it is greater

    // Every key present in the save's "stats"; one that is no number of its kind, or negative, is a fault of the
    // reader and leaves its value at 0. Missing keys leave theirs as they are.
    void read(const platform::codec::DataReader& stats);
    void write(nlohmann::ordered_json& stats) const;   // counts as whole numbers, distances and times as reals
    void clear();                                      // every total and best 0

    static std::string_view key(Total total);
    static std::string_view key(Best best);

private:
    // A save key and whether its value is a count.
    struct Key {
        std::string_view name;
        bool count;
    };

    static constexpr std::size_t index(Total total) { return static_cast<std::size_t>(total); }
    static constexpr std::size_t index(Best best) { return static_cast<std::size_t>(best); }
    template <std::size_t N>
    static void read(const platform::codec::DataReader& stats, const std::array<Key, N>& keys,
                     std::array<double, N>& values);
    template <std::size_t N>
    static void write(nlohmann::ordered_json& stats, const std::array<Key, N>& keys,
                      const std::array<double, N>& values);

    static constexpr std::array TOTAL_KEYS{
        Key{"_A_XR_ACC_distance", false},   Key{"_A_XR_ACC_goldValue", false},        Key{"_A_XR_ACC_goldCoins", true},
        Key{"_A_XR_ACC_rubies", true},      Key{"_A_XR_ACC_emeralds", true},          Key{"_A_XR_ACC_topazes", true},
        Key{"_A_XR_ACC_whitePearls", true}, Key{"_A_XR_ACC_blackPearls", true},       Key{"_A_XR_ACC_goldfish", true},
        Key{"_A_XR_ACC_parrots", true},     Key{"_A_XR_ACC_goldCoinsMagnet", true},   Key{"_A_XR_ACC_time", false},
        Key{"_A_XR_ACC_runs", true},        Key{"_A_XR_ACC_secondChanceSaves", true}, Key{"_A_XR_ACC_deaths", true},
        Key{"_A_XR_ACC_upgrades", true},    Key{"_A_XR_ACC_megaCombos", true},
    };
    static constexpr std::array BEST_KEYS{
        Key{"_A_1R_MAX_distance", false},   Key{"_A_1R_MAX_goldValue", false}, Key{"_A_1R_MAX_goldCoins", true},
        Key{"_A_1R_MAX_blackPearls", true}, Key{"_A_1R_MAX_score", true},      Key{"_A_1R_MAX_time", false},
    };

    std::array<double, TOTAL_KEYS.size()> _totals{};
    std::array<double, BEST_KEYS.size()> _bests{};
};

}   // namespace tidewhistle
