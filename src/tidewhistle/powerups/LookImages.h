#pragma once
#include "platform/scene/Image.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tidewhistle {

// The images of one of a power-up's looks by number of owned levels: one image of atlas2 per texture entry, shared
// by the counts that show the same texture, none for the counts below the lowest entry.
class LookImages {
public:
    using Setup = std::function<void(platform::scene::Image&)>;

    // The images of the textures by count (PowerUp::lookTextures), each blended additively, taking no touches and
    // then prepared by setup. A texture that atlas2 lacks is reported and gets an empty image.
    void build(const std::vector<std::string>& textures, const Setup& setup);
    // The image at an index of the textures (PowerUp::lookIndex); none where the data has no look.
    platform::scene::Image* at(std::size_t index) const;

private:
    std::vector<std::unique_ptr<platform::scene::Image>> _images;
    std::vector<platform::scene::Image*> _byCount;   // of _images
};

}   // namespace tidewhistle
