/*
 * Parses a text of timed events and plays them into an InputTarget as frames go by. Parsing stops
 * at the first bad line, so a script is taken whole or not at all. play() keeps its place between
 * calls: _next marks the first event not yet played, and _releases holds the second half of each
 * tap until a later frame. It relies on events in frame order, which parse() enforces, and on
 * frame numbers that do not go backwards from call to call.
 */
#include "platform/runtime/InputScript.h"

#include "platform/codec/Report.h"
#include "platform/runtime/InputTarget.h"
#include "platform/runtime/ScriptText.h"
#include "platform/runtime/TextFile.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace platform::runtime {
namespace {

using Verb = InputScript::Verb;
using Event = InputScript::Event;

// The form of what follows a verb on its line; readArguments() chooses by it, so verbs of one form
// share their reading and checks.
enum class Arguments { None, Point, Name, Tilt, Size };

struct VerbSpec {
    std::string_view word;
    Verb verb;
    Arguments arguments;
};

constexpr VerbSpec VERBS[] = {
    {"tap", Verb::Tap, Arguments::Point},          {"press", Verb::Press, Arguments::Point},
    {"move", Verb::Move, Arguments::Point},        {"release", Verb::Release, Arguments::Point},
    {"tap-name", Verb::TapName, Arguments::Name},  {"back", Verb::Back, Arguments::None},
    {"tilt", Verb::Tilt, Arguments::Tilt},         {"deactivate", Verb::Deactivate, Arguments::None},
    {"activate", Verb::Activate, Arguments::None}, {"resize", Verb::Resize, Arguments::Size},
};

// Equal to DeviceWindow::MAX_STAGE_SIDE, the limit to which a stage's sides are clamped.
constexpr int MAXIMUM_SCREEN_SIDE = 16384;

template <class T>
std::optional<T> number(std::string_view word) {
    T value{};
    // The whole word must be the number, so "12px" gives nothing; from_chars takes no leading plus
    // either.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    // from_chars reads "inf" and "nan" as floating-point values, which are no usable position or
    // tilt.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

const VerbSpec* findVerb(std::string_view word) {
    for (const auto& spec : VERBS)
        if (spec.word == word) return &spec;
    return nullptr;
}

// Reads the verb's arguments from `rest` into `event`; an empty text when they fit, else what is wrong.
std::string readArguments(const VerbSpec& spec, std::string_view rest, Event& event) {
    std::string verb(spec.word);
    switch (spec.arguments) {
    case Arguments::None: return rest.empty() ? "" : verb + " takes no arguments";
    case Arguments::Name:
        // The whole rest of the line is the name, so it may contain spaces.
        event.name = std::string(rest);
        return rest.empty() ? verb + " takes the NAME of a display object" : "";
    case Arguments::Tilt: {
        auto x = number<double>(ScriptText::nextWord(rest));
        // nextWord() takes the word off `rest`, so whatever is left over is a surplus argument.
        if (!x || !rest.empty()) return verb + " takes one number, the tilt X in g";
        event.tilt = *x;
        return "";
    }
    case Arguments::Point: {
        auto x = number<float>(ScriptText::nextWord(rest));
        auto y = number<float>(ScriptText::nextWord(rest));
        if (!x || !y || *x < 0 || *y < 0 || !rest.empty()) return verb + " takes X Y, stage pixels of 0 or more";
        event.x = *x;
        event.y = *y;
        return "";
    }
    case Arguments::Size: {
        auto width = number<int>(ScriptText::nextWord(rest));
        auto height = number<int>(ScriptText::nextWord(rest));
        auto fits = [](std::optional<int> side) { return side && *side >= 1 && *side <= MAXIMUM_SCREEN_SIDE; };
        if (!fits(width) || !fits(height) || !rest.empty())
            return verb + " takes W H, whole pixels from 1 to " + std::to_string(MAXIMUM_SCREEN_SIDE);
        event.width = *width;
        event.height = *height;
        return "";
    }
    }
    return "";
}

// One non-blank line; an empty text when it is good, else what is wrong.
std::string parseLine(std::string_view line, Event& event) {
    auto frameWord = ScriptText::nextWord(line);
    auto verbWord = ScriptText::nextWord(line);
    auto frame = number<int>(frameWord);
    if (!frame || *frame < 1)
        return "the line must start with a frame number of 1 or more, got '" + std::string(frameWord) + "'";
    const VerbSpec* spec = findVerb(verbWord);
    if (!spec)
        return verbWord.empty() ? "a frame number must be followed by a verb"
                                : "unknown verb '" + std::string(verbWord) + "'";
    event.frame = *frame;
    event.verb = spec->verb;
    return readArguments(*spec, line, event);
}

}   // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, Error& error) {
    InputScript script;
    int lineNumber = 0;
    for (std::string_view line : ScriptText::lines(text)) {
        // Blank and comment lines count too, so that reported numbers match the file.
        ++lineNumber;
        // A '#' starts a comment anywhere in the line, so a name for tap-name cannot hold one.
        // Without a '#', find() gives npos and the line stays whole.
        line = ScriptText::trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        Event event;
        event.line = lineNumber;
        if (auto problem = parseLine(line, event); !problem.empty()) {
            error = {lineNumber, problem};
            return std::nullopt;
        }
        // Equal frames are allowed and play in line order; a step back is refused, since play()
        // stops at the first event still to come.
        if (!script._events.empty() && event.frame < script._events.back().frame) {
            error = {lineNumber, "frame " + std::to_string(event.frame) + " comes before frame " +
                                     std::to_string(script._events.back().frame) + " of line " +
                                     std::to_string(script._events.back().line)};
            return std::nullopt;
        }
        script._events.push_back(std::move(event));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file) {
    const auto text = TextFile::read(file, "input script");
    if (!text) return std::nullopt;
    Error error;
    auto script = parse(*text, error);
    if (!script) {
        codec::report(fmt::format("{}:{}", file.string(), error.line), error.message);
        return std::nullopt;
    }
    // Kept for playEvent(), which names the file and line when a tap-name finds nothing.
    script->_source = file.string();
    return script;
}

void InputScript::play(int frame, InputTarget& target) {
    // Releases go before the frame's own events, so a tap on frame 5 is let go on frame 6 before
    // any press that frame 6 brings.
    while (!_releases.empty() && _releases.front().frame <= frame) {
        auto release = _releases.front();
        _releases.erase(_releases.begin());
        target.release(release.x, release.y);
    }
    // With <=, events of frames that play() was not called for are caught up on the next call.
    for (; _next < _events.size() && _events[_next].frame <= frame; ++_next) playEvent(_events[_next], frame, target);
}

void InputScript::playEvent(const Event& event, int frame, InputTarget& target) {
    switch (event.verb) {
    case Verb::Tap: tap(frame, event.x, event.y, target); break;
    case Verb::Press: target.press(event.x, event.y); break;
    case Verb::Move: target.move(event.x, event.y); break;
    case Verb::Release: target.release(event.x, event.y); break;
    case Verb::Back: target.backKey(); break;
    case Verb::Tilt: target.tilt(event.tilt); break;
    case Verb::Deactivate: target.deactivate(); break;
    case Verb::Activate: target.activate(); break;
    case Verb::Resize: target.resize(event.width, event.height); break;
    case Verb::TapName:
        // Looked up when played, not when parsed, so the target answers for the current frame. A
        // name not found is reported and the script goes on.
        if (auto centre = target.locate(event.name))
            tap(frame, centre->x, centre->y, target);
        else
            codec::report(fmt::format("{}:{}", _source, event.line), "no visible, touchable display object named '{}'",
                          event.name);
        break;
    }
}

void InputScript::tap(int frame, float x, float y, InputTarget& target) {
    target.press(x, y);
    // Counted from the frame being played, not the event's own, so even a late tap is held until a
    // following frame. As play() gets frames in rising order, appending keeps the queue sorted.
    _releases.push_back({frame + 1, x, y});
}

}   // namespace platform::runtime
