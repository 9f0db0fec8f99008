#pragma once
#include <chrono>

namespace platform::runtime {

class Clock;

// Sets the pace of the frame loop. On virtual time each frame moves the clock by exactly one frame length; on
// real time the pacer measures the frames and sleeps away what is left of each, our own frame limiter, where the
// display's vsync does not already hold the frames to the rate.
class FramePacer {
public:
    explicit FramePacer(Clock& clock);

    void setFrameRate(double framesPerSecond);   // from 0.01 to 1000; other values are reported and ignored
    double frameRate() const { return _frameRate; }

    // The display's rate when presents wait for its refresh (0: they do not); frames at that rate or faster are
    // then paced by the presents alone, and the limiter only holds slower frame rates back.
    void setVsyncRate(double framesPerSecond) { _vsyncRate = framesPerSecond; }
    bool limits() const;   // whether endFrame waits on real time

    double beginFrame();   // seconds since the last frame began; the first frame counts one frame length
    void endFrame();       // real time: waits until the next frame is due, unless vsync paces the frames

    static constexpr double MINIMUM_FRAME_RATE = 0.01;
    static constexpr double MAXIMUM_FRAME_RATE = 1000;

private:
    using Steady = std::chrono::steady_clock;

    Clock& _clock;
    double _frameRate = 60;
    double _vsyncRate = 0;
    bool _started = false;
    Steady::time_point _frameStart;
};

}   // namespace platform::runtime
