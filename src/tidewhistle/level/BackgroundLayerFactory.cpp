/*
 * Turns the shared textures and a build's entries into filled background layers, whose images all
 * come from one pool set up in the constructor.
 */
#include "tidewhistle/level/BackgroundLayerFactory.h"

#include "platform/scene/ConcreteTexture.h"
#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

using platform::scene::Image;

// The pool makes its images on the empty texture, so the texture has to exist first; the order of
// the members in the class guarantees that, not the order written here.
BackgroundLayerFactory::BackgroundLayerFactory(Lock)
    : _emptyTexture(platform::scene::Texture::empty(2, 2)),
      _imagePool(ostrane::ObjectPool<Image>::createClassPool(
          IMAGE_POOL_SIZE, IMAGE_POOL_GROWTH, static_cast<platform::scene::Texture*>(_emptyTexture.get()))) {}

BackgroundLayerFactory::~BackgroundLayerFactory() = default;

void BackgroundLayerFactory::init() {
    ManagerTrace::note("BackgroundLayerFactory", ManagerTrace::INIT);
}

std::unique_ptr<BackgroundLayer>
BackgroundLayerFactory::createObject(const BackgroundLayer::Textures* const& textures,
                                     const std::vector<BackgroundEntry>* const& entries) {
    auto layer = std::make_unique<BackgroundLayer>();
    // The layer keeps a pointer to this pool, so the pool must outlive the layer's dispose.
    layer->init(*textures, *entries, _imagePool);
    return layer;
}

}   // namespace tidewhistle
