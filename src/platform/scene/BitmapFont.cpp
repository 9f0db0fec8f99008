/*
 * Turns a parsed font descriptor into glyph and kerning tables, then lays text out with them.
 * fromXml parses and hands over to fromDocument, which checks the common values and lets
 * readGlyphs fill the tables; pixel values are divided by the page's scale on the way in. arrange
 * works in the font's own size throughout and multiplies by the requested scale only in its last
 * loop. It shares scratch vectors between calls even though it is const, so two layouts on one
 * font must not overlap.
 */
#include "platform/scene/BitmapFont.h"

#include "platform/codec/Report.h"
#include "platform/codec/Utf8.h"
#include "platform/scene/Texture.h"
#include "platform/scene/XmlDescriptor.h"

#include <cmath>

namespace platform::scene {

namespace {

constexpr double LAYOUT_EPSILON = 1e-6;
constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// Packs the ordered pair into one key, the first code in the upper 32 bits, so that (65, 86) and
// (86, 65) stay different entries.
std::uint64_t kerningKey(char32_t first, char32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

}   // namespace

BitmapFont::BitmapFont(Texture& page) : _page(page) {}

std::unique_ptr<BitmapFont> BitmapFont::fromXml(Texture& page, std::string_view xml, std::string_view sourceName) {
    pugi::xml_document doc;
    const pugi::xml_node font = XmlDescriptor::load(doc, xml, "font", sourceName, "font");
    return font ? fromDocument(page, doc, sourceName) : nullptr;
}

std::unique_ptr<BitmapFont> BitmapFont::fromDocument(Texture& page, const pugi::xml_document& document,
                                                     std::string_view sourceName) {
    const std::string source(sourceName);
    const pugi::xml_node font = document.child("font");
    if (!font) {
        platform::codec::report(source, "the font has no font element");
        return nullptr;
    }
    const pugi::xml_node common = font.child("common");
    if (!common.attribute("lineHeight")) {
        platform::codec::report(source, "the font has no font/common element with a lineHeight");
        return nullptr;
    }
    auto result = std::make_unique<BitmapFont>(page);
    // Descriptor values are in page pixels: at a page scale of 2, a lineHeight of 32 becomes 16
    // points.
    const double scale = page.scale();
    result->_name = font.child("info").attribute("face").as_string();
    result->_size = std::abs(font.child("info").attribute("size").as_double()) / scale;
    result->_lineHeight = common.attribute("lineHeight").as_double() / scale;
    result->_baseline = common.attribute("base").as_double() / scale;
    // A missing or zero size falls back to the line height. The line height is checked right
    // after, so a font that gets returned has a positive size, which arrange divides by.
    if (result->_size <= 0) result->_size = result->_lineHeight;
    if (result->_lineHeight <= 0) {
        platform::codec::report(source, "the font's common lineHeight must be positive");
        return nullptr;
    }
    result->readGlyphs(font, sourceName);
    if (result->_glyphs.empty()) {
        platform::codec::report(source, "the font has no chars");
        return nullptr;
    }
    return result;
}

void BitmapFont::readGlyphs(const pugi::xml_node& font, std::string_view sourceName) {
    const double scale = _page.scale();
    // Counts skipped entries too, so the number in a message is the entry's zero-based position
    // among the char elements.
    int index = 0;
    for (const pugi::xml_node c : font.child("chars").children("char")) {
        if (!c.attribute("id") || !c.attribute("xadvance")) {
            platform::codec::report(sourceName, "char {}: missing id or xadvance; skipped", index);
            ++index;
            continue;
        }
        Glyph g;
        g.region = {c.attribute("x").as_double() / scale, c.attribute("y").as_double() / scale,
                    c.attribute("width").as_double() / scale, c.attribute("height").as_double() / scale};
        g.xOffset = c.attribute("xoffset").as_double() / scale;
        g.yOffset = c.attribute("yoffset").as_double() / scale;
        g.xAdvance = c.attribute("xadvance").as_double() / scale;
        // When an id occurs twice, the later entry replaces the earlier one.
        _glyphs[static_cast<char32_t>(c.attribute("id").as_uint())] = g;
        ++index;
    }
    for (const pugi::xml_node k : font.child("kernings").children("kerning"))
        _kernings[kerningKey(k.attribute("first").as_uint(), k.attribute("second").as_uint())] =
            k.attribute("amount").as_double() / scale;
}

// The pointer leads into the glyph table, which does not change after loading, so placed glyphs
// may keep it for as long as the font lives.
const BitmapFont::Glyph* BitmapFont::glyph(char32_t code) const {
    auto it = _glyphs.find(code);
    return it == _glyphs.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(char32_t first, char32_t second) const {
    if (_kernings.empty()) return 0;
    auto it = _kernings.find(kerningKey(first, second));
    return it == _kernings.end() ? 0 : it->second;
}

double BitmapFont::arrange(std::string_view text, double width, double height, double fontSize, HAlign hAlign,
                           VAlign vAlign, bool kerning, std::vector<PlacedGlyph>& out) const {
    out.clear();
    _lines.clear();
    const double scale = fontSize > 0 ? fontSize / _size : 1;
    // The box is converted to the font's own size instead of scaling each glyph: size 32 in a font
    // of size 16 gives scale 2, and a box 200 wide is measured as 100.
    const double maxWidth = width / scale;
    const double maxHeight = height / scale;
    if (_lineHeight > maxHeight + LAYOUT_EPSILON) return 0;   // not even one line fits
    platform::codec::Utf8::decode(text, _codes);

    double pen = 0;
    double y = 0;
    char32_t previous = 0;
    std::size_t lineBegin = 0;
    std::size_t breakAt = NONE;   // first glyph after the line's last space
    double penAtSpace = 0;        // pen before that space
    double penAfterSpace = 0;
    bool wrapped = false;
    bool full = false;
    // Closes the line at `end`; false when the next line would not fit the height.
    auto nextLine = [&](std::size_t end, double lineWidth) {
        _lines.push_back({lineBegin, end, lineWidth});
        y += _lineHeight;
        lineBegin = end;
        breakAt = NONE;
        previous = 0;
        // Also used to judge the line that would follow: with a line height of 16 and a box of 40,
        // y becomes 16 and 32 fits, then y becomes 32 and 48 does not.
        return y + _lineHeight <= maxHeight + LAYOUT_EPSILON;
    };

    for (const char32_t code : _codes) {
        if (code == '\n') {
            full = !nextLine(out.size(), pen);
            pen = 0;
            wrapped = false;
            if (full) break;
            continue;
        }
        const Glyph* g = glyph(code);
        // Characters without a glyph take no room and leave the kerning partner unchanged.
        if (!g) continue;
        if (code == ' ' || code == '\t') {
            if (wrapped && out.size() == lineBegin) continue;   // a wrapped line starts with its next word
            breakAt = out.size();
            penAtSpace = pen;
            pen += g->xAdvance;
            penAfterSpace = pen;
            previous = code;
            continue;
        }
        if (kerning) pen += this->kerning(previous, code);
        // The second condition lets the first glyph of a line stay even when it alone is wider
        // than the box; otherwise a narrow box would break before it for no gain.
        if (pen + g->xOffset + g->region.width > maxWidth + LAYOUT_EPSILON && out.size() > lineBegin) {
            const bool atSpace = breakAt != NONE;
            const std::size_t end = atSpace ? breakAt : out.size();
            // Everything after the break moves left by the pen position where the new line starts.
            // With glyphs and advances 10 wide and a box of 35, "a bc" breaks at c: breakAt is 1,
            // the closed line is 10 wide and the shift is 20, so b moves from 20 to 0 and the pen
            // from 30 to 10, where c is placed.
            const double shift = atSpace ? penAfterSpace : pen;
            if (!nextLine(end, atSpace ? penAtSpace : pen)) {
                // The start of the word that would have moved down was already placed on this
                // line; it goes with the line that does not fit.
                out.resize(end);
                full = true;
                break;
            }
            for (std::size_t i = end; i < out.size(); ++i) {
                out[i].x -= shift;
                out[i].y += _lineHeight;
            }
            pen -= shift;
            wrapped = true;
        }
        out.push_back({g, pen + g->xOffset, y + g->yOffset, scale});
        pen += g->xAdvance;
        previous = code;
    }
    // A line cut off by the height was already closed by nextLine. Otherwise the last line is
    // closed here, without the width of a final space so that alignment ignores it. Empty text
    // still counts as one line.
    if (!full) _lines.push_back({lineBegin, out.size(), breakAt == out.size() ? penAtSpace : pen});

    const double textHeight = static_cast<double>(_lines.size()) * _lineHeight;
    // The free height goes above the text, half of it for CENTER and all of it for the remaining
    // alignment: a box of 50 with 32 of text gives 9 or 18.
    const double dy = vAlign == VAlign::TOP ? 0 : (maxHeight - textHeight) / (vAlign == VAlign::CENTER ? 2 : 1);
    for (const Line& line : _lines) {
        const double dx = hAlign == HAlign::LEFT ? 0 : (maxWidth - line.width) / (hAlign == HAlign::CENTER ? 2 : 1);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            out[i].x = (out[i].x + dx) * scale;
            out[i].y = (out[i].y + dy) * scale;
        }
    }
    return textHeight * scale;
}

}   // namespace platform::scene
