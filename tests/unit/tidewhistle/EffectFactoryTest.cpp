/*
 * Checks that effect kinds turn into images cut from the atlas. A small test library supplies the
 * textures, the factory is initialised on top of it, and the images it returns are measured. An
 * image's size identifies its texture, and its pivot has to be the middle of that texture. The
 * factory is a singleton, so it is destroyed after each test and carries nothing into the next.
 */
#include "TestAtlasLibrary.h"

#include "platform/runtime/Singletons.h"
#include "platform/scene/Image.h"
#include "tidewhistle/gameplay/EffectFactory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tidewhistle::EffectFactory;

// The effects' textures in atlas2, each of its own size so that an image shows which one it took.
class EffectFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        library.add("atlas2", {{"coin_collision_effect", 40, 20},
                               {"coin_collision_effect_2", 42, 22},
                               {"coin_collision_effect_3", 44, 24},
                               {"hazard_aura", 60, 30}});
        // The atlas is loaded before the factory's init, so its textures exist by the time the
        // factory is set up.
        library.load();
        EffectFactory::instance().init();
    }
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    TestAtlasLibrary library;
};

TEST_F(EffectFactoryTest, EachKindIsAnImageOfItsTextureCentredOnItsPosition) {
    struct Case {
        std::string_view kind;
        double width, height;
    };
    // The power-up collision shares the 40 x 20 texture of the first coin collision: five kinds,
    // four textures.
    for (const Case c :
         {Case{EffectFactory::COIN_COLLISION_EFFECT_1, 40, 20}, Case{EffectFactory::COIN_COLLISION_EFFECT_2, 42, 22},
          Case{EffectFactory::COIN_COLLISION_EFFECT_3, 44, 24}, Case{EffectFactory::POWER_UP_COLLISION_EFFECT, 40, 20},
          Case{EffectFactory::HAZARD_AURA, 60, 30}}) {
        const auto image = EffectFactory::instance().createObject(std::string(c.kind));
        ASSERT_NE(image->texture(), nullptr) << c.kind;
        EXPECT_DOUBLE_EQ(image->width(), c.width) << c.kind;
        EXPECT_DOUBLE_EQ(image->height(), c.height) << c.kind;
        EXPECT_DOUBLE_EQ(image->pivotX(), c.width / 2) << c.kind;
        EXPECT_DOUBLE_EQ(image->pivotY(), c.height / 2) << c.kind;
    }
}

TEST_F(EffectFactoryTest, AnUnknownKindIsReportedOnceAndGetsAnEmptyImage) {
    testing::internal::CaptureStderr();
    // Both calls run inside one capture and the text is compared whole, so a second report for the
    // same kind would fail.
    const auto first = EffectFactory::instance().createObject("SPARKLE");
    const auto second = EffectFactory::instance().createObject("SPARKLE");
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reported, "EffectFactory: no effect of kind \"SPARKLE\", an empty image stands in\n");
    EXPECT_EQ(first->texture(), nullptr);
    EXPECT_DOUBLE_EQ(second->width(), 0);
}

}   // namespace
