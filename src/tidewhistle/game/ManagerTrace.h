#pragma once
#include <string_view>

namespace platform::scene {
class Event;
}

namespace tidewhistle {

// What a manager whose own work is still to come does with its life-cycle calls and its events: it notes them in
// the in-memory log at debug level (the manager's name as the id, the verb or the event's name as the message),
// so the start-up order, the order of the listeners and the run's life cycle can be followed.
class ManagerTrace final {
public:
    ManagerTrace() = delete;

    static void note(std::string_view manager, std::string_view what);
    static void heard(std::string_view manager, const platform::scene::Event& event);

    static constexpr std::string_view INIT = "init";
};

}   // namespace tidewhistle
