/*
 * Runs the splash screen through its loading bar and its end, on a virtual clock that moves only
 * when a test asks for a frame. Each frame moves the clock, then the timers, then the stage, and
 * every finish event is noted with the clock's time. The tests therefore compare exact
 * milliseconds without waiting.
 */
#include "tidewhistle/screens/SplashLoadingScreen.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Singletons.h"
#include "platform/runtime/TimerScheduler.h"
#include "platform/scene/Event.h"
#include "platform/scene/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::runtime::Clock;
using tidewhistle::SplashLoadingScreen;

namespace {

// The splash on a stage of the desktop's size, with frames of 10 ms on the virtual clock.
struct SplashTest : ::testing::Test {
    // Both are optional because they can only be made once the runtime has started, and because
    // one test takes them down and makes them again for each of its cases.
    std::optional<platform::scene::Stage> stage;
    std::optional<SplashLoadingScreen> splash;
    std::vector<double> finishedAt;   // ms since start, one entry per EVENT_FINISHED

    void SetUp() override {
        platform::runtime::RuntimeOptions options;
        options.headless = true;
        ASSERT_TRUE(platform::runtime::Runtime::instance().init(options));
        auto& runtime = platform::runtime::Runtime::instance();
        // The runtime has to be up before this, since the stage takes its size from it.
        stage.emplace(runtime.fullScreenWidth(), runtime.fullScreenHeight());
        splash.emplace();
        stage->addChild(&*splash);
        splash->addEventListener(SplashLoadingScreen::EVENT_FINISHED, this, &SplashTest::onFinished);
        splash->load();
    }
    void TearDown() override {
        // The splash goes before the stage it is a child of, and the singletons go last. Resetting
        // an empty optional does nothing, so a second call finds nothing left to destroy here.
        splash.reset();
        stage.reset();
        platform::runtime::Singletons::destroyAll();
    }

    void onFinished(platform::scene::Event&) { finishedAt.push_back(now()); }
    static double now() { return Clock::instance().millisecondsSinceStart(); }

    void frame() {
        // The clock moves first so that the timers see the new time. FRAME is in milliseconds and
        // the stage takes seconds, so 10 becomes 0.01.
        Clock::instance().advance(FRAME);
        platform::runtime::TimerScheduler::instance().update();
        stage->advanceTime(FRAME / 1000);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // The mask and the fill are found by their places 5 and 4 among the children, so a child
    // inserted before them breaks both helpers.
    double maskWidth() const { return splash->getChildAt(5)->width(); }
    double fillWidth() const { return splash->getChildAt(4)->width(); }

    static constexpr double FRAME = 10;
};

}   // namespace

TEST_F(SplashTest, FinishesOnce100MillisecondsAfterTheFirstFrameThatFollowsTheStop) {
    struct Case {
        std::string label;
        std::function<void(SplashLoadingScreen&)> stop;
    };
    const Case cases[] = {
        {"after following a queue",
         [](SplashLoadingScreen& s) {
             s.startListening(7);
             s.stopListening();
         }},
        {"stopped twice",
         [](SplashLoadingScreen& s) {
             s.startListening(7);
             s.stopListening();
             s.stopListening();
         }},
        {"without ever following a queue", [](SplashLoadingScreen& s) { s.stopListening(); }},
    };
    for (const Case& c : cases) {
        // The framework has already set up one splash, so it is taken down before each case gets
        // its own. Without clearing the list, the finish of the case before would be counted
        // again.
        TearDown();
        finishedAt.clear();
        SetUp();
        frames(3);
        c.stop(*splash);
        EXPECT_DOUBLE_EQ(maskWidth(), fillWidth()) << c.label << ": the bar is full at once";
        frame();
        const double firstFrameAfterStop = now();
        // Nine frames bring the time to 90 ms after the first frame that followed the stop, one
        // frame short of the end. The 30 frames after them cover the finish and leave room for an
        // unwanted second one to show.
        frames(9);
        EXPECT_TRUE(finishedAt.empty()) << c.label;
        frames(30);
        ASSERT_EQ(finishedAt.size(), 1u) << c.label;
        EXPECT_DOUBLE_EQ(finishedAt[0] - firstFrameAfterStop, 100) << c.label;
    }
}

TEST_F(SplashTest, TheBarShowsTheProgressShareOfTheFillFromItsLeftEdge) {
    // With a fill of width 0 the comparisons below would hold for any progress.
    ASSERT_GT(fillWidth(), 0);
    EXPECT_DOUBLE_EQ(splash->getChildAt(5)->x(), splash->getChildAt(4)->x());
    for (const double progress : {0.0, 0.25, 1.0}) {
        splash->setProgress(progress);
        EXPECT_DOUBLE_EQ(maskWidth(), fillWidth() * progress) << progress;
    }
    splash->startListening(7);   // a queue the asset manager does not know shows no progress
    splash->setProgress(0.5);
    frame();
    EXPECT_DOUBLE_EQ(maskWidth(), 0);
}
