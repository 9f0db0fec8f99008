/*
 * Takes the runtime through complete runs and compares what an application listener was told with
 * exact lists. A test fills in the options, calls init() and then run() with a listener that
 * stamps its calls with the current frame; input scripts, scripted alert answers and screenshots
 * stand in for a user and a screen. Headless runs use a virtual clock, so frame numbers and times
 * come out the same on any machine. The runtime and its helpers are singletons, so the fixture
 * destroys them around each test.
 */
#include "platform/runtime/Runtime.h"

#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/NativeAlert.h"
#include "platform/runtime/Timer.h"
#include "support/TemporaryDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

// Writes down every call it gets as "<frame> <what>"; calls before the first frame have frame 0.
class RecordingListener : public ApplicationListener {
public:
    std::vector<std::string> calls;
    std::vector<double> frameLengths;

    void onActivate() override { record("activate"); }
    void onDeactivate() override { record("deactivate"); }
    void onInvoke() override { record("invoke"); }
    void onBackKey() override { record("back"); }
    void onResize(int width, int height) override { record("resize " + pair(width, height)); }
    // Frames go into a list of their own, so that `calls` holds events only and stays short enough
    // to compare whole.
    void onFrame(double elapsedSeconds) override { frameLengths.push_back(elapsedSeconds); }
    void onTouch(TouchPhase phase, float x, float y) override {
        // Indexed by the phase's numeric value, so the names must stay in the order of TouchPhase.
        static const char* names[] = {"began", "moved", "stationary", "ended", "hover"};
        record(std::string("touch ") + names[static_cast<int>(phase)] + " " + pair(x, y));
    }
    // Four characters keep two decimals of a tilt from 0 up to below 10: 0.25 is "0.250000" and
    // becomes "0.25".
    void onAccelerometer(double x, double, double) override { record("tilt " + std::to_string(x).substr(0, 4)); }
    // Answers for `tap-name` in input scripts; the script's tap then lands on the point returned
    // here.
    std::optional<SDL_FPoint> locateTouchable(std::string_view name) override {
        return name == "playButton" ? std::optional<SDL_FPoint>({568, 500}) : std::nullopt;
    }
    void onQuit() override { record("quit"); }

    void record(const std::string& what) { calls.push_back(std::to_string(Runtime::instance().frame()) + " " + what); }

private:
    // Rounding gives whole numbers to compare and turns a negative zero into "0".
    static std::string pair(double a, double b) {
        return std::to_string(std::lround(a)) + "," + std::to_string(std::lround(b));
    }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { Singletons::destroyAll(); }
    void TearDown() override { Singletons::destroyAll(); }

    // With 0 frames the run has no end of its own, and the listener has to call exit().
    RuntimeOptions headless(int frames) {
        RuntimeOptions options;
        options.headless = true;
        options.frames = frames;
        return options;
    }

    // Has to be called before init(), which already reads and checks the script. A second call in
    // one test overwrites the first script.
    std::filesystem::path script(const std::string& text) {
        auto file = directory / "input.txt";
        std::ofstream(file) << text;
        return file;
    }

    testsupport::TemporaryDirectory directory;
};

TEST_F(RuntimeTest, HeadlessRunsExactlyTheFramesAskedOnAVirtualClock) {
    auto& runtime = Runtime::instance();
    ASSERT_TRUE(runtime.init(headless(90)));
    runtime.setFrameRate(30);
    RecordingListener listener;
    EXPECT_EQ(runtime.run(listener), 0);

    ASSERT_EQ(listener.frameLengths.size(), 90u);
    for (double length : listener.frameLengths) ASSERT_DOUBLE_EQ(length, 1.0 / 30);
    // 90 frames of 1/30 s make 3000 ms on the virtual clock, however long the run really took.
    EXPECT_NEAR(runtime.millisecondsSinceStart(), 3000, 1e-6);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"0 resize 1136,640", "0 invoke", "0 activate", "90 deactivate", "90 quit"}));
    // No screenshot was asked for, so a headless run creates no renderer.
    EXPECT_EQ(runtime.renderer(), nullptr);
}

TEST_F(RuntimeTest, ExitEndsTheLoopThroughTheQuitPathWithItsStatus) {
    struct StopAtFive : RecordingListener {
        void onFrame(double) override {
            if (Runtime::instance().frame() == 5) Runtime::instance().exit(3);
        }
    } listener;
    ASSERT_TRUE(Runtime::instance().init(headless(0)));
    EXPECT_EQ(Runtime::instance().run(listener), 3);
    // The frame number stays at 5: no further frame starts after exit(3), yet the listener still
    // gets its deactivate and quit.
    EXPECT_EQ(listener.calls.back(), "5 quit");
    EXPECT_EQ(listener.calls[listener.calls.size() - 2], "5 deactivate");
}

TEST_F(RuntimeTest, InputScriptEventsArriveOnTheirFrames) {
    auto options = headless(12);
    options.device = "iphone";
    // A tap takes two frames: it begins on frame 2 and ends on frame 3. Frame 6 has no line, so
    // the finger held since frame 4 reports itself as stationary. By frame 8 nothing is pressed,
    // so a move is a hover.
    options.inputFile = script("2 tap 100 200\n"
                               "4 press 10 10\n5 move 20 30\n7 release 20 30\n"
                               "8 move 5000 -0\n"   // off the stage: kept on its edge
                               "9 tap-name playButton\n"
                               "10 back\n10 deactivate\n11 activate\n11 resize 800 480\n");
    ASSERT_TRUE(Runtime::instance().init(options));
    RecordingListener listener;
    Runtime::instance().run(listener);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"0 resize 1136,640", "0 invoke", "0 activate", "2 touch began 100,200",
                                        "3 touch ended 100,200", "4 touch began 10,10", "5 touch moved 20,30",
                                        "6 touch stationary 20,30", "7 touch ended 20,30", "8 touch hover 1136,0",
                                        "9 touch began 568,500", "10 touch ended 568,500", "10 back", "10 deactivate",
                                        "11 activate", "11 resize 800,480", "12 deactivate", "12 quit"}));
    // The scripted resize changes the runtime's own size as well as telling the listener.
    EXPECT_EQ(Runtime::instance().fullScreenWidth(), 800);
}

TEST_F(RuntimeTest, ABadInputScriptStopsInitWithItsLine) {
    auto options = headless(5);
    // The first line is valid, so the message must count lines to name the second.
    options.inputFile = script("1 back\n2 wave\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Runtime::instance().init(options));
    auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("input.txt:2: unknown verb 'wave'"), std::string::npos) << err;
}

TEST_F(RuntimeTest, AccelerometerSamplesFollowTheRequestAndTheScriptedTilt) {
    auto options = headless(8);
    options.device = "android-hd";
    options.inputFile = script("3 tilt 0.25\n");
    auto& runtime = Runtime::instance();
    ASSERT_TRUE(runtime.init(options));
    runtime.setFrameRate(50);
    // At 50 frames a second a frame lasts 20 ms, so 40 ms gives samples on frames 1, 3, 5 and 7.
    runtime.accelerometer().setRequestedUpdateInterval(40);   // every other frame
    RecordingListener listener;
    runtime.run(listener);
    std::vector<std::string> samples;
    for (const auto& call : listener.calls)
        if (call.find("tilt") != std::string::npos) samples.push_back(call);
    // The sample on frame 1 comes before any tilt and reads 0; the tilt set on frame 3 then holds
    // until the end.
    EXPECT_EQ(samples, (std::vector<std::string>{"1 tilt 0.00", "3 tilt 0.25", "5 tilt 0.25", "7 tilt 0.25"}));
}

// Timers, main-thread tasks and alerts all run between frames on the virtual clock.
TEST_F(RuntimeTest, TimersTasksAndAlertsRunBetweenFrames) {
    struct Driver : RecordingListener {
        Timer timer{100, 2};
        // Everything is started inside frame 1, so the earliest it can run is before frame 2,
        // whose number the records carry.
        void onFrame(double) override {
            int frame = Runtime::instance().frame();
            if (frame == 1) {
                timer.onTick([this] { record("tick"); });
                timer.start();
                MainThreadQueue::instance().post([this] { record("task"); });
                NativeAlert::instance().setScriptedChoice(1);
                NativeAlert::instance().show("Quit?", "Leave the sea?", {"Yes", "No"},
                                             [this](int chosen) { record("alert " + std::to_string(chosen)); });
            }
        }
    } listener;
    ASSERT_TRUE(Runtime::instance().init(headless(30)));
    Runtime::instance().setFrameRate(20);   // 50 ms frames
    Runtime::instance().run(listener);
    // The 100 ms timer needs two 50 ms frames per tick, so it ticks on frames 3 and 5; its count
    // of 2 then keeps it silent for the remaining frames.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"0 resize 1136,640", "0 invoke", "0 activate", "2 task",
                                                        "2 alert 1", "3 tick", "5 tick", "30 deactivate", "30 quit"}));
}

TEST_F(RuntimeTest, AScreenshotHoldsWhatWasRendered) {
    struct Painter : RecordingListener {
        void onRender(SDL_Renderer* renderer) override {
            SDL_SetRenderDrawColor(renderer, 255, 128, 0, 255);
            SDL_Rect rect{100, 50, 200, 100};
            SDL_RenderFillRect(renderer, &rect);
            record("render");
        }
    } listener;
    auto options = headless(4);
    options.device = "android-small";
    // Each entry pairs a file with the frame to capture. Asking for one is also what makes a
    // headless run create a renderer.
    options.screenshots = {{directory / "frame3.png", 3}};
    ASSERT_TRUE(Runtime::instance().init(options));
    ASSERT_NE(Runtime::instance().renderer(), nullptr);
    EXPECT_EQ(Runtime::instance().run(listener), 0);
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "3 render"), 1);
    // The six are resize, invoke, activate, one render, deactivate and quit.
    EXPECT_EQ(listener.calls.size(), 6u) << "only the screenshot's frame is rendered";

    SDL_Surface* loaded = IMG_Load((directory / "frame3.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // PNG loading may yield another pixel layout; after conversion each pixel is one 32-bit
    // 0xAARRGGBB value.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(image->w, 800);
    EXPECT_EQ(image->h, 480);
    // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel
    // instead of using the width.
    auto pixel = [image](int x, int y) { return static_cast<const Uint32*>(image->pixels)[y * image->pitch / 4 + x]; };
    // (150, 75) lies inside the rectangle, which spans x 100 to 299 and y 50 to 149; (10, 10) lies
    // outside and shows the black background.
    EXPECT_EQ(pixel(150, 75), 0xFFFF8000u);
    EXPECT_EQ(pixel(10, 10), 0xFF000000u);
    SDL_FreeSurface(image);
    SDL_FreeSurface(loaded);
}

// A script's resize draws the new stage scaled down into the screenshot, or at its own size in its middle, never
// blown up: at `resize 1 1` the software renderer was asked for pictures of hundreds of gigabytes.
TEST_F(RuntimeTest, AResizedStageIsNeverDrawnLargerThanItsOwnPixels) {
    struct Case {
        int width, height;
        int shownWidth, shownHeight;   // the stage's part of the 800 x 480 screenshot
    };
    // 1600 x 480 is too wide for 800 and is halved on both axes to 800 x 240. 400 x 100 would fit
    // enlarged but keeps its size, leaving margins of 200 and 190 pixels.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{2, 2, 2, 2}, Case{400, 100, 400, 100}, Case{1600, 480, 800, 240},
                          Case{800, 480, 800, 480}}) {
        // The fixture cleans up only between tests, so each case needs this to start with a new
        // runtime.
        Singletons::destroyAll();
        struct StageFiller : RecordingListener {
            int width = 0, height = 0;
            float scale = 0;
            void onResize(int w, int h) override { width = w, height = h; }
            void onRender(SDL_Renderer* renderer) override {
                SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
                const SDL_Rect stage{0, 0, width, height};
                SDL_RenderFillRect(renderer, &stage);
                SDL_RenderGetScale(renderer, &scale, &scale);
            }
        } listener;
        auto options = headless(2);
        options.device = "android-small";
        // The resize comes on frame 1 and the screenshot on frame 2, so the picture is taken with
        // the new stage size in place.
        options.inputFile = script("1 resize " + std::to_string(c.width) + " " + std::to_string(c.height) + "\n");
        options.screenshots = {{directory / "resized.png", 2}};
        ASSERT_TRUE(Runtime::instance().init(options));
        EXPECT_EQ(Runtime::instance().run(listener), 0);
        EXPECT_LE(listener.scale, 1) << c.width << "x" << c.height;

        SDL_Surface* loaded = IMG_Load((directory / "resized.png").c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        // The count and the top left corner together place the filled stage. Both corner values
        // start past the image's last pixel, so the first red pixel found always lowers them.
        int red = 0, left = image->w, top = image->h;
        for (int y = 0; y < image->h; ++y)
            for (int x = 0; x < image->w; ++x)
                if (static_cast<const Uint32*>(image->pixels)[y * image->pitch / 4 + x] == 0xFFFF0000u) {
                    ++red;
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
        EXPECT_EQ(red, c.shownWidth * c.shownHeight) << c.width << "x" << c.height;
        // Integer division rounds odd margins down: a 1 x 1 stage sits at x = 799 / 2 = 399 and y
        // = 479 / 2 = 239.
        EXPECT_EQ(left, (800 - c.shownWidth) / 2) << c.width << "x" << c.height;   // in the middle
        EXPECT_EQ(top, (480 - c.shownHeight) / 2) << c.width << "x" << c.height;
        SDL_FreeSurface(image);
        SDL_FreeSurface(loaded);
    }
}

TEST_F(RuntimeTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    auto options = headless(2);
    // Nothing creates `missing-dir`, so the write fails during the run; init() still succeeds, and
    // the failure shows in the run's status.
    options.screenshots = {{directory / "missing-dir" / "shot.png", 1}};
    ASSERT_TRUE(Runtime::instance().init(options));
    RecordingListener listener;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Runtime::instance().run(listener), 1);
    auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write the screenshot"), std::string::npos) << err;
}

// The desktop path on SDL's offscreen driver, which reports a 1024x768 desktop; software pixels, so no GL
// driver is loaded.
TEST_F(RuntimeTest, TheWindowFitsTheDesktopAndTheStageKeepsTheProfileSize) {
    // These must be set before init(), which starts SDL and with it the choice of drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    RuntimeOptions options;
    options.frames = 2;
    options.device = "ipad";
    options.dataDir = directory / "data";
    bool started = Runtime::instance().init(options, AppIdentity{"makers", "demo", "Demo Game", "", "2.3.4"});
    // Cleared before the assertion, which leaves the test on failure and would pass the settings
    // on to later tests.
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"}) unsetenv(name);
    ASSERT_TRUE(started);

    SDL_Renderer* renderer = Runtime::instance().renderer();
    ASSERT_NE(renderer, nullptr);
    int width = 0, height = 0, stageWidth = 0, stageHeight = 0;
    // The window's size is what fits the desktop, while the renderer's logical size is the stage
    // the application draws on.
    SDL_GetWindowSize(SDL_RenderGetWindow(renderer), &width, &height);
    SDL_RenderGetLogicalSize(renderer, &stageWidth, &stageHeight);
    EXPECT_EQ(width, 921);   // 90% of 1024, keeping 2048x1536's aspect
    // Stage and desktop are both 4:3, so one scale of 0.45 reaches both limits: 2048 x 0.45 =
    // 921.6 and 1536 x 0.45 = 691.2, with the fractions dropped.
    EXPECT_EQ(height, 691);
    EXPECT_EQ(stageWidth, 2048);
    EXPECT_EQ(stageHeight, 1536);
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_RenderGetWindow(renderer)), "Demo Game (ipad)") << "named by the application";

    struct Asker : RecordingListener {
        void onFrame(double) override {
            if (Runtime::instance().frame() == 1)   // no message box on this driver: the scripted choice answers
                NativeAlert::instance().show("Buy?", "100 pearls", {"Buy", "Cancel"},
                                             [this](int chosen) { record("alert " + std::to_string(chosen)); });
        }
    } listener;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Runtime::instance().run(listener), 0);
    ::testing::internal::GetCapturedStderr();
    // No choice was scripted and show() got no safe choice, so the answer is 0. It arrives before
    // the second and last frame.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"0 resize 2048,1536", "0 invoke", "0 activate", "2 alert 0",
                                                        "2 deactivate", "2 quit"}));
}

TEST_F(RuntimeTest, HeadlessDataLivesInAFreshDirectoryUnlessOneIsGiven) {
    auto& runtime = Runtime::instance();
    ASSERT_TRUE(runtime.init(headless(1), AppIdentity{"makers", "demo", "Demo Game", "", ""}));
    EXPECT_EQ(runtime.options().assetsDir.filename(), "assets") << "next to the executable by default";
    // A copy of the path, which is still needed after the runtime that made the directory is gone.
    auto temporary = runtime.dataDir();
    EXPECT_EQ(temporary.filename().string().rfind("demo-", 0), 0u) << "named after the application: " << temporary;
    EXPECT_TRUE(std::filesystem::is_directory(temporary));
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
    // Destroying the runtime removes its temporary directory. It also ends the `runtime` reference
    // above, so the lines below ask for the instance again.
    Singletons::destroyAll();
    EXPECT_FALSE(std::filesystem::exists(temporary));

    auto options = headless(1);
    // This directory does not exist yet; init() has to create it.
    options.dataDir = directory / "saves";
    ASSERT_TRUE(Runtime::instance().init(options));
    EXPECT_EQ(Runtime::instance().dataDir(), directory / "saves");
    EXPECT_TRUE(std::filesystem::is_directory(directory / "saves"));
}

}   // namespace
}   // namespace platform::runtime
