#pragma once
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/states/State.h"
#include "tidewhistle/states/TransitionData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidewhistle {

// A stack machine of states built from a state table: set, push and pop by state id, one transition at a time,
// every step announced as one of the seven state events with the shared TransitionData record as payload.
class StateManager : public platform::scene::EventDispatcher {
public:
    using Data = State::Data;
    // Builds the state of one table row from the row's class name; null when no class has that name.
    using StateFactory =
        std::function<std::unique_ptr<State>(std::string_view className, const std::string& id, const Data& row)>;

    explicit StateManager(StateFactory factory);
    ~StateManager() override;

    // Builds every state of config["game-states"]["state"], entering none. On a fault of the table returns false
    // with the reason in error, and builds nothing.
    virtual bool init(const Data& config, std::string& error);
    void dispose();   // disposes every state; the machine is not used afterwards

    // Stops the machine for good: the transition under way goes no further (a set's pending push is dropped)
    // and every later request is refused.
    void halt();

    void setState(std::string_view id, Data data = nullptr);
    void pushState(std::string_view id, Data data = nullptr);
    void popState(Data data = nullptr);

    State* getState(std::string_view id) const;
    bool isStateStacked(std::string_view id) const;
    State* currentState() const { return _stack.empty() ? nullptr : _stack.back(); }
    const std::vector<State*>& stack() const { return _stack; }   // bottom first
    std::optional<std::string_view> getId(const State* state) const;
    bool transitioning() const { return _transitioning; }

private:
    void onStateEnterStarted(platform::scene::Event& event);
    void onStateEnterFinished(platform::scene::Event& event);
    void onStateExitStarted(platform::scene::Event& event);
    void onStateExitFinished(platform::scene::Event& event);
    void addStateEventListeners(State* state);
    void removeStateEventListeners(State* state);

    bool dumpDownTo(std::size_t kept, State* target, const Data& data);
    void raiseSetTarget(State* target, const Data& data);
    void dumpTop(State* target, const Data& data);
    void continueAfterExit(State* exited, State* uncovered, Data data);
    void refill(State* from, State* to, Data data);
    void dispatchTransition(std::string_view event);
    bool onStack(const State* state) const;
    void clearSetRequest();

    StateFactory _factory;
    std::map<std::string, std::unique_ptr<State>, std::less<>> _states;
    std::vector<State*> _stack;
    bool _transitioning = false;
    bool _halted = false;
    State* _originState = nullptr;   // the top when the set being carried out was requested
    State* _targetState = nullptr;   // a set's target, waiting for the exit of the bottom state
    TransitionData _transitionData;
    // Counts accepted requests, so that a request made by a listener is seen to take over the rest of a request.
    unsigned _requests = 0;
};

}   // namespace tidewhistle
