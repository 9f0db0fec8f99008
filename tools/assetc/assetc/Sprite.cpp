/*
 * Builds sprites from full images, either cropped to their opaque bounds with the offset kept in
 * the frame, or whole.
 */
#include "assetc/Sprite.h"

namespace assetc {

Sprite Sprite::trimmed(std::string name, const Image& full) {
    const Rect bounds = full.opaqueBounds();
    return {std::move(name), full.crop(bounds), {bounds.x, bounds.y, full.width(), full.height()}};
}

Sprite Sprite::untrimmed(std::string name, Image full) {
    // Must be computed before the image is moved from in the next statement.
    const Rect frame{0, 0, full.width(), full.height()};
    return {std::move(name), std::move(full), frame};
}

}   // namespace assetc
