#pragma once
#include "assetc/FontSpec.h"
#include "assetc/Image.h"

#include <string>
#include <vector>

namespace assetc {

// A bitmap font rendered with FreeType: every printable Latin-1 glyph, filled and outlined, packed onto one page,
// with the kerning pairs of the outline font. Its descriptor is AngelCode BMFont XML in the page's pixels.
class BitmapFont {
public:
    static constexpr int GLYPH_PADDING = 2;

    // The glyphs at spec.size x scale pixels; AssetError when the font cannot be read or lacks a glyph.
    static BitmapFont render(const FontSpec& spec, double scale);

    const Image& page() const { return _page; }
    std::string descriptor() const;

private:
    struct Glyph {
        unsigned code = 0;
        Image image;
        Rect area;   // on the page; empty for blank glyphs
        int xOffset = 0;
        int yOffset = 0;
        int xAdvance = 0;
    };
    struct Kerning {
        unsigned first = 0;
        unsigned second = 0;
        int amount = 0;
    };
    class Renderer;

    void packPage(const std::string& fontName);

    std::string _face;
    std::string _pageFile;
    int _size = 0;
    int _outline = 0;
    int _lineHeight = 0;
    int _base = 0;
    std::vector<Glyph> _glyphs;
    std::vector<Kerning> _kernings;
    Image _page;
};

}   // namespace assetc
