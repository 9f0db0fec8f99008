#pragma once
#include <string_view>

namespace platform::scene {

// An easing curve: maps the elapsed fraction of a tween (0..1) to the fraction of the change applied.
using Transition = double (*)(double ratio);

// The easing curves tweens use, by function and by name ("linear", "easeIn", "easeOut", "easeInOut",
// "easeInBack", "easeOutBack", "easeOutElastic", "easeOutBounce"). Every curve starts at 0 and ends at 1.
class Transitions {
public:
    static double linear(double ratio);
    static double easeIn(double ratio);
    static double easeOut(double ratio);
    static double easeInOut(double ratio);
    static double easeInBack(double ratio);
    static double easeOutBack(double ratio);
    static double easeOutElastic(double ratio);
    static double easeOutBounce(double ratio);

    static Transition byName(std::string_view name);   // null for an unknown name
};

}   // namespace platform::scene
