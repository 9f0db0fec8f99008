/*
 * Turns a region in its parent's points into coordinates of the root image, so regions nested in
 * regions all draw from the root directly.
 */
#include "platform/scene/SubTexture.h"

namespace platform::scene {

Rectangle SubTexture::uvInRoot(const Texture& parent, const Rectangle& region) {
    const Rectangle& p = parent.rootUv();
    const double w = parent.regionWidth();
    const double h = parent.regionHeight();
    if (w <= 0 || h <= 0) return {p.x, p.y, 0, 0};
    // A parent covering x 0.5 to 1 of its root and 100 points wide puts a region at x 20 at 0.5 +
    // 20 / 100 * 0.5 = 0.6.
    return {p.x + region.x / w * p.width, p.y + region.y / h * p.height, region.width / w * p.width,
            region.height / h * p.height};
}

SubTexture::SubTexture(Texture& parent, const Rectangle& region, std::optional<Rectangle> frame)
    : Texture(parent.root(), region.width, region.height, parent.scale(), uvInRoot(parent, region), frame),
      _parent(parent), _region(region) {}

}   // namespace platform::scene
