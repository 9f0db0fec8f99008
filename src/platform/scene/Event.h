#pragma once
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace platform::scene {

class EventDispatcher;

// One dispatched event: its name, an optional typed payload and, for bubbling events, the propagation state.
// Events live on the sender's stack; listeners read the payload during the call only.
class Event {
public:
    // Events of the display tree and of animations; each name's value equals the name.
    static constexpr std::string_view ADDED = "ADDED";                             // bubbles, on the added child
    static constexpr std::string_view ADDED_TO_STAGE = "ADDED_TO_STAGE";           // every object of a subtree
    static constexpr std::string_view REMOVED = "REMOVED";                         // bubbles, on the removed child
    static constexpr std::string_view REMOVED_FROM_STAGE = "REMOVED_FROM_STAGE";   // every object of a subtree
    static constexpr std::string_view ENTER_FRAME = "ENTER_FRAME";                 // payload EnterFrameEvent
    static constexpr std::string_view COMPLETE = "COMPLETE";                       // a movie clip's pass ended
    static constexpr std::string_view RESIZE = "RESIZE";                           // on the stage
    static constexpr std::string_view TOUCH = "TOUCH";                             // bubbles, payload TouchEvent

    explicit Event(std::string_view type, bool bubbles = false) : _type(type), _bubbles(bubbles) {}

    template <class T>
    Event(std::string_view type, T* data, bool bubbles = false)
        : _type(type), _bubbles(bubbles), _data(const_cast<std::remove_const_t<T>*>(data)),
          _dataType(&typeid(std::remove_const_t<T>)), _dataConst(std::is_const_v<T>) {}

    std::string_view type() const { return _type; }
    bool bubbles() const { return _bubbles; }

    // The payload when it is a T (a const payload is only handed out as const T); null otherwise.
    template <class T>
    T* data() const {
        if (!_dataType || *_dataType != typeid(std::remove_const_t<T>)) return nullptr;
        if (_dataConst && !std::is_const_v<T>) return nullptr;
        return static_cast<T*>(_data);
    }
    bool hasData() const { return _data != nullptr; }

    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    void stopPropagation() { _propagationStopped = true; }
    void stopImmediatePropagation() { _propagationStopped = _immediateStopped = true; }
    bool propagationStopped() const { return _propagationStopped; }
    bool immediatePropagationStopped() const { return _immediateStopped; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;

    std::string_view _type;
    bool _bubbles;
    void* _data = nullptr;
    const std::type_info* _dataType = nullptr;
    bool _dataConst = false;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _propagationStopped = false;
    bool _immediateStopped = false;
};

}   // namespace platform::scene
