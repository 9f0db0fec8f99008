#pragma once

namespace platform::scene {

// A position or a vector in some coordinate space of the display tree.
// Plain value type: the tree hands points out by value, so callers never keep a pointer into it.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

}   // namespace platform::scene
