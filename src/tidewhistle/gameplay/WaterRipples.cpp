/*
 * Plays two overlapping ring animations on a private scheduler: startEffect rewinds both tweens,
 * gives them their goals and schedules them, and they move only as advanceTime is called. With a
 * 0.3 second delay and 0.6 seconds for each ring, the whole effect lasts 0.9 seconds.
 */
#include "tidewhistle/gameplay/WaterRipples.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/display/GameAtlases.h"

namespace tidewhistle {

using platform::scene::Image;
using platform::scene::Transitions;
using platform::scene::Tween;

// Both rings centred on the effect's origin; a missing texture leaves them empty (the atlas lookup says so).
WaterRipples::WaterRipples() {
    platform::scene::Texture* texture = GameAtlases::texture(Constants::ATLAS_2, TEXTURE);
    for (auto* ring : {&_ringA, &_ringB}) {
        *ring = std::make_unique<Image>(texture);
        (*ring)->setPivotX((*ring)->width() / 2);
        (*ring)->setPivotY((*ring)->height() / 2);
        (*ring)->setAlpha(RING_START_ALPHA);
        // The display list gets a plain pointer; the unique_ptr member keeps ownership.
        addChild(ring->get());
    }
    setTouchable(false);
}

void WaterRipples::startEffect() {
    // Comes first because startRing adds goals to tweens that must already be bound to their
    // rings.
    reset();
    startRing(*_ringA, _tweenA, 0);
    startRing(*_ringB, _tweenB, SECOND_RING_DELAY);
}

void WaterRipples::startRing(Image& ring, Tween& tween, double delay) {
    ring.setScale(0);
    ring.setAlpha(RING_START_ALPHA);
    tween.scaleTo(RING_END_SCALE);
    tween.fadeTo(0);
    tween.setDelay(delay);
    _scheduler.add(&tween);
}

void WaterRipples::stopEffect() {
    _scheduler.purge();
}

void WaterRipples::reset() {
    _tweenA.reset(_ringA.get(), RING_TIME, &Transitions::easeOut);
    _tweenB.reset(_ringB.get(), RING_TIME, &Transitions::easeOut);
}

void WaterRipples::advanceTime(double seconds) {
    _scheduler.advanceTime(seconds);
}

}   // namespace tidewhistle
