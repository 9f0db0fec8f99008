#include "platform/scene/ThreeSliceImage.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/NullRenderBackend.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextureAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::scene;

namespace {

// A skin as the asset compiler trims it: its frame is 100 x 40 (40 x 100 upright), but 6 units at the start and 4
// at the end along it, and 4 and 6 units across, are transparent, so only 90 x 30 are stored, at (10, 8) of a
// 128 x 128 page. Its caps are cut at 20 and 80 units of the frame.
const char* SKINS = R"(<TextureAtlas imagePath="atlas3.png">
  <SubTexture name="bar" x="10" y="8" width="90" height="30"
              frameX="-6" frameY="-4" frameWidth="100" frameHeight="40"/>
  <SubTexture name="post" x="8" y="10" width="30" height="90"
              frameX="-4" frameY="-6" frameWidth="40" frameHeight="100"/>
</TextureAtlas>)";

// What the image draws at the given size, as the null backend keeps it.
DrawList drawnAt(ThreeSliceImage& image, double width, double height) {
    image.setWidth(width);
    image.setHeight(height);
    Stage stage(500, 500);
    stage.addChild(&image);
    NullRenderBackend backend;
    stage.render(backend);
    stage.removeChild(&image);
    return backend.lastFrame();
}

// Left edges of each quad of the frame along x (or top edges along y), then the far edge of the last quad.
std::vector<float> edges(const DrawList& frame, bool alongX) {
    std::vector<float> out;
    for (std::size_t q = 0; q < frame.vertices.size(); q += 4)
        out.push_back(alongX ? frame.vertices[q].position.x : frame.vertices[q].position.y);
    if (!frame.vertices.empty())
        out.push_back(alongX ? frame.vertices.back().position.x : frame.vertices.back().position.y);
    return out;
}

struct Quad {
    float alongFrom, alongTo, acrossFrom, acrossTo, uvAlongFrom;
};

// Where each drawn quad lies along and across the direction, and the texture coordinate, in pixels of the page, at
// which it starts along.
std::vector<Quad> quads(const DrawList& frame, bool horizontal) {
    std::vector<Quad> out;
    for (std::size_t q = 0; q + 3 < frame.vertices.size(); q += 4) {
        const SDL_Vertex& first = frame.vertices[q];
        const SDL_Vertex& last = frame.vertices[q + 3];
        if (horizontal)
            out.push_back(
                {first.position.x, last.position.x, first.position.y, last.position.y, first.tex_coord.x * 128});
        else
            out.push_back(
                {first.position.y, last.position.y, first.position.x, last.position.x, first.tex_coord.y * 128});
    }
    return out;
}

TEST(ThreeSliceImage, StretchesTheMiddleAndKeepsTheCapsInProportion) {
    struct Case {
        std::string label;
        ThreeSliceTextures::Direction direction;
        double width, height;
        std::vector<float> edges;
    };
    // The texture is 100 x 20 (or 20 x 100 when vertical): caps of 20, a middle of 60.
    const Case cases[] = {
        {"horizontal, double thickness", ThreeSliceTextures::Direction::HORIZONTAL, 200, 40, {0, 40, 160, 200}},
        {"horizontal, shorter than its caps", ThreeSliceTextures::Direction::HORIZONTAL, 20, 20, {0, 10, 10, 20}},
        {"vertical", ThreeSliceTextures::Direction::VERTICAL, 20, 300, {0, 20, 280, 300}},
    };
    for (const Case& c : cases) {
        const bool horizontal = c.direction == ThreeSliceTextures::Direction::HORIZONTAL;
        auto texture = horizontal ? Texture::empty(100, 20) : Texture::empty(20, 100);
        ThreeSliceImage image({texture.get(), 20, 60, c.direction});
        EXPECT_EQ(edges(drawnAt(image, c.width, c.height), horizontal), c.edges) << c.label;
        EXPECT_DOUBLE_EQ(image.width(), c.width) << c.label;
        EXPECT_EQ(image.scaleX(), 1) << c.label;
    }
}

TEST(ThreeSliceImage, CutsCountInTheTrimmedTexturesFullFrameAndItsMarginsStayEmpty) {
    struct Case {
        std::string label;
        const char* texture;
        ThreeSliceTextures::Direction direction;
        double width, height;
        std::vector<Quad> expected;
    };
    // At the frame's thickness the caps keep their 20 units; the stored pixels begin 6 units in, so the first cap
    // draws from 6 to 20, the middle stretches from the cut at 20 (14 pixels into the stored ones) to the cut at 80,
    // and the last cap draws the 16 stored units after its cut. Across, the stored 30 units lie from 4 to 34.
    const std::vector<Quad> bar{{6, 20, 4, 34, 10}, {20, 180, 4, 34, 24}, {180, 196, 4, 34, 84}};
    // At twice the thickness everything scales by 2 but the stretched middle.
    const std::vector<Quad> doubled{{12, 40, 8, 68, 10}, {40, 360, 8, 68, 24}, {360, 392, 8, 68, 84}};
    const Case cases[] = {
        {"horizontal", "bar", ThreeSliceTextures::Direction::HORIZONTAL, 200, 40, bar},
        {"horizontal, double thickness", "bar", ThreeSliceTextures::Direction::HORIZONTAL, 400, 80, doubled},
        {"vertical", "post", ThreeSliceTextures::Direction::VERTICAL, 40, 200, bar},
    };
    for (const Case& c : cases) {
        auto atlas = TextureAtlas::fromXml(Texture::empty(128, 128), SKINS, "atlas3.xml");
        ASSERT_NE(atlas, nullptr);
        const bool horizontal = c.direction == ThreeSliceTextures::Direction::HORIZONTAL;
        ThreeSliceImage image({atlas->getTexture(c.texture), 20, 60, c.direction});
        EXPECT_DOUBLE_EQ(image.width(), horizontal ? 100 : 40) << c.label << ": an image takes its frame's size";
        const auto drawn = quads(drawnAt(image, c.width, c.height), horizontal);
        ASSERT_EQ(drawn.size(), c.expected.size()) << c.label;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i].alongFrom, c.expected[i].alongFrom, 1e-3) << c.label << " quad " << i;
            EXPECT_NEAR(drawn[i].alongTo, c.expected[i].alongTo, 1e-3) << c.label << " quad " << i;
            EXPECT_NEAR(drawn[i].acrossFrom, c.expected[i].acrossFrom, 1e-3) << c.label << " quad " << i;
            EXPECT_NEAR(drawn[i].acrossTo, c.expected[i].acrossTo, 1e-3) << c.label << " quad " << i;
            EXPECT_NEAR(drawn[i].uvAlongFrom, c.expected[i].uvAlongFrom, 1e-3) << c.label << " quad " << i;
        }
    }
}

}   // namespace
