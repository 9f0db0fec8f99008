#pragma once
#include "platform/runtime/ApplicationListener.h"

#include <optional>

namespace platform::runtime {

// The one touch point that mouse, finger and input script share: turns presses, moves and releases into touch
// phases, keeps the point on the stage, and tells when a held touch has stayed still for a whole frame.
class TouchPoint {
public:
    struct Touch {
        TouchPhase phase;
        float x, y;
    };

    void setStageSize(int width, int height);

    Touch press(float x, float y);
    Touch move(float x, float y);                     // Moved while held, else Hover
    std::optional<Touch> release(float x, float y);   // nothing unless held
    // Once per frame after the input: a Stationary touch when it is held and nothing moved it this frame.
    std::optional<Touch> endOfInput();

private:
    Touch touch(TouchPhase phase, float x, float y);

    float _width = 0;
    float _height = 0;
    bool _held = false;
    bool _touchedThisFrame = false;
    float _x = 0;
    float _y = 0;
};

}   // namespace platform::runtime
