#pragma once
#include "tidewhistle/util/WeightedObject.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

namespace tidewhistle {

// What the weighted draw takes its numbers from: the game's seeded generator (ostrane::Random), or a test's.
template <class G>
concept NumberSource = requires(G& generator) {
    { generator.getNumber() } -> std::convertible_to<double>;   // in [0, 1)
};

// Small class-level helpers that several parts of the game share: number and time texts in the "en" locale,
// rounding up to a step, and the weighted draw over probability tables with the game's generator.
class Util final {
public:
    Util() = delete;

    static std::string formatInt(std::int64_t value);           // grouped, no fraction: "1,234"
    static std::string formatNumber(double value);              // the locale's default fraction digits: "1.5"
    static std::string formatTime(std::int64_t milliseconds);   // "mm:ss" within the hour: 3 725 000 -> "02:05"
    static int roundUpNearest(double value, int step);          // the smallest multiple of step not below value

    // A normalised copy of objects that each have a `value` and a `weight`, in their order.
    template <std::ranges::input_range R>
    static auto getWeightedNormalizedDistribution(const R& objects);

    // Scales the weights so that they add up to 1; a list without positive total stays as it is.
    template <class T>
    static void normalizeDistribution(std::vector<WeightedObject<T>>& list);

    // Draws one value, weighted, with exactly one number from the generator; the last entry owns the lowest
    // slice of the range. Nothing when the draw is 0 or the weights add up to nothing.
    template <class T, NumberSource G>
    static std::optional<T> getRandValueFromDistribution(const std::vector<WeightedObject<T>>& list, G& generator);

private:
    template <class T>
    static double totalWeight(const std::vector<WeightedObject<T>>& list);
};

template <class T>
double Util::totalWeight(const std::vector<WeightedObject<T>>& list) {
    double total = 0;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) total += entry->weight;
    return total;
}

template <std::ranges::input_range R>
auto Util::getWeightedNormalizedDistribution(const R& objects) {
    using Value = std::remove_cvref_t<decltype(std::ranges::begin(objects)->value)>;
    std::vector<WeightedObject<Value>> list;
    for (const auto& object : objects) list.push_back({object.value, static_cast<double>(object.weight)});
    normalizeDistribution(list);
    return list;
}

template <class T>
void Util::normalizeDistribution(std::vector<WeightedObject<T>>& list) {
    const double total = totalWeight(list);
    if (!(total > 0)) return;
    const double factor = 1 / total;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) entry->weight *= factor;
}

template <class T, NumberSource G>
std::optional<T> Util::getRandValueFromDistribution(const std::vector<WeightedObject<T>>& list, G& generator) {
    const double r = generator.getNumber() * totalWeight(list);
    double accumulated = 0;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        if (r > accumulated && r <= accumulated + entry->weight) return entry->value;
        accumulated += entry->weight;
    }
    return std::nullopt;
}

}   // namespace tidewhistle
