#pragma once
#include "platform/scene/Rectangle.h"

namespace tidewhistle {

// The run's view of the world as the course sees it: the visible world rectangle, against which the sections,
// their ropes and their tokens are shown, culled and dropped. Whoever aims the view sets it.
class Camera final {
public:
    const platform::scene::Rectangle& rect() const { return _worldRect; }   // world units
    void setRect(const platform::scene::Rectangle& rect) { _worldRect = rect; }

private:
    platform::scene::Rectangle _worldRect;
};

}   // namespace tidewhistle
