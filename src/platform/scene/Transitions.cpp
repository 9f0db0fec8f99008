/*
 * Easing curves that map a time ratio from 0 to 1 onto progress, plus a lookup of those curves by
 * name. Only easeOutElastic clamps its input.
 */
#include "platform/scene/Transitions.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace platform::scene {

namespace {

constexpr double BACK_OVERSHOOT = 1.70158;

}   // namespace

double Transitions::linear(double ratio) {
    return ratio;
}

double Transitions::easeIn(double ratio) {
    return ratio * ratio * ratio;
}

double Transitions::easeOut(double ratio) {
    const double inverse = ratio - 1;
    // The cubic of easeIn turned around its end: 0.5 gives -0.125 + 1 = 0.875.
    return inverse * inverse * inverse + 1;
}

double Transitions::easeInOut(double ratio) {
    // Each half runs a full curve at half height: 0.25 gives 0.0625 and 0.75 gives 0.9375.
    return ratio < 0.5 ? easeIn(ratio * 2) / 2 : easeOut(ratio * 2 - 1) / 2 + 0.5;
}

double Transitions::easeInBack(double ratio) {
    // The bracket is negative for small ratios, so progress first dips below 0, to about -0.088 at
    // 0.5.
    return ratio * ratio * ((BACK_OVERSHOOT + 1) * ratio - BACK_OVERSHOOT);
}

double Transitions::easeOutBack(double ratio) {
    const double inverse = ratio - 1;
    return inverse * inverse * ((BACK_OVERSHOOT + 1) * inverse + BACK_OVERSHOOT) + 1;
}

double Transitions::easeOutElastic(double ratio) {
    // The ends are pinned because the formula still gives about 1.0005 at 1.
    if (ratio <= 0 || ratio >= 1) return ratio <= 0 ? 0 : 1;
    constexpr double PERIOD = 0.3;
    constexpr double SHIFT = PERIOD / 4;
    return std::pow(2.0, -10 * ratio) * std::sin((ratio - SHIFT) * (2 * std::numbers::pi) / PERIOD) + 1;
}

double Transitions::easeOutBounce(double ratio) {
    constexpr double S = 7.5625;
    constexpr double P = 2.75;
    // Four parabolas of equal steepness meet at 1, each later one dipping less: to 0.75, 0.9375
    // and 0.984375.
    if (ratio < 1 / P) return S * ratio * ratio;
    if (ratio < 2 / P) {
        ratio -= 1.5 / P;
        return S * ratio * ratio + 0.75;
    }
    if (ratio < 2.5 / P) {
        ratio -= 2.25 / P;
        return S * ratio * ratio + 0.9375;
    }
    ratio -= 2.625 / P;
    return S * ratio * ratio + 0.984375;
}

Transition Transitions::byName(std::string_view name) {
    static constexpr std::pair<std::string_view, Transition> NAMED[] = {
        {"linear", &linear},
        {"easeIn", &easeIn},
        {"easeOut", &easeOut},
        {"easeInOut", &easeInOut},
        {"easeInBack", &easeInBack},
        {"easeOutBack", &easeOutBack},
        {"easeOutElastic", &easeOutElastic},
        {"easeOutBounce", &easeOutBounce},
    };
    // Names must match exactly, including case; an unknown one gives null, so callers must check
    // before calling.
    for (const auto& [known, transition] : NAMED)
        if (known == name) return transition;
    return nullptr;
}

}   // namespace platform::scene
