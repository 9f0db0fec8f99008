/*
 * Runs the framework on a nearly empty set of files in a temporary folder and moves it by hand, so
 * time passes only where a test calls onFrame. The fixture brings up the runtime first and the
 * framework on top of it, and destroys the singletons after each test so that the next starts
 * afresh. Tests start a root by its registered class name, then judge the result by frame counts,
 * event counts, captured error output and the file the storage leaves on disk.
 */
#include "ostrane/Ostrane.h"
#include "EmptyFramework.h"
#include "ostrane/ClassRegistry.h"
#include "ostrane/StorageManager.h"
#include "ostrane/UniformRandom.h"
#include "platform/runtime/FileStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Singletons.h"
#include "platform/scene/Quad.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/Stage.h"
#include "support/EventCounter.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using ostrane::Ostrane;
using platform::scene::DisplayObject;
using platform::scene::Event;
using testsupport::EventCounter;
using testsupport::TemporaryDirectory;

namespace {

// A scene root that counts its frames, as the game's root would run its loop.
class CountingRoot : public platform::scene::Sprite {
public:
    // The root listens to itself, so frames stays 0 until it is on the stage and a frame is run.
    CountingRoot() { addEventListener(Event::ENTER_FRAME, this, &CountingRoot::onFrame); }
    void onFrame(Event&) { ++frames; }
    int frames = 0;
};

class OstraneTest : public testing::Test {
protected:
    void SetUp() override {
        platform::runtime::RuntimeOptions options = ostrane::test::writeEmptyFramework(folder, "android-small");
        // The last test seeds with the same 7 to replay the draws, so the two numbers must change
        // together.
        options.seed = 7;
        ASSERT_TRUE(platform::runtime::Runtime::instance().init(options));
        ostrane::ClassRegistry<DisplayObject>::registerClass<CountingRoot>("com.example.CountingRoot");
        // Listening starts before init, so an event sent too early, during init itself, would show
        // up in the count of 0 that the first test expects.
        ostrane.addEventListener(Ostrane::EVENT_INITIALIZED, &initialized, &EventCounter::onEvent);
        ASSERT_TRUE(ostrane.init(platform::runtime::Runtime::instance(), "en"));
    }
    // Runs before the fixture's own members are destroyed, so the counter and the folder still
    // exist while the singletons go.
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    TemporaryDirectory folder;
    // Bound when gtest constructs the fixture, once per test, and so after the previous test's
    // destroyAll.
    Ostrane& ostrane = Ostrane::instance();
    EventCounter initialized;
};

}   // namespace

TEST_F(OstraneTest, TheStageIsReadyOnInitAndInitializedComesOnceOnTheNextFrame) {
    EXPECT_EQ(ostrane.stage().stageWidth(), 800);
    EXPECT_EQ(ostrane.stage().stageHeight(), 480);
    EXPECT_EQ(initialized.count, 0);
    ostrane.onFrame(0.016);
    EXPECT_EQ(initialized.count, 1);
    ostrane.onFrame(0.016);
    EXPECT_EQ(initialized.count, 1);
}

TEST_F(OstraneTest, StartPutsTheNamedRootOnTheStageBeforeReturning) {
    DisplayObject* root = ostrane.start("com.example.CountingRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->stage(), &ostrane.stage());
    EXPECT_EQ(ostrane.root(), root);
    // A single frame is enough for a count of 1, because start has already put the root on the
    // stage.
    ostrane.onFrame(0.016);
    EXPECT_EQ(static_cast<CountingRoot*>(root)->frames, 1);

    testing::internal::CaptureStderr();
    EXPECT_EQ(ostrane.start("com.example.Missing"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("'com.example.Missing'"), std::string::npos);
    EXPECT_EQ(ostrane.root(), root) << "a failed start keeps what runs";
}

TEST_F(OstraneTest, PauseHoldsFramesUntilResume) {
    auto* root = static_cast<CountingRoot*>(ostrane.start("com.example.CountingRoot"));
    ostrane.pause();
    // This frame is dropped, not saved up: after resume one more frame brings the count to 1, not
    // 2.
    ostrane.onFrame(0.016);
    EXPECT_EQ(root->frames, 0);
    EXPECT_EQ(initialized.count, 0) << "nothing of the framework moves while paused";
    ostrane.resume();
    ostrane.onFrame(0.016);
    EXPECT_EQ(root->frames, 1);
    EXPECT_EQ(initialized.count, 1);
}

TEST_F(OstraneTest, ValuesStoredDuringAFrameAreWrittenAfterIt) {
    ostrane::StorageManager::instance().storeValue("savegame", "{}");
    ostrane::StorageManager::instance().storeValue("savegame_hash", "aGFzaA==");
    // No flush is called here; the end of the frame has to write the values by itself.
    ostrane.onFrame(0.016);
    // Reads the file through a store of its own, so the check sees the disk and not the values the
    // manager holds in memory.
    const auto text = platform::runtime::FileStore(folder.path() / "data").read("storage.json");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("savegame_hash"), std::string::npos);
}

TEST_F(OstraneTest, TouchesReachTheStageAndNamedObjectsCanBeLocated) {
    auto* root = static_cast<CountingRoot*>(ostrane.start("com.example.CountingRoot"));
    platform::scene::Quad button(40, 20);
    button.setName("playButton");
    button.setPosition(100, 50);
    root->addChild(&button);
    EventCounter touches;
    button.addEventListener(Event::TOUCH, &touches, &EventCounter::onEvent);

    // The centre is in stage coordinates: 100 + 40 / 2 = 120 across and 50 + 20 / 2 = 60 down.
    const auto centre = ostrane.locateTouchable("playButton");
    ASSERT_TRUE(centre.has_value());
    EXPECT_FLOAT_EQ(centre->x, 120);
    EXPECT_FLOAT_EQ(centre->y, 60);
    EXPECT_FALSE(ostrane.locateTouchable("nothing").has_value());

    // Began and Ended reach the button as one event each, which makes the 2 below.
    ostrane.onTouch(platform::runtime::TouchPhase::Began, centre->x, centre->y);
    ostrane.onTouch(platform::runtime::TouchPhase::Ended, centre->x, centre->y);
    EXPECT_EQ(touches.count, 2);
    ostrane.pause();
    ostrane.onTouch(platform::runtime::TouchPhase::Began, centre->x, centre->y);
    EXPECT_EQ(touches.count, 2) << "no touches while paused";
}

TEST_F(OstraneTest, TheUniformSourceStartsFromTheSeedOfTheCommandLine) {
    ostrane::UniformRandom& source = ostrane::UniformRandom::instance();
    const double first = source.getNumber();
    const int second = source.getIntBetween(0, 1000000);
    // Seeding again rewinds the sequence, so the same calls must follow in the same order to give
    // the same values.
    source.seed(7);
    EXPECT_EQ(source.getNumber(), first);
    EXPECT_EQ(source.getIntBetween(0, 1000000), second);
}
