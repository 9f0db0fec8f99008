/*
 * Keeps an image as undecoded PNG bytes plus its pixel size, so that pixels are unpacked only when
 * asked for. readPngSize can supply that size from the header alone, without decoding. The GPU
 * texture belongs to a render backend, which is told when this object goes.
 */
#include "platform/scene/ConcreteTexture.h"

#include "platform/codec/Report.h"
#include "platform/scene/SdlRenderBackend.h"

#include <SDL_image.h>

#include <array>

namespace platform::scene {

// The base works in points, so 512 pixels at scale 2 make a width of 256; the scale must not be
// zero.
ConcreteTexture::ConcreteTexture(int pixelWidth, int pixelHeight, double scale)
    : Texture(this, pixelWidth / scale, pixelHeight / scale, scale, Rectangle{0, 0, 1, 1}, std::nullopt),
      _pixelWidth(pixelWidth), _pixelHeight(pixelHeight) {}

ConcreteTexture::ConcreteTexture(std::vector<std::uint8_t> pngBytes, int pixelWidth, int pixelHeight, double scale)
    : ConcreteTexture(pixelWidth, pixelHeight, scale) {
    _png = std::move(pngBytes);
}

ConcreteTexture::~ConcreteTexture() {
    if (_gpuOwner) _gpuOwner->releaseTexture(*this);
}

SDL_Surface* ConcreteTexture::decodePixels() const {
    if (_png.empty()) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(_png.data(), static_cast<int>(_png.size()));
    // The 1 makes the loader close the stream, on failure too. The stream only refers to _png and
    // does not copy it.
    SDL_Surface* surface = IMG_Load_RW(stream, 1);
    if (!surface) platform::codec::report("scene", "PNG pixels do not decode: {}", IMG_GetError());
    return surface;
}

bool ConcreteTexture::readPngSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
    static constexpr std::array<std::uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::size_t HEADER_END = 24;   // signature, chunk length, "IHDR", width, height
    if (bytes.size() < HEADER_END) return false;
    for (std::size_t i = 0; i < SIGNATURE.size(); ++i)
        if (bytes[i] != SIGNATURE[i]) return false;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return false;
    auto bigEndian = [&bytes](std::size_t at) {
        // Each byte is widened to unsigned before shifting, so a high top byte cannot run into a
        // sign bit. The bytes 0, 0, 1, 0 give 256.
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t w = bigEndian(16);
    const std::uint32_t h = bigEndian(20);
    static constexpr std::uint32_t MAX_SIDE = 1u << 15;
    // Sides from 1 to 32768 pass, which also keeps the conversions to int in range. On failure
    // width and height stay untouched.
    if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}   // namespace platform::scene
