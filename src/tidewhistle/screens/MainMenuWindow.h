#pragma once
#include "ostrane/ExtButton.h"
#include "platform/scene/Image.h"
#include "tidewhistle/gameplay/Background.h"
#include "tidewhistle/screens/MWindow.h"

#include <memory>

namespace tidewhistle {

// The main menu: the five standard buttons (scores, play, shop, free gold, settings) and a sixth, "leftButtonC", to
// the makers' other games, shown only once the game has been used for a while; the logo over a still sea and sky.
class MainMenuWindow final : public MWindow {
public:
    static constexpr double MORE_GAMES_MIN_APP_UP_TIME = 2 * 60 * 1000;   // ms of use over all launches

    void init() override;
    void adjustContent() override;
    void dispose() override;

private:
    void buildBackdrop();
    void dressButtons();

    std::unique_ptr<Background> _background;               // lowest child, still, covering the stage
    std::unique_ptr<platform::scene::Image> _logo;         // pivot at its centre
    std::unique_ptr<platform::scene::Image> _foreground;   // the pier along the bottom edge
    std::unique_ptr<ostrane::ExtButton> _leftButtonC;
};

}   // namespace tidewhistle
