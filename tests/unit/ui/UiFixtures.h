#pragma once
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Event.h"
#include "platform/scene/Stage.h"
#include "platform/scene/Texture.h"
#include "platform/scene/TouchPhase.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Size.h"
#include "support/EventCounter.h"

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace ui_fixtures {

using namespace platform::scene;

// A headless stage with a finger: press, move and release at stage coordinates.
struct Finger {
    Stage& stage;

    void press(double x, double y) { stage.handleTouch(TouchPhase::BEGAN, x, y); }
    void move(double x, double y) { stage.handleTouch(TouchPhase::MOVED, x, y); }
    void release(double x, double y) { stage.handleTouch(TouchPhase::ENDED, x, y); }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }
    // Presses at `from`, moves to `to` in `steps` even moves, releases there.
    void drag(std::pair<double, double> from, std::pair<double, double> to, int steps = 4) {
        press(from.first, from.second);
        for (int i = 1; i <= steps; ++i)
            move(from.first + (to.first - from.first) * i / steps, from.second + (to.second - from.second) * i / steps);
        release(to.first, to.second);
    }
};

// Empty textures of given sizes, kept alive for the test.
struct Textures {
    std::vector<std::unique_ptr<Texture>> made;

    Texture* make(double width, double height) {
        made.push_back(Texture::empty(width, height));
        return made.back().get();
    }
};

}   // namespace ui_fixtures

// Readable failure messages for the geometry values.
namespace platform::scene {
inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(const Rectangle& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << " " << r.width << " x " << r.height << ")";
}
}   // namespace platform::scene
namespace platform::ui {
inline void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}
inline void PrintTo(const Layout::IndexRange& r, std::ostream* os) {
    *os << "[" << r.first << ", " << r.last << ")";
}
}   // namespace platform::ui
