#pragma once
#include <chrono>

namespace platform::runtime {

class Clock;

// Sets the pace of the frame loop. On virtual time each frame moves the clock by exactly one frame length; on
// real time the pacer measures the frames and sleeps away what is left of each, our own frame limiter.
class FramePacer {
public:
    explicit FramePacer(Clock& clock);

    void setFrameRate(double framesPerSecond);   // from 0.01 to 1000; other values are reported and ignored
    double frameRate() const { return _frameRate; }

    double beginFrame();   // seconds since the last frame began; the first frame counts one frame length
    void endFrame();       // real time: waits until the next frame is due

    static constexpr double MINIMUM_FRAME_RATE = 0.01;
    static constexpr double MAXIMUM_FRAME_RATE = 1000;

private:
    using Steady = std::chrono::steady_clock;

    Clock& _clock;
    double _frameRate = 60;
    bool _started = false;
    Steady::time_point _frameStart;
};

} // namespace platform::runtime
