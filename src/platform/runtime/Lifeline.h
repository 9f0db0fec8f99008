#pragma once
#include <memory>
#include <utility>

namespace platform::runtime {

// Tells code that outlives a call whether the object it was made for still exists: the object holds a Lifeline.
// A member function that hands control to callbacks, listeners or actions watches it for as long as the call runs,
// and learns whether they destroyed its object; work queued for later (an answer delivered on a coming frame)
// is wrapped by guard() and dropped once the object is gone. The one guard of its kind in every layer; watches
// nest, and a destruction is told to every call that watches. A copy is a new lifeline of its own.
//
//     Lifeline::Watch watch(_lifeline);
//     dispatchEventWith(EVENT_HIDE_FINISHED);
//     if (watch.gone()) return;   // no member may be touched any more
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline&) : Lifeline() {}
    Lifeline& operator=(const Lifeline&) { return *this; }
    ~Lifeline() {
        if (_watch != nullptr) _watch->_gone = true;
    }

    // The function, made to do nothing once the holder is gone.
    template <class Function>
    auto guard(Function function) const {
        if (!_alive) _alive = std::make_shared<const bool>(true);
        return [alive = std::weak_ptr<const bool>(_alive), function = std::move(function)](auto&&... args) {
            if (!alive.expired()) function(std::forward<decltype(args)>(args)...);
        };
    }

    class Watch {
    public:
        explicit Watch(Lifeline& line) : _line(line), _outer(std::exchange(line._watch, this)) {}
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch() {
            if (_gone) {
                if (_outer != nullptr) _outer->_gone = true;   // calls further out learn it too
            } else {
                _line._watch = _outer;
            }
        }
        bool gone() const { return _gone; }

    private:
        friend class Lifeline;
        Lifeline& _line;
        Watch* _outer;
        bool _gone = false;
    };

private:
    Watch* _watch = nullptr;                      // the innermost running watch
    mutable std::shared_ptr<const bool> _alive;   // made at the first guard, expires with the holder
};

}   // namespace platform::runtime
