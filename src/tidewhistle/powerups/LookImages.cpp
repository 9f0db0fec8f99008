/*
 * Turns a list of texture names into additive, touch-free images and a lookup from list index to
 * image. Neighbouring equal names share one image, so "", "a", "a", "b" gives null, A, A, B from
 * two images.
 */
#include "tidewhistle/powerups/LookImages.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"

namespace tidewhistle {

using platform::scene::Image;

void LookImages::build(const std::vector<std::string>& textures, const Setup& setup) {
    _images.clear();
    _byCount.clear();
    for (std::size_t count = 0; count < textures.size(); ++count) {
        const std::string& name = textures[count];
        if (name.empty()) {
            _byCount.push_back(nullptr);
        } else if (count > 0 && name == textures[count - 1]) {
            _byCount.push_back(_byCount.back());
        } else {
            auto image = std::make_unique<Image>(GameAtlases::texture(Constants::ATLAS_2, name));
            image->setTouchable(false);
            image->setBlendMode(platform::scene::BlendMode::ADD);
            setup(*image);
            _byCount.push_back(image.get());
            _images.push_back(std::move(image));
        }
    }
}

// An index past the end gives null just as an empty entry does, so callers need one null check for
// both.
Image* LookImages::at(std::size_t index) const {
    return index < _byCount.size() ? _byCount[index] : nullptr;
}

}   // namespace tidewhistle
