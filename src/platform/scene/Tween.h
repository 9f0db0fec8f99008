#pragma once
#include "platform/scene/DisplayObject.h"
#include "platform/scene/IAnimatable.h"
#include "platform/scene/Transitions.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace platform::scene {

// Animates numeric properties from their values at the tween's start to end values over a duration, eased
// by a transition, with a start delay, repeats (count 0: forever), optional reversal of every second pass
// and a delay between passes. A property is a getter/setter pair of any object or a plain double. `reset`
// restarts the tween with nothing of its former configuration, so one tween object can be reused.
class Tween : public IAnimatable {
public:
    Tween() = default;
    explicit Tween(DisplayObject* target, double duration, Transition transition = &Transitions::linear);

    // Target, duration and transition anew; properties, delay, repeats, reversal and callbacks cleared.
    void reset(DisplayObject* target, double duration, Transition transition = &Transitions::linear);

    // A getter/setter property of any object, e.g. animate(&clock, &Slot::factor, &Slot::setFactor, 0).
    template <class O, class C>
    void animate(O* object, double (C::*getter)() const, void (C::*setter)(double), double endValue) {
        static_assert(std::is_base_of_v<C, O>, "the property must belong to the object");
        C* owner = object;
        _properties.push_back(makeProperty(owner, getter, setter, endValue));
    }
    // A property of the target, e.g. animate(&DisplayObject::x, &DisplayObject::setX, 100).
    template <class C>
    void animate(double (C::*getter)() const, void (C::*setter)(double), double endValue) {
        static_assert(std::is_base_of_v<C, DisplayObject>, "use the form with an object for other classes");
        if (_target) animate<DisplayObject, C>(_target, getter, setter, endValue);
    }
    void animate(double* value, double endValue);
    void moveTo(double x, double y);
    void scaleTo(double scale);
    void fadeTo(double alpha);

    void advanceTime(double seconds) override;

    DisplayObject* target() const { return _target; }
    Transition transition() const { return _transition; }
    double totalTime() const { return _totalTime; }
    double currentTime() const { return _currentTime; }   // negative while a delay runs
    double progress() const;                              // eased fraction of the present pass
    bool isComplete() const { return _complete; }

    double delay() const { return _delay; }
    void setDelay(double seconds);
    int repeatCount() const { return _repeatCount; }   // passes left; 0: forever
    void setRepeatCount(int count) { _repeatCount = count; }
    double repeatDelay() const { return _repeatDelay; }
    void setRepeatDelay(double seconds) { _repeatDelay = seconds; }
    bool reverse() const { return _reverse; }
    void setReverse(bool reverse) { _reverse = reverse; }

    void setOnStart(std::function<void()> callback) { _onStart = std::move(callback); }
    void setOnUpdate(std::function<void()> callback) { _onUpdate = std::move(callback); }
    void setOnRepeat(std::function<void()> callback) { _onRepeat = std::move(callback); }
    void setOnComplete(std::function<void()> callback) { _onComplete = std::move(callback); }

protected:
    bool isFinished() const override { return _complete; }

private:
    static constexpr std::size_t METHOD_SIZE = 2 * sizeof(void*);
    using Bytes = std::array<std::byte, METHOD_SIZE>;

    struct Property {
        void* object;
        Bytes getter;
        Bytes setter;
        double (*get)(void* object, const Bytes& getter);
        void (*set)(void* object, const Bytes& setter, double value);
        double startValue;
        double endValue;
    };

    template <class C>
    static Property makeProperty(C* object, double (C::*getter)() const, void (C::*setter)(double), double end) {
        using Get = double (C::*)() const;
        using Set = void (C::*)(double);
        static_assert(sizeof(Get) <= METHOD_SIZE && sizeof(Set) <= METHOD_SIZE, "member pointer too large");
        Property p{object, {}, {}, nullptr, nullptr, 0, end};
        std::memcpy(p.getter.data(), &getter, sizeof(Get));
        std::memcpy(p.setter.data(), &setter, sizeof(Set));
        p.get = [](void* o, const Bytes& bytes) {
            Get g;
            std::memcpy(&g, bytes.data(), sizeof(Get));
            return (static_cast<C*>(o)->*g)();
        };
        p.set = [](void* o, const Bytes& bytes, double value) {
            Set s;
            std::memcpy(&s, bytes.data(), sizeof(Set));
            (static_cast<C*>(o)->*s)(value);
        };
        return p;
    }

    // One pass's worth of the step; returns the time left over for the next pass, or 0.
    double step(double seconds, unsigned generation);
    void invoke(std::function<void()>& callback, unsigned generation);
    void begin();
    void apply(double ratio);

    DisplayObject* _target = nullptr;   // not owned
    Transition _transition = &Transitions::linear;
    double _totalTime = 0;
    double _currentTime = 0;
    double _delay = 0;
    int _repeatCount = 1;
    double _repeatDelay = 0;
    bool _reverse = false;
    int _cycle = 0;
    bool _started = false;
    bool _complete = false;
    unsigned _generation = 0;   // bumped by reset, so a callback that restarts the tween ends the old pass
    std::vector<Property> _properties;
    std::function<void()> _onStart, _onUpdate, _onRepeat, _onComplete;
};

}   // namespace platform::scene
