#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ostrane {

// The format and length of a RIFF/WAVE sound read from its header, so that a silent run knows how long each
// sound would play without decoding it.
struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    double durationSeconds() const;

    // The header's facts, or none (reported, naming the sound) when the bytes are no PCM WAVE file.
    static std::optional<WavInfo> read(std::span<const std::uint8_t> bytes, std::string_view soundName);
};

}   // namespace ostrane
