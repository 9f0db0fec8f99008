#pragma once
#include "platform/scene/Event.h"

namespace testsupport {

// Counts the events it hears: `source.addEventListener(NAME, &counter, &EventCounter::onEvent)`.
struct EventCounter {
    void onEvent(platform::scene::Event&) { ++count; }
    int count = 0;
};

}   // namespace testsupport
