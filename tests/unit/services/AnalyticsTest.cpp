/*
 * Checks the analytics log as a text file holding one JSON object per event or session change. The
 * tests set the fixture's clock, call the service and read the file back while the service still
 * exists. They also check that registered secrets stay out of the file, and that a log which
 * cannot be written costs one message but not the events.
 */
#include "ServicesFixture.h"

#include "platform/services/Analytics.h"

#include <algorithm>

namespace platform::services::test {
namespace {

using AnalyticsLog = ServicesFixture;

// A blank or broken line makes parse throw and so fails the test. The ordered type keeps the keys
// as they stand in the file, so comparing dump() checks their order too.
std::vector<nlohmann::ordered_json> linesOf(const std::string& text) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST_F(AnalyticsLog, WritesOneFlushedLinePerEventAndSessionChange) {
    auto& analytics = Analytics::instance();
    analytics.setAndroidKey("FLURRYKEY1234567890A");
    now = 1500;
    // Starting or ending twice in a row leaves a single line, so the six calls here make four.
    analytics.startSession();
    analytics.startSession();
    analytics.logEvent("GAME_INIT");
    // The log keeps whole numbers only: 2250.4 is written as 2250.
    now = 2250.4;
    analytics.logEvent("PLAY_RUN_END", {{"distance", 250}, {"time", 30}});
    analytics.endSession();
    analytics.endSession();

    const auto lines = linesOf(analyticsText());   // read while the package is alive: every line is flushed
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].dump(), R"({"session":"start","t":1500})");
    EXPECT_EQ(lines[1].dump(), R"({"event":"GAME_INIT","params":{},"t":1500})");
    EXPECT_EQ(lines[2].dump(), R"({"event":"PLAY_RUN_END","params":{"distance":250,"time":30},"t":2250})");
    EXPECT_EQ(lines[3].dump(), R"({"session":"end","t":2250})");
}

TEST_F(AnalyticsLog, SecretsHandedToAnyPackageNeverReachTheFile) {
    auto& analytics = Analytics::instance();
    analytics.setIosKey("IOSKEY00000000000001");
    hub().secrets().add("game-secret-base64==");
    // One secret came in through a key setter, the other directly through the hub; they appear
    // here as parameter values and as a parameter name, and none of these places may let them
    // through.
    analytics.logEvent("LEAK", {{"key", "IOSKEY00000000000001"}, {"IOSKEY00000000000001", "game-secret-base64=="}});
    const auto text = analyticsText();
    EXPECT_EQ(text.find("IOSKEY00000000000001"), std::string::npos) << text;
    EXPECT_EQ(text.find("game-secret-base64=="), std::string::npos) << text;
    EXPECT_NE(text.find("LEAK"), std::string::npos);
}

// A log that cannot be opened (a missing folder, a directory) or written (a full device) is one line on stderr,
// whatever the number of events; the events still reach the call log.
TEST_F(AnalyticsLog, AnUnwritableLogIsReportedOnceByName) {
    struct Case {
        std::filesystem::path file;
        const char* said;
    };
    for (const Case& c : {Case{"/nonexistent-dir/analytics.jsonl", "cannot open the analytics log"},
                          Case{std::filesystem::temp_directory_path(), "cannot open the analytics log"},
                          Case{"/dev/full", "cannot write the analytics log: No space left on device"}}) {
        runtime::Singletons::destroyAll();
        ServiceSettings settings;
        settings.analyticsLog = c.file;
        hub().configure(settings);
        // Capturing starts before the service is created, because opening the log may already fail
        // there.
        testing::internal::CaptureStderr();
        auto& analytics = Analytics::instance();
        analytics.startSession();
        for (int i = 0; i < 3; ++i) analytics.logEvent("GAME_INIT");
        analytics.endSession();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the rest of the line is left open.
        EXPECT_EQ(err.rfind(c.file.string() + ": " + c.said, 0), 0u) << err;
        EXPECT_EQ(hub().log().entriesOf("analytics.logEvent").size(), 3u);
    }
}

}   // namespace
}   // namespace platform::services::test
