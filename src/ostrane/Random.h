#pragma once
#include <cstdint>

namespace ostrane {

// A seeded pseudo-random generator (SplitMix64): the same seed gives the same sequence on every platform and
// build, which the course generation and replays rely on. Not for anything that must be unpredictable.
class Random {
public:
    explicit Random(std::int64_t seed = 0);

    std::int64_t seed() const { return _seed; }

    double getNumber();   // in [0, 1)
    // An integer in [min, max], both bounds included; reversed bounds are taken in either order.
    int getIntBetween(int min, int max);

private:
    std::uint64_t next();

    std::int64_t _seed;
    std::uint64_t _state;
};

}   // namespace ostrane
