#pragma once
#include <string_view>

namespace platform::scene {
class Image;
class Texture;
}   // namespace platform::scene

namespace tidewhistle {

// The images of the HUD's power-up buttons, ahead alerts and counter icons: taken from the game's numbered image
// pool (Game::POOL_IMAGE) once, and kept by their owner for the life of the application.
class HudImage final {
public:
    HudImage() = delete;

    // An image of the pool sized to the texture, at (0, 0), unscaled, unturned, opaque, visible and untouchable,
    // its pivot at its top-left corner; without a texture (a missing one is reported by the atlas lookup) it keeps
    // the pool's blank picture.
    static platform::scene::Image& take(platform::scene::Texture* texture);
    // A texture of the HUD's atlas ("atlas2"); none, reported by the atlas lookup, when it lacks the name.
    static platform::scene::Texture* texture(std::string_view name);
};

}   // namespace tidewhistle
