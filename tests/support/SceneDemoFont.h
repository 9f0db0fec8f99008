#pragma once
#include "platform/scene/BitmapFont.h"
#include "platform/scene/ConcreteTexture.h"

#include <memory>
#include <string>

namespace scene_demo {

// A small blocky bitmap font made in code (upper-case letters, digits and a few marks drawn on a 5 x 7
// grid), so the demo shows text without any asset files. Owns its page texture.
class SceneDemoFont {
public:
    SceneDemoFont();

    std::unique_ptr<platform::scene::BitmapFont> makeFont() const;   // on this object's page

    static constexpr int PIXEL = 3;   // page pixels per grid cell

private:
    std::string descriptor() const;

    std::unique_ptr<platform::scene::ConcreteTexture> _page;
};

}   // namespace scene_demo
