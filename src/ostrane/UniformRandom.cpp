/*
 * Keeps one generator, started from system entropy at construction and restarted whenever a seed
 * is set.
 */
#include "ostrane/UniformRandom.h"

#include <cryptopp/osrng.h>

#include <cstring>

namespace ostrane {

namespace {

std::int64_t secureSeed() {
    CryptoPP::byte bytes[sizeof(std::int64_t)];
    CryptoPP::AutoSeededRandomPool().GenerateBlock(bytes, sizeof(bytes));
    std::int64_t seed = 0;
    std::memcpy(&seed, bytes, sizeof(seed));
    return seed;
}

}   // namespace

UniformRandom::UniformRandom(Lock) : _random(secureSeed()) {}

void UniformRandom::seed(std::optional<std::uint64_t> seed) {
    // The xor maps different seeds to different values, so no two given seeds are merged.
    _random = Random(seed ? static_cast<std::int64_t>(*seed ^ STREAM) : secureSeed());
}

}   // namespace ostrane
