#pragma once
#include "platform/scene/Rectangle.h"
#include "platform/scene/TextAlign.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}   // namespace pugi

namespace platform::scene {

class Texture;

// A font drawn from glyph images on one page texture, described by an AngelCode BMFont XML descriptor
// (info face/size, common lineHeight/base, chars with id x y width height xoffset yoffset xadvance,
// kernings). Lays out text headless: line breaking, alignment and the glyph rectangles.
class BitmapFont {
public:
    struct Glyph {
        Rectangle region;   // on the page, in the page's points
        double xOffset = 0;
        double yOffset = 0;
        double xAdvance = 0;
    };
    // One glyph placed by a layout, in the text field's space.
    struct PlacedGlyph {
        const Glyph* glyph;
        double x;
        double y;
        double scale;
    };

    // Null, with a message naming `sourceName` and the faulty entry, when the descriptor is unusable.
    // The page texture is not owned and must outlive the font.
    static std::unique_ptr<BitmapFont> fromXml(Texture& page, std::string_view xml, std::string_view sourceName);
    // The same from a descriptor already parsed.
    static std::unique_ptr<BitmapFont> fromDocument(Texture& page, const pugi::xml_document& document,
                                                    std::string_view sourceName);

    const std::string& name() const { return _name; }
    double size() const { return _size; }
    double lineHeight() const { return _lineHeight; }
    double baseline() const { return _baseline; }
    Texture& page() const { return _page; }
    const Glyph* glyph(char32_t code) const;
    double kerning(char32_t first, char32_t second) const;

    // Places the glyphs of `text` in a box of width x height at `fontSize` (0 or less: the font's own size):
    // breaks lines at '\n' and, when a line would be too wide, after its last space (or inside a word that
    // has none), drops lines that do not fit the height, and aligns the lines. Fills `out` (cleared first) and
    // returns the height the placed lines take at that size.
    double arrange(std::string_view text, double width, double height, double fontSize, HAlign hAlign, VAlign vAlign,
                   bool kerning, std::vector<PlacedGlyph>& out) const;

    explicit BitmapFont(Texture& page);

private:
    struct Line {
        std::size_t begin;   // range in the placed glyphs
        std::size_t end;
        double width;
    };

    void readGlyphs(const pugi::xml_node& font, std::string_view sourceName);

    Texture& _page;
    std::string _name;
    double _size = 0;
    double _lineHeight = 0;
    double _baseline = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, double> _kernings;
    // Scratch space of `arrange`, kept between calls so that re-layouts do not allocate.
    mutable std::vector<char32_t> _codes;
    mutable std::vector<Line> _lines;
};

}   // namespace platform::scene
