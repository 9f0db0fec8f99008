#pragma once
#include "platform/scene/SubTexture.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace platform::scene {

// Named regions of one or more page textures, each page read from its atlas descriptor (TextureAtlas,
// SubTexture name x y width height and, for trimmed images, frameX frameY frameWidth frameHeight; all in pixels,
// taken at the page texture's scale). Names are looked up across all pages. Owns the pages and the sub-textures.
class TextureAtlas {
public:
    TextureAtlas() = default;
    explicit TextureAtlas(std::unique_ptr<Texture> texture);   // one page without regions yet

    // A one-page atlas; null, with a message naming `sourceName` and the faulty entry, when the descriptor is
    // unusable; single bad entries are reported and skipped.
    static std::unique_ptr<TextureAtlas> fromXml(std::unique_ptr<Texture> texture, std::string_view xml,
                                                 std::string_view sourceName);
    // Adds a page and its regions; false, reported like fromXml, when the page is unusable (nothing is added).
    bool addPage(std::unique_ptr<Texture> texture, std::string_view xml, std::string_view sourceName);
    std::size_t pageCount() const { return _pages.size(); }

    Texture* getTexture(std::string_view name) const;   // null when unknown
    // Every texture whose name begins with the prefix, in ascending order of names (appended to `out`).
    void getTextures(std::string_view prefix, std::vector<Texture*>& out) const;
    std::vector<Texture*> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;

    // Region and frame in points of the last page added; an existing name is replaced.
    void addRegion(std::string name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);

private:
    bool readEntry(const pugi::xml_node& entry, int index, std::string_view sourceName);
    void forEachWithPrefix(std::string_view prefix,
                           const std::function<void(const std::string&, SubTexture&)>& visit) const;

    std::vector<std::unique_ptr<Texture>> _pages;
    std::map<std::string, std::unique_ptr<SubTexture>, std::less<>> _regions;
};

}   // namespace platform::scene
