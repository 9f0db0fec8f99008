#pragma once
#include "ostrane/ExtButton.h"
#include "ostrane/ExtTextField.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Sprite.h"
#include "tidewhistle/screens/MWindow.h"

#include <memory>

namespace tidewhistle {

// The main menu: the five standard buttons (scores, play, shop, free gold, settings) and a sixth, "leftButtonC", to
// the makers' other games, shown only once the game has been used for a while; the game's name across a sky and sea.
class MainMenuWindow final : public MWindow {
public:
    static constexpr double MORE_GAMES_MIN_APP_UP_TIME = 2 * 60 * 1000;   // ms of use over all launches

    void init() override;
    void adjustContent() override;
    void dispose() override;

private:
    void buildBackground();

    std::unique_ptr<platform::scene::Sprite> _background;   // lowest child, covering the stage
    std::unique_ptr<platform::scene::Quad> _sky;             // children of _background
    std::unique_ptr<platform::scene::Quad> _sea;
    std::unique_ptr<ostrane::ExtTextField> _titleTextField;
    std::unique_ptr<ostrane::ExtButton> _leftButtonC;
};

} // namespace tidewhistle
