#pragma once
#include <cstdint>
#include <string>

namespace ostrane::test {

// The bytes of a PCM WAVE file of the given format with `dataBytes` bytes of silence, optionally with a chunk
// of another kind (odd-sized, so padded) between the format and the data.
inline std::string wavBytes(int sampleRate, int channels, int bits, std::uint32_t dataBytes, bool extraChunk = false,
                            int format = 1) {
    auto le = [](std::string& out, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string body = "WAVEfmt ";
    le(body, 16, 4);
    le(body, static_cast<std::uint32_t>(format), 2);
    le(body, static_cast<std::uint32_t>(channels), 2);
    le(body, static_cast<std::uint32_t>(sampleRate), 4);
    le(body, static_cast<std::uint32_t>(sampleRate * channels * bits / 8), 4);
    le(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
    le(body, static_cast<std::uint32_t>(bits), 2);
    if (extraChunk) {
        body += "LIST";
        le(body, 3, 4);
        body += "abc";
        body.push_back('\0');
    }
    body += "data";
    le(body, dataBytes, 4);
    body.append(dataBytes, '\0');
    std::string file = "RIFF";
    le(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

}   // namespace ostrane::test
