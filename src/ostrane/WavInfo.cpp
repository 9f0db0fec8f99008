/*
 * Walks the chunks of a WAVE file held in memory, taking the sample format from one and the byte
 * count from another. The walk ends at the first data chunk, which must come after the format, so
 * what follows it is not looked at.
 */
#include "ostrane/WavInfo.h"
#include "platform/codec/Report.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace ostrane {

using platform::codec::report;

namespace {

std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The top byte is widened to unsigned first, since 128 or more shifted by 24 does not fit a
    // signed int. The caller must make sure that four bytes are there.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

std::uint16_t le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

bool tagIs(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

}   // namespace

double WavInfo::durationSeconds() const {
    // At 44100 Hz, 2 channels and 16 bits this is 176400 bytes a second, so 88200 data bytes last
    // 0.5 seconds.
    const double bytesPerSecond = static_cast<double>(sampleRate) * channels * bitsPerSample / 8.0;
    return bytesPerSecond > 0 ? dataBytes / bytesPerSecond : 0;
}

std::optional<WavInfo> WavInfo::read(std::span<const std::uint8_t> bytes, std::string_view soundName) {
    auto fail = [&](std::string_view why) -> std::optional<WavInfo> {
        report(fmt::format("sound '{}'", soundName), why);
        return std::nullopt;
    };
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) return fail("not a WAVE file");
    WavInfo info;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (tagIs(bytes, at, "fmt ")) {
            if (size < 16 || body + 16 > bytes.size()) return fail("its format chunk is cut short");
            const std::uint16_t format = le16(bytes, body);
            if (format != FORMAT_PCM && format != FORMAT_EXTENSIBLE) return fail("it is not PCM");
            info.channels = le16(bytes, body + 2);
            info.sampleRate = static_cast<int>(le32(bytes, body + 4));
            info.bitsPerSample = le16(bytes, body + 14);
            // A rate above the int range turns negative in the cast and is refused here too.
            haveFormat = info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample > 0;
            if (!haveFormat) return fail("its format chunk has zero channels, rate or sample size");
        } else if (tagIs(bytes, at, "data")) {
            if (!haveFormat) return fail("its data comes before its format");
            // A cut-off file plays what it has.
            info.dataBytes = static_cast<std::uint32_t>(std::min<std::size_t>(size, bytes.size() - body));
            return info;
        }
        // A chunk at 12 with size 5 has its body at 20 and the next chunk at 26, not 25.
        at = body + size + (size & 1);   // chunks are padded to an even size
    }
    return fail("it has no data chunk");
}

}   // namespace ostrane
