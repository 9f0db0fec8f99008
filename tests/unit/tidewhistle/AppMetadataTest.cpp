/*
 * Checks the record of launches and up time that AppMetadata keeps in AppMetadata.json. launch()
 * opens the record and sends the activation, advancing the clock makes up time pass, and a
 * deactivation writes the record, which the tests then read back from disk. The clock is virtual,
 * so times can be compared exactly.
 */
#include "tidewhistle/AppMetadata.h"

#include "support/TemporaryDirectory.h"

#include "platform/runtime/Clock.h"
#include "platform/runtime/Singletons.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

using nlohmann::ordered_json;
using platform::runtime::FileStore;
using testsupport::TemporaryDirectory;
using tidewhistle::AppMetadata;

namespace {

// Stands in for the application root: a dispatcher that declares the two activation events.
struct FakeApp : platform::scene::EventDispatcher {
    static constexpr std::string_view EVENT_APP_ACTIVATED = "EVENT_APP_ACTIVATED";
    static constexpr std::string_view EVENT_APP_DEACTIVATED = "EVENT_APP_DEACTIVATED";
};

class AppMetadataTest : public ::testing::Test {
protected:
    void SetUp() override { clock().startVirtual(); }
    // Runs before the fixture's members are destroyed, so the metadata singleton is gone before
    // the dispatcher and directory it was given.
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    static platform::runtime::Clock& clock() { return platform::runtime::Clock::instance(); }
    std::filesystem::path recordPath() const { return _dir.path() / "AppMetadata.json"; }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next launch reads it.
    void plantRecord(const std::string& text) const { std::ofstream(recordPath()) << text; }
    ordered_json storedRecord() const { return ordered_json::parse(std::ifstream(recordPath())); }

    // One launch: the metadata opens its record and the launch activation follows.
    AppMetadata& launch() {
        AppMetadata& metadata = AppMetadata::instance();
        // init() has to come before the activation is dispatched, or this launch would not be
        // counted.
        metadata.init(FileStore(_dir.path()), app);
        app.dispatchEventWith(FakeApp::EVENT_APP_ACTIVATED);
        return metadata;
    }

    TemporaryDirectory _dir{"tw-appmeta"};
    FakeApp app;
};

}   // namespace

TEST_F(AppMetadataTest, AFirstLaunchMakesAnIdAndStoresNothingBeforeTheDeactivation) {
    AppMetadata& metadata = launch();
    // A UUID in text form has 32 hex digits and 4 hyphens.
    EXPECT_EQ(metadata.uuid().size(), 36u);
    EXPECT_EQ(metadata.totalActivations(), 1);
    EXPECT_EQ(metadata.sessionActivations(), 1);
    EXPECT_FALSE(std::filesystem::exists(recordPath()));

    clock().advance(2000);
    app.dispatchEventWith(FakeApp::EVENT_APP_DEACTIVATED);
    // ordered_json compares objects in key order, so this also fixes the order of the stored
    // fields.
    EXPECT_EQ(storedRecord(),
              (ordered_json{{"uuid", metadata.uuid()}, {"totalActivations", 1}, {"totalUpTime", 2000.0}}));
}

// The total is the value read at launch plus the whole session so far: 600000 + 300000 = 900000,
// then 600000 + 360000 = 960000. Adding the session to the total last stored would count the first
// 300000 twice and give 1260000.
TEST_F(AppMetadataTest, UpTimeAddsTheWholeSessionToTheStoredTotalOnEveryStore) {
    plantRecord(R"({"uuid":"6a1f0e52-3c1d-4f7e-9d0b-2b8f4c6e1a90","totalActivations":4,"totalUpTime":600000})");
    AppMetadata& metadata = launch();
    EXPECT_EQ(metadata.uuid(), "6a1f0e52-3c1d-4f7e-9d0b-2b8f4c6e1a90");
    EXPECT_EQ(metadata.totalActivations(), 5);
    EXPECT_EQ(metadata.sessionActivations(), 1);

    clock().advance(300000);
    EXPECT_EQ(metadata.totalUpTime(), 900000);
    app.dispatchEventWith(FakeApp::EVENT_APP_DEACTIVATED);
    EXPECT_EQ(storedRecord()["totalUpTime"], 900000);

    app.dispatchEventWith(FakeApp::EVENT_APP_ACTIVATED);
    clock().advance(60000);
    app.dispatchEventWith(FakeApp::EVENT_APP_DEACTIVATED);
    EXPECT_EQ(storedRecord()["totalUpTime"], 960000);
    EXPECT_EQ(storedRecord()["totalActivations"], 6);
    EXPECT_EQ(metadata.sessionActivations(), 2);
}

// Without a usable id the whole record is dropped, so a stored count of 3 becomes 1, this launch
// alone. With a good id each counter is judged by itself: a count of 2.5 restarts from 0 while the
// up time of 10 beside it is kept.
TEST_F(AppMetadataTest, ABrokenRecordIsReportedAndReadForWhatItStillHolds) {
    const std::string uuid = "6a1f0e52-3c1d-4f7e-9d0b-2b8f4c6e1a90";
    struct Case {
        std::string name, record;
        bool keepsId;
        int activations;
        double upTime;
    };
    const Case cases[] = {
        {"not JSON", "{\"uuid\": \"" + uuid + "\",", false, 1, 0},
        {"a list", "[1, 2]", false, 1, 0},
        {"an id that is a number", R"({"uuid": 7, "totalActivations": 3, "totalUpTime": 10})", false, 1, 0},
        {"an empty id", R"({"uuid": "", "totalActivations": 3})", false, 1, 0},
        {"counters of a wrong kind", R"({"uuid": ")" + uuid + R"(", "totalActivations": "3", "totalUpTime": -5})", true,
         1, 0},
        {"a fractional count", R"({"uuid": ")" + uuid + R"(", "totalActivations": 2.5, "totalUpTime": 10})", true, 1,
         10},
        {"only the id", R"({"uuid": ")" + uuid + R"("})", true, 1, 0},
    };
    for (const Case& c : cases) {
        plantRecord(c.record);
        testing::internal::CaptureStderr();
        AppMetadata& metadata = launch();
        const std::string reported = testing::internal::GetCapturedStderr();
        EXPECT_NE(reported.find(recordPath().string()), std::string::npos) << c.name;
        EXPECT_EQ(metadata.uuid() == uuid, c.keepsId) << c.name;
        EXPECT_EQ(metadata.uuid().size(), 36u) << c.name;
        EXPECT_EQ(metadata.totalActivations(), c.activations) << c.name;
        EXPECT_EQ(metadata.totalUpTime(), c.upTime) << c.name;
        // The dispatcher outlives the metadata of each case, so its listeners are removed before
        // their target is destroyed.
        app.removeEventListeners();
        platform::runtime::Singletons::destroyAll();
        // The clock is destroyed with the other singletons, so the new one has to be made virtual
        // again.
        clock().startVirtual();
    }
}
