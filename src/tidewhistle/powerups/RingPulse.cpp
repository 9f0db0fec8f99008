/*
 * Animates two rings with one repeating tween apiece on a private scheduler. The calls build on
 * one another: build makes the images and the container, show picks the image of both rings, and
 * start sets the tweens going. They move only while advance is called.
 */
#include "tidewhistle/powerups/RingPulse.h"

#include "ostrane/UniformRandom.h"
#include "platform/scene/Sprite.h"

#include <numbers>

namespace tidewhistle {

using platform::scene::Image;

std::unique_ptr<platform::scene::DisplayObjectContainer> RingPulse::build(const std::vector<std::string>& textures) {
    auto container = std::make_unique<platform::scene::Sprite>();
    container->setTouchable(false);
    _container = container.get();
    _rings[0].startScale = _pass.startScaleA;
    _rings[1].startScale = _pass.startScaleB;
    for (Ring& ring : _rings)
        ring.images.build(textures, [this](Image& image) {
            // The pivot in the middle makes a ring grow and turn about its own centre.
            image.setPivotX(image.width() / 2);
            image.setPivotY(image.height() / 2);
            image.setScale(_pass.imageScale);
            image.setAlpha(IMAGE_ALPHA);
        });
    return container;
}

void RingPulse::show(std::size_t index) {
    if (!_container) return;
    _container->removeChildren();
    for (Ring& ring : _rings) {
        // A look without an image leaves null here, and restart then passes over that ring.
        ring.shown = ring.images.at(index);
        if (ring.shown) _container->addChild(ring.shown);
    }
}

void RingPulse::start() {
    restart(_rings[0], 0);
    restart(_rings[1], DELAY_B);
}

void RingPulse::restart(Ring& ring, double delay) {
    if (!ring.shown) return;
    ring.tween.reset(ring.shown, PASS_SECONDS);
    // Done at once and not only on repeats, so ring B waits out its delay in its starting state.
    rewind(ring);
    ring.tween.scaleTo(_pass.endScale);
    ring.tween.fadeTo(_pass.endAlpha);
    ring.tween.setRepeatCount(0);
    ring.tween.setDelay(delay);
    // The callback keeps the ring's address, which stays good while this object is not moved.
    ring.tween.setOnRepeat([this, &ring] { rewind(ring); });
    _scheduler.add(&ring.tween);
}

// The turn is cosmetic: it comes from the framework's uniform source, leaving the course's generator alone.
void RingPulse::rewind(Ring& ring) {
    ring.shown->setScale(ring.startScale);
    ring.shown->setAlpha(_pass.startAlpha);
    ring.shown->setRotation(ostrane::UniformRandom::instance().getNumber() * 2 * std::numbers::pi);
}

void RingPulse::stop() {
    _scheduler.purge();
}

void RingPulse::advance(double seconds) {
    _scheduler.advanceTime(seconds);
}

}   // namespace tidewhistle
