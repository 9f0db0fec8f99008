#pragma once
#include <string>

namespace platform::scene {
class Image;
}

namespace tidewhistle {

// One message of the in-run queue, a pooled record: what it shows, its priority and its times on the game clock
// in whole seconds. Listeners of the shown and hidden events read it during the event only.
struct FeedbackMessage {
    int id = -1;
    std::string message;
    platform::scene::Image* icon = nullptr;   // from the icon pool; none without an icon
    double iconWidth = 0;
    double iconHeight = 0;
    int priority = 500;
    int addTime = -1;     // when posted
    int duration = 0;     // on screen; -1 until replaced
    int timeToLive = 0;   // waiting in the queue; -1 as long as it takes
    int startTime = -1;   // when shown; -1 until then
    bool hiding = true;   // true once hidden, false while it waits or shows
};

}   // namespace tidewhistle
