#pragma once
#include "ostrane/IObjectFactory.h"
#include "ostrane/ObjectPool.h"
#include "platform/runtime/Singleton.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "tidewhistle/display/ClipGroup.h"
#include "tidewhistle/level/Rope.h"

#include <memory>
#include <string_view>

namespace platform::scene {
class ConcreteTexture;
class Texture;
}   // namespace platform::scene

namespace tidewhistle {

// Makes the ropes of the swing sections for the rope pool: each gets a long segment and a swinging end piece
// from pools of its own, which stay with the rope for good, drawn from the course's atlas at the content scale.
class RopeFactory final : public platform::runtime::Singleton<RopeFactory>, public ostrane::IObjectFactory<Rope> {
public:
    explicit RopeFactory(Lock);
    ~RopeFactory() override;

    void init();   // once, in the game's start-up order; the first call makes the factory and its pools
    std::unique_ptr<Rope> createObject() override;

    static constexpr std::string_view LONG_SEGMENT_TEXTURE = "long_rope_segment";

private:
    // Declared in the order of destruction backwards: the groups leave their clips before the clips go.
    std::unique_ptr<platform::scene::ConcreteTexture> _emptyTexture;   // 2 x 2, what pooled images are made on
    platform::scene::Texture* _longSegmentTexture;   // owned by its atlas; null when the atlas lacks it
    ostrane::ObjectPool<platform::scene::Image> _imagePool;
    ostrane::ObjectPool<platform::scene::MovieClip> _ropeSwingLeftPool;
    ostrane::ObjectPool<platform::scene::MovieClip> _ropeSwingRightPool;
    ostrane::ObjectPool<ClipGroup> _clipGroupPool;
};

}   // namespace tidewhistle
