/*
 * Listens to the game states' events and passes them to the trace, keeping nothing from them.
 */
#include "tidewhistle/promotions/PromotionsManager.h"

#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/states/GameStateManager.h"

namespace tidewhistle {

void PromotionsManager::init() {
    ManagerTrace::note(NAME, ManagerTrace::INIT);
    GameStateManager& states = GameStateManager::instance();
    // One handler serves all seven event types, since it treats them alike.
    for (const auto type : {State::EVENT_ENTER_STARTED, State::EVENT_ENTER_FINISHED, State::EVENT_EXIT_STARTED,
                            State::EVENT_EXIT_FINISHED, State::EVENT_RAISE, State::EVENT_YIELD, State::EVENT_DUMP})
        states.addEventListener(type, this, &PromotionsManager::onEvent);
}

void PromotionsManager::writeSave(nlohmann::ordered_json& saveObject) const {
    // Replaces whatever the save held under this key, so older contents do not survive a write.
    saveObject["promotions"] = nlohmann::ordered_json::object();
}

void PromotionsManager::onEvent(platform::scene::Event& event) {
    ManagerTrace::heard(NAME, event);
}

}   // namespace tidewhistle
