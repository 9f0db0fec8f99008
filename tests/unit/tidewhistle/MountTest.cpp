/*
 * Exercises a Mount from two sides: the picture layers it builds from a definition, and the sounds
 * it plays when entered and left. MountLayers loads a small atlas and one clip, then checks how
 * position, rotation, alpha and visibility set on the mount reach its back and front layers.
 * MountSounds drives the loop's fades through a scheduler advanced by hand, so volumes can be
 * checked at exact times without waiting. Both fixtures let go of the mount before they destroy
 * the singletons.
 */
#include "SilentSounds.h"
#include "TestAtlasLibrary.h"

#include "ostrane/AssetManager.h"
#include "ostrane/AudioInstance.h"
#include "ostrane/AudioManager.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/mounts/Mount.h"
#include "tidewhistle/mounts/MountDefinition.h"

#include <gtest/gtest.h>

#include <cmath>

using nlohmann::ordered_json;
using platform::scene::AnimationScheduler;
using platform::scene::Sprite;
using tidewhistle::ClipFactory;
using tidewhistle::Mount;
using tidewhistle::MountDefinition;

namespace {

// Layers of atlas2: a body 200 x 100 pivoted at its middle, a wing clip of 120 x 40 frames pivoted at (0, 0).
class MountLayers : public testing::Test {
protected:
    // The clip names its atlas as text, and the lookup passed here resolves that name through the
    // AssetManager; the atlas is therefore loaded before the clips.
    MountLayers() {
        atlases.add("atlas2", {{"body", 200, 100}, {"wing_01", 120, 40}, {"wing_02", 120, 40}});
        atlases.load();
        ClipFactory::instance().load(
            {{"clips",
              {{"clip",
                {{{"id", "WING"}, {"atlas", "atlas2"}, {"textures-prefix", "wing_"}, {"fps", 10}, {"loop", 1}}}}}}},
            [](std::string_view name) { return ostrane::AssetManager::instance().getTextureAtlasByName(name); });
    }
    // Members are destroyed after this body has run, so the mount has to give up its layers here,
    // while the singletons still exist.
    ~MountLayers() override {
        mount.dispose();
        platform::runtime::Singletons::destroyAll();
    }

    static MountDefinition definition(std::vector<ordered_json> back, std::vector<ordered_json> front) {
        MountDefinition made;
        made.back = std::move(back);
        made.front = std::move(front);
        return made;
    }
    // Pivots are given as fractions of the picture's size and the rotation in radians: 0.5 and 0.5
    // on the 200 x 100 body become the point (100, 50).
    static ordered_json body(double rotation = 0) {
        return {{"texture", "body"}, {"atlas", "atlas2"}, {"pivotX", 0.5}, {"pivotY", 0.5}, {"rotation", rotation}};
    }
    static ordered_json wing() { return {{"clip", "WING"}}; }

    TestAtlasLibrary atlases;
    Mount mount;
};

TEST_F(MountLayers, BuildsBackThenFrontLayersSkippingLayersWithoutAPicture) {
    // The second back layer has an atlas but neither a texture nor a clip, so one back layer is
    // left of the two.
    mount.init(definition({body(), {{"atlas", "atlas2"}}}, {wing()}));
    ASSERT_EQ(mount.back().size(), 1u);
    ASSERT_EQ(mount.front().size(), 1u);
    EXPECT_EQ(mount.back()[0].graphic->pivotX(), 100);
    EXPECT_EQ(mount.back()[0].graphic->pivotY(), 50);
    EXPECT_FALSE(mount.back()[0].graphic->touchable());
    EXPECT_FALSE(mount.front()[0].graphic->touchable());
}

TEST_F(MountLayers, ItsBoxIsTheUnionOfTheLayersAtTheOriginWithTheirPivotsAndRotations) {
    struct Case {
        std::vector<ordered_json> back, front;
        double width, height;
    };
    // A turned rectangle's box is width * cos + height * sin wide. At a quarter of pi both factors
    // are half the root of 2, which gives 141.42 + 70.71 = 212.13, and the height comes out the
    // same.
    const double turned = 100 * std::sqrt(2.0) + 50 * std::sqrt(2.0);   // 200 x 100 turned by a quarter of pi
    // Around its pivot the body covers -100 to 100 by -50 to 50, while the wing covers 0 to 120 by
    // 0 to 40. Their union runs from -100 to 120 across and stays within the body's height, hence
    // 220 x 100. A mount without layers has an empty box.
    for (const Case& c : {Case{{body()}, {}, 200, 100}, Case{{body()}, {wing()}, 220, 100}, Case{{}, {wing()}, 120, 40},
                          Case{{body(std::acos(-1.0) / 4)}, {}, turned, turned}, Case{{}, {}, 0, 0}}) {
        Mount made;
        made.init(definition(c.back, c.front));
        EXPECT_NEAR(made.width(), c.width, 1e-9) << c.back.size() << " " << c.front.size();
        EXPECT_NEAR(made.height(), c.height, 1e-9) << c.back.size() << " " << c.front.size();
        made.dispose();
    }
}

TEST_F(MountLayers, PlacementTurningShowingAndFadingReachEveryLayerOverItsBaseRotation) {
    mount.init(definition({body(0.3)}, {wing()}));
    mount.setX(40);
    mount.setY(-25);
    mount.setRotation(0.5);
    mount.setVisible(false);
    mount.setAlpha(0.25);
    for (const auto* list : {&mount.back(), &mount.front()}) {
        for (const tidewhistle::MountGraphic& layer : *list) {
            EXPECT_EQ(layer.graphic->x(), 40);
            EXPECT_EQ(layer.graphic->y(), -25);
            // The body has a base of 0.3 and ends at 0.8; the wing's definition gives no rotation,
            // and its base is read from the layer itself.
            EXPECT_NEAR(layer.graphic->rotation(), layer.rotation + 0.5, 1e-12);
            EXPECT_FALSE(layer.graphic->visible());
            EXPECT_EQ(layer.graphic->alpha(), 0.25);
        }
    }
    // Turning the mount leaves the stored base alone, and the mount reports its own angle without
    // any layer's base.
    EXPECT_EQ(mount.back()[0].rotation, 0.3);
    EXPECT_EQ(mount.rotation(), 0.5);
}

TEST_F(MountLayers, IsAddedBackFirstAndFoundAtAnyDepthUntilRemoved) {
    mount.init(definition({body(), body()}, {wing()}));
    Sprite world, layer;
    world.addChild(&layer);
    // The layers will hang two levels below world, so a search of its direct children would not
    // find them.
    EXPECT_FALSE(mount.contained(world));
    mount.addToContainer(layer);
    ASSERT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(layer.getChildAt(0), mount.back()[0].graphic.get());
    EXPECT_EQ(layer.getChildAt(1), mount.back()[1].graphic.get());
    EXPECT_EQ(layer.getChildAt(2), mount.front()[0].graphic.get());
    EXPECT_TRUE(mount.contained(world));
    mount.removeFromContainer(layer);
    EXPECT_EQ(layer.numChildren(), 0);
    EXPECT_FALSE(mount.contained(world));
}

TEST_F(MountLayers, AdvancesItsClipsAndDisposingLeavesNoLayer) {
    mount.init(definition({body()}, {wing()}));
    // A layer defined by a clip is held through the same graphic pointer as a still picture; the
    // cast reaches the frame counter.
    auto* clip = dynamic_cast<platform::scene::MovieClip*>(mount.front()[0].graphic.get());
    ASSERT_NE(clip, nullptr);
    // At 10 frames a second a frame lasts 0.1 s, so 0.15 s falls into the second one, index 1.
    mount.advanceTime(0.15);
    EXPECT_EQ(clip->currentFrame(), 1);
    // The fixture's destructor disposes the mount once more, so disposing twice has to work.
    mount.dispose();
    EXPECT_TRUE(mount.back().empty());
    EXPECT_TRUE(mount.front().empty());
    EXPECT_EQ(mount.width(), 0);
    mount.advanceTime(1);   // no clip is left to advance
}

// A looping "wind" and a one-shot "call" of a quarter of a second each, played silent.
class MountSounds : public testing::Test {
protected:
    // The loading stands in SetUp because a fatal assertion needs a function that returns void,
    // which a constructor is not.
    void SetUp() override { ASSERT_TRUE(loadSilentSounds(folder, {{"wind", true}, {"call"}})); }
    // The mount may still hold a loop instance, so it goes before the audio manager does.
    void TearDown() override {
        mount.reset();
        platform::runtime::Singletons::destroyAll();
    }

    // Replaces any earlier mount of the test. The id -1 stands for no loop sound; the enter sound
    // is set either way.
    void make(bool withLoop) {
        MountDefinition definition;
        definition.enterSound = audio.getAudioItemId("call");
        definition.loopSound = withLoop ? audio.getAudioItemId("wind") : -1;
        mount = std::make_unique<Mount>();
        mount->init(definition);
    }

    testsupport::TemporaryDirectory folder;
    ostrane::AudioManager& audio = ostrane::AudioManager::instance();
    AnimationScheduler scheduler;
    std::unique_ptr<Mount> mount;
};

TEST_F(MountSounds, TheLoopFadesInOnEnterAndOutOnExitThenStops) {
    make(true);
    mount->playEnterSound(2, scheduler);
    // Holding its own share of the instance lets the test ask for its state after the mount has
    // let go of it.
    const std::shared_ptr<ostrane::AudioInstance> loop = mount->loopSound();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->volume(), 0);
    scheduler.advanceTime(1);
    EXPECT_NEAR(loop->volume(), 0.5, 1e-9);
    scheduler.advanceTime(1);
    EXPECT_NEAR(loop->volume(), 1, 1e-9);
    // The fade out takes 2 s from full volume: 0.5 s removes a quarter and leaves 0.75. The loop
    // keeps playing until the volume has reached 0.
    mount->playExitSound(2, scheduler);
    scheduler.advanceTime(0.5);
    EXPECT_NEAR(loop->volume(), 0.75, 1e-9);
    EXPECT_TRUE(loop->playing());
    scheduler.advanceTime(1.5);
    EXPECT_NEAR(loop->volume(), 0, 1e-9);
    EXPECT_FALSE(loop->playing());
}

TEST_F(MountSounds, AnEnterDuringTheFadeOutStopsTheOldLoopAndFadesInANewOne) {
    make(true);
    mount->playEnterSound(1, scheduler);
    const std::shared_ptr<ostrane::AudioInstance> first = mount->loopSound();
    scheduler.advanceTime(1);
    mount->playExitSound(2, scheduler);
    scheduler.advanceTime(0.5);
    // The first loop is a quarter into its fade out. Entering again does not turn that fade around
    // but ends the old instance and starts another.
    mount->playEnterSound(2, scheduler);
    EXPECT_FALSE(first->playing());
    ASSERT_NE(mount->loopSound(), first);
    // The interrupted fade out had 1.5 s left. Advancing 2 s passes that moment, so the check
    // below also shows that the old fade's end does not stop the new loop.
    scheduler.advanceTime(2);
    EXPECT_NEAR(mount->loopSound()->volume(), 1, 1e-9);
    EXPECT_TRUE(mount->loopSound()->playing());
}

TEST_F(MountSounds, StopCutsTheLoopAtOnceAndExitOrStopWithoutALoopDoNothing) {
    make(true);
    mount->playExitSound(2, scheduler);   // no loop started yet
    mount->stopSounds(scheduler);
    // With no loop to fade, the exit must leave nothing in the scheduler under this mount.
    EXPECT_FALSE(scheduler.contains(mount.get()));
    mount->playEnterSound(2, scheduler);
    const std::shared_ptr<ostrane::AudioInstance> loop = mount->loopSound();
    mount->stopSounds(scheduler);
    EXPECT_FALSE(loop->playing());
    EXPECT_EQ(mount->loopSound(), nullptr);
    // Leaving after a stop must not bring the loop back, even once the fade's time has passed.
    mount->playExitSound(2, scheduler);
    scheduler.advanceTime(2);
    EXPECT_EQ(mount->loopSound(), nullptr);

    // From here on the definition has no loop: entering leaves loopSound null, and leaving or
    // stopping has to cope with that.
    make(false);
    mount->playEnterSound(2, scheduler);
    EXPECT_EQ(mount->loopSound(), nullptr);
    mount->playExitSound(2, scheduler);
    mount->stopSounds(scheduler);
}

}   // namespace
