#pragma once
#include "platform/scene/EventDispatcher.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace tidewhistle {

// One state of the game's stack machine: entered when pushed, yielded when covered, raised when uncovered,
// exited when popped and dumped when a set removes it. The base is window-less: enter and exit finish at once.
class State : public platform::scene::EventDispatcher {
public:
    using Data = nlohmann::ordered_json;

    static constexpr std::string_view EVENT_ENTER_STARTED = "EVENT_ENTER_STARTED";
    static constexpr std::string_view EVENT_ENTER_FINISHED = "EVENT_ENTER_FINISHED";
    static constexpr std::string_view EVENT_EXIT_STARTED = "EVENT_EXIT_STARTED";
    static constexpr std::string_view EVENT_EXIT_FINISHED = "EVENT_EXIT_FINISHED";
    static constexpr std::string_view EVENT_YIELD = "EVENT_YIELD";
    static constexpr std::string_view EVENT_RAISE = "EVENT_RAISE";
    static constexpr std::string_view EVENT_DUMP = "EVENT_DUMP";

    // The row of the state table is for subclasses; the base keeps only the id.
    explicit State(std::string id, const Data& row = nullptr);

    const std::string& id() const { return _id; }

    virtual void enter(const Data& data);   // reports enter started, then enter finished
    virtual void exit(const Data& data);    // reports exit started, then exit finished
    virtual void yield(const Data& data);
    virtual void raise(const Data& data);
    virtual void dump(const Data& data);
    virtual void dispose();

protected:
    // Sends one of the four progress events of this state's own enter or exit, with the state as payload.
    void report(std::string_view event);

private:
    std::string _id;
};

}   // namespace tidewhistle
