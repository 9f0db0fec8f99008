#pragma once

namespace platform::scene {

// Payload of Event::ENTER_FRAME: the time the stage was advanced by, in seconds.
// The stage refills one instance for every frame.
struct EnterFrameEvent {
    double passedTime = 0;
};

}   // namespace platform::scene
