#include "ostrane/WindowAnimation.h"

#include <algorithm>

namespace ostrane {

namespace {

WindowAnimation read(const pugi::xml_node& element, const char* fade, const char* scale, const char* rotate,
                     const char* slideX, const char* slideY) {
    WindowAnimation animation;
    if (!element) return animation;
    animation.duration = std::max(0.0, element.attribute("duration").as_double(0));
    animation.fade = element.attribute(fade).as_bool(false);
    animation.scale = element.attribute(scale).as_double(1);
    animation.rotationDegrees = element.attribute(rotate).as_double(0);
    animation.slideX = element.attribute(slideX).as_double(0);
    animation.slideY = element.attribute(slideY).as_double(0);
    return animation;
}

} // namespace

WindowAnimation WindowAnimation::showFromXml(const pugi::xml_node& element) {
    return read(element, "fadeIn", "scaleFrom", "rotateFrom", "slideFromX", "slideFromY");
}

WindowAnimation WindowAnimation::hideFromXml(const pugi::xml_node& element) {
    return read(element, "fadeOut", "scaleTo", "rotateTo", "slideToX", "slideToY");
}

} // namespace ostrane
