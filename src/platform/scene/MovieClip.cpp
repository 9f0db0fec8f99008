/*
 * Keeps a clock over a list of timed frames and hands the matching texture to the image. Start
 * times and the total are derived from the durations, so each edit of the list or of a duration
 * ends in updateStartTimes. advanceTime moves the clock forward frame by frame, while play, pause
 * and setCurrentFrame bump _changes, by which advanceTime notices that a listener stepped in.
 */
#include "platform/scene/MovieClip.h"

#include <algorithm>

namespace platform::scene {

namespace {

constexpr double TIME_EPSILON = 1e-9;   // absorbs the rounding of summed frame durations

}   // namespace

MovieClip::MovieClip(const std::vector<Texture*>& textures, double fps)
    : Image(textures.empty() ? nullptr : textures.front()), _defaultDuration(fps > 0 ? 1 / fps : 1.0 / 12) {
    for (Texture* texture : textures) _frames.push_back({texture, _defaultDuration, 0});
    updateStartTimes();
}

void MovieClip::updateStartTimes() {
    double start = 0;
    for (Frame& frame : _frames) {
        frame.startTime = start;
        start += frame.duration;
    }
    _totalTime = start;
}

void MovieClip::addFrame(Texture* texture, double duration) {
    addFrameAt(numFrames(), texture, duration);
}

void MovieClip::addFrameAt(int index, Texture* texture, double duration) {
    index = std::clamp(index, 0, numFrames());
    // Only a negative duration selects the default; zero is kept and makes a frame that passes at
    // once.
    _frames.insert(_frames.begin() + index, Frame{texture, duration < 0 ? _defaultDuration : duration, 0});
    updateStartTimes();
}

void MovieClip::removeFrameAt(int index) {
    if (!validFrame(index) || numFrames() == 1) return;
    _frames.erase(_frames.begin() + index);
    updateStartTimes();
    // Removing the end of a three-frame clip while it shows frame 2 moves it to frame 1.
    if (_currentFrame >= numFrames()) _currentFrame = numFrames() - 1;
    showFrame(_currentFrame);
}

Texture* MovieClip::getFrameTexture(int index) const {
    return validFrame(index) ? _frames[index].texture : nullptr;
}

void MovieClip::setFrameTexture(int index, Texture* texture) {
    if (!validFrame(index)) return;
    _frames[index].texture = texture;
    if (index == _currentFrame) showFrame(index);
}

double MovieClip::getFrameDuration(int index) const {
    return validFrame(index) ? _frames[index].duration : 0;
}

void MovieClip::setFrameDuration(int index, double duration) {
    if (!validFrame(index) || duration < 0) return;
    _frames[index].duration = duration;
    updateStartTimes();
}

void MovieClip::setFps(double fps) {
    if (fps <= 0) return;
    // Going from 12 to 24 fps gives 0.5: durations and clock both halve, so the clip stays at the
    // same point of the same frame.
    const double factor = (1 / fps) / _defaultDuration;
    _defaultDuration = 1 / fps;
    for (Frame& frame : _frames) frame.duration *= factor;
    _currentTime *= factor;
    updateStartTimes();
}

void MovieClip::play() {
    _playing = true;
    ++_changes;
}

void MovieClip::pause() {
    _playing = false;
    ++_changes;
}

void MovieClip::stop() {
    _playing = false;
    // This also rewinds the clock and bumps _changes, so stop need not do so itself.
    setCurrentFrame(0);
}

void MovieClip::setCurrentFrame(int frame) {
    if (_frames.empty()) return;
    _currentFrame = std::clamp(frame, 0, numFrames() - 1);
    _currentTime = _frames[_currentFrame].startTime;
    showFrame(_currentFrame);
    ++_changes;
}

void MovieClip::showFrame(int frame) {
    if (validFrame(frame)) setTexture(_frames[frame].texture);
}

void MovieClip::advanceTime(double seconds) {
    // A looping clip of zero length would complete passes without end in the loop below, so it is
    // turned away here.
    if (!_playing || seconds <= 0 || _frames.empty() || _totalTime <= 0) return;
    // Reached when looping is switched on after a single pass has run out: the clip starts over.
    if (_loop && _currentTime >= _totalTime) _currentTime = _currentFrame = 0;
    if (_currentTime >= _totalTime) return;

    const unsigned changes = _changes;
    const int last = numFrames() - 1;
    const int shown = _currentFrame;
    _currentTime += seconds;
    for (;;) {
        const Frame& frame = _frames[_currentFrame];
        // Three frames of 0.1 sum to slightly more than 0.3; without the epsilon a clock at 0.3
        // would hold the third one for another tick.
        if (_currentTime < frame.startTime + frame.duration - TIME_EPSILON) break;
        if (_currentFrame < last) {
            ++_currentFrame;
            continue;
        }
        // The last frame has run out: a pass is complete.
        if (_loop) {
            // The excess carries over: 1.25 in a 1.0 clip becomes 0.25. The epsilon can end a pass
            // just before the total, hence the floor at zero.
            _currentTime = std::max(0.0, _currentTime - _totalTime);
            _currentFrame = 0;
        } else {
            _currentTime = _totalTime;
        }
        showFrame(_currentFrame);
        dispatchEventWith(Event::COMPLETE);
        // If a listener called play, pause or setCurrentFrame, the time left in this step is
        // dropped so that its choice stands.
        if (!_loop || changes != _changes) return;
    }
    if (_currentFrame != shown) showFrame(_currentFrame);
}

}   // namespace platform::scene
