/*
 * Carries out push, pop and set requests on a stack of states that the id map owns. A push or pop
 * raises _transitioning, and further requests are refused until the top state reports that its
 * enter or exit has finished, which may happen within the call or much later. A set dumps states
 * from the top, then either raises its target lower in the stack or pops the bottom state and
 * leaves the push of the target to the exit handler. Events share the record _transitionData, so
 * it is refilled before a step is announced.
 */
#include "tidewhistle/states/StateManager.h"

#include "platform/codec/DataReader.h"

#include <fmt/ranges.h>

#include <algorithm>

namespace tidewhistle {

using platform::scene::Event;

namespace {

using States = std::map<std::string, std::unique_ptr<State>, std::less<>>;
using platform::codec::DataReader;

// For states of a table being refused: they never got the machine's listeners, so there are none
// to remove.
void disposeAll(States& states) {
    for (auto& [id, state] : states) state->dispose();
    states.clear();
}

std::string faultsOf(const DataReader& reader) {
    return fmt::format("{}", fmt::join(reader.faults(), "; "));
}

}   // namespace

StateManager::StateManager(StateFactory factory) : _factory(std::move(factory)) {}

StateManager::~StateManager() {
    dispose();
}

bool StateManager::init(const Data& config, std::string& error) {
    const DataReader reader(config, "state table");
    const DataReader table = reader.object("game-states");
    if (table.isObject() && !table.has("state")) table.fault("state", "missing, expected a list");
    const std::vector<DataReader> rows = table.items("state");
    if (!reader.ok()) {
        error = faultsOf(reader);
        return false;
    }
    States states;
    for (const DataReader& row : rows) {
        const std::string id = row.text("id");
        const std::string className = row.text("class-name");
        // The factory is called only while the reader has no faults, so it never gets an id or
        // class name that failed to read.
        std::unique_ptr<State> state = reader.ok() ? _factory(className, id, row.value()) : nullptr;
        if (!state) {
            error = !reader.ok()
                        ? faultsOf(reader)
                        : fmt::format("{} ({}) names \"{}\", which is no state class", row.path(), id, className);
            disposeAll(states);
            return false;
        }
        // When two rows share an id, the later one wins; the earlier state is disposed before the
        // assignment destroys it.
        if (auto earlier = states.find(id); earlier != states.end()) earlier->second->dispose();
        states.insert_or_assign(id, std::move(state));
    }
    // The old states go only once the whole new table is built, so a refused table leaves the
    // machine as it was.
    dispose();
    _states = std::move(states);
    return true;
}

void StateManager::dispose() {
    for (auto& [id, state] : _states) {
        // Listeners come off first, so whatever a state reports while being disposed no longer
        // reaches the machine.
        removeStateEventListeners(state.get());
        state->dispose();
    }
    _states.clear();
    _stack.clear();
    _transitioning = false;
    clearSetRequest();
    _transitionData.clear();
}

State* StateManager::getState(std::string_view id) const {
    const auto found = _states.find(id);
    return found == _states.end() ? nullptr : found->second.get();
}

bool StateManager::isStateStacked(std::string_view id) const {
    return std::any_of(_stack.rbegin(), _stack.rend(), [&](const State* s) { return s->id() == id; });
}

std::optional<std::string_view> StateManager::getId(const State* state) const {
    // Compares addresses, not ids. The returned view points into the map's key, so it lasts only
    // until the table is disposed or replaced.
    for (const auto& [id, registered] : _states)
        if (registered.get() == state) return id;
    return std::nullopt;
}

void StateManager::halt() {
    _halted = true;
    ++_requests;   // takes over from the request being carried out
    clearSetRequest();
}

// The data is taken by value here and in popState: it may come from the transition record, which is refilled
// during the call.
void StateManager::pushState(std::string_view id, Data data) {   // NOLINT(performance-unnecessary-value-param)
    if (_transitioning || _halted) return;
    State* previous = currentState();
    State* next = getState(id);
    refill(previous, next, data);
    // An unknown id, or a state already on the stack, ends here before the counter or the flag
    // changes, so no state is stacked twice.
    if (!next || onStack(next)) return;

    ++_requests;
    // Raised before the yield, so a listener of EVENT_YIELD cannot start another request halfway
    // through the push.
    _transitioning = true;
    if (previous) {
        previous->yield(data);
        dispatchTransition(State::EVENT_YIELD);
    }
    // Listeners and stack must be ready before enter: a window-less state reports its finish
    // inside that call, and onStateEnterFinished accepts it only from the top of the stack.
    addStateEventListeners(next);
    _stack.push_back(next);
    next->enter(data);
}

void StateManager::popState(Data data) {   // NOLINT(performance-unnecessary-value-param)
    if (_transitioning || _halted || _stack.empty()) return;
    ++_requests;
    _transitioning = true;
    State* top = _stack.back();
    // With one state left, the destination is a set's pending target, or null for a plain pop.
    State* next = _stack.size() > 1 ? _stack[_stack.size() - 2] : _targetState;
    refill(top, next, data);
    // The state stays on the stack during its exit; onStateExitFinished removes it.
    top->exit(data);
}

void StateManager::setState(std::string_view id, Data data) {
    if (_transitioning || _halted) return;
    State* target = getState(id);
    if (!target) return;
    // With nothing to leave, a set is simply a push.
    if (_stack.empty()) {
        pushState(id, std::move(data));
        return;
    }
    if (target == currentState()) return;
    ++_requests;
    _originState = currentState();
    _targetState = target;
    const auto lower = std::find(_stack.begin(), _stack.end(), target);
    const bool raising = lower != _stack.end();
    // For a stack A, B, C, D and target B, kept is 1 + 1 = 2: D and C are dumped and B is raised.
    // For a target not on the stack, kept is 1: D, C and B are dumped, A exits, and the target is
    // pushed afterwards.
    const std::size_t kept = raising ? static_cast<std::size_t>(lower - _stack.begin()) + 1 : 1;
    if (!dumpDownTo(kept, target, data)) return;
    if (raising)
        raiseSetTarget(target, data);
    else
        popState(std::move(data));
}

// Dumps the top until `kept` states are left; false when a listener's request took over and the set stopped.
bool StateManager::dumpDownTo(std::size_t kept, State* target, const Data& data) {
    // _transitioning is down while states are dumped, so a listener of EVENT_DUMP can have a
    // request accepted; comparing the counter is how the loop notices.
    const unsigned requests = _requests;
    while (_stack.size() > kept) {
        dumpTop(target, data);
        if (_requests != requests) {
            clearSetRequest();
            return false;
        }
    }
    return true;
}

void StateManager::raiseSetTarget(State* target, const Data& data) {
    // Copied because clearSetRequest nulls the member. In a set from D down to B over C, the last
    // dump named C as the state left, while the raise must name D.
    State* origin = _originState;
    clearSetRequest();
    target->raise(data);
    refill(origin, target, data);
    dispatchTransition(State::EVENT_RAISE);
}

void StateManager::dumpTop(State* target, const Data& data) {
    State* dumped = _stack.back();
    // Off the stack and without listeners before dump runs, so listeners of EVENT_DUMP already see
    // the next state as the current one. A dumped state gets no exit call.
    _stack.pop_back();
    removeStateEventListeners(dumped);
    dumped->dump(data);
    refill(dumped, target, data);
    dispatchTransition(State::EVENT_DUMP);
}

void StateManager::onStateEnterStarted(Event& /*event*/) {
    dispatchTransition(State::EVENT_ENTER_STARTED);
}

void StateManager::onStateEnterFinished(Event& event) {
    // A finish counts only during a transition and from the top state; a repeated or stray report
    // is ignored.
    if (!_transitioning || event.data<State>() != currentState()) return;
    // Lowered before the announcement, so a listener of EVENT_ENTER_FINISHED can make the next
    // request at once.
    _transitioning = false;
    clearSetRequest();
    dispatchTransition(State::EVENT_ENTER_FINISHED);
}

void StateManager::onStateExitStarted(Event& /*event*/) {
    dispatchTransition(State::EVENT_EXIT_STARTED);
}

void StateManager::onStateExitFinished(Event& event) {
    State* exited = event.data<State>();
    if (!_transitioning || exited != currentState()) return;
    _transitioning = false;
    _stack.pop_back();
    removeStateEventListeners(exited);
    // Copied out before the dispatch, since a listener's request would refill the record.
    State* uncovered = _transitionData.toState;
    Data data = _transitionData.data;
    // A request made by a listener of the exit's end takes over from the rest of the pop.
    const unsigned requests = _requests;
    dispatchTransition(State::EVENT_EXIT_FINISHED);
    if (_requests != requests) {
        clearSetRequest();
        return;
    }
    continueAfterExit(exited, uncovered, std::move(data));
}

// A set's pending target is pushed now; otherwise the state that the pop uncovered, if any, is raised.
void StateManager::continueAfterExit(State* exited, State* uncovered, Data data) {
    if (State* target = _targetState) {
        clearSetRequest();
        pushState(target->id(), std::move(data));
        return;
    }
    // Null after a plain pop of the last state: the stack is empty and nothing is raised.
    if (!uncovered) return;
    // The pop's data goes to the uncovered state first; only then may refill move it into the
    // record.
    uncovered->raise(data);
    refill(exited, uncovered, std::move(data));
    dispatchTransition(State::EVENT_RAISE);
}

void StateManager::addStateEventListeners(State* state) {
    state->addEventListener(State::EVENT_ENTER_STARTED, this, &StateManager::onStateEnterStarted);
    state->addEventListener(State::EVENT_ENTER_FINISHED, this, &StateManager::onStateEnterFinished);
    state->addEventListener(State::EVENT_EXIT_STARTED, this, &StateManager::onStateExitStarted);
    state->addEventListener(State::EVENT_EXIT_FINISHED, this, &StateManager::onStateExitFinished);
}

void StateManager::removeStateEventListeners(State* state) {
    state->removeEventListener(State::EVENT_ENTER_STARTED, this, &StateManager::onStateEnterStarted);
    state->removeEventListener(State::EVENT_ENTER_FINISHED, this, &StateManager::onStateEnterFinished);
    state->removeEventListener(State::EVENT_EXIT_STARTED, this, &StateManager::onStateExitStarted);
    state->removeEventListener(State::EVENT_EXIT_FINISHED, this, &StateManager::onStateExitFinished);
}

void StateManager::refill(State* from, State* to, Data data) {
    _transitionData.clear();
    _transitionData.fromState = from;
    _transitionData.toState = to;
    _transitionData.data = std::move(data);
}

void StateManager::dispatchTransition(std::string_view event) {
    // The payload is the record's address, so a listener that needs the contents after making a
    // request must copy them first.
    dispatchEventWith(event, &_transitionData);
}

bool StateManager::onStack(const State* state) const {
    return std::find(_stack.begin(), _stack.end(), state) != _stack.end();
}

void StateManager::clearSetRequest() {
    _originState = nullptr;
    _targetState = nullptr;
}

}   // namespace tidewhistle
