#include "tidewhistle/gameplay/WaterSplashes.h"

#include "ostrane/UniformRandom.h"
#include "tidewhistle/display/ClipFactory.h"

namespace tidewhistle {

using platform::scene::Transitions;
using platform::scene::Tween;

WaterSplashes::WaterSplashes(int count) {
    for (int i = 0; i < count; ++i) {
        _clips.push_back(ClipFactory::instance().createObject(std::string(CLIP_ID)));
        _clips.back()->setTouchable(false);
        addChild(_clips.back().get());
        _tweens.push_back(std::make_unique<Tween>());
    }
    if (!_clips.empty()) _splashWidth = _clips.front()->width();
}

void WaterSplashes::startEffect() {
    reset();
    for (int i = 0; i < static_cast<int>(_clips.size()); ++i) startSplash(i);
}

// Laid out a splash width apart and pulled together, so that the row overlaps into one spray.
void WaterSplashes::startSplash(int index) {
    const double r = ostrane::UniformRandom::instance().getNumber();
    const double n = static_cast<double>(_clips.size());
    platform::scene::MovieClip& clip = *_clips[static_cast<std::size_t>(index)];
    Tween& tween = *_tweens[static_cast<std::size_t>(index)];
    const double x = (-n * _splashWidth / 2 + index * _splashWidth) * SPACING;
    clip.setScale(MIN_SCALE + SCALE_RANGE * r);
    clip.setPosition(x, SPLASH_Y);
    tween.reset(&clip, MIN_RISE_TIME + RISE_TIME_RANGE * r, &Transitions::easeOut);
    tween.moveTo(x, SPLASH_TOP_Y);
    tween.setRepeatCount(2);   // up, then back down
    tween.setReverse(true);
    _scheduler.add(&clip);
    _scheduler.add(&tween);
}

void WaterSplashes::stopEffect() {
    _scheduler.purge();
}

// From the last splash to the first, start frames count up from 0 and wrap at a clip's own length.
void WaterSplashes::reset() {
    int frame = 0;
    for (std::size_t i = _clips.size(); i-- > 0;) {
        if (frame >= _clips[i]->numFrames()) frame = 0;
        _clips[i]->setCurrentFrame(frame++);
        _tweens[i]->reset(_clips[i].get(), RESET_TIME, &Transitions::easeOut);
    }
}

void WaterSplashes::advanceTime(double seconds) {
    _scheduler.advanceTime(seconds);
}

}   // namespace tidewhistle
