#pragma once
#include "platform/scene/BitmapFont.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/FontRegistry.h"
#include "platform/scene/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace scene_fixtures {

using namespace platform::scene;

// PNG bytes of a w x h image in vertical stripes of equal width, one ARGB colour each, left to right.
inline std::vector<std::uint8_t> pngBytes(int w, int h, const std::vector<std::uint32_t>& columns) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const int stripe = (w + static_cast<int>(columns.size()) - 1) / static_cast<int>(columns.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = columns[x / stripe];
    SDL_RWops* out = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    IMG_SavePNG_RW(surface, out, 0);
    SDL_FreeSurface(surface);
    const Sint64 size = SDL_RWtell(out);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    SDL_RWseek(out, 0, RW_SEEK_SET);
    SDL_RWread(out, bytes.data(), 1, bytes.size());
    SDL_RWclose(out);
    return bytes;
}

// A font descriptor whose glyphs are all `advance` wide (box `advance` x glyphHeight, no offsets; a glyph height
// of 0 is the line height), for the letters a-z, A-Z, digits and a few marks; the space advances `advance` too
// and draws nothing.
inline std::string monospaceFontXml(double advance = 10, double lineHeight = 20, double size = 20,
                                    double glyphHeight = 0) {
    const double height = glyphHeight > 0 ? glyphHeight : lineHeight;
    std::string chars;
    int x = 0;
    auto add = [&](int id, double w) {
        chars += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"0\" width=\"" +
                 std::to_string(w) + "\" height=\"" + std::to_string(height) +
                 "\" xoffset=\"0\" yoffset=\"0\" "
                 "xadvance=\"" +
                 std::to_string(advance) + "\" page=\"0\"/>";
        x += static_cast<int>(w);
    };
    add(' ', 0);
    for (const char* range : {"az", "AZ", "09"})
        for (int c = static_cast<unsigned char>(range[0]); c <= static_cast<unsigned char>(range[1]); ++c)
            add(c, advance);
    for (const unsigned char c : std::string(".,!?-")) add(c, advance);
    return "<font><info face=\"Mono\" size=\"" + std::to_string(size) + "\"/><common lineHeight=\"" +
           std::to_string(lineHeight) +
           "\" base=\"16\"/><pages><page id=\"0\" file=\"mono.png\"/></pages>"
           "<chars>" +
           chars + "</chars></font>";
}

// Registers the monospace font under `name` on a page texture that the returned pointer keeps alive.
inline std::unique_ptr<ConcreteTexture> registerMonospaceFont(const std::string& name, double advance = 10,
                                                              double lineHeight = 20, double glyphHeight = 0) {
    auto page = Texture::empty(1024, 64);
    FontRegistry::instance().registerFont(
        name, BitmapFont::fromXml(*page, monospaceFontXml(advance, lineHeight, 20, glyphHeight), name));
    return page;
}

// A software renderer drawing into a w x h ARGB surface, for pixel checks without a window.
struct SoftwareCanvas {
    SDL_Surface* surface;
    SDL_Renderer* renderer;

    SoftwareCanvas(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareCanvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    std::uint32_t pixel(int x, int y) const {   // 0xRRGGBB
        SDL_RenderFlush(renderer);
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }
};

}   // namespace scene_fixtures
