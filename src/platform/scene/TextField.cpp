/*
 * Lays out text with a registered bitmap font and keeps the result as quads ready for drawing.
 * Setters only mark the layout stale; measuring or drawing calls layout(), which rebuilds it when
 * it is stale or when the font registry's revision has moved on. Layout first lets the font
 * arrange the glyphs in the box, then turns each visible glyph into four vertices whose texture
 * coordinates refer to the root image of the font's page. The cache is mutable so that the const
 * measuring methods can fill it.
 */
#include "platform/scene/TextField.h"

#include "platform/codec/Report.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/FontRegistry.h"
#include "platform/scene/Painter.h"

namespace platform::scene {

TextField::TextField(double width, double height, std::string text, std::string fontName, double fontSize,
                     std::uint32_t color)
    : ResizableObject(width, height), _text(std::move(text)), _fontName(std::move(fontName)), _fontSize(fontSize),
      _color(color) {}

void TextField::setText(std::string text) {
    // An equal text keeps the cached layout, so assigning the same string every frame costs no
    // rebuild.
    if (text == _text) return;
    _text = std::move(text);
    invalidate();
}

void TextField::setFontName(std::string name) {
    if (name == _fontName) return;
    _fontName = std::move(name);
    // A missing font is reported once per name, so a new name gets its own report.
    _missingFontReported = false;
    invalidate();
}

void TextField::setFontSize(double size) {
    _fontSize = size;
    invalidate();
}

void TextField::setColor(std::uint32_t rgb) {
    _color = rgb;
    invalidate();
}

void TextField::setHAlign(HAlign align) {
    _hAlign = align;
    invalidate();
}

void TextField::setVAlign(VAlign align) {
    _vAlign = align;
    invalidate();
}

void TextField::setKerning(bool kerning) {
    _kerning = kerning;
    invalidate();
}

const BitmapFont* TextField::currentFont() const {
    if (_fontName.empty()) return nullptr;
    FontRegistry& fonts = FontRegistry::instance();
    // The raw font pointer is reused only while the registry's revision is unchanged; any change
    // there forces a new lookup by name.
    if (_laidOut && fonts.revision() == _fontRevision) return _font;
    // Clearing the flag here is how a registry change reaches layout(), which tests it right after
    // this call.
    _laidOut = false;
    _fontRevision = fonts.revision();
    const BitmapFont* font = fonts.getFont(_fontName);
    if (!font && !_missingFontReported) {
        platform::codec::report("scene", "text field \"{}\": font \"{}\" is not registered", name(), _fontName);
        _missingFontReported = true;
    }
    return font;
}

void TextField::layout() const {
    // This has to run before the flag is tested, because the lookup itself can mark the layout
    // stale.
    const BitmapFont* font = currentFont();
    if (_laidOut) return;
    _font = font;
    // Set even when no font was found, so a missing font gives an empty layout that is not rebuilt
    // until a property or the registry changes.
    _laidOut = true;
    _placed.clear();
    _vertices.clear();
    _textBounds = {};
    _textHeight = 0;
    if (!font) return;
    _textHeight = font->arrange(_text, boxWidth(), boxHeight(), _fontSize, _hAlign, _vAlign, _kerning, _placed);

    const Texture& page = font->page();
    const Rectangle& uv = page.rootUv();
    // The fallback of 1 keeps the divisions below defined for a page without area.
    const double pageWidth = page.regionWidth() > 0 ? page.regionWidth() : 1;
    const double pageHeight = page.regionHeight() > 0 ? page.regionHeight() : 1;
    // The casts keep the low eight bits of each shift: 0xFF8000 gives red 0xFF, green 0x80 and
    // blue 0.
    const SDL_Color tint{static_cast<Uint8>(_color >> 16), static_cast<Uint8>(_color >> 8), static_cast<Uint8>(_color),
                         255};
    bool first = true;
    for (const BitmapFont::PlacedGlyph& placed : _placed) {
        const Rectangle& r = placed.glyph->region;
        // Glyphs without pixels, such as a space, add neither vertices nor bounds.
        if (r.isEmpty()) continue;
        const Rectangle quad{placed.x, placed.y, r.width * placed.scale, r.height * placed.scale};
        // The first quad replaces the empty rectangle instead of joining it, so the origin does
        // not count as covered.
        _textBounds = first ? quad : _textBounds.unionWith(quad);
        first = false;
        // Glyph regions are in the page's points, and the page may itself be part of a larger
        // image, hence the step through its own root coordinates.
        const float u0 = static_cast<float>(uv.x + r.x / pageWidth * uv.width);
        const float v0 = static_cast<float>(uv.y + r.y / pageHeight * uv.height);
        const float u1 = static_cast<float>(uv.x + r.right() / pageWidth * uv.width);
        const float v1 = static_cast<float>(uv.y + r.bottom() / pageHeight * uv.height);
        const float l = static_cast<float>(quad.x), t = static_cast<float>(quad.y);
        const float rr = static_cast<float>(quad.right()), b = static_cast<float>(quad.bottom());
        _vertices.push_back({{l, t}, tint, {u0, v0}});
        _vertices.push_back({{rr, t}, tint, {u1, v0}});
        _vertices.push_back({{l, b}, tint, {u0, v1}});
        _vertices.push_back({{rr, b}, tint, {u1, v1}});
    }
}

Rectangle TextField::textBounds() const {
    layout();
    return _textBounds;
}

double TextField::textHeight() const {
    layout();
    return _textHeight;
}

void TextField::draw(Painter& painter, const RenderState& state) {
    layout();
    if (!_font || _vertices.empty()) return;
    painter.addQuads(state, _vertices.data(), static_cast<int>(_vertices.size()), _font->page().root(), true);
}

}   // namespace platform::scene
