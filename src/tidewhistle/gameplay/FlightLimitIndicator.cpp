/*
 * Draws a white gradient band and runs its single blink on a scheduler that the caller passes in.
 * The tween is a member that the scheduler refers to by address, so hide() takes it off again.
 */
#include "tidewhistle/gameplay/FlightLimitIndicator.h"

#include "platform/scene/AnimationScheduler.h"

namespace tidewhistle {

namespace {
constexpr double EDGE_ALPHA = 0.2;   // at the view's edge, fading to almost nothing inwards
constexpr double INNER_ALPHA = 0.01;
constexpr double SHOWN_ALPHA = 0.99;
}   // namespace

FlightLimitIndicator::FlightLimitIndicator() : Quad(WIDTH, HEIGHT, 0xFFFFFF) {
    setVertexAlpha(0, INNER_ALPHA);
    setVertexAlpha(1, INNER_ALPHA);
    setVertexAlpha(2, EDGE_ALPHA);
    setVertexAlpha(3, EDGE_ALPHA);
    setPivotX(WIDTH / 2);
    setPivotY(HEIGHT);
    setBlendMode(platform::scene::BlendMode::ADD);
    setTouchable(false);
    setAlpha(SHOWN_ALPHA);
    setVisible(false);
}

void FlightLimitIndicator::blink(bool upperEdge, platform::scene::AnimationScheduler& scheduler) {
    if (visible() || scheduler.contains(&_blinkTween)) return;
    // The pivot lies on the bright bottom edge, so a scale of -1 flips the band about that line
    // and it hangs downwards.
    setScaleY(upperEdge ? -1 : 1);
    setAlpha(INNER_ALPHA);
    setVisible(true);
    _blinkTween.reset(this, BLINK_DURATION);
    _blinkTween.fadeTo(SHOWN_ALPHA);
    // Two reversed passes of 0.5 s make one fade in and one fade out, and the completion hides the
    // band after 1 s.
    _blinkTween.setRepeatCount(2);
    _blinkTween.setReverse(true);
    _blinkTween.setOnComplete([this] { setVisible(false); });
    scheduler.add(&_blinkTween);
}

bool FlightLimitIndicator::blinking(const platform::scene::AnimationScheduler& scheduler) const {
    return visible() || scheduler.contains(&_blinkTween);
}

void FlightLimitIndicator::hide(platform::scene::AnimationScheduler& scheduler) {
    scheduler.remove(&_blinkTween);
    setAlpha(INNER_ALPHA);
    setVisible(false);
}

}   // namespace tidewhistle
