/*
 * Hands HUD parts a pooled image in a known state, dressed with a texture looked up by name in one
 * fixed atlas.
 */
#include "tidewhistle/hud/HudImage.h"

#include "platform/scene/Image.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"

namespace tidewhistle {

platform::scene::Image& HudImage::take(platform::scene::Texture* texture) {
    auto& image = *ObjectPoolManager::instance().getObject<platform::scene::Image>(Game::POOL_IMAGE);
    if (texture) {
        // Texture first, since the resize measures the one currently set.
        image.setTexture(texture);
        image.readjustSize();
    }
    // Set even without a texture, so no placement or look the pooled image arrives with shows
    // through.
    image.setPosition(0, 0);
    image.setPivotX(0);
    image.setPivotY(0);
    image.setScale(1);
    image.setRotation(0);
    image.setAlpha(1);
    image.setVisible(true);
    image.setTouchable(false);
    return image;
}

platform::scene::Texture* HudImage::texture(std::string_view name) {
    // A null result may go straight into take, which tests for it.
    return GameAtlases::texture(Constants::ATLAS_2, name);
}

}   // namespace tidewhistle
