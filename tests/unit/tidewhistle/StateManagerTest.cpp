/*
 * Checks the order of calls and events that a stack of states goes through when states are pushed,
 * popped and set. Recording states write the calls they receive and a recorder writes the
 * manager's events into one shared trace, so a test can compare the whole sequence at once.
 * Instant states finish entering and exiting inside the call, while the slow state S leaves the
 * transition open until the test finishes it. The recorder's hook lets a test make requests from
 * within an event. The last two tests build their own machines to check how the table of states is
 * read.
 */
#include "tidewhistle/states/StateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using platform::scene::Event;
using tidewhistle::State;
using tidewhistle::StateManager;
using tidewhistle::TransitionData;
using Data = State::Data;
using Trace = std::vector<std::string>;

namespace {

// A state that writes its calls into the trace. A slow state reports only the start of its enter and exit and
// finishes them when the test says so, as a window state does when its animation ends.
class RecordingState : public State {
public:
    RecordingState(const std::string& id, const Data& row, Trace& trace, bool slow)
        : State(id, row), _trace(trace), _slow(slow) {}

    // The base enter reports both the start and the finish, which is why an instant state
    // completes inside the request. The slow branch skips it and leaves the manager in transition
    // until finishEnter.
    void enter(const Data& data) override {
        _trace.push_back(id() + ".enter");
        if (_slow)
            report(EVENT_ENTER_STARTED);
        else
            State::enter(data);
    }
    void exit(const Data& data) override {
        _trace.push_back(id() + ".exit");
        if (_slow)
            report(EVENT_EXIT_STARTED);
        else
            State::exit(data);
    }
    // These overrides report nothing, yet YIELD, RAISE and DUMP still appear in the traces after
    // them: the manager sends those events itself once the call returns.
    void yield(const Data&) override { _trace.push_back(id() + ".yield"); }
    void raise(const Data&) override { _trace.push_back(id() + ".raise"); }
    void dump(const Data&) override { _trace.push_back(id() + ".dump"); }
    void dispose() override { _trace.push_back(id() + ".dispose"); }

    void finishEnter() { report(EVENT_ENTER_FINISHED); }
    void finishExit() { report(EVENT_EXIT_FINISHED); }

private:
    Trace& _trace;
    bool _slow;
};

constexpr std::string_view EVENTS[] = {
    State::EVENT_ENTER_STARTED, State::EVENT_ENTER_FINISHED, State::EVENT_EXIT_STARTED, State::EVENT_EXIT_FINISHED,
    State::EVENT_RAISE,         State::EVENT_YIELD,          State::EVENT_DUMP};

// Writes every manager event as "DUMP C>A" (plus the data when there is some), then runs the test's hook.
class Recorder {
public:
    // Listeners are called in the order of registration, so a recorder made later sees an event
    // after the hook of an earlier one has run.
    Recorder(StateManager& machine, Trace& trace) : _trace(trace) {
        for (std::string_view event : EVENTS) machine.addEventListener(event, this, &Recorder::onEvent);
    }

    std::function<void(std::string_view event, const TransitionData& record)> hook;

private:
    void onEvent(Event& event) {
        // The manager reuses one record for its requests. Holding a reference to it means a nested
        // request changes what is seen here, so the line is built before the hook runs.
        const TransitionData& record = *event.data<TransitionData>();
        const auto name = [](const State* s) { return s ? s->id() : std::string("null"); };
        // Dropping the first six characters of the event type leaves the short name, such as
        // ENTER_STARTED.
        std::string line =
            std::string(event.type().substr(6)) + " " + name(record.fromState) + ">" + name(record.toState);
        if (!record.data.is_null()) line += " " + record.data.dump();
        // Written before the hook, so whatever the hook sets off follows its cause in the trace.
        _trace.push_back(line);
        if (hook) hook(event.type(), record);
    }

    Trace& _trace;
};

Data row(const std::string& id, const std::string& className = "test.Instant") {
    return {{"id", id}, {"class-name", className}};
}

// A machine over the window-less states A to D and the slow state S.
class StateMachine : public ::testing::Test {
protected:
    // The factory answers null for a class name it does not know. The states it builds are all
    // recording states, which the cast in slow() relies on.
    StateMachine()
        : _machine([this](std::string_view className, const std::string& id, const Data& r) {
              std::unique_ptr<State> state;
              if (className == "test.Instant" || className == "test.Slow")
                  state = std::make_unique<RecordingState>(id, r, _trace, className == "test.Slow");
              return state;
          }),
          _recorder(_machine, _trace) {
        std::string error;
        const Data rows = {row("A"), row("B"), row("C"), row("D"), row("S", "test.Slow")};
        EXPECT_TRUE(_machine.init({{"game-states", {{"state", rows}}}}, error)) << error;
    }

    // Stacks the ids and forgets the trace of doing so.
    void stack(std::initializer_list<const char*> ids) {
        // Each push must finish before the next one, or that next one is refused. S can therefore
        // only be the last id here, and needs finishEnter afterwards.
        for (const char* id : ids) _machine.pushState(id);
        _trace.clear();
    }
    // Read from bottom to top, so "AB" means that B is the current state.
    std::string stackIds() const {
        std::string ids;
        for (const State* s : _machine.stack()) ids += s->id();
        return ids;
    }
    RecordingState& slow() { return static_cast<RecordingState&>(*_machine.getState("S")); }

    // The order of these members matters: the states and the recorder keep references to the
    // trace, and the recorder registers with the machine in its constructor. The trace must be
    // built first and destroyed last.
    Trace _trace;
    StateManager _machine;
    Recorder _recorder;
};

TEST_F(StateMachine, PushYieldsTheTopAndEntersTheNewStateInsideTheCall) {
    stack({"A", "B"});
    _machine.pushState("C");
    EXPECT_EQ(_trace, (Trace{"B.yield", "YIELD B>C", "C.enter", "ENTER_STARTED B>C", "ENTER_FINISHED B>C"}));
    EXPECT_EQ(stackIds(), "ABC");
}

TEST_F(StateMachine, PushOfAStackedOrUnknownStateSendsNothingButRefillsTheRecord) {
    stack({"A", "B"});
    const TransitionData* record = nullptr;
    // Keeps the address of the manager's record, which the push of D supplies. The refused pushes
    // send no event, so this pointer is the only way to see what they wrote.
    _recorder.hook = [&](std::string_view, const TransitionData& r) { record = &r; };
    _machine.pushState("D");
    _trace.clear();

    for (const char* id : {"A", "nowhere"}) {
        _machine.pushState(id, {{"n", 1}});
        EXPECT_TRUE(_trace.empty()) << id;
        EXPECT_EQ(stackIds(), "ABD") << id;
        EXPECT_EQ(record->fromState, _machine.getState("D")) << id;
        // For "nowhere" the lookup gives null, and the record's target is null as well.
        EXPECT_EQ(record->toState, _machine.getState(id)) << id;
        EXPECT_EQ(record->data, (Data{{"n", 1}})) << id;
    }
}

TEST_F(StateMachine, EveryRequestIsRefusedWhileAStateEntersOrExits) {
    stack({"A"});
    _machine.pushState("S");
    EXPECT_TRUE(_machine.transitioning());
    _trace.clear();
    // Covers a push, a pop, a set of a stacked state and a set of a new one, because each takes
    // its own path.
    const auto requestEverything = [&] {
        _machine.pushState("B");
        _machine.popState();
        _machine.setState("A");
        _machine.setState("C");
    };
    requestEverything();
    EXPECT_TRUE(_trace.empty());
    slow().finishEnter();
    EXPECT_EQ(_trace, (Trace{"ENTER_FINISHED A>S"}));

    // S has begun its exit but stays on the stack until it finishes, so the ids still read "AS"
    // below.
    _machine.popState();
    _trace.clear();
    requestEverything();
    EXPECT_TRUE(_trace.empty());
    EXPECT_EQ(stackIds(), "AS");
    slow().finishExit();
    EXPECT_EQ(_trace, (Trace{"EXIT_FINISHED S>A", "A.raise", "RAISE S>A"}));
}

TEST_F(StateMachine, RequestsFromTheStartedEventsAndFromYieldAreRefused) {
    stack({"A"});
    _recorder.hook = [&](std::string_view event, const TransitionData&) {
        // The push is tried from YIELD and ENTER_STARTED, both inside the open transition.
        // ENTER_FINISHED is left out because a push is accepted there and C would be stacked.
        if (event != State::EVENT_ENTER_FINISHED) _machine.pushState("C");
    };
    _machine.pushState("B");
    EXPECT_EQ(_trace, (Trace{"A.yield", "YIELD A>B", "B.enter", "ENTER_STARTED A>B", "ENTER_FINISHED A>B"}));
    EXPECT_EQ(stackIds(), "AB");
}

TEST_F(StateMachine, PopExitsTheTopAndRaisesTheStateBelow) {
    stack({"A", "B"});
    std::string stackAtExitFinished;
    _recorder.hook = [&](std::string_view event, const TransitionData&) {
        // The popped state has left the stack before this event goes out, so a listener already
        // sees "A".
        if (event == State::EVENT_EXIT_FINISHED) stackAtExitFinished = stackIds();
    };
    _machine.popState();
    EXPECT_EQ(_trace, (Trace{"B.exit", "EXIT_STARTED B>A", "EXIT_FINISHED B>A", "A.raise", "RAISE B>A"}));
    EXPECT_EQ(stackAtExitFinished, "A");
}

TEST_F(StateMachine, PopOfTheOnlyStateRaisesNothingAndALaterSetPushes) {
    stack({"A"});
    _machine.popState();
    EXPECT_EQ(_trace, (Trace{"A.exit", "EXIT_STARTED A>null", "EXIT_FINISHED A>null"}));
    EXPECT_EQ(stackIds(), "");
    _trace.clear();
    // On an empty stack a pop is ignored, and it must not leave the manager in a transition that
    // would block the set below.
    _machine.popState();
    EXPECT_TRUE(_trace.empty());
    _machine.setState("B");
    EXPECT_EQ(_trace, (Trace{"B.enter", "ENTER_STARTED null>B", "ENTER_FINISHED null>B"}));
}

TEST_F(StateMachine, SetOfTheTopOrOfAnUnknownIdDoesNothing) {
    stack({"A", "B"});
    _machine.setState("B");
    _machine.setState("nowhere");
    EXPECT_TRUE(_trace.empty());
    // A request that did nothing must leave no trace in the manager's state: the next pop works as
    // usual.
    _machine.popState();
    EXPECT_EQ(stackIds(), "A");
}

TEST_F(StateMachine, SetOfALowerStateDumpsTheStatesAboveAndRaisesIt) {
    stack({"A", "B", "C"});
    _machine.setState("A", {{"restart", true}});
    // Each dump names the state being dropped, but the final raise names C, the top at the time of
    // the request, and not B, the last one dumped.
    EXPECT_EQ(_trace, (Trace{"C.dump", R"(DUMP C>A {"restart":true})", "B.dump", R"(DUMP B>A {"restart":true})",
                             "A.raise", R"(RAISE C>A {"restart":true})"}));
    EXPECT_EQ(stackIds(), "A");
    EXPECT_FALSE(_machine.transitioning());
}

TEST_F(StateMachine, SetOfANewStateDumpsAllButTheBottomExitsItAndPushesTheTarget) {
    stack({"A", "B", "C"});
    _machine.setState("D", {{"reset", true}});
    // Only the bottom state gets a real exit. The stack is empty by the time D enters, so its
    // record comes from null, and the data travels through every step.
    EXPECT_EQ(_trace, (Trace{"C.dump", R"(DUMP C>D {"reset":true})", "B.dump", R"(DUMP B>D {"reset":true})", "A.exit",
                             R"(EXIT_STARTED A>D {"reset":true})", R"(EXIT_FINISHED A>D {"reset":true})", "D.enter",
                             R"(ENTER_STARTED null>D {"reset":true})", R"(ENTER_FINISHED null>D {"reset":true})"}));
    EXPECT_EQ(stackIds(), "D");
}

TEST_F(StateMachine, SetWaitsForASlowBottomStateBeforePushingTheTarget) {
    stack({"S"});
    slow().finishEnter();
    _trace.clear();
    _machine.setState("D");
    EXPECT_EQ(_trace, (Trace{"S.exit", "EXIT_STARTED S>D"}));
    // Refused while S exits. It also must not replace D as the state waiting to be pushed.
    _machine.pushState("C");
    slow().finishExit();
    EXPECT_EQ(_trace, (Trace{"S.exit", "EXIT_STARTED S>D", "EXIT_FINISHED S>D", "D.enter", "ENTER_STARTED null>D",
                             "ENTER_FINISHED null>D"}));
    EXPECT_EQ(stackIds(), "D");
}

TEST_F(StateMachine, AHaltFromTheExitOfASetsBottomDropsItsPushAndRefusesEveryLaterRequest) {
    stack({"S"});
    slow().finishEnter();
    _trace.clear();
    _recorder.hook = [&](std::string_view event, const TransitionData&) {
        // At this point S is off the stack and D is not yet on it. The halt drops D, so the stack
        // stays empty for good.
        if (event == State::EVENT_EXIT_FINISHED) _machine.halt();
    };
    _machine.setState("D");
    slow().finishExit();
    _machine.pushState("A");
    _machine.setState("B");
    _machine.popState();
    EXPECT_EQ(_trace, (Trace{"S.exit", "EXIT_STARTED S>D", "EXIT_FINISHED S>D"}));
    EXPECT_EQ(stackIds(), "");
}

TEST_F(StateMachine, AfterASetThatRaisedOrKeptTheTopAPopRaisesTheStateBelow) {
    struct Case {
        const char* set;
        const char* after;
    };
    // Setting B leaves "AB", and the pop then leaves "A". Setting C changes nothing, so the pop
    // takes C and leaves "AB".
    for (const Case c : {Case{"B", "A"}, Case{"C", "AB"}}) {
        // In the first round this pushes A onto an empty stack, in the second A is already alone
        // and nothing happens. The pop then empties the stack either way.
        _machine.setState("A");   // back to A alone
        _machine.popState();
        stack({"A", "B", "C"});
        _machine.setState(c.set);
        _machine.popState();
        EXPECT_EQ(stackIds(), c.after) << c.set;
    }
}

TEST_F(StateMachine, AFinishedListenersPushRunsAtOnceAndLaterListenersSeeItsRecord) {
    stack({"A"});
    Trace late;
    Recorder lateRecorder(_machine, late);
    _recorder.hook = [&](std::string_view event, const TransitionData& record) {
        // The test of the target's id ends the chain: the nested push also sends ENTER_FINISHED,
        // but with C as the target.
        if (event == State::EVENT_ENTER_FINISHED && record.toState->id() == "B") _machine.pushState("C");
    };
    _machine.pushState("B");
    EXPECT_EQ(_trace, (Trace{"A.yield", "YIELD A>B", "B.enter", "ENTER_STARTED A>B", "ENTER_FINISHED A>B", "B.yield",
                             "YIELD B>C", "C.enter", "ENTER_STARTED B>C", "ENTER_FINISHED B>C"}));
    EXPECT_EQ(late.back(), "ENTER_FINISHED B>C");   // the outer event, delivered last, shows the new record
    EXPECT_EQ(stackIds(), "ABC");
}

// A push from a raise listener covers the raised state; one from an exit-finished listener replaces the raise.
TEST_F(StateMachine, APushFromAListenerOfAPopsLastEventsRunsAtOnce) {
    struct Case {
        std::string_view event;
        Trace trace;
    };
    // After RAISE, A has been raised before it yields to D. After EXIT_FINISHED, the push comes
    // first and A.raise is missing, although A still yields as the new top.
    const std::vector<Case> cases{
        {State::EVENT_RAISE,
         {"B.exit", "EXIT_STARTED B>A", "EXIT_FINISHED B>A", "A.raise", "RAISE B>A", "A.yield", "YIELD A>D", "D.enter",
          "ENTER_STARTED A>D", "ENTER_FINISHED A>D"}},
        {State::EVENT_EXIT_FINISHED,
         {"B.exit", "EXIT_STARTED B>A", "EXIT_FINISHED B>A", "A.yield", "YIELD A>D", "D.enter", "ENTER_STARTED A>D",
          "ENTER_FINISHED A>D"}},
    };
    for (const Case& c : cases) {
        // The old hook is removed first, since the set and the push below send events that could
        // trigger it. The set then brings the stack back to A, by a push in the first round and by
        // dumping D in the second.
        _recorder.hook = nullptr;
        _machine.setState("A");
        stack({"B"});
        _recorder.hook = [&](std::string_view event, const TransitionData&) {
            if (event == c.event) _machine.pushState("D");
        };
        _machine.popState();
        EXPECT_EQ(_trace, c.trace) << c.event;
        EXPECT_EQ(stackIds(), "AD") << c.event;
    }
}

TEST_F(StateMachine, ReportsOfAStateOffTheStackReachNoOne) {
    stack({"S"});
    slow().finishEnter();
    _machine.setState("A");
    // This report counts: it completes the set, so S leaves the stack and A enters. The same
    // report repeated below finds S off the stack and is dropped.
    slow().finishExit();
    _trace.clear();
    slow().finishExit();
    slow().finishEnter();
    EXPECT_TRUE(_trace.empty());
    EXPECT_EQ(stackIds(), "A");
}

TEST_F(StateMachine, LooksUpStatesByIdAndStackMembership) {
    stack({"A", "B"});
    EXPECT_TRUE(_machine.isStateStacked("A"));
    EXPECT_FALSE(_machine.isStateStacked("C"));
    EXPECT_EQ(_machine.currentState(), _machine.getState("B"));
    EXPECT_EQ(_machine.getId(_machine.getState("C")), "C");
    // A null state has no id, and the answer is an empty optional instead of an empty text.
    EXPECT_EQ(_machine.getId(nullptr), std::nullopt);
}

TEST(StateManagerInit, AFaultyTableIsReportedAndBuildsNothing) {
    Trace trace;
    // One machine serves all the cases, so a state left over from one faulty table would show up
    // in the lookup of the next.
    StateManager machine([&](std::string_view className, const std::string& id, const Data& r) {
        return className == "test.Instant" ? std::make_unique<RecordingState>(id, r, trace, false) : nullptr;
    });
    struct Case {
        Data config;
        std::string expected;
    };
    const auto table = [](Data rows) { return Data{{"game-states", {{"state", rows}}}}; };
    for (const Case& c : {
             Case{Data::object(), "game-states: missing, expected an object"},
             Case{{{"game-states", Data::object()}}, "game-states > state: missing, expected a list"},
             Case{{{"game-states", {{"state", "A"}}}}, "game-states > state: found a text, expected a list"},
             Case{table({row("A"), {{"class-name", "test.Instant"}}}),
                  "game-states > state[1] > id: missing, expected a text"},
             Case{table({{{"id", "A"}, {"class-name", 3}}}),
                  "game-states > state[0] > class-name: found a number, expected a text"},
             Case{table({row("A"), row("B", "test.Nothing")}), "game-states > state[1] (B) names \"test.Nothing\""},
         }) {
        std::string error;
        EXPECT_FALSE(machine.init(c.config, error)) << c.config.dump();
        // Only a part of the message is compared, so the manager may add words around it. Rows are
        // counted from 0, so state[1] is the second row.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(machine.getState("A"), nullptr);
    }
    // Two cases have a good row A before a faulty second row, and each builds A and then disposes
    // of it. The other cases fail before any state exists.
    EXPECT_EQ(trace, (Trace{"A.dispose", "A.dispose"}));   // the states built before the faulty rows
}

TEST(StateManagerInit, ALaterRowReplacesAnEarlierOneOfTheSameId) {
    Trace trace;
    StateManager machine([&](std::string_view, const std::string& id, const Data& r) {
        // The tag makes the two states tell themselves apart while both rows keep the id "A". The
        // machine files a state under the row's id, so looking up "A" finds the one that calls
        // itself "A2".
        return std::make_unique<RecordingState>(id + r.value("tag", ""), r, trace, false);
    });
    std::string error;
    Data first = row("A"), second = row("A");
    second["tag"] = "2";
    ASSERT_TRUE(machine.init({{"game-states", {{"state", {first, second}}}}}, error));
    EXPECT_EQ(machine.getState("A")->id(), "A2");
    // The replaced state is disposed of during init, and the one that took its place is not.
    EXPECT_EQ(trace, (Trace{"A.dispose"}));
}

}   // namespace
