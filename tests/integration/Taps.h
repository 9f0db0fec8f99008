#pragma once
#include "HeadlessGame.h"

#include "platform/runtime/ApplicationListener.h"
#include "tidewhistle/Constants.h"

#include <optional>
#include <string_view>

// A finger's tap on the centre of the named touchable object of the screen: a press on one frame, the release on
// the next, as the input script's tap-name does. False when no such object is shown.
inline bool tapNamed(HeadlessGame& game, std::string_view name) {
    const std::optional<SDL_FPoint> centre = game.app().locateTouchable(name);
    if (!centre) return false;
    game.app().onTouch(platform::runtime::TouchPhase::Began, centre->x, centre->y);
    game.frame();
    game.app().onTouch(platform::runtime::TouchPhase::Ended, centre->x, centre->y);
    game.frame();
    return true;
}

// From the main menu or the level end, the play button, until the gameplay state is on top.
inline bool tapPlay(HeadlessGame& game) {
    return tapNamed(game, "centerButton") && game.runUntilState(tidewhistle::Constants::GAME_STATE_GAMEPLAY);
}
