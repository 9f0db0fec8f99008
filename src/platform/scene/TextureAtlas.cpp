/*
 * Reads atlas descriptors into named sub-textures and looks them up by exact name or by prefix. A
 * page is added first, then its entries are checked, converted from pixels to points and stored as
 * regions of that newest page. All pages share one sorted name map, so a later entry replaces an
 * earlier one of the same name, even from another page. The atlas owns both pages and regions, and
 * the pointers it returns are borrowed from it.
 */
#include "platform/scene/TextureAtlas.h"

#include "platform/codec/Report.h"
#include "platform/scene/XmlDescriptor.h"

namespace platform::scene {

TextureAtlas::TextureAtlas(std::unique_ptr<Texture> texture) {
    _pages.push_back(std::move(texture));
}

std::unique_ptr<TextureAtlas> TextureAtlas::fromXml(std::unique_ptr<Texture> texture, std::string_view xml,
                                                    std::string_view sourceName) {
    auto atlas = std::make_unique<TextureAtlas>();
    if (!atlas->addPage(std::move(texture), xml, sourceName)) return nullptr;
    return atlas;
}

bool TextureAtlas::addPage(std::unique_ptr<Texture> texture, std::string_view xml, std::string_view sourceName) {
    if (!texture) {
        platform::codec::report(sourceName, "the atlas has no texture");
        return false;
    }
    pugi::xml_document doc;
    const pugi::xml_node root = XmlDescriptor::load(doc, xml, "atlas", sourceName, "TextureAtlas");
    // Both checks come before the page is stored, so a failed call leaves the atlas as it was.
    if (!root) return false;
    // The page has to be stored before the entries are read, because readEntry and addRegion both
    // work on the last page.
    _pages.push_back(std::move(texture));
    int index = 0;
    // The index also counts skipped entries, so a message gives the entry's position in the
    // descriptor, starting at 0. A bad entry does not stop the rest, and the page stays even if no
    // entry is usable.
    for (const pugi::xml_node entry : root.children("SubTexture")) readEntry(entry, index++, sourceName);
    return true;
}

bool TextureAtlas::readEntry(const pugi::xml_node& entry, int index, std::string_view sourceName) {
    const std::string name = entry.attribute("name").as_string();
    auto report = [&](const char* what) {
        platform::codec::report(sourceName, "SubTexture {} (\"{}\"): {}; entry skipped", index, name, what);
        return false;
    };
    if (name.empty()) return report("no name");
    for (const char* key : {"x", "y", "width", "height"})
        if (!entry.attribute(key)) return report("missing x, y, width or height");

    const Texture& page = *_pages.back();
    const double scale = page.scale();
    // At scale 2, an x of 64 pixels becomes 32 points.
    auto points = [&](const char* key) { return entry.attribute(key).as_double() / scale; };
    const Rectangle region{points("x"), points("y"), points("width"), points("height")};
    // The small tolerance admits regions that reach exactly to the page's edge but land just past
    // it through rounding in the divisions.
    if (region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
        region.right() > page.regionWidth() + 1e-6 || region.bottom() > page.regionHeight() + 1e-6)
        return report("region lies outside the atlas texture");

    std::optional<Rectangle> frame;
    // A frame needs both its width and height; a missing frameX or frameY reads as 0.
    if (entry.attribute("frameWidth") && entry.attribute("frameHeight"))
        frame = Rectangle{points("frameX"), points("frameY"), points("frameWidth"), points("frameHeight")};
    addRegion(name, region, frame);
    return true;
}

void TextureAtlas::addRegion(std::string name, const Rectangle& region, std::optional<Rectangle> frame) {
    // The sub-texture refers to the page object, which stays in place when the page list grows
    // because the list holds pointers. At least one page must exist. Replacing a name destroys its
    // earlier sub-texture, which ends the life of pointers handed out for it.
    _regions.insert_or_assign(std::move(name), std::make_unique<SubTexture>(*_pages.back(), region, frame));
}

Texture* TextureAtlas::getTexture(std::string_view name) const {
    auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : it->second.get();
}

void TextureAtlas::forEachWithPrefix(std::string_view prefix,
                                     const std::function<void(const std::string&, SubTexture&)>& visit) const {
    // Names sharing a prefix are neighbours in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. With "jump", "run1", "run2" and "walk", the
    // prefix "run" visits the middle two; an empty prefix visits all.
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it)
        visit(it->first, *it->second);
}

void TextureAtlas::getTextures(std::string_view prefix, std::vector<Texture*>& out) const {
    forEachWithPrefix(prefix, [&out](const std::string&, SubTexture& texture) { out.push_back(&texture); });
}

std::vector<Texture*> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<Texture*> out;
    getTextures(prefix, out);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    forEachWithPrefix(prefix, [&out](const std::string& name, SubTexture&) { out.push_back(name); });
    return out;
}

}   // namespace platform::scene
