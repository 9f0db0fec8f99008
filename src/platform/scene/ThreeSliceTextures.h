#pragma once

namespace platform::scene {

class Texture;

// How a texture is cut for a three-slice image: the first region (a cap) and the second (the stretched
// middle) along the direction, in points; the rest is the other cap. Empty when it has no texture.
struct ThreeSliceTextures {
    enum class Direction { HORIZONTAL, VERTICAL };

    Texture* texture = nullptr;   // not owned
    double firstRegionSize = 0;
    double secondRegionSize = 0;
    Direction direction = Direction::HORIZONTAL;
};

}   // namespace platform::scene
