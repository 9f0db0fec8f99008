#pragma once
#include "platform/scene/ThreeSliceTextures.h"

#include <cstddef>
#include <memory>
#include <variant>

namespace platform::scene {
class DisplayObject;
class Texture;
}   // namespace platform::scene

namespace platform::ui {

// What a component shows for one of its looks: a display object that the caller owns (and keeps alive
// while the component may show it), or a texture or three-slice textures from which the component makes
// an image of its own. Converts implicitly from each, so `button.setUpSkin(atlas.getTexture("tab_up"))`
// and `button.setUpSkin(&image)` both read naturally.
class Skin {
public:
    Skin() = default;
    Skin(std::nullptr_t) {}
    Skin(scene::DisplayObject* object);
    Skin(scene::Texture* texture);
    Skin(const scene::ThreeSliceTextures& textures);

    bool isEmpty() const { return std::holds_alternative<std::monostate>(_source); }
    // The object to show: the caller's own, or one made from the textures and handed to `made`.
    scene::DisplayObject* realize(std::unique_ptr<scene::DisplayObject>& made) const;

private:
    std::variant<std::monostate, scene::DisplayObject*, scene::Texture*, scene::ThreeSliceTextures> _source;
};

}   // namespace platform::ui
