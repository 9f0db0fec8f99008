#pragma once
#include <memory>
#include <utility>

namespace platform::services {

// Held by every object that outside answers come back to (a package, a native extension): what it hands out
// through guard() runs only while the lifeline, and so its holder, still exists, so that an answer queued for a
// destroyed object is dropped instead of reaching freed memory. A copy is a new lifeline of its own.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline&) : Lifeline() {}
    Lifeline& operator=(const Lifeline&) { return *this; }

    // The function, or nothing once the holder is gone.
    template <class Function>
    auto guard(Function function) const {
        return [alive = std::weak_ptr<const bool>(_alive), function = std::move(function)](auto&&... args) {
            if (!alive.expired()) function(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

} // namespace platform::services
