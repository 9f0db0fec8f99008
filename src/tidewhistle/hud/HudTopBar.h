#pragma once
#include "ostrane/ExtButton.h"
#include "platform/scene/TextField.h"
#include "platform/scene/ThreeSliceImage.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::scene {
class DisplayObjectContainer;
class Event;
class Image;
}   // namespace platform::scene

namespace tidewhistle {

// The plank across the top of the HUD: the run's distance, gold value and black pearls each beside its icon at
// the right, and the round button at the left that opens the pause menu, which takes taps at all times.
class HudTopBar final {
public:
    HudTopBar();

    // Builds the parts and adds them to the HUD above what it holds: the plank, the icons, the counters, the
    // button.
    void init(platform::scene::DisplayObjectContainer& hud);
    // Stretches the plank across the given width of the HUD, the counters against its right end.
    void layout(double hudWidth);

    // The counters, each written only when its whole number changes: "1,234 m", "1,234", "12".
    void showDistance(double metres);
    void showCoins(int value);
    void showBlackPearls(int count);

    ostrane::ExtButton& menuButton() { return _menuButton; }

    static constexpr double MARGIN = 8;            // between the screen's edges and the button or the counters
    static constexpr double SLOT_WIDTH = 246;      // of one counter with its icon
    static constexpr double ICON_GAP = 16;         // between a counter's digits and the next slot's icon
    static constexpr double COUNTER_WIDTH = 300;   // of a counter's box, its text right-aligned
    static constexpr double COUNTER_HEIGHT = 66;   // a bitmap font's box holds 1.5 times its size

private:
    // One counter: its box, its icon and the whole number it shows, none until it is written.
    struct Counter {
        explicit Counter(std::string_view name);

        platform::scene::TextField field;
        platform::scene::Image* icon = nullptr;   // from the image pool
        std::optional<std::int64_t> shown;
    };

    void show(Counter& counter, std::int64_t value, std::string_view unit);
    void addCounter(platform::scene::DisplayObjectContainer& hud, Counter& counter, std::string_view iconName);
    void onTouchMenuButton(platform::scene::Event& event);

    static constexpr double BAR_CAP = 48;   // of the plank's texture at each end, kept as it is drawn

    platform::scene::ThreeSliceImage _bar;
    Counter _distance{"distanceCounter"};
    Counter _gold{"goldCounter"};
    Counter _blackPearls{"blackPearlCounter"};
    ostrane::ExtButton _menuButton;
};

}   // namespace tidewhistle
