#include "SoakScript.h"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace testsupport {

SoakScript::SoakScript(std::uint64_t seed, int frames, Screen screen, std::vector<std::string> names)
    : _random(seed), _frames(frames), _screen(screen), _names(std::move(names)) {
    for (int frame = between(1, MAX_GAP); frame <= _frames; frame = _busyUntil + between(1, MAX_GAP)) addAction(frame);
}

std::vector<std::string> SoakScript::windowComponentNames(const std::filesystem::path& windowsXml) {
    pugi::xml_document document;
    std::vector<std::string> names;
    if (!document.load_file(windowsXml.c_str())) return names;
    for (const pugi::xpath_node& node : document.select_nodes("//components//*"))
        if (std::string_view(node.node().name()) != "triggerAction") names.emplace_back(node.node().name());
    return names;
}

// Taps are the common case, as in play; the rarer actions each come up every few dozen frames.
void SoakScript::addAction(int frame) {
    _busyUntil = frame;
    const int pick = between(0, 99);
    if (pick < 35) {
        tap(frame);
    } else if (pick < 60 && !_names.empty()) {
        line(frame, "tap-name " + _names[static_cast<std::size_t>(between(0, int(_names.size()) - 1))]);
    } else if (pick < 72) {
        drag(frame);
    } else if (pick < 80) {
        line(frame, "back");
    } else if (pick < 88) {
        line(frame, fmt::format("tilt {:.2f}", between(-200, 200) / 100.0));
    } else if (pick < 94) {
        leaveAndComeBack(frame);
    } else {
        resize(frame);
    }
}

void SoakScript::tap(int frame) {
    line(frame, fmt::format("tap {} {}", coordinate(_screen.width), coordinate(_screen.height)));
    _busyUntil = frame + 1;   // the release comes at the start of the next frame
}

void SoakScript::drag(int frame) {
    line(frame, fmt::format("press {} {}", coordinate(_screen.width), coordinate(_screen.height)));
    int x = 0, y = 0;
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        x = coordinate(_screen.width);
        y = coordinate(_screen.height);
        line(frame + step, fmt::format("move {} {}", x, y));
    }
    line(frame + DRAG_STEPS + 1, fmt::format("release {} {}", x, y));
    _busyUntil = frame + DRAG_STEPS + 1;
}

void SoakScript::leaveAndComeBack(int frame) {
    line(frame, "deactivate");
    _busyUntil = frame + between(1, MAX_GAP);
    line(_busyUntil, "activate");
}

// Mostly a real screen turned or scaled, sometimes a sliver of a few pixels.
void SoakScript::resize(int frame) {
    const bool sliver = between(0, 9) == 0;
    _screen = sliver ? Screen{between(SMALLEST_SIDE, 8), between(SMALLEST_SIDE, 8)}
                     : Screen{between(160, LARGEST_SIDE), between(120, LARGEST_SIDE)};
    line(frame, fmt::format("resize {} {}", _screen.width, _screen.height));
}

void SoakScript::line(int frame, std::string_view verbAndArguments) {
    _text += fmt::format("{} {}\n", frame, verbAndArguments);
}

// A point on the screen, or one in ten a little past its far edge.
int SoakScript::coordinate(int side) {
    return between(0, 9) == 0 ? side + between(0, 200) : between(0, side - 1);
}

int SoakScript::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(_random);
}

}   // namespace testsupport
