/*
 * Builds textures from three sources: a region of an existing texture, a blank image of a given
 * size, or PNG bytes. Each factory settles size and scale first, so a texture knows its
 * measurements from construction on. A region only refers to its parent, while the two image
 * factories hand back a root of their own.
 */
#include "platform/scene/Texture.h"

#include "platform/codec/Report.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/SubTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::scene {

Texture::Texture(ConcreteTexture* root, double regionWidth, double regionHeight, double scale, Rectangle rootUv,
                 std::optional<Rectangle> frame)
    : _root(root), _regionWidth(regionWidth), _regionHeight(regionHeight), _scale(scale), _rootUv(rootUv),
      _frame(frame) {}

std::unique_ptr<Texture> Texture::fromTexture(Texture& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame) {
    return std::make_unique<SubTexture>(parent, region, frame);
}

std::unique_ptr<ConcreteTexture> Texture::empty(double width, double height, double scale) {
    // Sizes are divided by the scale later, so zero and negative values become 1.
    if (scale <= 0) scale = 1;
    // Rounding up keeps a partly covered pixel: 10.2 points at scale 2 are 20.4 pixels and become
    // 21. Negative sizes become 0.
    const int w = std::max(0, static_cast<int>(std::ceil(width * scale)));
    const int h = std::max(0, static_cast<int>(std::ceil(height * scale)));
    return std::make_unique<ConcreteTexture>(w, h, scale);
}

std::unique_ptr<ConcreteTexture> Texture::fromPngBytes(std::vector<std::uint8_t> bytes, double scale,
                                                       std::string_view sourceName) {
    int w = 0;
    int h = 0;
    // The size must be read here, before the bytes are moved into the texture below.
    if (!ConcreteTexture::readPngSize(bytes, w, h)) {
        platform::codec::report(sourceName, "not a PNG image (no valid PNG header)");
        return nullptr;
    }
    if (scale <= 0) {
        platform::codec::report(sourceName, "texture scale {} is not positive, using 1", scale);
        scale = 1;
    }
    return std::make_unique<ConcreteTexture>(std::move(bytes), w, h, scale);
}

}   // namespace platform::scene
