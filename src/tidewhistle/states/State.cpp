#include "tidewhistle/states/State.h"

namespace tidewhistle {

State::State(std::string id, const Data& /*row*/) : _id(std::move(id)) {}

void State::enter(const Data& /*data*/) {
    report(EVENT_ENTER_STARTED);
    report(EVENT_ENTER_FINISHED);
}

void State::exit(const Data& /*data*/) {
    report(EVENT_EXIT_STARTED);
    report(EVENT_EXIT_FINISHED);
}

void State::yield(const Data& /*data*/) {}

void State::raise(const Data& /*data*/) {}

void State::dump(const Data& /*data*/) {}

void State::dispose() {}

void State::report(std::string_view event) {
    // Always as a State, so that listeners find the payload whatever the subclass.
    dispatchEventWith(event, static_cast<State*>(this));
}

}   // namespace tidewhistle
