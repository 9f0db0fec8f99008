/*
 * Looks up one texture per effect kind at start-up and builds a new, centred image from it on each
 * request; init() has to run first, since until then even a known kind yields an image without a
 * texture.
 */
#include "tidewhistle/gameplay/EffectFactory.h"

#include "platform/codec/Report.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"
#include "tidewhistle/game/ManagerTrace.h"

namespace tidewhistle {

using platform::scene::Image;

void EffectFactory::init() {
    ManagerTrace::note("EffectFactory", ManagerTrace::INIT);
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
        // Kinds that share a texture share its lookup, so a missing one is reported once.
        std::size_t same = 0;
        while (KINDS[same].texture != KINDS[i].texture) ++same;
        // The search above stops at i at the latest, so same < i means an earlier kind has the
        // texture: the fourth kind finds same = 0 and copies the first kind's pointer.
        _textures[i] = same < i ? _textures[same] : GameAtlases::texture(Constants::ATLAS_2, KINDS[i].texture);
    }
}

std::unique_ptr<Image> EffectFactory::createObject(const std::string& kind) {
    platform::scene::Texture* texture = nullptr;
    bool known = false;
    for (std::size_t i = 0; i < KINDS.size() && !known; ++i) {
        known = KINDS[i].name == kind;
        if (known) texture = _textures[i];
    }
    if (!known && _reportedKinds.insert(kind).second)
        platform::codec::report("EffectFactory", "no effect of kind \"{}\", an empty image stands in", kind);
    auto image = std::make_unique<Image>(texture);
    image->setPivotX(image->width() / 2);
    image->setPivotY(image->height() / 2);
    return image;
}

}   // namespace tidewhistle
