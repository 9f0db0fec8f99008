/*
 * Registers recorders with a dispatcher, sends events and compares the shared trace with the
 * expected calls. A listener is identified by event type, object and method together, which
 * decides what counts as a duplicate and what a removal hits. Recorders can run a reaction after
 * logging, and through it the tests change the listener list, dispatch again or destroy the
 * dispatcher while a dispatch is running. The last test sends typed payloads by pointer.
 */
#include "platform/scene/EventDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::scene::Event;
using platform::scene::EventDispatcher;

namespace {

// Records each call as "<name>:<event type>" into a shared trace and can react to it.
struct Recorder {
    std::string name;
    std::vector<std::string>* trace;
    std::function<void(Event&)> reaction = nullptr;

    void onEvent(Event& e) {
        trace->push_back(name + ":" + std::string(e.type()));
        // Runs after the trace entry is written, so the call is on record even if the reaction
        // ends the dispatch.
        if (reaction) reaction(e);
    }
    // A second method on the same object, needed to show that the method is part of a listener's
    // identity.
    void onOther(Event& e) { trace->push_back(name + "/other:" + std::string(e.type())); }
};

struct Payload {
    int value;
};

}   // namespace

TEST(EventDispatcher, CallsListenersInRegistrationOrderAndIgnoresDuplicates) {
    EventDispatcher d;
    std::vector<std::string> trace;
    Recorder a{"a", &trace}, b{"b", &trace};
    d.addEventListener("E", &b, &Recorder::onEvent);
    d.addEventListener("E", &a, &Recorder::onEvent);
    // Same type, object and method as the first registration: it is ignored, and b keeps its place
    // ahead of a.
    d.addEventListener("E", &b, &Recorder::onEvent);
    // Another method of the same object counts as a listener of its own and goes to the end.
    d.addEventListener("E", &b, &Recorder::onOther);
    d.dispatchEventWith("E");
    EXPECT_EQ(trace, (std::vector<std::string>{"b:E", "a:E", "b/other:E"}));
}

TEST(EventDispatcher, RemovesByObjectAndMethod) {
    EventDispatcher d;
    std::vector<std::string> trace;
    Recorder a{"a", &trace}, b{"b", &trace};
    d.addEventListener("E", &a, &Recorder::onEvent);
    d.addEventListener("E", &b, &Recorder::onEvent);
    d.addEventListener("E", &a, &Recorder::onOther);
    d.removeEventListener("E", &a, &Recorder::onEvent);
    // b does not listen for "F", so this does nothing, and b's listener for "E" stays.
    d.removeEventListener("F", &b, &Recorder::onEvent);
    d.dispatchEventWith("E");
    EXPECT_EQ(trace, (std::vector<std::string>{"b:E", "a/other:E"}));
    EXPECT_FALSE(d.hasEventListener("E", &a, &Recorder::onEvent));
    EXPECT_TRUE(d.hasEventListener("E", &b, &Recorder::onEvent));
}

TEST(EventDispatcher, ChangesDuringDispatchAreSafe) {
    EventDispatcher d;
    std::vector<std::string> trace;
    Recorder a{"a", &trace}, b{"b", &trace}, c{"c", &trace};
    a.reaction = [&](Event&) {
        d.removeEventListener("E", &b, &Recorder::onEvent);   // b is skipped at once
        d.addEventListener("E", &c, &Recorder::onEvent);      // c waits for the next dispatch
    };
    d.addEventListener("E", &a, &Recorder::onEvent);
    d.addEventListener("E", &b, &Recorder::onEvent);
    d.dispatchEventWith("E");
    EXPECT_EQ(trace, (std::vector<std::string>{"a:E"}));
    trace.clear();
    // Without the reaction, the second dispatch shows the list as the first one left it.
    a.reaction = nullptr;
    d.dispatchEventWith("E");
    EXPECT_EQ(trace, (std::vector<std::string>{"a:E", "c:E"}));
}

TEST(EventDispatcher, NestedDispatchAndStopImmediatePropagation) {
    EventDispatcher d;
    std::vector<std::string> trace;
    Recorder a{"a", &trace}, b{"b", &trace};
    a.reaction = [&](Event& e) {
        // The check on the type keeps a from dispatching "F" again, should it hear that event
        // itself.
        if (e.type() == "E") d.dispatchEventWith("F");
    };
    b.reaction = [&](Event& e) { e.stopImmediatePropagation(); };
    d.addEventListener("E", &a, &Recorder::onEvent);
    d.addEventListener("F", &b, &Recorder::onEvent);
    d.addEventListener("F", &a, &Recorder::onEvent);
    d.addEventListener("E", &b, &Recorder::onEvent);
    d.dispatchEventWith("E");
    // The inner dispatch runs to its end before the outer one goes on. There b stops "F" before a
    // hears it, but "E" is a different event and still reaches b.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:E", "b:F", "b:E"}));
}

TEST(EventDispatcher, ListenerMayDestroyTheDispatcher) {
    auto d = std::make_unique<EventDispatcher>();
    std::vector<std::string> trace;
    Recorder a{"a", &trace}, b{"b", &trace};
    // Destroys the dispatcher in the middle of its own loop. The dispatch must then end without
    // reading it again, so b is not called.
    a.reaction = [&](Event&) { d.reset(); };
    d->addEventListener("E", &a, &Recorder::onEvent);
    d->addEventListener("E", &b, &Recorder::onEvent);
    d->dispatchEventWith("E");
    EXPECT_EQ(trace, (std::vector<std::string>{"a:E"}));
}

TEST(EventDispatcher, PayloadIsTypedAndConstIsKept) {
    EventDispatcher d;
    std::vector<std::string> trace;
    Payload payload{7};
    const Payload constant{9};
    std::vector<int> seen;
    Recorder r{"r", &trace};
    r.reaction = [&](Event& e) {
        // Asking for a type other than the one sent gives null, not a converted value.
        EXPECT_EQ(e.data<int>(), nullptr);
        // A payload sent as const is not handed out as mutable, so the first query gives null and
        // the second finds it. The minus sign marks that path: 9 is logged as -9.
        if (auto* p = e.data<Payload>())
            seen.push_back(p->value);
        else if (auto* cp = e.data<const Payload>())
            seen.push_back(-cp->value);
        EXPECT_EQ(e.target(), &d);
    };
    d.addEventListener("E", &r, &Recorder::onEvent);
    d.dispatchEventWith("E", &payload);
    d.dispatchEventWith("E", &constant);
    EXPECT_EQ(seen, (std::vector<int>{7, -9}));
}
