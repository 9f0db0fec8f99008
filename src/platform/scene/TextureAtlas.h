#pragma once
#include "platform/scene/SubTexture.h"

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

// Named regions of one texture, read from an atlas descriptor (TextureAtlas imagePath, SubTexture name x y
// width height and, for trimmed images, frameX frameY frameWidth frameHeight; all in pixels, taken at the
// texture's scale). Owns the texture and its sub-textures.
class TextureAtlas {
public:
    explicit TextureAtlas(std::unique_ptr<Texture> texture);

    // Null, with a message naming `sourceName` and the faulty entry, when the descriptor is unusable;
    // single bad entries are reported and skipped.
    static std::unique_ptr<TextureAtlas> fromXml(std::unique_ptr<Texture> texture, std::string_view xml,
                                                 std::string_view sourceName);

    Texture& texture() const { return *_texture; }
    const std::string& imagePath() const { return _imagePath; }

    Texture* getTexture(std::string_view name) const;   // null when unknown
    // Every texture whose name begins with the prefix, in ascending order of names (appended to `out`).
    void getTextures(std::string_view prefix, std::vector<Texture*>& out) const;
    std::vector<Texture*> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;

    // Region and frame in points of the atlas texture; an existing name is replaced.
    void addRegion(std::string name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);

private:
    bool readEntry(const pugi::xml_node& entry, int index, std::string_view sourceName);
    void forEachWithPrefix(std::string_view prefix,
                           const std::function<void(const std::string&, SubTexture&)>& visit) const;

    std::unique_ptr<Texture> _texture;
    std::string _imagePath;
    std::map<std::string, std::unique_ptr<SubTexture>, std::less<>> _regions;
};

} // namespace platform::scene
