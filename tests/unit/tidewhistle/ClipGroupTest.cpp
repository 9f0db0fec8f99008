/*
 * Checks a group that holds several clips of one figure under ids and shows one at a time.
 * Activating an id starts that clip from its first frame and may name a follow-up, which takes
 * over when the clip completes its first pass. Time reaches the clips through the group, so the
 * tests step the group and read each clip's frame. The clips belong to the fixture, not to the
 * group, and disposing the group makes it forget them without detaching them.
 */
#include "tidewhistle/display/ClipGroup.h"

#include "platform/scene/ConcreteTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::scene::MovieClip;
using platform::scene::Rectangle;
using platform::scene::Texture;
using tidewhistle::ClipGroup;

namespace {

// A figure with a jump that plays once (two frames of 0.1 s), a looping jump and a run (both three frames).
class ClipGroupTest : public ::testing::Test {
protected:
    ClipGroupTest() {
        // The textures have to exist before the clips are built, as the helper below takes them
        // from this list.
        for (int i = 0; i < 3; ++i) frames.push_back(Texture::empty(30, 60));
        jump = clip(2, false);
        loopJump = clip(3, true);
        run = clip(3, true);
        group.addClip("JUMP", jump.get());
        group.addClip("LOOP_JUMP", loopJump.get());
        group.addClip("RUN", run.get());
    }

    // Uses the first textures of the shared list, so the count may not exceed 3. At 10 frames a
    // second each frame lasts 0.1 s.
    std::unique_ptr<MovieClip> clip(int count, bool loop) {
        std::vector<Texture*> textures;
        for (int i = 0; i < count; ++i) textures.push_back(frames[i].get());
        auto made = std::make_unique<MovieClip>(textures, 10);
        made->setLoop(loop);
        return made;
    }

    // Declared before the clips, so the textures are destroyed after the clips that point to them.
    std::vector<std::unique_ptr<platform::scene::ConcreteTexture>> frames;
    std::unique_ptr<MovieClip> jump, loopJump, run;   // declared before the group, so they outlive it
    ClipGroup group;
};

TEST_F(ClipGroupTest, ShowsOneClipAtATimeAndAnimatesOnlyThatOne) {
    for (MovieClip* c : {jump.get(), loopJump.get(), run.get()}) {
        EXPECT_FALSE(c->visible());
        EXPECT_FALSE(c->touchable());
        EXPECT_EQ(c->parent(), &group);
    }
    EXPECT_EQ(group.activeClip(), nullptr);

    group.setActiveClip("RUN");
    // 0.15 s falls within the second frame, which runs from 0.1 to 0.2 s.
    group.advanceTime(0.15);
    EXPECT_EQ(group.activeClip(), run.get());
    EXPECT_EQ(group.activeClipId(), "RUN");
    EXPECT_EQ(run->currentFrame(), 1);
    EXPECT_EQ(loopJump->currentFrame(), 0) << "a hidden clip does not advance";

    group.setActiveClip("LOOP_JUMP");
    EXPECT_FALSE(run->visible());
    EXPECT_TRUE(loopJump->visible());
    group.advanceTime(0.1);
    EXPECT_EQ(run->currentFrame(), 1);
    EXPECT_EQ(loopJump->currentFrame(), 1);
}

TEST_F(ClipGroupTest, SettingTheActiveClipAgainRestartsIt) {
    group.setActiveClip("RUN");
    group.advanceTime(0.25);
    ASSERT_EQ(run->currentFrame(), 2);
    // Asking for the clip already shown is not ignored: it goes back from its third frame to the
    // first.
    group.setActiveClip("RUN");
    EXPECT_EQ(run->currentFrame(), 0);
    EXPECT_TRUE(run->visible());
}

TEST_F(ClipGroupTest, AFollowUpTakesOverOnceAfterTheFirstPass) {
    group.setActiveClip("RUN");
    group.advanceTime(0.15);
    // The run is cut off halfway through a frame, and none of its elapsed time carries over: the
    // jump gets its full 0.2 s.
    group.setActiveClip("JUMP", "LOOP_JUMP");
    EXPECT_EQ(jump->currentFrame(), 0);
    group.advanceTime(0.1);
    EXPECT_EQ(group.activeClipId(), "JUMP");

    group.advanceTime(0.1);   // the jump's last frame runs out
    EXPECT_EQ(group.activeClipId(), "LOOP_JUMP");
    EXPECT_FALSE(jump->visible());
    EXPECT_TRUE(loopJump->visible());
    EXPECT_EQ(loopJump->currentFrame(), 0) << "the follow-up starts at its first frame";

    group.advanceTime(0.35);   // one whole pass of the looping follow-up and a bit
    EXPECT_EQ(group.activeClipId(), "LOOP_JUMP") << "its own completion changes nothing";
    // A pass takes 0.3 s, and the remaining 0.05 s lies within the first frame again.
    EXPECT_EQ(loopJump->currentFrame(), 0);
}

TEST_F(ClipGroupTest, ANewClipBeforeTheEndDropsThePendingFollowUp) {
    group.setActiveClip("JUMP", "LOOP_JUMP");
    group.advanceTime(0.1);
    group.setActiveClip("RUN");
    // Goes well past 0.2 s, when the jump would have ended and called up its follow-up.
    group.advanceTime(0.5);
    EXPECT_EQ(group.activeClipId(), "RUN");

    group.setActiveClip("JUMP");   // again, without a follow-up: it rests on its last frame
    group.advanceTime(0.5);
    EXPECT_EQ(group.activeClipId(), "JUMP");
    EXPECT_TRUE(jump->isComplete());
}

TEST_F(ClipGroupTest, BoundsDimensionsAreThoseOfTheClipWhenItWasAdded) {
    auto big = clip(1, false);
    big->setScale(2);
    big->setPivotX(15);
    group.addClip("BIG", big.get());
    // Changed after the adding, so these must not show in the result. The size recorded is the 30
    // x 60 texture at scale 2, which is 60 x 120.
    big->setScale(3);
    big->setRotation(1);

    Rectangle bounds{7, 9, 0, 0};
    group.updateBoundsDim(bounds);
    EXPECT_EQ(bounds, (Rectangle{7, 9, 0, 0})) << "nothing without an active clip";
    group.setActiveClip("BIG");
    group.updateBoundsDim(bounds);
    // Only the width and height are written; the caller's position of 7, 9 is kept.
    EXPECT_EQ(bounds, (Rectangle{7, 9, 60, 120}));
    // The big clip is local to this test and is destroyed before the group, so the group has to
    // forget it first.
    group.dispose();
}

TEST_F(ClipGroupTest, AnUnknownIdKeepsTheShownClipAndDisposeForgetsEveryClip) {
    group.setActiveClip("RUN", "JUMP");
    testing::internal::CaptureStderr();
    group.setActiveClip("SWIM");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no clip \"SWIM\""), std::string::npos);
    EXPECT_EQ(group.activeClip(), run.get());

    group.dispose();
    EXPECT_EQ(group.activeClip(), nullptr);
    EXPECT_FALSE(group.activeClipId());
    EXPECT_TRUE(group.clips().empty());
    EXPECT_EQ(run->parent(), &group) << "the clips stay attached";
    // With no active clip left, time passed to the group moves nothing, even though the run is
    // still its child.
    group.advanceTime(1);
    EXPECT_EQ(run->currentFrame(), 0);
}

}   // namespace
