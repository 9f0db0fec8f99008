/*
 * Checks that a background layer is built from images borrowed from the factory's pool and gives
 * them back when disposed. The factory looks up each entry's texture by name and adds one placed
 * image per entry found. The pool is shared by the layers of a test, so its available count shows
 * what they hold.
 */
#include "tidewhistle/level/BackgroundLayer.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/level/BackgroundLayerFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::scene::Image;
using platform::scene::Texture;
using tidewhistle::BackgroundEntry;
using tidewhistle::BackgroundLayer;
using tidewhistle::BackgroundLayerFactory;

// Two textures of the course's atlas by name, and the layer factory with its image pool.
class BackgroundLayerTest : public ::testing::Test {
protected:
    BackgroundLayerTest() : rock(Texture::empty(100, 50)), sail(Texture::empty(30, 20)) {
        textures = {{"rock", rock.get()}, {"sail", sail.get()}};
    }
    // The body runs before the members are destroyed, so the factory and its pool go while the
    // textures still exist.
    ~BackgroundLayerTest() override { platform::runtime::Singletons::destroyAll(); }

    std::unique_ptr<BackgroundLayer> make(const std::vector<BackgroundEntry>& entries) {
        return factory.createObject(&textures, &entries);
    }

    std::unique_ptr<platform::scene::ConcreteTexture> rock;
    std::unique_ptr<platform::scene::ConcreteTexture> sail;
    // Holds plain pointers to rock and sail, which the fixture owns.
    BackgroundLayer::Textures textures;
    // Bound anew for each test, since the previous fixture's destructor destroyed the singletons.
    BackgroundLayerFactory& factory = BackgroundLayerFactory::instance();
};

// Four entries give three images, and the pool shrinks by 3, not 4: an entry with an unknown
// texture must not take an image out.
TEST_F(BackgroundLayerTest, HoldsAnImageOfThePoolPerEntryInEntryOrderAndIsFlattened) {
    const int available = factory.imagePool().available();
    EXPECT_EQ(available, BackgroundLayerFactory::IMAGE_POOL_SIZE);
    const std::vector<BackgroundEntry> entries = {
        {"rock", 10, 20}, {"sail", 0, 0}, {"missing", 5, 5}, {"rock", 300, 40}};
    const auto layer = make(entries);

    ASSERT_EQ(layer->images().size(), 3u) << "an entry without its texture is left out";
    ASSERT_EQ(layer->numChildren(), 3);
    const struct {
        const Texture* texture;
        double x, y, width, height;
    } expected[] = {{rock.get(), 10, 20, 100, 50}, {sail.get(), 0, 0, 30, 20}, {rock.get(), 300, 40, 100, 50}};
    for (int i = 0; i < 3; ++i) {
        const Image& image = *layer->images()[static_cast<std::size_t>(i)];
        EXPECT_EQ(layer->getChildAt(i), &image) << "later entries draw over earlier ones";
        EXPECT_EQ(image.texture(), expected[i].texture);
        EXPECT_EQ(image.x(), expected[i].x);
        EXPECT_EQ(image.y(), expected[i].y);
        EXPECT_EQ(image.width(), expected[i].width) << "sized to its texture";
        EXPECT_EQ(image.height(), expected[i].height);
        EXPECT_TRUE(image.visible());
        EXPECT_EQ(image.blendMode(), platform::scene::BlendMode::AUTO);
    }
    EXPECT_TRUE(layer->isFlattened());
    EXPECT_EQ(factory.imagePool().available(), available - 3);

    const auto empty = make({});
    EXPECT_EQ(empty->numChildren(), 0);
    EXPECT_TRUE(empty->isFlattened());
}

// A container disposed with the layer in it (the world layers at the end of the game) must not take the pooled
// images with it.
TEST_F(BackgroundLayerTest, DisposingGivesItsImagesBackToThePool) {
    const int available = factory.imagePool().available();
    const std::vector<BackgroundEntry> entries = {{"rock", 0, 0}, {"sail", 50, 0}};
    // The layer stays owned here while world only has it as a child, so it can still be examined
    // after world is disposed.
    const auto layer = make(entries);
    platform::scene::Sprite world;
    world.addChild(layer.get());
    // Copied before the disposal because the layer's own list is emptied by it.
    const std::vector<Image*> images = layer->images();

    world.dispose();
    EXPECT_EQ(factory.imagePool().available(), available);
    EXPECT_TRUE(layer->images().empty());
    EXPECT_EQ(layer->numChildren(), 0);
    // A returned image must have no parent left, or its next user would get one still tied to the
    // old layer.
    for (const Image* image : images) EXPECT_EQ(image->parent(), nullptr);
}

}   // namespace
