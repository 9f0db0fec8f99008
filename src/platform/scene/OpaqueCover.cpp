/*
 * Clips each added rectangle to the area, then finds what is left by cutting the area along all
 * rectangle edges and joining the cells that no rectangle covers. The answer is one bounding box,
 * so it may take in covered pixels: a hole in the middle of the area still yields the whole area.
 */
#include "platform/scene/OpaqueCover.h"

#include <algorithm>

namespace platform::scene {
namespace {

// Two edges per rectangle and two for the area itself, on each axis: 34 for 16 rectangles.
constexpr int MAX_EDGES = 2 * OpaqueCover::MAX_RECTS + 2;

// Sorted, without repeats; returns how many are left.
int sortedEdges(std::array<int, MAX_EDGES>& edges, int count) {
    std::sort(edges.begin(), edges.begin() + count);
    return static_cast<int>(std::unique(edges.begin(), edges.begin() + count) - edges.begin());
}

}   // namespace

void OpaqueCover::add(const SDL_Rect& rect) {
    SDL_Rect inside;
    // Dropping a rectangle can only make the uncovered part larger, so a full cover costs extra
    // drawing but loses no pixels.
    if (full() || !SDL_IntersectRect(&rect, &_area, &inside)) return;
    _rects[static_cast<std::size_t>(_count++)] = inside;
}

// The rectangles' edges cut the area into cells, each either wholly inside some rectangle or outside all of them.
SDL_Rect OpaqueCover::uncovered() const {
    std::array<int, MAX_EDGES> xs{};
    std::array<int, MAX_EDGES> ys{};
    int edges = 0;
    xs[static_cast<std::size_t>(edges)] = _area.x;
    ys[static_cast<std::size_t>(edges++)] = _area.y;
    xs[static_cast<std::size_t>(edges)] = _area.x + _area.w;
    ys[static_cast<std::size_t>(edges++)] = _area.y + _area.h;
    for (int i = 0; i < _count; ++i) {
        const SDL_Rect& r = _rects[static_cast<std::size_t>(i)];
        xs[static_cast<std::size_t>(edges)] = r.x;
        ys[static_cast<std::size_t>(edges++)] = r.y;
        xs[static_cast<std::size_t>(edges)] = r.x + r.w;
        ys[static_cast<std::size_t>(edges++)] = r.y + r.h;
    }
    // A 10 x 10 area with its top 4 rows covered gives xs 0, 10 and ys 0, 4, 10: two cells, of
    // which the lower remains, as 0, 4, 10 x 6.
    const int columns = sortedEdges(xs, edges);
    const int rows = sortedEdges(ys, edges);
    SDL_Rect box{};
    for (int i = 0; i + 1 < columns; ++i)
        for (int j = 0; j + 1 < rows; ++j) {
            const auto x = xs[static_cast<std::size_t>(i)];
            const auto y = ys[static_cast<std::size_t>(j)];
            // No edge runs through a cell, so its first pixel answers for all of it.
            if (covers(x, y)) continue;
            const SDL_Rect cell{x, y, xs[static_cast<std::size_t>(i) + 1] - x, ys[static_cast<std::size_t>(j) + 1] - y};
            // SDL takes the other operand when one is empty, so the first cell replaces the empty
            // box.
            SDL_UnionRect(&box, &cell, &box);
        }
    return box;
}

// A cell is named by its top-left pixel.
bool OpaqueCover::covers(int x, int y) const {
    return std::any_of(_rects.begin(), _rects.begin() + _count,
                       [x, y](const SDL_Rect& r) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; });
}

}   // namespace platform::scene
