/*
 * Looks up atlases and their textures by name through the asset manager and keeps nothing itself.
 */
#include "tidewhistle/display/GameAtlases.h"

#include "ostrane/AssetManager.h"
#include "platform/codec/Report.h"
#include "platform/scene/TextureAtlas.h"

namespace tidewhistle {

platform::scene::TextureAtlas* GameAtlases::atlas(std::string_view atlasName) {
    return ostrane::AssetManager::instance().getTextureAtlasByName(atlasName);
}

platform::scene::Texture* GameAtlases::texture(std::string_view atlasName, std::string_view name) {
    platform::scene::TextureAtlas* found = atlas(atlasName);
    platform::scene::Texture* texture = found ? found->getTexture(name) : nullptr;
    // Only a texture lacking in a loaded atlas is reported here; without the atlas the result is
    // null and this method adds no message.
    if (found && !texture) platform::codec::report(atlasName, "no texture \"{}\"", name);
    return texture;
}

}   // namespace tidewhistle
