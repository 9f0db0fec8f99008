#pragma once
#include "assetc/Image.h"
#include "assetc/Sprite.h"

#include <string>
#include <vector>

namespace assetc {

// One atlas page: the sprites packed with 2 px of padding onto a single image, and its descriptor in the
// sparrow format the scene graph reads (TextureAtlas > SubTexture with the trimmed frame of each texture).
class TextureAtlas {
public:
    static constexpr int PADDING = 2;
    static constexpr int MAX_SIDE = 4096;

    // Fails with an AssetError naming the atlas when the sprites do not fit on one page.
    static TextureAtlas pack(const std::string& name, std::vector<Sprite> sprites);

    const Image& page() const { return _page; }
    std::string descriptor(const std::string& imagePath) const;

private:
    struct Placement {
        std::string name;
        Rect area;
        Rect frame;
    };

    Image _page;
    std::vector<Placement> _placements;   // sorted by name
};

} // namespace assetc
