/*
 * Renders the characters of a font as outlined images, packs them onto a single page and describes
 * page and metrics as XML. render() does the work in order: sizes and line metrics first, then the
 * glyphs, which need the base line, then kerning and packing. descriptor() only reads the result.
 * FreeType measures in 64ths of a pixel with y pointing up from the base line, while the glyph
 * offsets here are whole pixels counted down from the top of the line.
 */
#include "assetc/BitmapFont.h"

#include "assetc/AssetError.h"
#include "assetc/RectPacker.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assetc {

namespace {

// The printable characters of Latin-1: ASCII 32 to 126 and 160 to 255.
std::vector<unsigned> latin1Codes() {
    std::vector<unsigned> codes;
    for (unsigned code = 32; code <= 255; ++code)
        if (code < 127 || code >= 160) codes.push_back(code);
    return codes;
}

// Adding 32, half a pixel, before dividing by 64 rounds to the nearest pixel: 90 gives 1 and 100
// gives 2.
int roundedPixels(FT_Pos value26dot6) {
    return static_cast<int>((value26dot6 + 32) >> 6);
}

}   // namespace

// Owns the FreeType objects of one rendering and turns single glyphs into filled-and-outlined images.
class BitmapFont::Renderer {
public:
    Renderer(const FontSpec& spec, int pixelSize, int outline) : _spec(spec) {
        if (FT_Init_FreeType(&_library)) throw AssetError("cannot start FreeType");
        if (FT_New_Face(_library, spec.file.c_str(), 0, &_face))
            throw AssetError(spec.file.string(), "", "is not a readable font (needed by font \"" + spec.name + "\")");
        // A width of 0 tells FreeType to take the height for both.
        FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize));
        FT_Stroker_New(_library, &_stroker);
        // The radius is in 64ths of a pixel like the glyph outlines, so an outline of 2 pixels
        // becomes 128.
        FT_Stroker_Set(_stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
    ~Renderer() {
        // The stroker and the face belong to the library, so they are released before it.
        if (_stroker) FT_Stroker_Done(_stroker);
        if (_face) FT_Done_Face(_face);
        FT_Done_FreeType(_library);
    }
    // A copy would release the same FreeType handles a second time.
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    FT_Face face() const { return _face; }

    FT_UInt index(unsigned code) const {
        const FT_UInt glyphIndex = FT_Get_Char_Index(_face, code);
        // Index 0 is FreeType's answer for a character the font lacks. Drawing it would put a
        // placeholder glyph on the page, so the build stops instead.
        if (glyphIndex == 0)
            throw AssetError(_spec.file.string(), "",
                             "has no glyph for character " + std::to_string(code) + " (needed by font \"" + _spec.name +
                                 "\")");
        return glyphIndex;
    }

    // Draws the glyph: the stroked border in the outline colour under the filled shape.
    Glyph glyph(unsigned code, int base, int outline) const {
        // Embedded bitmaps are refused because the stroker needs a vector outline.
        if (FT_Load_Glyph(_face, index(code), FT_LOAD_NO_BITMAP))
            throw AssetError(_spec.file.string(), "", "cannot load the glyph of character " + std::to_string(code));
        Glyph result;
        result.code = code;
        // Widened by one outline, although the border extends on both sides: an advance of 12 with
        // an outline of 2 gives 14.
        result.xAdvance = roundedPixels(_face->glyph->advance.x) + outline;
        FT_Glyph fill = nullptr;
        FT_Get_Glyph(_face->glyph, &fill);
        FT_Glyph border = nullptr;
        // Stroking and rendering replace the glyph they are given, so the border works on its own
        // copy and the fill keeps the plain shape.
        FT_Glyph_Copy(fill, &border);
        // The false selects the outer border, and the true frees the glyph that is replaced, as it
        // does in the two conversions below. That leaves one glyph each to release at the end.
        FT_Glyph_StrokeBorder(&border, _stroker, false, true);
        FT_Glyph_To_Bitmap(&fill, FT_RENDER_MODE_NORMAL, nullptr, true);
        FT_Glyph_To_Bitmap(&border, FT_RENDER_MODE_NORMAL, nullptr, true);
        const auto* fillBitmap = reinterpret_cast<FT_BitmapGlyph>(fill);
        const auto* borderBitmap = reinterpret_cast<FT_BitmapGlyph>(border);
        result.image = compose(*borderBitmap, *fillBitmap);
        result.xOffset = borderBitmap->left;
        // FreeType's top is the height of the first row above the base line. With a base of 30 and
        // a top of 22, the image starts 8 pixels below the top of the line.
        result.yOffset = base - borderBitmap->top;
        FT_Done_Glyph(fill);
        FT_Done_Glyph(border);
        return result;
    }

    int kerning(unsigned first, unsigned second) const {
        FT_Vector delta{0, 0};
        FT_Get_Kerning(_face, index(first), index(second), FT_KERNING_DEFAULT, &delta);
        return roundedPixels(delta.x);
    }

private:
    Image compose(const FT_BitmapGlyphRec& border, const FT_BitmapGlyphRec& fill) const {
        const auto width = static_cast<int>(border.bitmap.width);
        const auto height = static_cast<int>(border.bitmap.rows);
        Image image(width, height);
        // Position of the fill inside the larger border image. Left grows rightwards but top grows
        // upwards, hence the swapped operands. With lefts of -1 and 1 and tops of 22 and 20, both
        // offsets are 2, and pixel (5, 5) takes its fill from (3, 3).
        const int dx = fill.left - border.left;
        const int dy = border.top - fill.top;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const double edge = border.bitmap.buffer[y * border.bitmap.pitch + x] / 255.0;
                const int fx = x - dx, fy = y - dy;
                // Outside the fill bitmap only the border counts. This also covers a fill with no
                // pixels at all.
                const bool inFill = fx >= 0 && fy >= 0 && fx < static_cast<int>(fill.bitmap.width) &&
                                    fy < static_cast<int>(fill.bitmap.rows);
                const double body = inFill ? fill.bitmap.buffer[fy * fill.bitmap.pitch + fx] / 255.0 : 0.0;
                paint(image.pixel(x, y), edge, body);
            }
        return image;
    }

    // The fill drawn over the outline, kept in straight alpha.
    void paint(std::uint8_t* out, double edge, double body) const {
        // The outline shows only through what the fill leaves open. Dividing by alpha below keeps
        // the colour at full strength: a body of 0 and an edge of 0.5 give the pure outline colour
        // with an alpha of 128.
        const double alpha = body + edge * (1 - body);
        // Leaves the pixel as it is, and avoids a division by zero below.
        if (alpha <= 0) return;
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<std::uint8_t>(
                std::lround((_spec.fill[c] * body + _spec.outlineColour[c] * edge * (1 - body)) / alpha));
        out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }

    const FontSpec& _spec;
    FT_Library _library = nullptr;
    FT_Face _face = nullptr;
    FT_Stroker _stroker = nullptr;
};

BitmapFont BitmapFont::render(const FontSpec& spec, double scale) {
    BitmapFont font;
    font._size = std::max(1, static_cast<int>(std::lround(spec.size * scale)));
    // At least one pixel, so a small scale cannot round the outline away, and a font with an
    // outline of 0 still gets one.
    font._outline = std::max(1, static_cast<int>(std::lround(spec.outline * scale)));
    font._pageFile = spec.pageName() + ".png";
    const Renderer renderer(spec, font._size, font._outline);
    const FT_Size_Metrics& metrics = renderer.face()->size->metrics;
    // FreeType leaves the family name null when the font file has none.
    font._face = renderer.face()->family_name ? renderer.face()->family_name : spec.name;
    font._base = roundedPixels(metrics.ascender) + font._outline;
    // The descender is negative below the base line, so subtracting it adds its depth. With 30
    // pixels above, 8 below and an outline of 2, the line height is 42 and the base is 32.
    font._lineHeight = roundedPixels(metrics.ascender - metrics.descender) + 2 * font._outline;

    const auto codes = latin1Codes();
    for (unsigned code : codes) font._glyphs.push_back(renderer.glyph(code, font._base, font._outline));
    // There are 191 characters and so 36481 ordered pairs to ask for, which is skipped for fonts
    // without kerning. Pairs with an amount of 0 are not stored.
    if (FT_HAS_KERNING(renderer.face()))
        for (unsigned first : codes)
            for (unsigned second : codes)
                if (const int amount = renderer.kerning(first, second); amount != 0)
                    font._kernings.push_back({first, second, amount});
    font.packPage(spec.name);
    return font;
}

void BitmapFont::packPage(const std::string& fontName) {
    std::vector<RectPacker::Size> sizes;
    std::vector<Glyph*> inked;
    // Glyphs without pixels, such as the space, take no room on the page. They stay in _glyphs, so
    // the descriptor still lists them with their advance.
    for (auto& glyph : _glyphs)
        if (glyph.image.width() > 0 && glyph.image.height() > 0) {
            sizes.push_back({glyph.image.width(), glyph.image.height()});
            inked.push_back(&glyph);
        }
    const auto layout = RectPacker::pack(sizes, GLYPH_PADDING, 4096);
    if (!layout) throw AssetError("font \"" + fontName + "\": its glyphs do not fit on one page");
    _page = Image(layout->width, layout->height);
    // Placements are matched to glyphs by index, so sizes and inked must be filled in step. The
    // pointers hold because _glyphs does not grow here.
    for (std::size_t i = 0; i < inked.size(); ++i) {
        inked[i]->area = layout->placements[i];
        _page.blit(inked[i]->image, inked[i]->area.x, inked[i]->area.y);
    }
}

std::string BitmapFont::descriptor() const {
    pugi::xml_document document;
    auto font = document.append_child("font");
    auto info = font.append_child("info");
    info.append_attribute("face") = _face.c_str();
    info.append_attribute("size") = _size;
    info.append_attribute("bold") = 1;
    info.append_attribute("italic") = 0;
    info.append_attribute("charset") = "ISO-8859-1";
    info.append_attribute("unicode") = 1;
    info.append_attribute("stretchH") = 100;
    info.append_attribute("smooth") = 1;
    info.append_attribute("aa") = 1;
    info.append_attribute("padding") = "0,0,0,0";
    // pugixml copies the text, so the temporary string may end with this statement.
    info.append_attribute("spacing") = (std::to_string(GLYPH_PADDING) + "," + std::to_string(GLYPH_PADDING)).c_str();
    info.append_attribute("outline") = _outline;

    auto common = font.append_child("common");
    common.append_attribute("lineHeight") = _lineHeight;
    common.append_attribute("base") = _base;
    common.append_attribute("scaleW") = _page.width();
    common.append_attribute("scaleH") = _page.height();
    common.append_attribute("pages") = 1;
    common.append_attribute("packed") = 0;

    auto page = font.append_child("pages").append_child("page");
    page.append_attribute("id") = 0;
    // AtlasCompiler writes no image of this name; it packs the page into the atlas as a sprite
    // named pageName(), the same name without the extension.
    page.append_attribute("file") = _pageFile.c_str();

    auto chars = font.append_child("chars");
    chars.append_attribute("count") = static_cast<unsigned>(_glyphs.size());
    for (const auto& glyph : _glyphs) {
        auto entry = chars.append_child("char");
        entry.append_attribute("id") = glyph.code;
        entry.append_attribute("x") = glyph.area.x;
        entry.append_attribute("y") = glyph.area.y;
        entry.append_attribute("width") = glyph.area.width;
        entry.append_attribute("height") = glyph.area.height;
        entry.append_attribute("xoffset") = glyph.xOffset;
        entry.append_attribute("yoffset") = glyph.yOffset;
        entry.append_attribute("xadvance") = glyph.xAdvance;
        entry.append_attribute("page") = 0;
        entry.append_attribute("chnl") = 15;
    }

    auto kernings = font.append_child("kernings");
    kernings.append_attribute("count") = static_cast<unsigned>(_kernings.size());
    for (const auto& pair : _kernings) {
        auto entry = kernings.append_child("kerning");
        entry.append_attribute("first") = pair.first;
        entry.append_attribute("second") = pair.second;
        entry.append_attribute("amount") = pair.amount;
    }

    std::ostringstream text;
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

}   // namespace assetc
