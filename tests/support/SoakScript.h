#pragma once
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// An input script of random play for the runtime's --input: taps at random points (now and then past the screen's
// edge), taps on the named objects of the windows, back keys, trips to the background and back, resizes, tilts
// and drags, spread over the frames. The same seed, frame count and screen give the same script.
class SoakScript {
public:
    struct Screen {
        int width;
        int height;
    };

    SoakScript(std::uint64_t seed, int frames, Screen screen, std::vector<std::string> names);

    // The names of every component that cfg/windows.xml gives the windows, in document order.
    static std::vector<std::string> windowComponentNames(const std::filesystem::path& windowsXml);

    const std::string& text() const { return _text; }

private:
    void addAction(int frame);
    void tap(int frame);
    void drag(int frame);
    void leaveAndComeBack(int frame);
    void resize(int frame);
    void line(int frame, std::string_view verbAndArguments);
    int coordinate(int side);
    int between(int low, int high);

    static constexpr int MAX_GAP = 12;        // frames between two actions, at most
    static constexpr int DRAG_STEPS = 6;      // moves of a drag, one a frame
    static constexpr int SMALLEST_SIDE = 1;   // of a resized screen
    static constexpr int LARGEST_SIDE = 3000;

    std::mt19937_64 _random;
    int _frames;
    Screen _screen;
    std::vector<std::string> _names;
    std::string _text;
    int _busyUntil = 0;   // the last frame of the action being written
};

}   // namespace testsupport
