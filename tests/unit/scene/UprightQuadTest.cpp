/*
 * Checks how four vertices are recognised as a rectangle on the axes and turned into whole-pixel
 * screen and texture rectangles. UprightQuad::of gives an empty optional for a quad that is
 * turned, unevenly coloured or has a sheared texture. For the others, pixels() is the rounded
 * screen area and source() the matching area of a texture of the given size, where a negative
 * extent stands for a flip.
 */
#include "platform/scene/UprightQuad.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using platform::scene::UprightQuad;

namespace {

// Corners top-left, top-right, bottom-left, bottom-right of a box, with texture coordinates 0..1 the same way.
std::array<SDL_Vertex, 4> box(float left, float top, float right, float bottom) {
    const SDL_Color white{255, 255, 255, 255};
    return {SDL_Vertex{{left, top}, white, {0, 0}}, SDL_Vertex{{right, top}, white, {1, 0}},
            SDL_Vertex{{left, bottom}, white, {0, 1}}, SDL_Vertex{{right, bottom}, white, {1, 1}}};
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}   // namespace

TEST(UprightQuad, TakesQuadsOnTheAxesOnlyAndFindsTheirScreenCorners) {
    struct Case {
        std::string label;
        std::array<SDL_Vertex, 4> corners;
        bool upright;
        SDL_FPoint uvTopLeft;   // the texture coordinates that land at the screen's top-left corner
    };
    // Each of these three starts as an acceptable box and breaks one condition: a corner off the
    // axis, a colour unlike the others, a texture edge that is not level.
    auto turned = box(0, 0, 10, 10);
    turned[1].position = {10, 2};
    auto shaded = box(0, 0, 10, 10);
    shaded[3].color.a = 0;
    auto sheared = box(0, 0, 10, 10);
    sheared[1].tex_coord.y = 0.5f;
    // The mirrored rows swap edges but cover the same x 2..12 and y 3..8, so one pixel rectangle
    // fits them all and only the texture corner tells them apart.
    const Case cases[] = {
        {"upright", box(2, 3, 12, 8), true, {0, 0}},
        {"mirrored across", box(12, 3, 2, 8), true, {1, 0}},
        {"mirrored upside down", box(2, 8, 12, 3), true, {0, 1}},
        {"both", box(12, 8, 2, 3), true, {1, 1}},
        {"turned", turned, false, {}},
        {"shaded", shaded, false, {}},
        {"texture sheared", sheared, false, {}},
    };
    for (const Case& c : cases) {
        const auto quad = UprightQuad::of(c.corners.data());
        ASSERT_EQ(quad.has_value(), c.upright) << c.label;
        if (!quad) continue;
        EXPECT_TRUE(sameRect(quad->pixels(), {2, 3, 10, 5})) << c.label;
        EXPECT_EQ(quad->uvTopLeft.x, c.uvTopLeft.x) << c.label;
        EXPECT_EQ(quad->uvTopLeft.y, c.uvTopLeft.y) << c.label;
    }
}

TEST(UprightQuad, PixelsAndSourceRoundEachEdge) {
    struct Case {
        std::array<SDL_Vertex, 4> corners;
        SDL_Rect pixels;
    };
    // The size is the difference of the rounded edges, not a rounded size, so neighbours meet
    // without gap or overlap: 1335 - 601 = 734 in the second row, and the third begins at 1335.
    const Case cases[] = {
        {box(0.5f, 1.9f, 10.4f, 3.2f), {1, 2, 9, 1}},              // 0.5 -> 1, 10.4 -> 10; 1.9 -> 2, 3.2 -> 3
        {box(0.7f, 600.6f, 2048, 1335.4f), {1, 601, 2047, 734}},   // a backdrop row ending at a fraction
        {box(0.7f, 1335.4f, 2048, 1536), {1, 1335, 2047, 201}},    // and the row under it starts where it ends
        {box(4, 4, 4.5f, 4.25f), {4, 4, 1, 1}},                    // under a pixel: still one
        {box(4, 4, 4, 9), {4, 4, 0, 5}},                           // no width: nothing
    };
    for (const Case& c : cases) {
        const auto quad = UprightQuad::of(c.corners.data());
        ASSERT_TRUE(quad);
        EXPECT_TRUE(sameRect(quad->pixels(), c.pixels))
            << quad->pixels().x << " " << quad->pixels().y << " " << quad->pixels().w << " " << quad->pixels().h;
    }
    auto corners = box(0, 0, 10, 10);
    // The left corners get a larger u than the right ones, so the flip lies in the texture while
    // the positions stay unmirrored.
    corners[0].tex_coord = corners[2].tex_coord = {0.25f, 0.5f};
    corners[1].tex_coord = corners[3].tex_coord = {0.1f, 0.5f};
    corners[2].tex_coord.y = corners[3].tex_coord.y = 0.95f;
    const auto mirrored = UprightQuad::of(corners.data());
    ASSERT_TRUE(mirrored);
    EXPECT_TRUE(sameRect(mirrored->source(30, 20), {8, 10, -5, 9}));   // 7.5 -> 8, 3 - 8 = -5 (a flip), 19 - 10
    EXPECT_TRUE(sameRect(UprightQuad::of(box(0, 0, 5, 5).data())->source(512, 256), {0, 0, 512, 256}));
}
