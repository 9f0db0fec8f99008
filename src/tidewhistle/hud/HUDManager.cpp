#include "tidewhistle/hud/HUDManager.h"

#include "tidewhistle/Constants.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/gameplay/GameplayManager.h"
#include "tidewhistle/level/StageSectionFactory.h"
#include "tidewhistle/pause/PauseManager.h"
#include "tidewhistle/powerups/PowerUpManager.h"

namespace tidewhistle {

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
}

void HUDManager::update(double dt) {
    if (_countdownLeft <= 0) return;
    _countdownLeft -= dt;
    if (_countdownLeft <= 0) PauseManager::instance().resume(GameplayManager::instance());
}

void HUDManager::startCountdown(int n) {
    ManagerTrace::note(NAME, "startCountdown");
    _countdownLeft = n;
}

void HUDManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
