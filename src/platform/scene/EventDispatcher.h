#pragma once
#include "platform/runtime/Lifeline.h"
#include "platform/scene/Event.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

// Synchronous named events: listeners run in registration order, a listener is identified by its object and
// member function, adding one twice is a no-op, and adding or removing while a dispatch runs is safe.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    template <class C>
    void addEventListener(std::string_view type, C* object, void (C::*method)(Event&)) {
        addListener(type, makeListener(object, method));
    }
    template <class C>
    void removeEventListener(std::string_view type, C* object, void (C::*method)(Event&)) {
        removeListener(type, makeListener(object, method));
    }
    template <class C>
    bool hasEventListener(std::string_view type, C* object, void (C::*method)(Event&)) const {
        return findListener(type, makeListener(object, method)) != nullptr;
    }
    bool hasEventListener(std::string_view type) const;
    void removeEventListeners(std::string_view type);
    void removeEventListeners();

    // Delivers the event to this dispatcher's listeners; display objects override it to bubble.
    virtual void dispatchEvent(Event& event);
    void dispatchEventWith(std::string_view type, bool bubbles = false);
    template <class T>
    void dispatchEventWith(std::string_view type, T* data, bool bubbles = false) {
        Event event(type, data, bubbles);
        dispatchEvent(event);
    }

    // For code that hands control to this dispatcher's listeners or actions (a subclass, a container announcing a
    // child's removal): a watch on it tells whether they destroyed it.
    runtime::Lifeline& lifeline() { return _lifeline; }

protected:
    // Runs this dispatcher's listeners for the event, with this dispatcher as the current target.
    void invokeListeners(Event& event);

private:
    using Invoker = void (*)(void* object, const std::byte* method, Event& event);
    static constexpr std::size_t METHOD_SIZE = 2 * sizeof(void*);

    struct Listener {
        void* object;
        std::array<std::byte, METHOD_SIZE> method;
        Invoker invoke;
        bool alive = true;
        bool sameAs(const Listener& other) const { return object == other.object && method == other.method; }
    };
    struct Entry {
        std::string type;
        std::vector<Listener> listeners;
    };

    template <class C>
    static Listener makeListener(C* object, void (C::*method)(Event&)) {
        using Method = void (C::*)(Event&);
        static_assert(sizeof(Method) <= METHOD_SIZE, "member function pointer too large");
        Listener listener{object, {}, nullptr};
        std::memcpy(listener.method.data(), &method, sizeof(Method));
        listener.invoke = [](void* target, const std::byte* bytes, Event& event) {
            Method m;
            std::memcpy(&m, bytes, sizeof(Method));
            (static_cast<C*>(target)->*m)(event);
        };
        return listener;
    }

    void addListener(std::string_view type, const Listener& listener);
    void removeListener(std::string_view type, const Listener& listener);
    const Listener* findListener(std::string_view type, const Listener& listener) const;
    int entryIndex(std::string_view type) const;
    void compactWhenIdle();   // erases removed listeners now, or after the running dispatch
    void compact();

    std::vector<Entry> _entries;
    int _dispatchDepth = 0;
    bool _needsCompaction = false;
    runtime::Lifeline _lifeline;   // watched by every running dispatch
};

}   // namespace platform::scene
