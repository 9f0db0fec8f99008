/*
 * Runs the built game as a separate program and judges it from outside, by its exit status, its
 * printed lines and the files it leaves. GameProgram gives each test a folder of its own, and
 * start() points the game's data folder and analytics log into it, so a second start() in the same
 * test goes on from what the first one stored. Tests that damage something do it between two
 * starts or on a DamagedAssets copy. The statuses expected are 0 for a clean end, 2 for a bad
 * command line, 3 for a failed integrity check, 4 for a library the game needs and 5 for a save
 * that could not be written.
 */
#include "AnalyticsLog.h"
#include "DamagedAssets.h"
#include "GameRun.h"
#include "HeadlessGame.h"

#include "platform/scene/ConcreteTexture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using nlohmann::ordered_json;

namespace {

using Outcome = GameRun;

// The game with its states named on stdout as they are entered.
Outcome play(const std::string& arguments, const std::filesystem::path& assets = builtAssets()) {
    return runGame(arguments, assets, "TIDEWHISTLE_DEBUG=1");
}

// A file that cannot be opened reads as an empty string, so the caller's next parse or search
// fails. Binary mode keeps pictures and saves byte for byte.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t count(const std::vector<std::string>& events, std::string_view name) {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
}

// Counts without overlap, as each search goes on behind the last find: "aa" is found twice in
// "aaaa". The part must not be empty, or the search would never move on.
std::size_t occurrences(const std::string& text, std::string_view part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

constexpr std::string_view MAIN_MENU_ENTERED = "entered GAME_STATE_MAIN_MENU";

struct GameProgram : ::testing::Test {
    testsupport::TemporaryDirectory folder{"tw-program"};
    // The paths are built from the members above them, so the order of declaration has to stay:
    // folder, dir, then the two paths in it.
    std::filesystem::path dir = folder.path();
    std::filesystem::path dataDir = dir / "data";
    std::filesystem::path analytics = dir / "analytics.jsonl";

    // Runs 120 frames, which bounds the frame numbers usable in scripts and screenshots passed in
    // `more`. That text goes to the shell as it is, so callers put their own paths in quotes.
    Outcome start(const std::string& more = {}, const std::filesystem::path& assets = builtAssets()) {
        return play("--frames 120 --data-dir '" + dataDir.string() + "' --analytics-log '" + analytics.string() + "' " +
                        more,
                    assets);
    }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        return folder.write(name, text);
    }
    // Reads the counter that the game keeps in its data folder, so a start must have come before;
    // without the file the parse throws and the test fails.
    int activations() const {
        return ordered_json::parse(slurp(dataDir / "AppMetadata.json"))["totalActivations"].get<int>();
    }
};

}   // namespace

TEST_F(GameProgram, BootsHeadlessToTheMainMenuAndReportsItsStartOnce) {
    const Outcome outcome = start();
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("entered GAME_STATE_MAIN_MENU"), std::string::npos) << outcome.out;
    EXPECT_EQ(count(analyticsEvents(analytics), "GAME_INIT"), 1u);
}

// What cannot be an input script, a services file or a seed ends the start at once with status 2 and a line
// that names it (/dev/zero was read without end); an analytics log that cannot be written is said once.
TEST_F(GameProgram, BadFilesAndNumbersOnTheCommandLineAreNamedInOneLine) {
    struct Case {
        std::string arguments;
        int status;
        std::string said;
    };
    // The seed is 2 to the power of 64, one more than 64 bits hold. /dev/full can be opened but
    // refuses each write, so that run goes on and still ends with 0, unlike the other three.
    const Case cases[] = {
        {"--input /dev/zero", 2, "tidewhistle: /dev/zero: cannot read the input script: it is not a regular file\n"},
        {"--services '" + dir.string() + "'", 2,
         "tidewhistle: " + dir.string() + ": cannot read the services file: it is a directory\n"},
        {"--seed 18446744073709551616", 2, "tidewhistle: command line: --seed: expected a whole number from 0 to"},
        {"--analytics-log /dev/full", 0,
         "tidewhistle: /dev/full: cannot write the analytics log: No space left on device; later events are not "
         "written\n"},
    };
    for (const Case& c : cases) {
        // Uses play() and not start(), which would add an analytics log of its own beside the one
        // a case names.
        const Outcome outcome = play("--frames 30 " + c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << ": " << outcome.out;
        const auto at = outcome.out.find(c.said);
        EXPECT_NE(at, std::string::npos) << outcome.out;
        // When the text was not found at all, at + 1 wraps round to 0 and this search finds
        // nothing either, so just the check above fails.
        EXPECT_EQ(outcome.out.find(c.said, at + 1), std::string::npos) << "said once: " << outcome.out;
    }
}

TEST_F(GameProgram, TheSaveOfARunInTheBackgroundVerifiesAtTheNextStart) {
    // Frame 100 lies within the 120 frames of start(), so the game still runs for a while in the
    // background before it ends.
    const auto script = write("background.txt", "100 deactivate\n");
    ASSERT_EQ(start("--input '" + script.string() + "'").status, 0);
    const int firstActivations = activations();
    const ordered_json storage = ordered_json::parse(slurp(dataDir / "storage.json"));
    ASSERT_TRUE(storage.contains("savegame") && storage.contains("savegame_hash"));

    const Outcome second = start();
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("entered GAME_STATE_MAIN_MENU"), std::string::npos);
    EXPECT_EQ(count(analyticsEvents(analytics), "FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR"), 0u);
    // The counter going up by one shows that the second start read the data folder of the first.
    EXPECT_EQ(activations(), firstActivations + 1);
}

TEST_F(GameProgram, ASaveEditedByHandEndsTheStartAndStaysAsItWas) {
    ASSERT_EQ(start().status, 0);
    ordered_json storage = ordered_json::parse(slurp(dataDir / "storage.json"));
    // The save is a JSON text held as a string inside the store's JSON. Parsing the store has
    // taken off the escapes, so the search below can use plain quotes.
    std::string save = storage["savegame"];
    const auto at = save.find("\"standardCurrencyCredits\":0");
    ASSERT_NE(at, std::string::npos) << save;
    // Changes a single digit and leaves valid JSON of the same length, while savegame_hash keeps
    // its old value. The mismatch between the two is what the next start has to notice.
    save.replace(at, std::string("\"standardCurrencyCredits\":0").size(), "\"standardCurrencyCredits\":9");
    storage["savegame"] = save;
    std::ofstream(dataDir / "storage.json") << storage.dump();
    // Read back from the disk because dump() may lay the store out differently from the game; the
    // comparison at the end is then between the same bytes.
    const std::string edited = slurp(dataDir / "storage.json");

    const Outcome outcome = start();
    EXPECT_EQ(outcome.status, 3);
    EXPECT_NE(outcome.out.find("tidewhistle: integrity check: failed"), std::string::npos) << outcome.out;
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
        // The last line of the log is taken as the end of this run, so nothing of the round before
        // may be left in it.
        std::filesystem::remove(analytics);
        const auto services = write("services.txt", "alert.show choose " + std::to_string(c.choice) + "\n");
        const Outcome outcome = play("--frames 600 --input '" + script.string() + "' --services '" + services.string() +
                                     "' --analytics-log '" + analytics.string() + "'");
        ASSERT_EQ(outcome.status, 0) << outcome.out;
        const double endedAt = analyticsLines(analytics).back()["t"];   // the session ends with the application
        // The key comes at frame 60. A confirmed quit ends the session soon after it, while a
        // refused one lets the game run on to frame 600, which lies past 5000 ms.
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
        // The number after @ is the frame to take, here the last of the 120 that start() runs.
        const Outcome outcome = start("--device " + c.device + " --screenshot '" + shot.string() + "@120'");
        ASSERT_EQ(outcome.status, 0) << outcome.out;
        const std::string png = slurp(shot);
        int width = 0, height = 0;
        ASSERT_TRUE(platform::scene::ConcreteTexture::readPngSize({png.begin(), png.end()}, width, height)) << c.device;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

// Play, back to the pause menu, back again, and the program ends within the pause window's 0.2 s hide.
TEST_F(GameProgram, QuittingWhileThePauseWindowHidesEndsCleanly) {
    // The first back key opens the pause menu and the second closes it at frame 240. The run stops
    // at 243, three frames into the hide; a larger frame count would let the window finish and
    // lose the case.
    const auto script = write("quit.txt", "150 tap-name centerButton\n200 back\n240 back\n");
    const Outcome outcome = play("--frames 243 --input '" + script.string() + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    // Shows that the pause menu was reached; without it a status of 0 would say nothing about the
    // hide.
    EXPECT_NE(outcome.out.find("entered GAME_STATE_INGAME_MENU"), std::string::npos) << outcome.out;
}

TEST_F(GameProgram, ADamagedOrMissingLibraryStopsTheStartWithOneClearLine) {
    struct Case {
        std::string name;
        std::string library;
        std::function<void(const DamagedAssets&)> damage;
    };
    const std::string graphics = "library_graphics_med";
    // Three of the cases take one entry out and leave a zip that still opens, so the game has to
    // notice the gap inside it. The others leave a zip that is cut short or gone.
    const Case cases[] = {
        {"a truncated graphics zip", graphics, [&](const DamagedAssets& a) { a.truncate(graphics); }},
        {"no atlas picture", graphics, [&](const DamagedAssets& a) { a.removeEntry(graphics, "atlases/atlas3.png"); }},
        {"no atlas file", graphics, [&](const DamagedAssets& a) { a.removeEntry(graphics, "atlases/atlas2.xml"); }},
        {"no font file", graphics, [&](const DamagedAssets& a) { a.removeEntry(graphics, "fonts/calibri.xml"); }},
        {"no graphics zip", graphics, [&](const DamagedAssets& a) { a.remove(graphics); }},
        {"a truncated data zip", "library_data", [](const DamagedAssets& a) { a.truncate("library_data"); }},
        {"no data zip", "library_data", [](const DamagedAssets& a) { a.remove("library_data"); }},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that the damage of one does not add to the next.
        const DamagedAssets assets;
        c.damage(assets);
        const Outcome outcome = start({}, assets.path());
        EXPECT_EQ(outcome.status, 4) << c.name << "\n" << outcome.out;
        EXPECT_EQ(occurrences(outcome.out, "tidewhistle: " + c.library +
                                               ": the library is missing or damaged; the game cannot start"),
                  1u)
            << c.name << "\n"
            << outcome.out;
        EXPECT_EQ(outcome.out.find(MAIN_MENU_ENTERED), std::string::npos) << c.name;
    }
}

TEST_F(GameProgram, WithoutItsAudioLibraryTheGameSaysSoOnceAndPlaysSilent) {
    const DamagedAssets assets;
    assets.remove("library_audio");
    const auto script = write("tap.txt", "70 tap-name rightButton\n100 back\n");
    const Outcome outcome = start("--input '" + script.string() + "'", assets.path());
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    EXPECT_NE(outcome.out.find(MAIN_MENU_ENTERED), std::string::npos) << outcome.out;
    EXPECT_EQ(occurrences(outcome.out, "tidewhistle: library_audio: the library is missing or damaged; the game "
                                       "plays without sound"),
              1u)
        << outcome.out;
    // The tap and the back key take the run beyond the opening menu, which gives more places where
    // a line about a single sound could appear.
    EXPECT_EQ(occurrences(outcome.out, "no sound '"), 0u) << "no line for each sound: " << outcome.out;
}

TEST_F(GameProgram, ASaveThatCannotBeWrittenIsReportedAndTheExitStatusSaysSo) {
    ASSERT_EQ(start().status, 0);
    const std::string before = slurp(dataDir / "storage.json");
    // The first start must have stored a save, or there would be no good one whose survival could
    // be checked.
    ASSERT_NE(before.find("savegame_hash"), std::string::npos);
    // The store's file is replaced through a temporary beside it; a directory in its place makes the write fail.
    std::filesystem::create_directory(dataDir / "storage.json.tmp");

    const Outcome outcome = start();
    EXPECT_EQ(outcome.status, 5) << outcome.out;
    EXPECT_NE(outcome.out.find("tidewhistle: savegame: the progress could not be written; the last save stays"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(slurp(dataDir / "storage.json"), before) << "the previous good save stays";

    // remove() throws on a directory that is not empty, so this also fails if the game put
    // something into it.
    std::filesystem::remove(dataDir / "storage.json.tmp");
    EXPECT_EQ(start().status, 0) << "a later start that saves ends well";
}

TEST_F(GameProgram, ACorruptStorageIsKeptAsideUnderANewNameEveryTimeAndTheGameStartsAfresh) {
    std::filesystem::create_directories(dataDir);
    // The first text is no JSON at all; the second begins as a store and breaks off inside an open
    // string, like a write cut short.
    const std::string junk[] = {"\x01\x02 not a store", "{\"savegame\": \"{\\\"billing\\\": {"};
    const std::string keptAs[] = {"storage.json.corrupt", "storage.json.corrupt-2"};
    for (int i = 0; i < 2; ++i) {
        // In the second round this overwrites the good store that the first round's game left, and
        // the name storage.json.corrupt is already taken.
        std::ofstream(dataDir / "storage.json") << junk[i];
        const Outcome outcome = start();
        EXPECT_EQ(outcome.status, 0) << outcome.out;
        EXPECT_NE(outcome.out.find(MAIN_MENU_ENTERED), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.out.find("kept as " + keptAs[i]), std::string::npos) << outcome.out;
        // A store that cannot be parsed must not be reported as one whose hash is wrong, which
        // would end the start with status 3.
        EXPECT_EQ(count(analyticsEvents(analytics), "FLURRY_EVENT_SAVEGAME_CHECKSUM_ERROR"), 0u);
    }
    EXPECT_EQ(slurp(dataDir / keptAs[0]), junk[0]) << "the first copy is not overwritten";
    EXPECT_EQ(slurp(dataDir / keptAs[1]), junk[1]);
    EXPECT_NE(slurp(dataDir / "storage.json").find("savegame_hash"), std::string::npos) << "a new save is stored";
}

TEST_F(GameProgram, AManifestThatDoesNotVerifyEndsTheStartWithTheTamperStatus) {
    const DamagedAssets assets;
    // The zip stays readable and just the content of one entry is different, so the start ends
    // with 3 and not with the 4 of a damaged library.
    assets.replaceEntry("library_data", "data/dat00.txt", "bm90IGEgbWFuaWZlc3Q=");
    const Outcome outcome = start({}, assets.path());
    EXPECT_EQ(outcome.status, 3) << outcome.out;
    EXPECT_NE(outcome.out.find("tidewhistle: integrity check: failed"), std::string::npos) << outcome.out;
    EXPECT_EQ(count(analyticsEvents(analytics), "FLURRY_EVENT_CONFIGURATION_CHECKSUM_ERROR"), 1u);
    EXPECT_EQ(outcome.out.find(MAIN_MENU_ENTERED), std::string::npos);
}

// A tiny stage is drawn at its own size, not blown up to the screenshot's: at `resize 1 1` the main menu's copies
// asked SDL's software renderer for hundreds of gigabytes (an abort under the address sanitizer).
TEST_F(GameProgram, ScreenshotsTheMainMenuAfterAResizeToAFewPixels) {
    for (const char* size : {"1 1", "2 2"}) {
        const auto shot = dir / "tiny.png";
        const auto script = write("resize.txt", std::string("100 resize ") + size + "\n");
        // The picture is taken ten frames after the resize, so it shows the menu on the tiny
        // stage.
        const Outcome outcome = start("--input '" + script.string() + "' --screenshot '" + shot.string() + "@110'");
        ASSERT_EQ(outcome.status, 0) << size << ": " << outcome.out;
        const std::string png = slurp(shot);
        int width = 0, height = 0;
        ASSERT_TRUE(platform::scene::ConcreteTexture::readPngSize({png.begin(), png.end()}, width, height)) << size;
        // The file keeps the 1136 by 640 of the desktop profile, whatever the stage was resized
        // to.
        EXPECT_EQ(width, 1136) << size;
        EXPECT_EQ(height, 640) << size;
    }
}
