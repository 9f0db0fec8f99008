#include "HeadlessGame.h"

#include "platform/scene/ConcreteTexture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace {

struct Outcome {
    int status = -1;
    std::string out;   // stdout and stderr together
};

// The built game as a separate program, headless, on the built assets and with the given arguments.
Outcome play(const std::string& arguments) {
    const std::string command = std::string("TIDEWHISTLE_DEBUG=1 '") + TW_GAME_BINARY + "' --headless --assets '" +
                                TW_BINARY_DIR + "/assets' " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.out.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The lines of an analytics log, in order.
std::vector<ordered_json> analyticsLines(const std::filesystem::path& log) {
    std::vector<ordered_json> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line, nullptr, false));
    return lines;
}

// The events of an analytics log, in order.
std::vector<std::string> analyticsEvents(const std::filesystem::path& log) {
    std::vector<std::string> events;
    for (const ordered_json& line : analyticsLines(log))
        if (line.contains("event")) events.push_back(line["event"]);
    return events;
}

std::size_t count(const std::vector<std::string>& events, std::string_view name) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
}

struct GameProgram : ::testing::Test {
    std::filesystem::path dir = HeadlessGame::freshDirectory();
    std::filesystem::path dataDir = dir / "data";
    std::filesystem::path analytics = dir / "analytics.jsonl";

    ~GameProgram() override { std::filesystem::remove_all(dir); }

    Outcome start(const std::string& more = {}) {
        return play("--frames 120 --data-dir '" + dataDir.string() + "' --analytics-log '" + analytics.string() + "' " +
                    more);
    }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    int activations() const {
        return ordered_json::parse(slurp(dataDir / "AppMetadata.json"))["totalActivations"].get<int>();
    }
};

} // namespace

TEST_F(GameProgram, BootsHeadlessToTheMainMenuAndReportsItsStartOnce) {
    const Outcome outcome = start();
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("entered GAME_STATE_MAIN_MENU"), std::string::npos) << outcome.out;
    EXPECT_EQ(count(analyticsEvents(analytics), "GAME_INIT"), 1u);
}

TEST_F(GameProgram, TheSaveOfARunInTheBackgroundVerifiesAtTheNextStart) {
    const auto script = write("background.txt", "100 deactivate\n");
    ASSERT_EQ(start("--input '" + script.string() + "'").status, 0);
    const int firstActivations = activations();
    const ordered_json storage = ordered_json::parse(slurp(dataDir / "storage.json"));
    ASSERT_TRUE(storage.contains("savegame") && storage.contains("savegame_hash"));

    const Outcome second = start();
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("entered GAME_STATE_MAIN_MENU"), std::string::npos);
    EXPECT_EQ(count(analyticsEvents(analytics), "FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR"), 0u);
    EXPECT_EQ(activations(), firstActivations + 1);
}

TEST_F(GameProgram, ASaveEditedByHandEndsTheStartAndStaysAsItWas) {
    ASSERT_EQ(start().status, 0);
    ordered_json storage = ordered_json::parse(slurp(dataDir / "storage.json"));
    std::string save = storage["savegame"];
    const auto at = save.find("\"standardCurrencyCredits\":0");
    ASSERT_NE(at, std::string::npos) << save;
    save.replace(at, std::string("\"standardCurrencyCredits\":0").size(), "\"standardCurrencyCredits\":9");
    storage["savegame"] = save;
    std::ofstream(dataDir / "storage.json") << storage.dump();
    const std::string edited = slurp(dataDir / "storage.json");

    const Outcome outcome = start();
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.out.find("integrity check failed"), std::string::npos) << outcome.out;
    EXPECT_EQ(count(analyticsEvents(analytics), "FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR"), 1u);
    EXPECT_EQ(slurp(dataDir / "storage.json"), edited);
}

TEST_F(GameProgram, TheBackKeyOnTheMainMenuQuitsOnlyWhenThePlayerConfirms) {
    const auto script = write("back.txt", "60 back\n");
    struct Case {
        int choice;   // 1: the quit button of the alert
        bool quits;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        std::filesystem::remove(analytics);
        const auto services = write("services.txt", "alert.show choose " + std::to_string(c.choice) + "\n");
        const Outcome outcome =
            play("--frames 600 --input '" + script.string() + "' --services '" + services.string() +
                 "' --analytics-log '" + analytics.string() + "'");
        ASSERT_EQ(outcome.status, 0) << outcome.out;
        const double endedAt = analyticsLines(analytics).back()["t"];   // the session ends with the application
        EXPECT_EQ(endedAt < 5000, c.quits) << "choice " << c.choice << " ended at " << endedAt << " ms";
    }
}

TEST_F(GameProgram, ScreenshotsTheMainMenuAtTheProfilesSize) {
    struct Case {
        std::string device;
        int width, height;
    };
    for (const Case& c : {Case{"desktop", 1136, 640}, Case{"ipad", 2048, 1536}}) {
        const auto shot = dir / ("main_menu_" + c.device + ".png");
        const Outcome outcome = start("--device " + c.device + " --screenshot '" + shot.string() + "@120'");
        ASSERT_EQ(outcome.status, 0) << outcome.out;
        const std::string png = slurp(shot);
        int width = 0, height = 0;
        ASSERT_TRUE(platform::scene::ConcreteTexture::readPngSize({png.begin(), png.end()}, width, height)) << c.device;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

// A tiny stage is drawn at its own size, not blown up to the screenshot's: at `resize 1 1` the main menu's copies
// asked SDL's software renderer for hundreds of gigabytes (an abort under the address sanitizer).
TEST_F(GameProgram, ScreenshotsTheMainMenuAfterAResizeToAFewPixels) {
    for (const char* size : {"1 1", "2 2"}) {
        const auto shot = dir / "tiny.png";
        const auto script = write("resize.txt", std::string("100 resize ") + size + "\n");
        const Outcome outcome = start("--input '" + script.string() + "' --screenshot '" + shot.string() + "@110'");
        ASSERT_EQ(outcome.status, 0) << size << ": " << outcome.out;
        const std::string png = slurp(shot);
        int width = 0, height = 0;
        ASSERT_TRUE(platform::scene::ConcreteTexture::readPngSize({png.begin(), png.end()}, width, height)) << size;
        EXPECT_EQ(width, 1136) << size;
        EXPECT_EQ(height, 640) << size;
    }
}
