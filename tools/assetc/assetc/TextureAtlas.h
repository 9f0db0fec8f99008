#pragma once
#include "assetc/Image.h"
#include "assetc/Sprite.h"

#include <cstddef>
#include <string>
#include <vector>

namespace assetc {

// One atlas: the sprites packed with 2 px of padding onto pages of at most MAX_SIDE x MAX_SIDE, as few as they
// fit on, and one descriptor per page in the sparrow format the scene graph reads (TextureAtlas > SubTexture with
// the trimmed frame of each texture). Every name is on exactly one page; the game joins the pages under one name.
class TextureAtlas {
public:
    static constexpr int PADDING = 2;
    static constexpr int MAX_SIDE = 4096;

    // Fails with an AssetError naming the atlas when two sprites share a name or one is too large for a page.
    static TextureAtlas pack(const std::string& name, std::vector<Sprite> sprites, int maxSide = MAX_SIDE);

    std::size_t pageCount() const { return _pages.size(); }
    const Image& page(std::size_t page) const { return _pages[page].image; }
    std::string descriptor(std::size_t page, const std::string& imagePath) const;

private:
    struct Placement {
        std::string name;
        Rect area;
        Rect frame;
    };
    struct Page {
        Image image;
        std::vector<Placement> placements;   // sorted by name
    };

    std::vector<Page> _pages;
};

}   // namespace assetc
