#pragma once
#include <pugixml.hpp>

#include <string_view>

namespace ostrane {

// A window's show or hide animation: how long it lasts and the far end of the move, which a show starts from
// and a hide ends at: fully transparent (fade), a scale about the stage centre, a rotation in degrees, and a
// slide by an offset from the window's place. The rest end is always the window as configured.
struct WindowAnimation {
    double duration = 0;   // seconds; 0: no animation
    bool fade = false;
    double scale = 1;
    double rotationDegrees = 0;
    double slideX = 0;
    double slideY = 0;

    bool animated() const { return duration > 0; }

    static constexpr double MAX_DURATION = 60;   // seconds

    // The animation of a `showAnimation` (fadeIn, scaleFrom, rotateFrom, slideFromX, slideFromY) or a
    // `hideAnimation` (fadeOut, scaleTo, rotateTo, slideToX, slideToY) element of the config; none for an empty
    // node. A value that does not parse is reported with the element and keeps its default.
    static WindowAnimation showFromXml(const pugi::xml_node& element, std::string_view configName);
    static WindowAnimation hideFromXml(const pugi::xml_node& element, std::string_view configName);
};

}   // namespace ostrane
