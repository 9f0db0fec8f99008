/*
 * Keeps listeners grouped by event type and calls them in the order they were added. Removing a
 * listener only marks it dead; the record is erased at once when nothing is being dispatched,
 * otherwise when the outermost dispatch ends. The dispatch depth and the compaction flag carry
 * that decision between the removing calls and invokeListeners.
 */
#include "platform/scene/EventDispatcher.h"

#include <algorithm>

namespace platform::scene {

// Gives an index and not a pointer, because a listener that registers a new type can make _entries
// grow and move its elements.
int EventDispatcher::entryIndex(std::string_view type) const {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].type == type) return static_cast<int>(i);
    return -1;
}

const EventDispatcher::Listener* EventDispatcher::findListener(std::string_view type, const Listener& listener) const {
    const int index = entryIndex(type);
    if (index < 0) return nullptr;
    for (const Listener& l : _entries[index].listeners)
        if (l.alive && l.sameAs(listener)) return &l;
    return nullptr;
}

void EventDispatcher::addListener(std::string_view type, const Listener& listener) {
    // Dead records do not count as present, so a listener removed and added again during a
    // dispatch gets a new record at the end.
    if (findListener(type, listener)) return;
    int index = entryIndex(type);
    if (index < 0) {
        _entries.push_back(Entry{std::string(type), {}});
        index = static_cast<int>(_entries.size()) - 1;
    }
    _entries[index].listeners.push_back(listener);
}

void EventDispatcher::removeListener(std::string_view type, const Listener& listener) {
    const int index = entryIndex(type);
    if (index < 0) return;
    auto& listeners = _entries[index].listeners;
    for (Listener& l : listeners)
        if (l.alive && l.sameAs(listener)) l.alive = false;
    compactWhenIdle();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    const int index = entryIndex(type);
    if (index < 0) return false;
    const auto& listeners = _entries[index].listeners;
    return std::any_of(listeners.begin(), listeners.end(), [](const Listener& l) { return l.alive; });
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    const int index = entryIndex(type);
    if (index < 0) return;
    for (Listener& l : _entries[index].listeners) l.alive = false;
    compactWhenIdle();
}

void EventDispatcher::removeEventListeners() {
    for (Entry& entry : _entries)
        for (Listener& l : entry.listeners) l.alive = false;
    compactWhenIdle();
}

void EventDispatcher::compactWhenIdle() {
    if (_dispatchDepth > 0)
        _needsCompaction = true;
    else
        compact();
}

// An entry stays once its type has had a listener, so that listeners that come and go take no new memory.
void EventDispatcher::compact() {
    for (Entry& entry : _entries) std::erase_if(entry.listeners, [](const Listener& l) { return !l.alive; });
    _needsCompaction = false;
}

void EventDispatcher::dispatchEvent(Event& event) {
    // Set only once: an event handed on to further dispatchers keeps its first target, while the
    // current target changes with each.
    if (!event._target) event._target = this;
    invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles) {
    Event event(type, bubbles);
    dispatchEvent(event);
}

void EventDispatcher::invokeListeners(Event& event) {
    const int index = entryIndex(event.type());
    if (index < 0) return;
    event._currentTarget = this;

    const runtime::Lifeline::Watch watch(_lifeline);
    ++_dispatchDepth;

    // Listeners added during this dispatch wait for the next one; removed ones are skipped at once.
    // Entries are only erased at depth 0, so the index and the listener positions stay valid here.
    const std::size_t count = _entries[index].listeners.size();
    for (std::size_t i = 0; i < count && !event._immediateStopped; ++i) {
        // A copy, because the call may add a listener of the same type and reallocate the vector
        // that holds this record.
        const Listener listener = _entries[index].listeners[i];
        if (!listener.alive) continue;
        listener.invoke(listener.object, listener.method.data(), event);
        // This dispatcher has been destroyed, so its members, the depth counter included, must not
        // be touched any more.
        if (watch.gone()) return;   // outer dispatches of this dispatcher learn it too
    }

    --_dispatchDepth;
    // A nested dispatch takes the depth from 1 to 2 and back to 1, where erasing would shift
    // records the outer loop still indexes.
    if (_dispatchDepth == 0 && _needsCompaction) compact();
}

}   // namespace platform::scene
