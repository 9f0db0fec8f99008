#pragma once
#include "platform/scene/DrawList.h"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

namespace tidewhistle::bench {

// The floor under a frame's cost on an SDL renderer: one frame's draw list replayed as plain calls, each upright
// quad one SDL_RenderCopyF (or SDL_RenderFillRectF without a texture), any other quad SDL_RenderGeometry, with the
// batches' blend modes, filtering and clips. Everything is worked out once, so a replay only issues the calls.
class FloorReplay {
public:
    FloorReplay(SDL_Renderer* renderer, const platform::scene::DrawList& frame, std::uint32_t clearColor);
    ~FloorReplay();
    FloorReplay(const FloorReplay&) = delete;
    FloorReplay& operator=(const FloorReplay&) = delete;

    void frame();   // clear, every call of the list, present

    int copies() const { return _copies; }   // upright quads among the list's

private:
    struct Quad {
        bool upright = false;
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_Color color{};
        int firstVertex = 0;   // into the list's vertices, for a quad drawn as geometry
    };
    struct Run {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
        bool clipped = false;
        SDL_Rect clip{};
        std::vector<Quad> quads;
    };

    SDL_Texture* textureFor(const platform::scene::ConcreteTexture* texture);
    Quad quadAt(const SDL_Vertex* corners, SDL_Texture* texture, int firstVertex);
    void draw(const Run& run, const Quad& quad);

    SDL_Renderer* _renderer;
    std::uint32_t _clearColor;
    std::vector<SDL_Vertex> _vertices;
    std::vector<Run> _runs;
    std::map<const platform::scene::ConcreteTexture*, SDL_Texture*> _textures;
    int _copies = 0;
};

}   // namespace tidewhistle::bench
