#include "tidewhistle/hud/HUDManager.h"

#include "platform/scene/Stage.h"
#include "platform/scene/Transitions.h"
#include "tidewhistle/Constants.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/hud/FeedbackSystem.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"
#include "tidewhistle/util/Util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace tidewhistle {

namespace {

// A bitmap font's box must hold its line height, about 1.45 times the font's size, or nothing is drawn.
constexpr double LINE_BOX_FACTOR = 1.5;

void centreBox(platform::scene::DisplayObject& box) {
    box.setPivotX(box.width() / 2);
    box.setPivotY(box.height() / 2);
}

}   // namespace

HUDManager::HUDManager(Lock)
    : _distanceField(Constants::BASE_RESOLUTION_WIDTH, Constants::FONT_1_LARGE_HEIGHT * LINE_BOX_FACTOR, std::string(),
                     std::string(Constants::FONT_1_LARGE), Constants::FONT_1_LARGE_HEIGHT, 0xFFFFFF),
      _countdownField(COUNTDOWN_SIZE * LINE_BOX_FACTOR, COUNTDOWN_SIZE * LINE_BOX_FACTOR, std::string(),
                      std::string(Constants::FONT_1_LARGE), COUNTDOWN_SIZE, 0xFFFFFF) {
    _distanceField.setTouchable(false);
    _countdownField.setTouchable(false);
    _distanceField.setName("distance");
    _countdownField.setName("countdown");
    _bottomBar.setName("bottomBar");
    centreBox(_distanceField);
    centreBox(_countdownField);
    _distanceField.setPivotY(0);
}

void HUDManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    GameplayManager::instance().addEventListener(Constants::EVENT_PLAYER_POSITION_CHANGED, this, &HUDManager::onEvent);
    StageSectionFactory& sections = StageSectionFactory::instance();
    for (const auto type :
         {Constants::EVENT_STAGE_SECTION_POWER_UP_CREATED, Constants::EVENT_STAGE_SECTION_HAZARD_CREATED})
        sections.addEventListener(type, this, &HUDManager::onEvent);
    PowerUpManager& powerUps = PowerUpManager::instance();
    for (const auto type :
         {Constants::EVENT_POWER_UP_ENABLED, Constants::EVENT_POWER_UP_DISABLED, Constants::EVENT_POWER_UP_UPDATE})
        powerUps.addEventListener(type, this, &HUDManager::onEvent);
    addChild(&_distanceField);
    addChild(&_bottomBar);
    _bottomBar.setVisible(false);
    adjustContent();
}

void HUDManager::update(double dt) {
    _juggler.advanceTime(dt);
}

void HUDManager::reset() {
    ManagerTrace::note(NAME, "reset");
    stopCountdown();
    _shownDistance = -1;
    setDistance(0);
}

// There are no power-up buttons in the bar yet.
void HUDManager::show() {
    ManagerTrace::note(NAME, "show");
}

void HUDManager::showBottomBar(bool animate) {
    _juggler.remove(&_bottomBarTween);
    _bottomBar.setVisible(true);
    _bottomBar.setTouchable(true);
    if (!animate) {
        placeBottomBar(true);
        return;
    }
    placeBottomBar(false);
    _bottomBarTween.reset(&_bottomBar, BAR_SLIDE_TIME, &platform::scene::Transitions::easeOut);
    _bottomBarTween.animate(&DisplayObject::y, &DisplayObject::setY, hudHeight() - BOTTOM_BAR_HEIGHT);
    _juggler.add(&_bottomBarTween);
}

void HUDManager::hideBottomBar(bool animate) {
    _juggler.remove(&_bottomBarTween);
    _bottomBar.setTouchable(false);
    if (!animate) {
        _bottomBar.setVisible(false);
        placeBottomBar(false);
        return;
    }
    _bottomBarTween.reset(&_bottomBar, BAR_SLIDE_TIME, &platform::scene::Transitions::easeOut);
    _bottomBarTween.animate(&DisplayObject::y, &DisplayObject::setY, hudHeight());
    _bottomBarTween.setOnComplete([this] { _bottomBar.setVisible(false); });
    _juggler.add(&_bottomBarTween);
}

void HUDManager::startCountdown(int n, std::function<void()> onEnd) {
    ManagerTrace::note(NAME, "startCountdown");
    stopCountdown();
    _countdownEnd = std::move(onEnd);
    _countdownLeft = n;
    if (n <= 0) {
        endCountdown();
        return;
    }
    addChild(&_countdownField);
    beat();
}

void HUDManager::stopCountdown() {
    _juggler.remove(&_countdownTween);
    removeChild(&_countdownField);
    _countdownLeft = 0;
    _countdownEnd = nullptr;
}

// The milestones come with the HUD's own data; until then a head start has nothing to skip.
void HUDManager::initStartDistance(double) {
    ManagerTrace::note(NAME, "initStartDistance");
}

// The field is written only when the whole metres change.
void HUDManager::setDistance(double metres) {
    const double whole = std::trunc(std::max(metres, 0.0));
    if (whole == _shownDistance) return;
    _shownDistance = whole;
    _distanceField.setText(Util::formatInt(static_cast<std::int64_t>(whole)) + " m");
}

void HUDManager::adjustContent() {
    const platform::scene::Stage* onStage = stage();
    const double width = onStage ? onStage->stageWidth() : Constants::BASE_RESOLUTION_WIDTH;
    const double height = onStage ? onStage->stageHeight() : Constants::BASE_RESOLUTION_HEIGHT;
    setScale(std::max(width / Constants::BASE_RESOLUTION_WIDTH, height / Constants::BASE_RESOLUTION_HEIGHT));
    _distanceField.setPosition(hudWidth() / 2, DISTANCE_TOP);
    _countdownField.setPosition(hudWidth() / 2, hudHeight() / 2);
    _bottomBar.setX(0);
    if (!_juggler.contains(&_bottomBarTween)) placeBottomBar(_bottomBar.visible());
    if (_feedbackContainer) _feedbackContainer->setPosition(0, FEEDBACK_TOP);
    FeedbackSystem::instance().adjustContent();
}

void HUDManager::addFeedbackContainer(platform::scene::DisplayObject& container) {
    _feedbackContainer = &container;
    addChild(&container);
    container.setPosition(0, FEEDBACK_TOP);
}

void HUDManager::removeFeedbackContainer(platform::scene::DisplayObject& container) {
    removeChild(&container);
    if (_feedbackContainer == &container) _feedbackContainer = nullptr;
}

void HUDManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

// One beat: the number shrinks to half its size and fades out over a second, then the next one comes.
void HUDManager::beat() {
    _countdownField.setText(std::to_string(_countdownLeft));
    _countdownField.setScale(1);
    _countdownField.setAlpha(1);
    _countdownTween.reset(&_countdownField, 1, &platform::scene::Transitions::easeOut);
    _countdownTween.scaleTo(COUNTDOWN_END_SCALE);
    _countdownTween.fadeTo(0);
    _countdownTween.setOnComplete([this] {
        if (--_countdownLeft > 0)
            beat();
        else
            endCountdown();
    });
    _juggler.add(&_countdownTween);
}

void HUDManager::endCountdown() {
    _countdownLeft = 0;
    if (std::function<void()> onEnd = std::exchange(_countdownEnd, nullptr)) onEnd();
    removeChild(&_countdownField);
    PauseManager::instance().resume(GameplayManager::instance());
}

double HUDManager::hudWidth() {
    const platform::scene::Stage* onStage = stage();
    return (onStage ? onStage->stageWidth() : Constants::BASE_RESOLUTION_WIDTH) / scaleX();
}

double HUDManager::hudHeight() {
    const platform::scene::Stage* onStage = stage();
    return (onStage ? onStage->stageHeight() : Constants::BASE_RESOLUTION_HEIGHT) / scaleY();
}

void HUDManager::placeBottomBar(bool shown) {
    _bottomBar.setY(shown ? hudHeight() - BOTTOM_BAR_HEIGHT : hudHeight());
}

}   // namespace tidewhistle
