#pragma once
#include <SDL_render.h>

#include <optional>

namespace platform::scene {

// A quad of one colour whose corners lie on the target's axes and whose texture runs along the same axes, maybe
// mirrored: what a renderer can draw as one rectangle copy or fill instead of two triangles.
struct UprightQuad {
    SDL_FPoint topLeft{};   // corners in target pixels
    SDL_FPoint bottomRight{};
    SDL_FPoint uvTopLeft{};   // texture coordinates at those corners
    SDL_FPoint uvBottomRight{};
    SDL_Color color{};

    // The quad of four corners (top-left, top-right, bottom-left, bottom-right in its own space); nothing when
    // it is turned, sheared or shaded.
    static std::optional<UprightQuad> of(const SDL_Vertex* corners);

    // The pixels it covers at scale 1: each edge rounded to the nearest pixel edge and the size the difference of
    // two rounded edges, so that two quads meeting at a fraction leave no gap; at least one pixel wide and high
    // unless empty.
    SDL_Rect pixels() const;
    // The texture's pixels over the target, each edge rounded the same way; a negative width or height is a
    // mirrored axis.
    SDL_Rect source(int textureWidth, int textureHeight) const;
};

}   // namespace platform::scene
