#include "SceneFixtures.h"

#include "platform/scene/Image.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/SdlRenderBackend.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "platform/scene/TextField.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::scene;

namespace {

// A 64 x 32 stage drawn by the SDL backend on a software renderer; pixels are read back as 0xRRGGBB.
struct Screenshot : ::testing::Test {
    scene_fixtures::SoftwareCanvas canvas{64, 32};
    SdlRenderBackend backend{canvas.renderer};
    Stage stage{64, 32, 0x000000};

    std::uint32_t draw(int x, int y) {
        stage.render(backend);
        return canvas.pixel(x, y);
    }
};

// Whether two colours agree within a small rounding error per channel.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3) return false;
    return true;
}

}   // namespace

TEST_F(Screenshot, DrawsQuadsWithTheirColourAlphaAndBlendMode) {
    struct Case {
        std::string label;
        std::function<void(Quad& below, Quad& above)> setup;
        std::uint32_t expected;   // where the two quads overlap
    };
    const Case cases[] = {
        {"normal, opaque", [](Quad&, Quad&) {}, 0x00FF00},
        {"normal, half alpha", [](Quad&, Quad& a) { a.setAlpha(0.5); }, 0x7F7F00},
        {"add", [](Quad&, Quad& a) { a.setBlendMode(BlendMode::ADD); }, 0xFFFF00},
        {"none ignores alpha",
         [](Quad&, Quad& a) {
             a.setBlendMode(BlendMode::NONE);
             a.setAlpha(0.2);
         },
         0x00FF00},
        {"multiply",
         [](Quad& b, Quad& a) {
             b.setColor(0xFFFFFF);
             a.setColor(0x808080);
             a.setBlendMode(BlendMode::MULTIPLY);
         },
         0x808080},
        {"inherited from the parent", [](Quad&, Quad& a) { a.parent()->setBlendMode(BlendMode::ADD); }, 0xFFFF00},
        {"vertex alpha",
         [](Quad&, Quad& a) {
             for (int i = 0; i < 4; ++i) a.setVertexAlpha(i, 0.5);
         },
         0x7F7F00},
    };
    for (const Case& c : cases) {
        Sprite layer;
        Quad below(64, 32, 0xFF0000), above(32, 32, 0x00FF00);
        stage.addChild(&layer);
        layer.addChild(&below);
        layer.addChild(&above);
        c.setup(below, above);
        EXPECT_TRUE(near(draw(10, 10), c.expected)) << c.label << ": " << std::hex << draw(10, 10);
        EXPECT_TRUE(near(draw(50, 10), below.color())) << c.label;
    }
}

TEST_F(Screenshot, DrawsTextureRegionsCropsAndMirroredImages) {
    auto texture = Texture::fromPngBytes(scene_fixtures::pngBytes(16, 8, {0xFF0000FF, 0xFF00FF00}), 1, "two.png");
    auto rightHalf = Texture::fromTexture(*texture, {8, 0, 8, 8});
    Image whole(texture.get()), right(rightHalf.get()), cropped(texture.get()), mirrored(texture.get());
    for (Image* image : {&whole, &right, &cropped, &mirrored}) {
        image->setScale(2);
        stage.addChild(image);
    }
    right.setX(32);
    cropped.setY(16);
    cropped.setTexCoords(1, 0.5, 0);   // only the left half of the texture, stretched over the whole image
    cropped.setTexCoords(3, 0.5, 1);
    mirrored.setPosition(64, 16);
    mirrored.setScaleX(-2);

    EXPECT_TRUE(near(draw(4, 4), 0x0000FF));
    EXPECT_TRUE(near(draw(28, 4), 0x00FF00));
    EXPECT_TRUE(near(draw(36, 4), 0x00FF00));    // the sub-texture holds only green
    EXPECT_TRUE(near(draw(28, 20), 0x0000FF));   // cropped to blue
    EXPECT_TRUE(near(draw(60, 20), 0x0000FF));   // mirrored: blue on the right
    EXPECT_TRUE(near(draw(36, 20), 0x00FF00));
}

TEST_F(Screenshot, ClipsToARectangleMask) {
    Quad content(64, 32, 0xFFFFFF);
    Quad mask(20, 10);
    mask.setPosition(10, 5);   // detached: placed in the content's space
    content.setMask(&mask);
    stage.addChild(&content);
    EXPECT_EQ(draw(15, 10), 0xFFFFFFu);
    EXPECT_EQ(draw(5, 10), 0x000000u);
    EXPECT_EQ(draw(35, 10), 0x000000u);
    EXPECT_EQ(draw(15, 20), 0x000000u);
}

TEST_F(Screenshot, RenderTexturesKeepWhatWasDrawnIntoThem) {
    RenderTexture target(16, 16);
    Quad red(8, 16, 0xFF0000);
    target.drawObject(red);
    red.setX(8);
    red.setColor(0x0000FF);
    target.drawObject(red);   // persistent: both halves stay
    Image shown(&target);
    shown.setScale(2);
    stage.addChild(&shown);
    EXPECT_EQ(draw(4, 4), 0xFF0000u);
    EXPECT_EQ(draw(20, 4), 0x0000FFu);

    target.clear();
    EXPECT_EQ(draw(4, 4), 0x000000u);
}

TEST_F(Screenshot, RenderTextureAtAResolutionFactorAndTexturesTakenFromIt) {
    // A page redrawn at half size into a texture of twice the resolution, as the fonts are at scale 0.5.
    RenderTexture target(16, 8, true, 2);
    EXPECT_EQ(target.pixelWidth(), 32);
    Quad left(8, 8, 0x00FF00), right(8, 8, 0xFF00FF);
    right.setX(8);
    Matrix half;
    half.scale(0.5, 0.5);
    target.drawObject(left);
    target.drawObject(right);
    Quad big(16, 16, 0xFFFFFF);
    target.drawObject(big, &half);   // drawn over the left half only
    auto rightHalf = Texture::fromTexture(target, {8, 0, 8, 8});
    Image whole(&target), taken(rightHalf.get());
    taken.setX(32);
    stage.addChild(&whole);
    stage.addChild(&taken);
    EXPECT_EQ(draw(4, 4), 0xFFFFFFu);
    EXPECT_EQ(draw(12, 4), 0xFF00FFu);
    EXPECT_EQ(draw(36, 4), 0xFF00FFu);
    EXPECT_EQ(draw(20, 4), 0x000000u);
}

TEST_F(Screenshot, FlattenedSpriteFreezesItsLookUntilFlattenedAgain) {
    Sprite layer;
    Quad quad(16, 16, 0x00FF00);
    layer.addChild(&quad);
    stage.addChild(&layer);
    layer.flatten();
    EXPECT_EQ(draw(8, 8), 0x00FF00u);
    quad.setX(32);
    EXPECT_EQ(draw(8, 8), 0x00FF00u);   // frozen
    layer.setX(4);                      // the sprite's own placement still applies
    EXPECT_EQ(draw(2, 8), 0x000000u);
    layer.flatten();
    EXPECT_EQ(draw(8, 8), 0x000000u);
    EXPECT_EQ(draw(40, 8), 0x00FF00u);
}

TEST_F(Screenshot, BatchesImagesOfOneTextureTogether) {
    auto texture = Texture::fromPngBytes(scene_fixtures::pngBytes(4, 4, {0xFFFFFFFF}), 1, "dot.png");
    std::vector<std::unique_ptr<Image>> images;
    for (int i = 0; i < 50; ++i) {
        images.push_back(std::make_unique<Image>(texture.get()));
        images.back()->setX(i);
        stage.addChild(images.back().get());
    }
    draw(0, 0);
    EXPECT_EQ(stage.lastFrame().batches.size(), 1u);
    EXPECT_EQ(backend.drawCalls(), 50);   // one rectangle copy each
    images[10]->setBlendMode(BlendMode::ADD);
    draw(0, 0);
    EXPECT_EQ(stage.lastFrame().batches.size(), 3u);
}

// Opaque quads replace what is under them, so it is left out, but only where they leave no gap; quads that meet at
// a fraction meet on screen too (each edge is rounded), where truncating corner and size apart left a row between.
TEST_F(Screenshot, LeavesOutWhatOpaqueQuadsHideButNotTheGapsBetweenThem) {
    Quad shade(64, 32, 0x000000);
    shade.setAlpha(0.5);
    Quad top(64, 10.4, 0x00FF00), bottom(64, 20.4, 0x0000FF);
    bottom.setY(11.6);   // from row 12, while the top quad ends before row 10
    for (Quad* quad : {&top, &bottom}) quad->setBlendMode(BlendMode::NONE);
    stage.setColor(0xFF0000);
    for (Quad* quad : {&shade, &top, &bottom}) stage.addChild(quad);
    EXPECT_EQ(draw(5, 5), 0x00FF00u);
    EXPECT_TRUE(near(draw(5, 10), 0x7F0000)) << std::hex << draw(5, 10);   // the stage, shaded, in the gap
    EXPECT_TRUE(near(draw(5, 11), 0x7F0000)) << std::hex << draw(5, 11);
    EXPECT_EQ(draw(5, 20), 0x0000FFu);
    top.setY(0.7);       // rows 1 to 10, from 0.7 to 11.1
    bottom.setY(11.1);   // and on from row 11: nothing of the shade or the stage shows
    EXPECT_EQ(draw(5, 10), 0x00FF00u);
    EXPECT_EQ(draw(5, 11), 0x0000FFu);
}

// The software renderer keeps the scaled pictures of a frame's copies for the next; they hold the same pixels.
TEST_F(Screenshot, ScaledImagesLookTheSameFromKeptPictures) {
    auto texture = Texture::fromPngBytes(
        scene_fixtures::pngBytes(8, 4, {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0xFFFFFFFF}), 1, "stripes.png");
    Image image(texture.get());
    image.setScale(5.3);
    image.setX(30);   // partly off the right edge
    stage.addChild(&image);
    std::vector<std::uint32_t> frames[3];
    for (auto& pixels : frames) {
        stage.render(backend);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) pixels.push_back(canvas.pixel(x, y));
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[2], frames[0]);
    image.setX(31);   // moved: drawn afresh, and right
    EXPECT_TRUE(near(draw(33, 4), 0xFF0000));
}

TEST_F(Screenshot, DrawsBitmapFontGlyphsInTheFieldColour) {
    // A page whose glyph cells are all white, so each drawn glyph is a solid block of the field's colour.
    auto page = Texture::fromPngBytes(scene_fixtures::pngBytes(1024, 64, {0xFFFFFFFF}), 1, "mono.png");
    FontRegistry::instance().registerFont("Solid",
                                          BitmapFont::fromXml(*page, scene_fixtures::monospaceFontXml(), "mono"));
    TextField label(64, 32, "ab c", "Solid", 0, 0xFFCC00);
    label.setHAlign(HAlign::LEFT);
    label.setVAlign(VAlign::TOP);
    stage.addChild(&label);
    EXPECT_EQ(draw(5, 10), 0xFFCC00u);
    EXPECT_EQ(draw(25, 10), 0x000000u);   // the space
    EXPECT_EQ(draw(35, 10), 0xFFCC00u);
    FontRegistry::instance().unregisterFont("Solid");
}
