#pragma once

namespace platform::ui {

// Space kept free inside a component's edges, in its own units; `Padding{.right = 20}` reads as it means.
struct Padding {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    static Padding all(double value) { return {value, value, value, value}; }
    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }

    bool operator==(const Padding&) const = default;
};

}   // namespace platform::ui
