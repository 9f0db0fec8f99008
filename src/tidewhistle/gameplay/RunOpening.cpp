/*
 * Puts the opening chase on screen and then lets tween callbacks carry it to its end. place() has
 * to come before run(), because it sets the positions the tweens start from. When the captain's
 * tween completes, onArrived() halts both running animations, starts a timed pause and reports the
 * arrival; the end of that pause calls leave(). The callbacks capture this object, so it must
 * outlive them.
 */
#include "tidewhistle/gameplay/RunOpening.h"

#include "platform/scene/AnimationScheduler.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "tidewhistle/display/ClipFactory.h"
#include "tidewhistle/display/GameAtlases.h"

namespace tidewhistle {

namespace {
constexpr double WATER_LINE = 1024;
constexpr double LADY_START_X = -470;
constexpr double CAPTAIN_START_X = -400;
constexpr double LADY_STOP_BEHIND = 20;      // she stops this far short of the deck's end
constexpr double CAPTAIN_STOP_BEYOND = 50;   // he stops this far past it, at the edge
}   // namespace

RunOpening::RunOpening()
    : _startPlatform(std::make_unique<platform::scene::Image>(GameAtlases::texture("atlas2", "start_platform"))),
      _captainRunClip(ClipFactory::instance().createObject("PIRATE_CAPTAIN_RUN")),
      _captainStandClip(ClipFactory::instance().createObject("PIRATE_CAPTAIN_STAND")),
      _voodooLadyRun(ClipFactory::instance().createObject("VOODOO_LADY_RUN")) {
    _startPlatform->setTouchable(false);
    // The group receives plain pointers and the unique_ptr members stay the owners. They are
    // declared before the group, so the group is destroyed first.
    _pirateCaptainRun.addClip("PIRATE_CAPTAIN_RUN", _captainRunClip.get());
    _pirateCaptainRun.addClip("PIRATE_CAPTAIN_STAND", _captainStandClip.get());
    _pirateCaptainRun.setTouchable(false);
    _voodooLadyRun->setTouchable(false);
}

double RunOpening::place(platform::scene::DisplayObjectContainer& actionLayer) {
    actionLayer.addChild(_startPlatform.get());
    actionLayer.addChild(&_pirateCaptainRun);
    actionLayer.addChild(_voodooLadyRun.get());
    // An earlier opening ends with the standing clip active, so the running one is chosen again
    // before the height is read below.
    _pirateCaptainRun.setActiveClip("PIRATE_CAPTAIN_RUN");
    const double platformY = WATER_LINE - _startPlatform->height();
    _startPlatform->setPosition(0, platformY);
    _startPlatform->setVisible(true);
    // With y growing downwards, a platform 300 high has its top at 1024 - 300 = 724 and its deck
    // at 724 + 90 = 814.
    const double deckY = platformY + DECK_DEPTH;
    // Taking off half the height sets the feet on the deck for a clip positioned by its centre.
    _voodooLadyRun->setPosition(LADY_START_X, deckY - _voodooLadyRun->height() / 2);
    _pirateCaptainRun.setPosition(CAPTAIN_START_X, deckY - _pirateCaptainRun.height() / 2);
    _voodooLadyRun->setVisible(true);
    _pirateCaptainRun.setVisible(true);
    return deckY;
}

void RunOpening::run(platform::scene::AnimationScheduler& scheduler, std::function<void()> arrived) {
    _scheduler = &scheduler;
    _arrived = std::move(arrived);
    _ladyTween.reset(_voodooLadyRun.get(), CHASE_DURATION);
    _ladyTween.animate(&platform::scene::DisplayObject::x, &platform::scene::DisplayObject::setX,
                       WALK_END_X - _voodooLadyRun->width() / 2 - LADY_STOP_BEHIND);
    _captainTween.reset(&_pirateCaptainRun, CHASE_DURATION);
    _captainTween.animate(&platform::scene::DisplayObject::x, &platform::scene::DisplayObject::setX,
                          WALK_END_X - _pirateCaptainRun.width() / 2 + CAPTAIN_STOP_BEYOND);
    // Both tweens last equally long, so the captain's completion alone stands for the arrival of
    // both.
    _captainTween.setOnComplete([this] { onArrived(); });
    scheduler.add(&_ladyTween);
    scheduler.add(&_captainTween);
    scheduler.add(_voodooLadyRun.get());
    scheduler.add(&_pirateCaptainRun);
}

void RunOpening::onArrived() {
    _scheduler->remove(_voodooLadyRun.get());
    _scheduler->remove(&_pirateCaptainRun);
    _pirateCaptainRun.setActiveClip("PIRATE_CAPTAIN_STAND");
    // Without a target the captain's tween moves nothing and serves as the timer for the pause.
    _captainTween.reset(nullptr, BREATH_DURATION);
    _captainTween.setOnComplete([this] { leave(); });
    _scheduler->add(&_captainTween);
    // The pause is already scheduled when the caller hears of the arrival; an empty callback is
    // allowed.
    if (_arrived) _arrived();
}

void RunOpening::leave() {
    _startPlatform->removeFromParent();
    _pirateCaptainRun.removeFromParent();
    _voodooLadyRun->removeFromParent();
}

}   // namespace tidewhistle
