#include "ostrane/Random.h"

#include <algorithm>
#include <utility>

namespace ostrane {

Random::Random(std::int64_t seed) : _seed(seed), _state(static_cast<std::uint64_t>(seed)) {}

std::uint64_t Random::next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Random::getNumber() {
    // The top 53 bits fill a double's mantissa exactly, so 1 can never come out.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

int Random::getIntBetween(int min, int max) {
    if (min > max) std::swap(min, max);
    const std::int64_t span = std::int64_t{max} - min + 1;
    const auto offset = static_cast<std::int64_t>(getNumber() * static_cast<double>(span));
    return static_cast<int>(min + std::min(offset, span - 1));   // rounding may touch span itself
}

}   // namespace ostrane
