#pragma once

namespace platform::ui {

// A width and a height, in the units of the space they were measured in.
struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

}   // namespace platform::ui
