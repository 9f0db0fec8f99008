#include "assetc/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace assetc {

namespace {

// Optimising, GCC 12 follows this append into the reallocating path of vector's range insert and warns that its
// copy overflows a region of size 0: a false positive of its size tracking (clang sees nothing), kept to this one
// function.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
void putText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}   // namespace

std::vector<std::uint8_t> AudioClip::wav() const {
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putText(out, "RIFF");
    putLittleEndian(out, 36 + dataBytes, 4);
    putText(out, "WAVEfmt ");
    putLittleEndian(out, 16, 4);   // size of the format chunk
    putLittleEndian(out, 1, 2);    // PCM
    putLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
    putLittleEndian(out, SAMPLE_RATE, 4);
    putLittleEndian(out, SAMPLE_RATE * blockAlign, 4);
    putLittleEndian(out, blockAlign, 2);
    putLittleEndian(out, 16, 2);   // bits per sample
    putText(out, "data");
    putLittleEndian(out, dataBytes, 4);
    for (float sample : samples) {
        const auto pcm = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        putLittleEndian(out, static_cast<std::uint16_t>(pcm), 2);
    }
    return out;
}

}   // namespace assetc
