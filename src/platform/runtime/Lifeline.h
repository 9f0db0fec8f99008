#pragma once
#include <utility>

namespace platform::runtime {

// Lets a member function that hands control to callbacks, listeners or actions learn whether they destroyed its
// object: the object holds a Lifeline, the function a Lifeline::Watch on it for as long as the call runs. The one
// guard of its kind in every layer; watches nest, and a destruction is told to every call that watches.
//
//     Lifeline::Watch watch(_lifeline);
//     dispatchEventWith(EVENT_HIDE_FINISHED);
//     if (watch.gone()) return;   // no member may be touched any more
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;
    ~Lifeline() {
        if (_watch != nullptr) _watch->_gone = true;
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
    Watch* _watch = nullptr;   // the innermost running watch
};

} // namespace platform::runtime
