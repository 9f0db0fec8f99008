#include "assetc/TextureAtlas.h"

#include "assetc/AssetError.h"
#include "assetc/RectPacker.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace assetc {

TextureAtlas TextureAtlas::pack(const std::string& name, std::vector<Sprite> sprites) {
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < sprites.size(); ++i)
        if (sprites[i].name == sprites[i - 1].name)
            throw AssetError(name, sprites[i].name, "two textures of the atlas have this name");

    std::vector<RectPacker::Size> sizes;
    for (const auto& sprite : sprites)
        sizes.push_back({sprite.image.width(), sprite.image.height()});
    const auto layout = RectPacker::pack(sizes, PADDING, MAX_SIDE);
    if (!layout)
        throw AssetError(name, "", "its textures do not fit on one page of " + std::to_string(MAX_SIDE) + " x " +
                                       std::to_string(MAX_SIDE) + " pixels");

    TextureAtlas atlas;
    atlas._page = Image(layout->width, layout->height);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Rect& area = layout->placements[i];
        atlas._page.blit(sprites[i].image, area.x, area.y);
        atlas._placements.push_back({sprites[i].name, area, sprites[i].frame});
    }
    return atlas;
}

std::string TextureAtlas::descriptor(const std::string& imagePath) const {
    pugi::xml_document document;
    auto root = document.append_child("TextureAtlas");
    root.append_attribute("imagePath") = imagePath.c_str();
    for (const auto& placement : _placements) {
        auto texture = root.append_child("SubTexture");
        texture.append_attribute("name") = placement.name.c_str();
        texture.append_attribute("x") = placement.area.x;
        texture.append_attribute("y") = placement.area.y;
        texture.append_attribute("width") = placement.area.width;
        texture.append_attribute("height") = placement.area.height;
        // Sparrow frames give the frame's origin relative to the trimmed image, hence the minus signs.
        texture.append_attribute("frameX") = -placement.frame.x;
        texture.append_attribute("frameY") = -placement.frame.y;
        texture.append_attribute("frameWidth") = placement.frame.width;
        texture.append_attribute("frameHeight") = placement.frame.height;
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

} // namespace assetc
