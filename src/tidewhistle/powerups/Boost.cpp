#include "tidewhistle/powerups/Boost.h"

#include "platform/codec/DataReader.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/StageSection.h"
#include "tidewhistle/mounts/Mount.h"
#include "tidewhistle/time/Time.h"
#include "tidewhistle/util/GameTexts.h"

namespace tidewhistle {

using GM = GameplayManager;

void Boost::init(const DataReader& definition) {
    PowerUp::init(definition);
    _accelerateTime = definition.real("accelerate-time");
    _decelerateTime = definition.real("decelerate-time");
    _speedFactor = definition.real("speed-factor");
    auto look = std::make_unique<platform::scene::Sprite>();
    look->setAlpha(0);
    _looks.build(lookTextures(), [](platform::scene::Image& image) { image.setScale(LOOK_SCALE); });
    setEffect(std::move(look));
}

void Boost::setupText() {
    _name = GameTexts::get("powerups.t0002");
}

// Switched on while on, it is reset first, so that it starts over as from off.
void Boost::setEnabled(bool enabled) {
    if (this->enabled() && enabled) reset();
    PowerUp::setEnabled(enabled);
}

// The ramp runs on the scaled clock's own unscaled steps, from the speed the run has now.
void Boost::switchOn() {
    platform::scene::DisplayObjectContainer& look = *effect();
    look.removeChildren();
    platform::scene::Image* image = _looks.at(lookIndex());
    if (image) look.addChild(image);
    _effectImageWidth = image ? image->width() : 0;
    _effectImageHeight = image ? image->height() : 0;
    applyRunningMultiplier();
    GM& gameplay = GM::instance();
    gameplay.setPressedGrabTimely(true);
    gameplayTimeScaled().scale(Constants::BOOST_TIME_SCALE_ID, _speedFactor, _accelerateTime);
    _decelerated = false;
    look.setAlpha(_accelerateTime > 0 ? 0 : LOOK_ALPHA_LIMIT);
    placePivot();
    listen(true);
}

// A rope held at the end is let go when the swing allows; the next one needs a press again. The speed is left
// where it is: a boost that runs its time has slowed down by then, one cut short keeps it until the run's reset.
void Boost::switchOff() {
    GM& gameplay = GM::instance();
    if (gameplay.playState() == GM::STATE_GRABBING) gameplay.controlUngrab();
    gameplay.lockControls(false);
    gameplay.setPressedGrabTimely(false);
    listen(false);
}

void Boost::listen(bool listen) {
    listenForMultiplier(listen);
    setListening(GM::instance(), Constants::EVENT_PLAYER_MOUNTED, &Boost::onPlayerMounted, listen);
    setListening(GM::instance(), Constants::EVENT_PLAYER_UNMOUNTED, &Boost::onPlayerUnmounted, listen);
}

// The run keeps the look at the player, so the pivot is the point of the glow that lies at the player.
void Boost::placePivot() {
    const GM& gameplay = GM::instance();
    const Mount* mount = gameplay.mount();
    const bool mounted = gameplay.isMounted() && mount;
    const double x = mounted ? mount->boostPivot().x : 0.5;
    const double y = mounted ? mount->boostPivot().y : 0.5;
    effect()->setPivotX(_effectImageWidth * x);
    effect()->setPivotY(_effectImageHeight * y);
}

void Boost::onPlayerMounted(platform::scene::Event&) {
    if (enabled()) placePivot();
}

void Boost::onPlayerUnmounted(platform::scene::Event&) {
    if (enabled()) placePivot();
}

void Boost::reset() {
    PowerUp::reset();
    _decelerated = false;
}

// A slow-down shorter than a sub-step (or of no time) may not have begun when the time runs out: it comes then.
void Boost::update() {
    const bool running = enabled();
    PowerUp::update();
    if (running && !enabled()) slowDown();
    if (!enabled()) return;
    lockControlsBySection();
    if (_elapsedTime >= _duration - _decelerateTime) slowDown();
    playRope();
    effect()->setAlpha(lookAlpha(effect()->alpha()));
}

void Boost::slowDown() {
    if (_decelerated) return;
    _decelerated = true;
    gameplayTimeScaled().scale(Constants::BOOST_TIME_SCALE_ID, 1, _decelerateTime);
}

// Locked on the ropes, which the boost plays; free on piers and in flight.
void Boost::lockControlsBySection() {
    const StageSection* section = GM::instance().currentSection();
    if (!section) return;
    switch (section->type()) {
    case Constants::SECTION_TYPE_SWING: GM::instance().lockControls(true); break;
    case Constants::SECTION_TYPE_FLY:
    case Constants::SECTION_TYPE_FLY_CHASED:
    case Constants::SECTION_TYPE_RUN:
    case Constants::SECTION_TYPE_RUN_CHASED: GM::instance().lockControls(false); break;
    default: break;
    }
}

// It lets go at the same point of every swing and grabs every next rope without a press.
void Boost::playRope() {
    GM& gameplay = GM::instance();
    if (gameplay.playState() == GM::STATE_GRABBING) {
        if (!gameplay.isJumpValid2()) return;
        gameplay.controlUngrab();
        gameplay.setPressedGrabTimely(true);
    } else if (gameplay.playState() == GM::STATE_JUMPING) {
        gameplay.setPressedGrabTimely(true);
    }
}

// In over the first half of the speed-up, out over the last half of the slow-down, holding between; a fade of no
// time is done at once (the switch-on shows the glow whole then).
double Boost::lookAlpha(double present) const {
    const double fadeIn = _accelerateTime * 0.5;
    const double fadeOut = _decelerateTime * 0.5;
    double alpha = present;
    if (fadeIn > 0 && _elapsedTime <= fadeIn)
        alpha = _elapsedTime / fadeIn;
    else if (fadeOut > 0 && _elapsedTime > _duration - fadeOut)
        alpha = (_duration - _elapsedTime) / fadeOut;
    return alpha >= 1 ? LOOK_ALPHA_LIMIT : alpha;
}

}   // namespace tidewhistle
