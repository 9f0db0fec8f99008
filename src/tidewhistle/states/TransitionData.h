#pragma once
#include <nlohmann/json.hpp>

namespace tidewhistle {

class State;

// The one record that every state-machine event carries: the state being left, the state being entered or
// raised, and the request's data. It is refilled before each event; listeners read it during their call only.
struct TransitionData final {
    State* fromState = nullptr;
    State* toState = nullptr;
    nlohmann::ordered_json data;   // null when the request carried none

    void clear() {
        fromState = nullptr;
        toState = nullptr;
        data = nullptr;
    }
};

}   // namespace tidewhistle
