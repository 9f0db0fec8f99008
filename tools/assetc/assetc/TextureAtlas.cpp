/*
 * Packs named sprites onto as many pages as they need and describes each page in XML. pack() is
 * the way to a filled atlas: it rejects bad input first, then copies the pixels to their places
 * and records each sprite's area and frame. descriptor() later writes out those records, so page
 * images and descriptors agree.
 */
#include "assetc/TextureAtlas.h"

#include "assetc/AssetError.h"
#include "assetc/RectPacker.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace assetc {

TextureAtlas TextureAtlas::pack(const std::string& name, std::vector<Sprite> sprites, int maxSide) {
    // Sorting makes the result independent of the order the sprites came in, and puts equal names
    // side by side, so comparing neighbours finds every duplicate.
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < sprites.size(); ++i)
        if (sprites[i].name == sprites[i - 1].name)
            throw AssetError(name, sprites[i].name, "two textures of the atlas have this name");

    std::vector<RectPacker::Size> sizes;
    sizes.reserve(sprites.size());
    for (const auto& sprite : sprites) sizes.push_back({sprite.image.width(), sprite.image.height()});
    // Checked sprite by sprite before packing so that the error can name the culprit. The packing
    // result is dereferenced below without a test, so this check has to stay ahead of it.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (!RectPacker::fitsAPage(sizes[i], PADDING, maxSide))
            throw AssetError(name, sprites[i].name,
                             "is larger than a page of " + std::to_string(maxSide) + " x " + std::to_string(maxSide) +
                                 " pixels with its padding");
    const auto pages = RectPacker::packPages(sizes, PADDING, maxSide);

    TextureAtlas atlas;
    for (const auto& [members, layout] : *pages) {
        Page page{Image(layout.width, layout.height), {}};
        for (std::size_t i = 0; i < members.size(); ++i) {
            // The members are indices into the sorted sprites, whose order matches that of the
            // sizes; the layout's placements run parallel to the members.
            const Sprite& sprite = sprites[members[i]];
            const Rect& area = layout.placements[i];
            page.image.blit(sprite.image, area.x, area.y);
            page.placements.push_back({sprite.name, area, sprite.frame});
        }
        // Restores name order within the page, whatever order the packer placed its members in.
        std::sort(page.placements.begin(), page.placements.end(),
                  [](const Placement& a, const Placement& b) { return a.name < b.name; });
        atlas._pages.push_back(std::move(page));
    }
    return atlas;
}

// The page must be below pageCount(); the index is not checked. The image path is written as
// given, without testing that such a file exists.
std::string TextureAtlas::descriptor(std::size_t page, const std::string& imagePath) const {
    pugi::xml_document document;
    auto root = document.append_child("TextureAtlas");
    root.append_attribute("imagePath") = imagePath.c_str();
    for (const auto& placement : _pages[page].placements) {
        auto texture = root.append_child("SubTexture");
        texture.append_attribute("name") = placement.name.c_str();
        texture.append_attribute("x") = placement.area.x;
        texture.append_attribute("y") = placement.area.y;
        texture.append_attribute("width") = placement.area.width;
        texture.append_attribute("height") = placement.area.height;
        // Sparrow frames give the frame's origin relative to the trimmed image, hence the minus signs.
        texture.append_attribute("frameX") = -placement.frame.x;
        texture.append_attribute("frameY") = -placement.frame.y;
        // The frame has the size before trimming. A 20 px wide texture with 3 px trimmed on the
        // left and 3 on the right has width 14, frameX -3 and frameWidth 20.
        texture.append_attribute("frameWidth") = placement.frame.width;
        texture.append_attribute("frameHeight") = placement.frame.height;
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

}   // namespace assetc
