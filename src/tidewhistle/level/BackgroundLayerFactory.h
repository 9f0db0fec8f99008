#pragma once
#include "ostrane/IObjectFactory.h"
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/Image.h"
#include "tidewhistle/level/BackgroundLayer.h"

#include <memory>
#include <vector>

namespace platform::scene {
class ConcreteTexture;
}

namespace tidewhistle {

// Makes the background layers of the course sections for the section builds' layer pools: the pictures behind a
// section, placed from the build's entries, on images of the one image pool it owns.
class BackgroundLayerFactory final : public platform::runtime::Singleton<BackgroundLayerFactory>,
                                     public ostrane::IObjectFactory<BackgroundLayer, const BackgroundLayer::Textures*,
                                                                    const std::vector<BackgroundEntry>*> {
public:
    explicit BackgroundLayerFactory(Lock);
    ~BackgroundLayerFactory() override;

    void init();   // once, in the game's start-up order

    // A layer filled with the build's entries on the shared textures; both outlive the layer.
    std::unique_ptr<BackgroundLayer> createObject(const BackgroundLayer::Textures* const& textures,
                                                  const std::vector<BackgroundEntry>* const& entries) override;

    ostrane::ObjectPool<platform::scene::Image>& imagePool() { return _imagePool; }

    static constexpr int IMAGE_POOL_SIZE = 1500;
    static constexpr int IMAGE_POOL_GROWTH = 200;

private:
    std::unique_ptr<platform::scene::ConcreteTexture> _emptyTexture;   // 2 x 2, what pooled images are made on
    ostrane::ObjectPool<platform::scene::Image> _imagePool;
};

}   // namespace tidewhistle
