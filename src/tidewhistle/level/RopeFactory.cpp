/*
 * Builds a rope by pairing a new Rope with an image and a clip group from the factory's pools,
 * filling the group with both swing clips and handing the parts over through Rope::init. The rope
 * keeps plain pointers to them, so the factory has to outlive the ropes in use.
 */
#include "tidewhistle/level/RopeFactory.h"

#include "platform/scene/ConcreteTexture.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/game/ManagerTrace.h"

#include <string>

namespace tidewhistle {

using platform::scene::Image;
using platform::scene::MovieClip;

// The empty texture has to exist before the image pool, which is given its raw pointer; the
// members' declaration order ensures this.
RopeFactory::RopeFactory(Lock)
    : _emptyTexture(platform::scene::Texture::empty(2, 2)),
      _longSegmentTexture(GameAtlases::texture(Constants::ATLAS_2, LONG_SEGMENT_TEXTURE)),
      _imagePool(ostrane::ObjectPool<Image>::createClassPool(
          20, 10, static_cast<platform::scene::Texture*>(_emptyTexture.get()))),
      _ropeSwingLeftPool(ostrane::ObjectPool<MovieClip>::createFactoryPool(ClipFactory::instance(), 15, 5,
                                                                           std::string(Rope::CLIP_ID_SWING_LEFT))),
      _ropeSwingRightPool(ostrane::ObjectPool<MovieClip>::createFactoryPool(ClipFactory::instance(), 15, 5,
                                                                            std::string(Rope::CLIP_ID_SWING_RIGHT))),
      _clipGroupPool(ostrane::ObjectPool<ClipGroup>::createClassPool(20, 10)) {}

// Defined here because the header only forward-declares ConcreteTexture, and destroying its
// unique_ptr needs the full type.
RopeFactory::~RopeFactory() = default;

void RopeFactory::init() {
    ManagerTrace::note("RopeFactory", ManagerTrace::INIT);
}

std::unique_ptr<Rope> RopeFactory::createObject() {
    auto rope = std::make_unique<Rope>();
    Image* longSegment = _imagePool.getObject();
    // Without the atlas texture the image stays on the 2 x 2 empty one.
    if (_longSegmentTexture) {
        longSegment->setTexture(_longSegmentTexture);
        longSegment->readjustSize();
    }
    ClipGroup* shortSegment = _clipGroupPool.getObject();
    // Both clips must be in the group before rope->init, which activates the right one at once.
    shortSegment->addClip(std::string(Rope::CLIP_ID_SWING_RIGHT), _ropeSwingRightPool.getObject());
    shortSegment->addClip(std::string(Rope::CLIP_ID_SWING_LEFT), _ropeSwingLeftPool.getObject());
    rope->init(longSegment, shortSegment);
    return rope;
}

}   // namespace tidewhistle
