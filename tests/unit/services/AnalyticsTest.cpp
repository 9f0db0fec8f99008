#include "ServicesFixture.h"

#include "platform/services/Analytics.h"

namespace platform::services::test {
namespace {

using AnalyticsLog = ServicesFixture;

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
    analytics.startSession();
    analytics.startSession();
    analytics.logEvent("GAME_INIT");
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
    analytics.logEvent("LEAK", {{"key", "IOSKEY00000000000001"}, {"IOSKEY00000000000001", "game-secret-base64=="}});
    const auto text = analyticsText();
    EXPECT_EQ(text.find("IOSKEY00000000000001"), std::string::npos) << text;
    EXPECT_EQ(text.find("game-secret-base64=="), std::string::npos) << text;
    EXPECT_NE(text.find("LEAK"), std::string::npos);
}

TEST_F(AnalyticsLog, AnUnwritableLogIsReportedByName) {
    runtime::Singletons::destroyAll();
    ServiceSettings settings;
    settings.analyticsLog = "/nonexistent-dir/analytics.jsonl";
    hub().configure(settings);
    testing::internal::CaptureStderr();
    Analytics::instance().logEvent("GAME_INIT");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent-dir/analytics.jsonl"), std::string::npos);
    EXPECT_EQ(hub().log().entriesOf("analytics.logEvent").size(), 1u);
}

} // namespace
} // namespace platform::services::test
