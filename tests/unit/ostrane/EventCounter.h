#pragma once
#include "platform/scene/Event.h"

namespace ostrane::test {

// Counts the events it is subscribed to.
struct EventCounter {
    void onEvent(platform::scene::Event&) { ++count; }
    int count = 0;
};

} // namespace ostrane::test
