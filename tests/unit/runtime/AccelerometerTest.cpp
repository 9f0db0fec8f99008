#include "platform/runtime/Accelerometer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace platform::runtime {
namespace {

// Times (ms) of the frames that got a sample, for frames every `frameLength` ms up to `until`.
std::vector<int> sampledFrames(Accelerometer& accelerometer, double frameLength, double until) {
    std::vector<int> times;
    for (double now = frameLength; now <= until + 1e-9; now += frameLength)
        if (accelerometer.sample(now)) times.push_back(static_cast<int>(std::lround(now)));
    return times;
}

TEST(Accelerometer, SamplesAtTheRequestedInterval) {
    struct Case {
        double interval, frameLength, until;
        std::vector<int> times;
    };
    for (const auto& c :
         {Case{1000.0 / 15, 1000.0 / 60, 300, {17, 83, 150, 217, 283}}, Case{50, 20, 200, {20, 80, 120, 180}},
          Case{10, 20, 100, {20, 40, 60, 80, 100}},      // at most one a frame
          Case{100, 250, 1000, {250, 500, 750, 1000}},   // a slow frame rate: no bunching
          Case{0, 20, 200, {}}}) {
        Accelerometer accelerometer(true);
        accelerometer.setRequestedUpdateInterval(c.interval);
        EXPECT_EQ(sampledFrames(accelerometer, c.frameLength, c.until), c.times) << c.interval << "/" << c.frameLength;
    }
}

TEST(Accelerometer, ADeviceWithoutOneNeverSamples) {
    Accelerometer accelerometer(false);
    accelerometer.setRequestedUpdateInterval(50);
    EXPECT_TRUE(sampledFrames(accelerometer, 20, 500).empty());
}

// The game flies up on a positive x (its tilt is -5 x and y grows downwards).
TEST(Accelerometer, UpTiltsPositiveDownNegative) {
    Accelerometer accelerometer(true);
    accelerometer.setRequestedUpdateInterval(1);
    double now = 0;
    auto tilt = [&] { return accelerometer.sample(now += 10)->x; };

    accelerometer.onArrowKey(SDL_SCANCODE_UP, true);
    EXPECT_DOUBLE_EQ(tilt(), Accelerometer::ARROW_TILT);
    accelerometer.onArrowKey(SDL_SCANCODE_DOWN, true);
    EXPECT_DOUBLE_EQ(tilt(), 0);
    accelerometer.onArrowKey(SDL_SCANCODE_UP, false);
    EXPECT_DOUBLE_EQ(tilt(), -Accelerometer::ARROW_TILT);
    accelerometer.onArrowKey(SDL_SCANCODE_DOWN, false);
    EXPECT_DOUBLE_EQ(tilt(), 0);

    accelerometer.onStick(-32767);   // stick pushed up
    EXPECT_DOUBLE_EQ(tilt(), Accelerometer::ARROW_TILT);
    accelerometer.onStick(16384);
    EXPECT_NEAR(tilt(), -Accelerometer::ARROW_TILT / 2, 1e-4);
    accelerometer.onStick(Accelerometer::STICK_DEAD_ZONE - 1);
    EXPECT_DOUBLE_EQ(tilt(), 0);

    accelerometer.setTilt(-0.3);
    EXPECT_DOUBLE_EQ(tilt(), -0.3);
}

}   // namespace
}   // namespace platform::runtime
