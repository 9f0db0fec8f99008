#pragma once
#include "ostrane/Random.h"
#include "platform/runtime/Singleton.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ostrane {

// The framework's uniform source for the draws that must leave the course's seeded generator (Game::prng) alone:
// shuffles, rolls and cosmetic choices such as glitters, start frames, pick-up sounds and bird crossings. Seeded
// from --seed when one is given, so that a headless run replays exactly, else from a secure random seed.
class UniformRandom : public platform::runtime::Singleton<UniformRandom> {
public:
    explicit UniformRandom(Lock);   // secure random seed until seeded

    // Starts the sequence of the seed (the same seed, the same draws); none: a secure random seed.
    void seed(std::optional<std::uint64_t> seed);

    double getNumber() { return _random.getNumber(); }                                // in [0, 1)
    int getIntBetween(int min, int max) { return _random.getIntBetween(min, max); }   // both bounds included
    // Puts the items in a uniformly drawn order (Fisher-Yates).
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[getIntBetween(0, i)]);
    }

private:
    // Mixed into a given seed, so that this source and the game's generator seeded alike draw different numbers.
    static constexpr std::uint64_t STREAM = 0x6F7374726E756E69ull;

    Random _random;
};

}   // namespace ostrane
