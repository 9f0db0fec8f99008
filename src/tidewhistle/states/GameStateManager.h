#pragma once
#include "ostrane/ClassRegistry.h"
#include "platform/runtime/Singleton.h"
#include "tidewhistle/states/IStateFactory.h"
#include "tidewhistle/states/StateManager.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

namespace tidewhistle {

// The game's one state machine: screens and the loading phase are its states, built from the state table by the
// full class names that the table's rows give.
class GameStateManager final : public StateManager, public platform::runtime::Singleton<GameStateManager> {
public:
    static constexpr std::string_view STATE_CLASS_NAME = "com.quorvane.tidewhistle.states.State";

    explicit GameStateManager(Lock);

    // Makes T, constructed from (id, row), the state class that the state table names by className.
    template <std::derived_from<State> T>
    static void registerStateClass(std::string_view className) {
        ostrane::ClassRegistry<IStateFactory>::registerClass<StateClass<T>>(className);
    }

private:
    template <class T>
    class StateClass final : public IStateFactory {
    public:
        std::unique_ptr<State> createState(const std::string& id, const State::Data& row) override {
            return std::make_unique<T>(id, row);
        }
    };

    static std::unique_ptr<State> createRegisteredState(std::string_view className, const std::string& id,
                                                        const Data& row);
};

}   // namespace tidewhistle
