#pragma once
#include "tidewhistle/states/State.h"

#include <memory>
#include <string>

namespace tidewhistle {

// Makes the state of one row of the state table. The game's state classes are reached by their full class name
// through one such factory each, registered with the framework's class registry.
class IStateFactory {
public:
    virtual ~IStateFactory() = default;

    virtual std::unique_ptr<State> createState(const std::string& id, const State::Data& row) = 0;
};

}   // namespace tidewhistle
