/*
 * Encodes an image by letting stb_image_write push its output, piece by piece, into a growing byte
 * vector.
 */
#include "assetc/PngEncoder.h"

#include "assetc/AssetError.h"

#include <stb_image_write.h>

namespace assetc {

namespace {

// The library takes a plain function pointer, so the target vector travels through context. Pieces
// arrive in file order and are appended.
void append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}   // namespace

std::vector<std::uint8_t> PngEncoder::encode(const Image& image) {
    std::vector<std::uint8_t> bytes;
    // Rows are contiguous, so the stride is width times 4 channels.
    if (!stbi_write_png_to_func(append, &bytes, image.width(), image.height(), 4, image.bytes().data(),
                                image.width() * 4))
        throw AssetError("cannot encode a PNG of " + std::to_string(image.width()) + " x " +
                         std::to_string(image.height()) + " pixels");
    return bytes;
}

}   // namespace assetc
