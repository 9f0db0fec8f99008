#pragma once
#include <SDL_rect.h>

#include <array>

namespace platform::scene {

// Collects rectangles that are drawn opaque (they replace every pixel under them) and tells which part of an area
// they leave uncovered, so that what was drawn there before them needs drawing only in that part. Holds a few
// rectangles without allocating.
class OpaqueCover {
public:
    explicit OpaqueCover(const SDL_Rect& area) : _area(area) {}

    bool full() const { return _count == MAX_RECTS; }
    void add(const SDL_Rect& rect);   // its part inside the area; ignored once full
    // The smallest rectangle around every pixel of the area that no rectangle covers; empty when none is left.
    SDL_Rect uncovered() const;

    static constexpr int MAX_RECTS = 16;

private:
    bool covers(int x, int y) const;

    SDL_Rect _area;
    std::array<SDL_Rect, MAX_RECTS> _rects{};
    int _count = 0;
};

}   // namespace platform::scene
