#include "platform/services/ServiceOperations.h"
#include "platform/services/ServiceScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform::services {
namespace {

TEST(ServiceScript, AcceptsEachFormOfTheGrammar) {
    struct Case { const char* line; const char* operation; const char* word; std::vector<std::string> args; };
    const Case cases[] = {
        {"billing.purchase cancel", "billing.purchase", "cancel", {}},
        {"billing.purchase fail item-unavailable", "billing.purchase", "fail", {"item-unavailable"}},
        {"video.ready yes 25", "video.ready", "yes", {"25"}},
        {"  offers.show close 50  ", "offers.show", "close", {"50"}},
        {"offers.show close", "offers.show", "close", {}},
        {"alert.show choose 1", "alert.show", "choose", {"1"}},
        {"\tgamecenter.authenticate raise\r", "gamecenter.authenticate", "raise", {}},
    };
    for (const auto& c : cases) {
        ServiceScript script;
        ASSERT_TRUE(script.parse(c.line, "rules").empty()) << c.line;
        const auto outcome = script.next(c.operation);
        EXPECT_EQ(outcome.word, c.word) << c.line;
        EXPECT_EQ(outcome.args, c.args) << c.line;
    }
}

TEST(ServiceScript, ReportsEachBadLineWithItsNumberAndAddsNothing) {
    ServiceScript script;
    const auto problems = script.parse("# outcomes for the shop\n"
                                       "billing.purchase cancel\n"
                                       "\n"
                                       "billing.buy succeed\n"
                                       "video.ready yes\n"
                                       "billing.purchase fail sometimes\n"
                                       "offers.show close 5 6\n"
                                       "store.product\n",
                                       "shop.rules");
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0], "shop.rules:4: unknown operation 'billing.buy'");
    EXPECT_EQ(problems[1].rfind("shop.rules:5: 'video.ready' takes yes <int> | no, not 'yes'", 0), 0u) << problems[1];
    EXPECT_EQ(problems[2].rfind("shop.rules:6: ", 0), 0u) << problems[2];
    EXPECT_EQ(problems[3].rfind("shop.rules:7: ", 0), 0u) << problems[3];
    EXPECT_EQ(problems[4].rfind("shop.rules:8: ", 0), 0u) << problems[4];
    EXPECT_TRUE(script.next("billing.purchase").is("ask")) << "a file with a bad line adds none of its rules";
}

TEST(ServiceScript, LoadNamesTheFileAndLine) {
    const auto file = std::filesystem::temp_directory_path() / "tw_services_bad.rules";
    std::ofstream(file) << "video.ready yes 25\nvideo.ready maybe\n";
    ServiceScript script;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(script.load(file));
    EXPECT_NE(testing::internal::GetCapturedStderr().find(file.string() + ":2: 'video.ready' takes"), std::string::npos);
    std::filesystem::remove(file);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(script.load(file));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
}

TEST(ServiceScript, EachCallTakesTheNextOutcomeAndTheLastStays) {
    ServiceScript script;
    ASSERT_TRUE(script.parse("billing.purchase cancel\nbilling.purchase succeed\n", "rules").empty());
    EXPECT_TRUE(script.peek("billing.purchase").is("cancel"));
    EXPECT_TRUE(script.next("billing.purchase").is("cancel"));
    EXPECT_TRUE(script.next("billing.purchase").is("succeed"));
    EXPECT_TRUE(script.next("billing.purchase").is("succeed"));
    EXPECT_TRUE(script.next("billing.start").is("succeed")) << "the fallback of an operation without rules";
}

TEST(ServiceScript, DeclarationsAccumulate) {
    ServiceScript script;
    ASSERT_TRUE(script.parse("facebook.liked 1234\nfacebook.liked 5678\n", "rules").empty());
    const auto liked = script.declarations("facebook.liked");
    ASSERT_EQ(liked.size(), 2u);
    EXPECT_EQ(liked[1].word, "5678");
}

TEST(ServiceOperations, EveryFallbackFitsItsOwnGrammar) {
    for (const auto& operation : ServiceOperations::all()) {
        if (operation.declaration) continue;
        const auto fallback = ServiceOperations::fallback(operation);
        std::vector<std::string> words{fallback.word};
        words.insert(words.end(), fallback.args.begin(), fallback.args.end());
        EXPECT_TRUE(ServiceOperations::match(operation, words)) << operation.name;
    }
}

} // namespace
} // namespace platform::services
