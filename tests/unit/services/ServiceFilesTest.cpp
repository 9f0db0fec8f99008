/*
 * Writes a damaged save file for one service at a time, opens that service and compares everything
 * it prints to the error stream. Each row pairs a file and its text with a function that makes the
 * owning service read it and the faults expected in order. Some of those functions also check what
 * was salvaged. The file must be in place before the service is first used, because that is when
 * it is read.
 */
#include "ServicesFixture.h"

#include "platform/services/AndroidBilling.h"
#include "platform/services/ExtensionContext.h"
#include "platform/services/OfferWall.h"
#include "platform/services/RatingPrompt.h"

#include <fstream>
#include <functional>

namespace platform::services::test {
namespace {

using PersistedFiles = ServicesFixture;

// A broken field of a persisted file is one line naming the file and the field (never its value); the package
// reads what is usable and starts the rest from nothing.
TEST_F(PersistedFiles, ABrokenFieldIsReportedWithTheFileAndTheKey) {
    struct Case {
        const char* file;
        const char* text;
        std::function<void()> open;
        std::vector<std::string> faults;
    };
    // A valid JSON type can still be a fault: 2 is a number but no flag, and -5 is below the
    // allowed range, so the balance starts at 0. List positions count from zero, so the 7 after
    // "gold" is owned[1], and "gold" itself is kept. In the boards file each bad entry has its own
    // line, worded by whether the entry or its result is at fault.
    const Case cases[] = {
        {"rating.json",
         R"({"launches": "three", "finished": 2})",
         [] { RatingPrompt::instance(); },
         {"launches: found a text, expected a whole number",
          "finished: found a number, expected a flag (1, 0, true or false)"}},
        {"offerwall.json",
         R"({"balance": -5})",
         [] { EXPECT_EQ(OfferWall::instance().balance(), 0); },
         {"balance: found a number, expected a whole number from 0 to 2147483647"}},
        {"billing.json",
         R"({"owned": ["gold", 7]})",
         [] { EXPECT_EQ(AndroidBilling::instance().owned().ids(), std::vector<std::string>{"gold"}); },
         {"owned[1]: found a number, expected a text"}},
        {"scoreservice.json",
         R"({"termsAccepted": "yes"})",
         [] { ExtensionContext::create(SCORE_SERVICE_ID); },
         {"termsAccepted: found a text, expected a flag (1, 0, true or false)"}},
        {"scoreservice_boards.json",
         R"({"mode 0": [{"result": 10}, {"result": "far"}, 3]})",
         [] { ExtensionContext::create(SCORE_SERVICE_ID); },
         {"mode 0[1] > result: found a text, expected a whole number", "mode 0[2]: expected an object with a result"}},
        {"offerwall.json", "[1, 2]", [] { OfferWall::instance(); }, {"not a JSON object; the service starts afresh"}},
    };
    for (const auto& c : cases) {
        freshStart();
        // The temporary stream closes at the end of the statement, so the text is complete on disk
        // before the service opens it.
        std::ofstream(dataDir() / c.file) << c.text;
        testing::internal::CaptureStderr();
        c.open();
        std::string expected;
        for (const auto& fault : c.faults) expected += (dataDir() / c.file).string() + ": " + fault + "\n";
        // The whole output is compared, so an extra, missing or reordered line fails as well.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected) << c.file;
    }
}

}   // namespace
}   // namespace platform::services::test
