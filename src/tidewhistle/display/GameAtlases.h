#pragma once
#include <string_view>

namespace platform::scene {
class Texture;
class TextureAtlas;
}   // namespace platform::scene

namespace tidewhistle {

// The game's texture atlases as the application shows them: fetched from the loaded graphics library at the
// content scale that App gives the asset manager, so every screen and clip asks for its art in one way.
class GameAtlases {
public:
    // None when the atlas is not loaded (the asset manager reports it).
    static platform::scene::TextureAtlas* atlas(std::string_view atlasName);
    // None, with a message naming both, when the atlas lacks the texture.
    static platform::scene::Texture* texture(std::string_view atlasName, std::string_view name);
};

}   // namespace tidewhistle
