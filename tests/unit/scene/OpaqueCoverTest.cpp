/*
 * Adds rectangles to a cover over a 100 x 50 area and checks the box around what they leave open.
 * The area is fixed when the cover is made, and the number of rectangles it takes in is limited.
 */
#include "platform/scene/OpaqueCover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::scene::OpaqueCover;

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}   // namespace

TEST(OpaqueCover, LeavesOpenTheBoxAroundWhatNoRectangleCovers) {
    struct Case {
        std::string label;
        std::vector<SDL_Rect> rects;
        SDL_Rect open;
    };
    const Case cases[] = {
        {"nothing", {}, {0, 0, 100, 50}},
        {"all of it, and more", {{-10, -10, 200, 100}}, {0, 0, 0, 0}},
        {"two halves", {{0, 0, 100, 25}, {0, 25, 100, 25}}, {0, 0, 0, 0}},
        {"a row between them", {{0, 0, 100, 24}, {0, 25, 100, 25}}, {0, 24, 100, 1}},
        {"two corners open", {{10, 0, 80, 50}, {0, 10, 100, 30}}, {0, 0, 100, 50}},
        {"one corner open", {{10, 0, 90, 50}, {0, 10, 100, 40}}, {0, 0, 10, 10}},
        {"outside the area", {{100, 0, 50, 50}}, {0, 0, 100, 50}},
    };
    // The result is one box, so it may include covered parts: when the open spots lie in opposite
    // corners, it spans the whole area.
    for (const Case& c : cases) {
        OpaqueCover cover({0, 0, 100, 50});
        for (const SDL_Rect& r : c.rects) cover.add(r);
        const SDL_Rect open = cover.uncovered();
        // Two empty rectangles count as equal wherever they lie, since the position of an empty
        // result means nothing.
        EXPECT_TRUE(sameRect(open, c.open) || (SDL_RectEmpty(&open) && SDL_RectEmpty(&c.open)))
            << c.label << ": " << open.x << "," << open.y << " " << open.w << "x" << open.h;
    }
}

TEST(OpaqueCover, IgnoresRectanglesOnceFull) {
    OpaqueCover cover({0, 0, 100, 50});
    for (int i = 0; i < OpaqueCover::MAX_RECTS; ++i) cover.add({i, 0, 1, 1});
    EXPECT_TRUE(cover.full());
    // This one alone would cover the whole area. Being dropped, it leaves the result too large,
    // never too small.
    cover.add({0, 0, 100, 50});
    const SDL_Rect open = cover.uncovered();
    EXPECT_FALSE(SDL_RectEmpty(&open));
}
