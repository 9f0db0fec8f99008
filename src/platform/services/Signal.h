#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform::services {

// The notifications of one outside package: listeners are kept by id in the order they were added, and adding or
// removing a listener while an event is being delivered is safe (the delivery uses the list it started with).
template <class Event>
class Signal {
public:
    using Listener = std::function<void(const Event&)>;

    int add(Listener listener) {
        _listeners.push_back({++_lastId, std::move(listener)});
        return _lastId;
    }

    void remove(int id) {
        std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; });
    }

    void emit(const Event& event) const {
        const auto listeners = _listeners;
        for (const auto& entry : listeners)
            if (contains(entry.id)) entry.listener(event);
    }

    bool empty() const { return _listeners.empty(); }

private:
    struct Entry {
        int id;
        Listener listener;
    };

    bool contains(int id) const {
        return std::any_of(_listeners.begin(), _listeners.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> _listeners;
    int _lastId = 0;
};

}   // namespace platform::services
