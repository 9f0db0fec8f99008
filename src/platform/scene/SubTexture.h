#pragma once
#include "platform/scene/Texture.h"

namespace platform::scene {

// A region of another texture, such as one image of an atlas or a texture taken from a render texture.
// It keeps a pointer to its parent, which must outlive it.
class SubTexture : public Texture {
public:
    SubTexture(Texture& parent, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);

    Texture& parent() const { return _parent; }
    const Rectangle& region() const { return _region; }

private:
    static Rectangle uvInRoot(const Texture& parent, const Rectangle& region);

    Texture& _parent;
    Rectangle _region;   // in the parent's points
};

}   // namespace platform::scene
