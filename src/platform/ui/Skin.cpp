/*
 * Holds one source for a look and turns it into a display object on request. Null arguments leave
 * the skin empty, and realize() then returns null.
 */
#include "platform/ui/Skin.h"

#include "platform/scene/Image.h"
#include "platform/scene/ThreeSliceImage.h"

namespace platform::ui {

Skin::Skin(scene::DisplayObject* object) {
    if (object) _source = object;
}

Skin::Skin(scene::Texture* texture) {
    if (texture) _source = texture;
}

Skin::Skin(const scene::ThreeSliceTextures& textures) {
    if (textures.texture) _source = textures;
}

scene::DisplayObject* Skin::realize(std::unique_ptr<scene::DisplayObject>& made) const {
    // Destroys the image made earlier, so the caller must be done with it. For an object of the
    // caller's own, `made` stays empty and ownership does not move.
    made.reset();
    if (auto* object = std::get_if<scene::DisplayObject*>(&_source)) return *object;
    if (auto* texture = std::get_if<scene::Texture*>(&_source))
        made = std::make_unique<scene::Image>(*texture);
    else if (auto* slices = std::get_if<scene::ThreeSliceTextures>(&_source))
        made = std::make_unique<scene::ThreeSliceImage>(*slices);
    return made.get();
}

}   // namespace platform::ui
