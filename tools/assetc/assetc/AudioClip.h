#pragma once
#include <cstdint>
#include <vector>

namespace assetc {

// Synthesised sound in memory: interleaved float samples in -1 to 1 at 44.1 kHz, one or two channels.
struct AudioClip {
    static constexpr int SAMPLE_RATE = 44100;

    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    std::vector<std::uint8_t> wav() const;   // RIFF WAVE, 16-bit PCM
};

}   // namespace assetc
