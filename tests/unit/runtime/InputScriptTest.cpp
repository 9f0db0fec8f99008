/*
 * Follows an input script from text to calls: parse turns lines into events, load does the same
 * for a file and reports problems on stderr, and play passes the events of one frame to an
 * InputTarget. Each event keeps its line number, which the messages use. For the play tests a
 * recording target logs its calls with their frame. Frames have to be played one after the other,
 * as a tap is pressed on one frame and released on the next.
 */
#include "platform/runtime/InputScript.h"

#include "platform/runtime/InputTarget.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace platform::runtime {
namespace {

using Verb = InputScript::Verb;
using Event = InputScript::Event;

Event parseOne(const std::string& line) {
    InputScript::Error error;
    auto script = InputScript::parse(line, error);
    EXPECT_TRUE(script) << line << ": " << error.message;
    // Keeps front() from being called on an empty list when the line failed to parse or gave no
    // event.
    if (!script || script->events().size() != 1) return {};
    return script->events().front();
}

TEST(InputScriptParse, ReadsEveryVerb) {
    struct Case {
        const char* line;
        Event expected;
    };
    // The values stand in the order of Event's members: frame, verb, x, y, tilt, width, height,
    // name and line. The line is 1 throughout, since each text is a single line.
    auto point = [](int frame, Verb verb, float x, float y) { return Event{frame, verb, x, y, 0, 0, 0, "", 1}; };
    auto bare = [](int frame, Verb verb) { return Event{frame, verb, 0, 0, 0, 0, 0, "", 1}; };
    Event named{3, Verb::TapName, 0, 0, 0, 0, 0, "centerButton", 1};
    // The name is the rest of the line, so it may contain blanks.
    Event spaced{3, Verb::TapName, 0, 0, 0, 0, 0, "play again", 1};
    Event tilt{9, Verb::Tilt, 0, 0, -0.25, 0, 0, "", 1};
    Event resize{12, Verb::Resize, 0, 0, 0, 800, 480, "", 1};
    // The fractions used, 0.5 and -0.25, are exact in binary, so the events can be compared for
    // equality. Blanks around a line and a comment behind it leave no trace in the event.
    for (const auto& c :
         {Case{"1 tap 10 20", point(1, Verb::Tap, 10, 20)}, Case{"2 press 0 0.5", point(2, Verb::Press, 0, 0.5f)},
          Case{"  7\tmove 568 320  ", point(7, Verb::Move, 568, 320)},
          Case{"8 release 1 2 # lift", point(8, Verb::Release, 1, 2)}, Case{"3 tap-name centerButton", named},
          Case{"3 tap-name play again", spaced}, Case{"4 back", bare(4, Verb::Back)}, Case{"9 tilt -0.25", tilt},
          Case{"10 deactivate", bare(10, Verb::Deactivate)}, Case{"11 activate", bare(11, Verb::Activate)},
          Case{"12 resize 800 480", resize}})
        EXPECT_EQ(parseOne(c.line), c.expected) << c.line;
}

TEST(InputScriptParse, SkipsBlankLinesAndCommentsAndKeepsLineNumbers) {
    InputScript::Error error;
    auto script = InputScript::parse("# opening\n\n5 tap 1 1\r\n   \n6 back # then\n6 activate\n", error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->events().size(), 3u);
    EXPECT_EQ(script->events()[0].line, 3);
    EXPECT_EQ(script->events()[1].line, 5);
    EXPECT_EQ(script->events()[2].line, 6);
}

// Form feeds, vertical tabs and carriage returns separate words like blanks and tabs, and a line of them is blank.
TEST(InputScriptParse, EveryKindOfWhiteSpaceIsAlike) {
    // Only "\n" ends a line. The first four texts must parse but give no events;
    // "\v5\ftap\v1\r1\f" reads as "5 tap 1 1".
    for (const char* text : {"\f", "\v", " \f\v\t\r ", "\f# a comment", "\v5\ftap\v1\r1\f", "5 tap 1 1\n\f\n\v"}) {
        InputScript::Error error;
        auto script = InputScript::parse(text, error);
        ASSERT_TRUE(script) << ::testing::PrintToString(text) << ": " << error.message;
        // The expected event borrows the line of the actual one, so line numbers are left out of
        // this comparison.
        for (const auto& event : script->events())
            EXPECT_EQ(event, (Event{5, Verb::Tap, 1, 1, 0, 0, 0, "", event.line})) << ::testing::PrintToString(text);
    }
}

TEST(InputScriptParse, ReportsTheFirstBadLineWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* mentioned;
    };
    for (auto c : {Case{"tap 1 2", 1, "frame number"},
                   Case{"1 back\n0 back", 2, "frame number"},
                   Case{"-4 back", 1, "frame number"},
                   Case{"1.5 back", 1, "frame number"},
                   Case{"12", 1, "followed by a verb"},
                   Case{"1 jump", 1, "unknown verb 'jump'"},
                   Case{"1 TAP 1 2", 1, "unknown verb"},
                   Case{"\n\n1 tap 10", 3, "tap takes X Y"},
                   Case{"1 tap 10 20 30", 1, "tap takes X Y"},
                   Case{"1 press -1 5", 1, "press takes X Y"},
                   Case{"1 move x 5", 1, "move takes X Y"},
                   Case{"1 release nan 5", 1, "release takes X Y"},
                   Case{"1 tap-name", 1, "tap-name takes the NAME"},
                   Case{"1 tap-name   # only a comment", 1, "tap-name takes the NAME"},
                   Case{"1 back now", 1, "back takes no arguments"},
                   Case{"1 tilt", 1, "tilt takes one number"},
                   Case{"1 tilt 0.1 0.2", 1, "tilt takes one number"},
                   Case{"1 resize 800", 1, "resize takes W H"},
                   Case{"1 resize 0 480", 1, "resize takes W H"},
                   Case{"1 resize 800.5 480", 1, "resize takes W H"},
                   Case{"1 resize 99999 480", 1, "resize takes W H"},
                   Case{"5 back\n# fine\n4 back", 3, "frame 4 comes before frame 5 of line 1"}}) {
        // A new error for each case, so a line or message cannot carry over from the one before.
        InputScript::Error error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.mentioned), std::string::npos) << c.text << " -> " << error.message;
    }
}

TEST(InputScriptLoad, NamesTheFileAndLineOfAProblem) {
    testsupport::TemporaryDirectory directory;
    auto file = directory / "run.txt";
    // The first line is good, so the reported number has to come from the second.
    std::ofstream(file) << "1 back\n2 fly 3\n";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(InputScript::load(file));
    EXPECT_FALSE(InputScript::load(directory / "missing.txt"));
    auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(file.string() + ":2: unknown verb 'fly'"), std::string::npos) << err;
    EXPECT_NE(err.find("missing.txt: cannot read"), std::string::npos) << err;
}

TEST(InputScriptLoad, RefusesADirectoryOrADeviceAtOnce) {
    testsupport::TemporaryDirectory directory;
    // /dev/zero never reaches an end, so reading it whole would hang the test. It has to be
    // refused for what it is, before its content is read.
    for (const std::filesystem::path& file : {directory.path(), std::filesystem::path("/dev/zero")}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(InputScript::load(file)) << file;
        auto err = ::testing::internal::GetCapturedStderr();
        // The expected text stops at "it is" because the two paths are different kinds of thing.
        EXPECT_NE(err.find(file.string() + ": cannot read the input script: it is"), std::string::npos) << err;
    }
}

// Records what the script does, one text per call, prefixed with the frame it came on.
class RecordingTarget : public InputTarget {
public:
    // Set by the loop in play() before each call of the script; a stale value would put the wrong
    // frame in the log.
    int frame = 0;
    std::vector<std::string> calls;

    void press(float x, float y) override { record("press", x, y); }
    void move(float x, float y) override { record("move", x, y); }
    void release(float x, float y) override { record("release", x, y); }
    void backKey() override { record("back"); }
    // std::to_string writes six decimals, so 0.5 is logged as "0.500000".
    void tilt(double x) override { record("tilt " + std::to_string(x)); }
    void deactivate() override { record("deactivate"); }
    void activate() override { record("activate"); }
    void resize(int width, int height) override { record("resize", width, height); }
    // Knows a single name, with its centre at 100,50; any other stands for an object that cannot
    // be found.
    std::optional<SDL_FPoint> locate(std::string_view name) override {
        if (name == "playButton") return SDL_FPoint{100, 50};
        return std::nullopt;
    }

private:
    void record(const std::string& what) { calls.push_back(std::to_string(frame) + " " + what); }
    void record(const std::string& what, double a, double b) {
        // Cuts the numbers to whole ones to keep the log short, so scripts played here should use
        // whole coordinates.
        record(what + " " + std::to_string(static_cast<int>(a)) + "," + std::to_string(static_cast<int>(b)));
    }
};

// Plays the text from frame 1 up to and including `frames` and returns the log. A tap on the last
// frame would be logged without its release, so give at least one frame more.
std::vector<std::string> play(const std::string& text, int frames) {
    InputScript::Error error;
    auto script = InputScript::parse(text, error);
    EXPECT_TRUE(script) << error.message;
    RecordingTarget target;
    // The target's own frame is the loop counter, which keeps the log in step with the script. A
    // text that failed to parse skips the loop and gives an empty log.
    for (target.frame = 1; script && target.frame <= frames; ++target.frame) script->play(target.frame, target);
    return target.calls;
}

TEST(InputScriptPlay, ActsOnTheFramesOfItsLines) {
    // Frames 1, 3 and 9 have no line and must add nothing to the log.
    auto calls = play("2 press 5 6\n2 move 7 8\n4 release 7 8\n5 tilt 0.5\n5 back\n6 resize 800 480\n"
                      "7 deactivate\n8 activate\n",
                      9);
    EXPECT_EQ(calls, (std::vector<std::string>{"2 press 5,6", "2 move 7,8", "4 release 7,8", "5 tilt 0.500000",
                                               "5 back", "6 resize 800,480", "7 deactivate", "8 activate"}));
}

TEST(InputScriptPlay, ATapReleasesOnTheNextFrameBeforeThatFramesLines) {
    // The tap presses on frame 3 and its release is due on frame 4, where the script presses
    // elsewhere. The release has to come first, or the target would get a second press while the
    // first is still held.
    auto calls = play("3 tap 10 20\n4 press 30 40\n", 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"3 press 10,20", "4 release 10,20", "4 press 30,40"}));
}

TEST(InputScriptPlay, TapNameTapsTheCentreOrReportsTheLine) {
    ::testing::internal::CaptureStderr();
    // The button is pressed on frame 2 and released on frame 3, the frame on which "ghost" is not
    // found. That failure adds no call and does not hold back the release.
    auto calls = play("2 tap-name playButton\n3 tap-name ghost\n", 4);
    auto err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, (std::vector<std::string>{"2 press 100,50", "3 release 100,50"}));
    // The 2 is the script line of the failed tap, not its frame, which is 3.
    EXPECT_NE(err.find(":2: no visible, touchable display object named 'ghost'"), std::string::npos) << err;
}

}   // namespace
}   // namespace platform::runtime
