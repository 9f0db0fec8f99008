#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::runtime {

class InputTarget;

// A timed input script (--input): one event a line, "FRAME VERB ARGS", frames counted from 1 and never going
// back; blank lines and '#' comments are allowed. Verbs: tap X Y, press X Y, move X Y, release X Y (stage pixels),
// tap-name NAME, back, tilt X (g), deactivate, activate, resize W H. A tap is a press on its frame and a release
// at the same point on the next frame; tap-name taps the centre of the named touchable object.
class InputScript {
public:
    enum class Verb { Tap, Press, Move, Release, TapName, Back, Tilt, Deactivate, Activate, Resize };

    struct Event {
        int frame = 0;
        Verb verb = Verb::Back;
        float x = 0, y = 0;          // tap, press, move, release
        double tilt = 0;             // tilt
        int width = 0, height = 0;   // resize
        std::string name;            // tap-name
        int line = 0;

        bool operator==(const Event&) const = default;
    };

    struct Error {
        int line = 0;
        std::string message;
    };

    // The script, or nothing with the first bad line in `error`.
    static std::optional<InputScript> parse(std::string_view text, Error& error);
    // Reads and parses a file; problems are reported on stderr as "FILE:LINE: message".
    static std::optional<InputScript> load(const std::filesystem::path& file);

    const std::vector<Event>& events() const { return _events; }

    // Acts out every event of this frame (and any earlier one not yet played), releases of last frame's taps first.
    void play(int frame, InputTarget& target);

private:
    struct PendingRelease {
        int frame;
        float x, y;
    };

    void playEvent(const Event& event, int frame, InputTarget& target);
    void tap(int frame, float x, float y, InputTarget& target);

    std::vector<Event> _events;
    std::string _source = "input";   // the file name, for messages
    std::size_t _next = 0;
    std::vector<PendingRelease> _releases;   // in frame order
};

}   // namespace platform::runtime
