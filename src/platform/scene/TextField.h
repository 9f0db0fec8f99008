#pragma once
#include "platform/scene/BitmapFont.h"
#include "platform/scene/ResizableObject.h"
#include "platform/scene/TextAlign.h"

#include <SDL_render.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::scene {

// A box of text drawn with a registered bitmap font: size, colour, horizontal and vertical alignment and
// line wrapping at the box width; lines that do not fit the box height are not drawn, and the font size is
// never changed to fit. Layout happens on demand and needs no renderer, so measuring works headless.
// Setting width or height resizes the box instead of scaling it.
class TextField : public ResizableObject {
public:
    // A font size of 0 or less draws at the font's own size.
    TextField(double width, double height, std::string text = {}, std::string fontName = {}, double fontSize = 0,
              std::uint32_t color = 0x000000);

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const std::string& fontName() const { return _fontName; }
    void setFontName(std::string name);
    double fontSize() const { return _fontSize; }
    void setFontSize(double size);
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb);
    HAlign hAlign() const { return _hAlign; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return _vAlign; }
    void setVAlign(VAlign align);
    bool kerning() const { return _kerning; }
    void setKerning(bool kerning);

    // The area the drawn glyphs cover, in the field's own space (empty at the origin without text).
    Rectangle textBounds() const;
    // The height the laid-out lines take: their count times the font's line height at the field's size. A box
    // must be at least this high to show them, whatever room the glyphs themselves cover.
    double textHeight() const;

protected:
    void draw(Painter& painter, const RenderState& state) override;
    void boxResized() override { invalidate(); }

private:
    const BitmapFont* currentFont() const;
    void layout() const;
    void invalidate() { _laidOut = false; }

    std::string _text;
    std::string _fontName;
    double _fontSize;
    std::uint32_t _color;
    HAlign _hAlign = HAlign::CENTER;
    VAlign _vAlign = VAlign::CENTER;
    bool _kerning = true;

    // The layout cache, rebuilt when a property or the registered font changes.
    mutable bool _laidOut = false;
    mutable const BitmapFont* _font = nullptr;
    mutable unsigned _fontRevision = 0;
    mutable bool _missingFontReported = false;
    mutable std::vector<BitmapFont::PlacedGlyph> _placed;
    mutable std::vector<SDL_Vertex> _vertices;
    mutable Rectangle _textBounds;
    mutable double _textHeight = 0;
};

}   // namespace platform::scene
