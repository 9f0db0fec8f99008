#pragma once
#include "ostrane/ObjectPool.h"
#include "platform/scene/Image.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/level/SectionBuildData.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace platform::scene {
class Texture;
}

namespace tidewhistle {

// The pictures behind one section of the course: the build's background images in entry order, later ones over
// earlier ones, drawn as one flattened batch. Filled once, when its pool makes it, and reused unchanged.
class BackgroundLayer final : public platform::scene::Sprite {
public:
    using Textures = std::unordered_map<std::string, platform::scene::Texture*>;   // by texture name

    // An image of the pool for each entry, on the texture of its name at the entry's place; an entry whose
    // texture the map lacks (its lookup said so) is left out. Then the layer is flattened.
    void init(const Textures& textures, const std::vector<BackgroundEntry>& entries,
              ostrane::ObjectPool<platform::scene::Image>& imagePool);
    const std::vector<platform::scene::Image*>& images() const { return _images; }

    // The images go back to their pool, last first, instead of being disposed with the layer.
    void dispose() override;

private:
    std::vector<platform::scene::Image*> _images;
    ostrane::ObjectPool<platform::scene::Image>* _imagePool = nullptr;
};

}   // namespace tidewhistle
