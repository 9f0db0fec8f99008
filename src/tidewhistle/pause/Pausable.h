#pragma once
#include <concepts>
#include <typeinfo>

namespace tidewhistle {

// What an object of the pause tree offers: whether it is paused, and pause and resume.
template <class T>
concept PausableObject = requires(T& object) {
    { object.paused() } -> std::convertible_to<bool>;
    object.pause();
    object.resume();
};

// A non-owning handle on any pausable object (the game, the managers, the framework's sounds), so that the tree
// needs no common base class; two handles are equal when they stand for the same object.
class Pausable {
public:
    Pausable() = default;
    template <PausableObject T>
    requires(!std::same_as<T, Pausable>)   // a handle is copied, never wrapped
        Pausable(T& object)
        : _object(&object), _type(&typeid(T)), _operations(&OPERATIONS<T>) {}   // implicit on purpose

    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const Pausable& other) const { return _object == other._object; }
    const void* address() const { return _object; }

    bool paused() const { return _operations->paused(_object); }
    void pause() const { _operations->pause(_object); }
    void resume() const { _operations->resume(_object); }

    // The object itself when it is a T, else null.
    template <class T>
    T* as() const {
        return _type && *_type == typeid(T) ? static_cast<T*>(_object) : nullptr;
    }

private:
    struct Operations {
        bool (*paused)(void*);
        void (*pause)(void*);
        void (*resume)(void*);
    };
    template <class T>
    static constexpr Operations OPERATIONS{
        [](void* o) -> bool { return static_cast<T*>(o)->paused(); },
        [](void* o) { static_cast<T*>(o)->pause(); },
        [](void* o) { static_cast<T*>(o)->resume(); },
    };

    void* _object = nullptr;
    const std::type_info* _type = nullptr;
    const Operations* _operations = nullptr;
};

}   // namespace tidewhistle
