/*
 * Renders small stages into a backend that keeps the last frame's draw list, then inspects its
 * vertices and batches without a window. Position, rotation and alpha of the parents are already
 * worked into the vertices. Batches follow the drawing order, and a flattened sprite must give the
 * same vertices as one drawn live.
 */
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Image.h"
#include "platform/scene/NullRenderBackend.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

using namespace platform::scene;

TEST(Painter, KeepsTransformedGeometryAndMultipliedAlphaHeadless) {
    Stage stage(100, 100);
    Sprite parent;
    auto texture = Texture::empty(10, 10);
    Image image(texture.get());
    stage.addChild(&parent);
    parent.addChild(&image);
    parent.setAlpha(0.5);
    image.setAlpha(0.5);
    image.setPosition(50, 50);
    image.setRotation(std::numbers::pi / 2);

    NullRenderBackend backend;
    stage.render(backend);
    const DrawList& frame = backend.lastFrame();
    // One image gives four vertices; the assertion stops the test before the indexing below could
    // run past the end.
    ASSERT_EQ(frame.vertices.size(), 4u);
    ASSERT_EQ(frame.batches.size(), 1u);
    EXPECT_EQ(frame.batches[0].texture, texture.get());
    // The corner (10, 0) turns to (0, 10) and moves by (50, 50), which gives (50, 60).
    EXPECT_NEAR(frame.vertices[1].position.x, 50, 1e-4);   // top-right corner turned down
    EXPECT_NEAR(frame.vertices[1].position.y, 60, 1e-4);
    // The alphas multiply: 0.5 * 0.5 * 255 = 63.75, rounded to 64.
    EXPECT_EQ(frame.vertices[0].color.a, 64);
    EXPECT_EQ(backend.framesRendered(), 1);
}

TEST(Painter, StartsABatchOnlyWhenTheDrawStateChanges) {
    Stage stage(100, 100);
    auto a = Texture::empty(4, 4), b = Texture::empty(4, 4);
    Image a1(a.get()), a2(a.get()), b1(b.get()), a3(a.get()), a4(a.get());
    for (Image* i : {&a1, &a2, &b1, &a3, &a4}) stage.addChild(i);
    a4.setBlendMode(BlendMode::ADD);
    NullRenderBackend backend;
    stage.render(backend);
    const auto& batches = backend.lastFrame().batches;
    // The batches are a1 with a2, then b1, a3 and a4. a3 cannot join the first batch without being
    // drawn before b1, and a4 differs from a3 in its blend mode alone.
    ASSERT_EQ(batches.size(), 4u);
    // Two images of four vertices share the first batch.
    EXPECT_EQ(batches[0].vertexCount, 8);
    EXPECT_EQ(batches[3].blendMode, BlendMode::ADD);
}

TEST(Painter, FlattenedSpriteReplaysTheSameGeometry) {
    Stage stage(100, 100);
    Sprite layer;
    auto texture = Texture::empty(4, 4);
    Image a(texture.get()), b(texture.get());
    b.setPosition(10, 5);
    layer.addChild(&a);
    layer.addChild(&b);
    stage.addChild(&layer);
    layer.setPosition(20, 30);
    layer.setAlpha(0.5);
    NullRenderBackend live, flat;
    // Drawn before flattening, this frame is the reference for the comparison below.
    stage.render(live);
    layer.flatten();
    stage.render(flat);
    stage.render(flat);   // the second draw replays the captured geometry
    ASSERT_EQ(flat.lastFrame().vertices.size(), live.lastFrame().vertices.size());
    for (std::size_t i = 0; i < live.lastFrame().vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(flat.lastFrame().vertices[i].position.x, live.lastFrame().vertices[i].position.x);
        EXPECT_FLOAT_EQ(flat.lastFrame().vertices[i].position.y, live.lastFrame().vertices[i].position.y);
        // Alpha must match as well: the layer's 0.5 has to be in the replayed vertices once,
        // neither lost nor applied twice.
        EXPECT_EQ(flat.lastFrame().vertices[i].color.a, live.lastFrame().vertices[i].color.a);
    }
}
