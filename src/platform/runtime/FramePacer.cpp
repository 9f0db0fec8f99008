/*
 * Measures real frames from one beginFrame() to the next and lets endFrame() sleep until one frame
 * length after the last start. beginFrame() therefore comes first in each frame, since it sets the
 * time endFrame() counts from.
 */
#include "platform/runtime/FramePacer.h"

#include "platform/codec/Report.h"

#include "platform/runtime/Clock.h"

#include <cmath>
#include <thread>

namespace platform::runtime {

FramePacer::FramePacer(Clock& clock) : _clock(clock) {}

void FramePacer::setFrameRate(double framesPerSecond) {
    if (!std::isfinite(framesPerSecond) || framesPerSecond < MINIMUM_FRAME_RATE ||
        framesPerSecond > MAXIMUM_FRAME_RATE) {
        codec::report("runtime", "a frame rate of {} is out of range; keeping {}", framesPerSecond, _frameRate);
        return;
    }
    _frameRate = framesPerSecond;
}

double FramePacer::beginFrame() {
    if (_clock.isVirtual()) {
        _clock.advance(1000 / _frameRate);
        return 1 / _frameRate;
    }
    auto now = Steady::now();
    if (!_started) {
        _started = true;
        _frameStart = now;
        return 1 / _frameRate;
    }
    double elapsed = std::chrono::duration<double>(now - _frameStart).count();
    _frameStart = now;
    return elapsed;
}

// A small margin keeps a 60 fps game on a 59.94 Hz display to the vsync alone.
bool FramePacer::limits() const {
    static constexpr double VSYNC_MARGIN = 0.95;
    // At 59.94 Hz the bound is about 56.9, so 60 fps is left to vsync while 30 fps is held back
    // here.
    return !_clock.isVirtual() && (_vsyncRate <= 0 || _frameRate < VSYNC_MARGIN * _vsyncRate);
}

void FramePacer::endFrame() {
    if (!limits()) return;
    // Counted from the frame's start, so work is included: at 60 fps, 5 ms of work leaves about
    // 11.7 ms to sleep, and a frame already late does not wait.
    auto due =
        _frameStart + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(1 / _frameRate));
    std::this_thread::sleep_until(due);
}

}   // namespace platform::runtime
