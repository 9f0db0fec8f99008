/*
 * Fills a sprite with images borrowed from a pool, one for each entry with a usable texture, and
 * hands them back on disposal through the pool pointer that init stored.
 */
#include "tidewhistle/level/BackgroundLayer.h"

namespace tidewhistle {

using platform::scene::Image;

void BackgroundLayer::init(const Textures& textures, const std::vector<BackgroundEntry>& entries,
                           ostrane::ObjectPool<Image>& imagePool) {
    _imagePool = &imagePool;
    for (const BackgroundEntry& entry : entries) {
        const auto texture = textures.find(entry.texture);
        // A name mapped to null counts as missing too, and no image is taken from the pool for it.
        if (texture == textures.end() || !texture->second) continue;
        Image* image = imagePool.getObject();
        image->setTexture(texture->second);
        // A reused image may still have the size of its previous texture.
        image->readjustSize();
        image->setBlendMode(platform::scene::BlendMode::AUTO);
        image->setVisible(true);
        image->setPosition(entry.x, entry.y);
        _images.push_back(image);
        addChild(image);
    }
    flatten();
}

// Returning an image to its pool takes it off the layer.
void BackgroundLayer::dispose() {
    for (auto image = _images.rbegin(); image != _images.rend(); ++image) _imagePool->returnObject(*image);
    _images.clear();
    Sprite::dispose();
}

}   // namespace tidewhistle
