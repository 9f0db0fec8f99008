/*
 * Steps movie clips through time and checks the shown frame, its texture and the number of
 * completions. The fixture owns three textures and hands plain pointers to them to the clips it
 * builds, and it counts completions in a member shared by the clips of one test. Time is fed in by
 * hand, or through a scheduler in the last test. Completion listeners may move the clip while it
 * is still advancing.
 */
#include "platform/scene/MovieClip.h"
#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/ConcreteTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::scene;

namespace {

// Three 10 x 10 frames at 10 fps, the middle one held for 0.3 s.
struct ClipFixture : ::testing::Test {
    // Keeps the textures alive; frames points to the same ones in the same order.
    std::vector<std::unique_ptr<Texture>> owned;
    std::vector<Texture*> frames;
    int completions = 0;

    ClipFixture() {
        for (int i = 0; i < 3; ++i) {
            owned.push_back(Texture::empty(10, 10));
            frames.push_back(owned.back().get());
        }
    }
    void onComplete(Event&) { ++completions; }
    std::unique_ptr<MovieClip> makeClip(bool loop) {
        auto clip = std::make_unique<MovieClip>(frames, 10);
        // At 10 fps a frame lasts 0.1 s, so with this change a pass lasts 0.1 + 0.3 + 0.1 = 0.5 s.
        clip->setFrameDuration(1, 0.3);
        clip->setLoop(loop);
        clip->addEventListener(Event::COMPLETE, this, &ClipFixture::onComplete);
        return clip;
    }
};

}   // namespace

TEST_F(ClipFixture, ShowsEachFrameForItsDuration) {
    struct Step {
        double advance;
        int frame;
        int completions;
    };
    struct Case {
        std::string label;
        bool loop;
        std::vector<Step> steps;
    };
    // Frames start at 0, 0.1 and 0.4; a pass lasts 0.5 s.
    const Case cases[] = {
        {"once", false, {{0.05, 0, 0}, {0.05, 1, 0}, {0.29, 1, 0}, {0.01, 2, 0}, {0.1, 2, 1}, {1, 2, 1}}},
        {"looping", true, {{0.45, 2, 0}, {0.05, 0, 1}, {0.1, 1, 1}, {0.4, 0, 2}, {1.05, 0, 4}}},
    };
    // A frame starts exactly on its boundary: at 0.1 s frame 1 shows. Without looping, the end
    // holds the last frame and completes only once. With looping, the last step of 1.05 s starts
    // at 0, makes two passes and stops 0.05 s into frame 0, so completions go from 2 to 4.
    for (const Case& c : cases) {
        // The count belongs to the fixture and would carry over from the case before.
        completions = 0;
        auto clip = makeClip(c.loop);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            clip->advanceTime(c.steps[i].advance);
            EXPECT_EQ(clip->currentFrame(), c.steps[i].frame) << c.label << " step " << i;
            EXPECT_EQ(completions, c.steps[i].completions) << c.label << " step " << i;
            EXPECT_EQ(clip->texture(), frames[clip->currentFrame()]) << c.label << " step " << i;
        }
    }
}

TEST_F(ClipFixture, PauseHoldsStopRewindsAndPlayResumes) {
    auto clip = makeClip(false);
    clip->advanceTime(0.15);
    clip->pause();
    clip->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    clip->play();
    // Resumes at 0.15 s, as the second spent in pause did not count, and runs past the end.
    clip->advanceTime(1);
    EXPECT_TRUE(clip->isComplete());
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_FALSE(clip->isComplete());
    // Stopping also leaves the clip not playing, so it must be started again.
    clip->play();
    clip->advanceTime(0.1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(ClipFixture, CompletionListenerThatRestartsTheClipWins) {
    auto clip = makeClip(true);
    struct Restarter {
        MovieClip* clip;
        void onComplete(Event&) { clip->setCurrentFrame(1); }
    } restarter{clip.get()};
    clip->addEventListener(Event::COMPLETE, &restarter, &Restarter::onComplete);
    clip->advanceTime(0.6);   // a pass ends at 0.5; the listener jumps to frame 1, the rest of the step is dropped
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(ClipFixture, FpsScalesEveryFrameAndTheSchedulerDrivesTheClip) {
    auto clip = makeClip(false);
    clip->setFps(20);
    // The change of rate scales the custom duration too: 0.3 s becomes 0.15 s, and the pass is
    // halved to 0.25 s.
    EXPECT_DOUBLE_EQ(clip->getFrameDuration(0), 0.05);
    EXPECT_DOUBLE_EQ(clip->getFrameDuration(1), 0.15);
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.25);

    AnimationScheduler scheduler;
    scheduler.add(clip.get());
    scheduler.advanceTime(0.1);
    // Frame 1 now lasts from 0.05 to 0.2 s.
    EXPECT_EQ(clip->currentFrame(), 1);
    clip.reset();   // a destroyed clip leaves its scheduler
    scheduler.advanceTime(0.1);
}
