/*
 * Reads a show or hide animation from its config element: one shared reader does the work, and
 * each direction only hands it its own attribute names.
 */
#include "ostrane/WindowAnimation.h"
#include "ostrane/ConfigAttributes.h"

namespace ostrane {

namespace {

// The attribute names of one direction: a show names where it starts from, a hide where it ends.
struct Names {
    const char* fade;
    const char* scale;
    const char* rotate;
    const char* slideX;
    const char* slideY;
};

WindowAnimation read(const pugi::xml_node& element, std::string_view configName, const Names& names) {
    WindowAnimation animation;
    if (!element) return animation;
    const ConfigAttributes attributes(element, configName);
    const platform::codec::DataReader& read = attributes.read();
    animation.duration = read.realIn("duration", 0, WindowAnimation::MAX_DURATION, 0);
    animation.fade = read.flag(names.fade, false);
    // The defaults here and below mean no change, so an element with just a duration gives a timed
    // transition without movement.
    animation.scale = read.real(names.scale, 1);
    animation.rotationDegrees = read.real(names.rotate, 0);
    animation.slideX = read.real(names.slideX, 0);
    animation.slideY = read.real(names.slideY, 0);
    attributes.reportFaults();
    return animation;
}

}   // namespace

WindowAnimation WindowAnimation::showFromXml(const pugi::xml_node& element, std::string_view configName) {
    // The names must stand in the order of the fields of Names, as a swapped pair would still
    // compile. With duration 0.5 and scaleFrom 0.5 the window grows from half size in half a
    // second.
    return read(element, configName, {"fadeIn", "scaleFrom", "rotateFrom", "slideFromX", "slideFromY"});
}

WindowAnimation WindowAnimation::hideFromXml(const pugi::xml_node& element, std::string_view configName) {
    return read(element, configName, {"fadeOut", "scaleTo", "rotateTo", "slideToX", "slideToY"});
}

}   // namespace ostrane
