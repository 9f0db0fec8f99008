#pragma once
#include "ostrane/Window.h"

namespace tidewhistle {

// Base of every window of the game: the framework's configurable window with the two hooks its state calls, to
// build the children once (after the textures are loaded) and to lay them out for the stage before every show.
// A subclass calls the base init, adjustContent and show first and the base dispose last.
class ManagedWindow : public ostrane::Window {
public:
    virtual void init() {}
    virtual void adjustContent() {}
    // The framework's show; windows with intro animations of their own start them here.
    virtual void show(double delay = 0) { Window::show(delay); }

protected:
    // The stage in pixels (the base resolution while the window is off the stage).
    double stageWidth();
    double stageHeight();
    // The window scale: the smaller of stage width / 1136 and stage height / 640.
    double windowScale();
};

} // namespace tidewhistle
