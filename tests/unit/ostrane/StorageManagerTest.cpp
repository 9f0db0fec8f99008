/*
 * Checks how stored values get from memory to storage.json and back, and what happens when the
 * file is damaged or cannot be written. A launch is imitated by destroying the singletons and
 * initialising a new manager on the same folder, so only what was flushed survives it. Failures
 * are provoked with real files: malformed contents, or a directory standing where a file has to
 * go. The error output is captured around the call that reports, since the wording and the number
 * of messages are part of what is checked.
 */
#include "ostrane/StorageManager.h"
#include "platform/runtime/Singletons.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using ostrane::StorageManager;
using platform::runtime::FileStore;
using platform::runtime::Singletons;
using testsupport::TemporaryDirectory;

namespace {

class StorageManagerTest : public testing::Test {
protected:
    void TearDown() override { Singletons::destroyAll(); }

    // A fresh manager on the data dir, as at the next launch.
    StorageManager& relaunch() {
        // Ends the life of the current manager, so a reference from an earlier relaunch must not
        // be used after this call.
        Singletons::destroyAll();
        StorageManager::instance().init(FileStore(folder.path()));
        return StorageManager::instance();
    }

    TemporaryDirectory folder;
};

}   // namespace

TEST_F(StorageManagerTest, ValuesPersistAcrossLaunchesOnceFlushed) {
    StorageManager& storage = relaunch();
    EXPECT_EQ(storage.getValue("savegame"), std::nullopt);
    storage.storeValue("savegame", R"({"gold": 12})");
    storage.storeValue("savegame_hash", "c2lnbg==");
    // Storing a key again replaces its value, both in memory and in the one flush that follows.
    storage.storeValue("savegame", R"({"gold": 13})");
    EXPECT_EQ(storage.getValue("savegame"), R"({"gold": 13})");
    EXPECT_TRUE(storage.flushStorage());

    StorageManager& next = relaunch();
    EXPECT_EQ(next.getValue("savegame"), R"({"gold": 13})");
    EXPECT_EQ(next.getValue("savegame_hash"), "c2lnbg==");
    EXPECT_EQ(next.getValue("other"), std::nullopt);
    EXPECT_EQ(next.getValue(""), std::nullopt);
}

TEST_F(StorageManagerTest, AnInterruptedWriteKeepsTheOldValues) {
    StorageManager& storage = relaunch();
    storage.storeValue("savegame", "old");
    ASSERT_TRUE(storage.flushStorage());

    // A crash in the middle of a write leaves a partial temporary file, never the store itself.
    folder.write("storage.json.tmp", R"({"savegame": "ne)");
    EXPECT_EQ(relaunch().getValue("savegame"), "old");

    // A write that fails (its temporary file cannot be made) keeps the old file and the value waiting.
    std::filesystem::remove(folder.path() / "storage.json.tmp");
    // A directory of this name cannot be opened as a file, so the write fails even for a user whom
    // file permissions would not stop.
    std::filesystem::create_directory(folder.path() / "storage.json.tmp");
    StorageManager& failing = relaunch();
    failing.storeValue("savegame", "new");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(failing.flushStorage());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("storage.json"), std::string::npos);
    // The failed flush must leave the value marked as waiting, or the retry below would have
    // nothing to write.
    EXPECT_TRUE(failing.hasUnflushedValues());
    EXPECT_EQ(failing.getValue("savegame"), "new");

    std::filesystem::remove(folder.path() / "storage.json.tmp");
    EXPECT_TRUE(failing.flushStorage()) << "the next flush writes what waited";
    EXPECT_EQ(relaunch().getValue("savegame"), "new");
}

TEST_F(StorageManagerTest, AnUnreadableStoreIsReportedAndKeptAsideWithoutOverwritingAnEarlierCopy) {
    struct Case {
        const char* content;
        const char* why;
        const char* keptAs;
    };
    // The order matters: the folder is not emptied between cases, so the first copy takes the
    // plain name and the later ones find it taken and go on to -2, -3 and -4.
    const Case cases[] = {
        {"{\"savegame\": ", "not a JSON object", "storage.json.corrupt"},
        {"[\"a\"]", "not a JSON object", "storage.json.corrupt-2"},
        {R"({"savegame": {"gold": 1}})", "savegame: found an object, expected a text", "storage.json.corrupt-3"},
        {"\x01\x02 junk", "not a JSON object", "storage.json.corrupt-4"},
    };
    for (const Case& c : cases) {
        folder.write("storage.json", c.content);
        // The store is read inside relaunch, so the capture has to start before it.
        testing::internal::CaptureStderr();
        StorageManager& storage = relaunch();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_NE(err.find(std::string("kept as ") + c.keptAs), std::string::npos) << err;
        EXPECT_TRUE(storage.startedOver());
        EXPECT_EQ(storage.getValue("savegame"), std::nullopt);
        // Nothing was stored, yet this flush writes: after starting over, an empty object takes
        // the place of the unreadable file.
        EXPECT_TRUE(storage.flushStorage());
        EXPECT_EQ(FileStore(folder.path()).read("storage.json"), "{}") << "the unreadable file is replaced";
    }
    // Checked only after the last case, so that a copy overwritten by a later case would be
    // noticed.
    for (const Case& c : cases)
        EXPECT_EQ(FileStore(folder.path()).read(c.keptAs), std::optional<std::string>(c.content)) << c.keptAs;
    EXPECT_FALSE(relaunch().startedOver()) << "the replaced file reads again";
}

TEST_F(StorageManagerTest, AStoreThatCanBeNeitherReadNorKeptAsideIsNeverOverwritten) {
    struct Case {
        const char* name;
        // Run on an emptied folder just before the launch, to put the store into the state the
        // case is about.
        std::function<void()> damage;
    };
    const std::filesystem::path store = folder.path() / "storage.json";
    const Case cases[] = {
        {"a store that cannot be read", [&] { std::filesystem::create_directory(store); }},
        {"a copy that cannot be written",
         [&] {
             // The cut-off store has to be kept aside, but a directory blocks the temporary file
             // through which the copy would be written.
             folder.write("storage.json", "{\"savegame\": ");
             std::filesystem::create_directory(folder.path() / "storage.json.corrupt.tmp");
         }},
    };
    for (const Case& c : cases) {
        // Removes the folder itself too, hence the next line. Without this the directory made by
        // the first case would stand in the way of the second case's file.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        c.damage();
        testing::internal::CaptureStderr();
        StorageManager& storage = relaunch();
        storage.storeValue("savegame", "{}");
        // Flushed twice on purpose: both attempts must refuse, but the message may come only with
        // one of them.
        EXPECT_FALSE(storage.flushStorage()) << c.name;
        EXPECT_FALSE(storage.flushStorage()) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(storage.startedOver()) << c.name;
        EXPECT_NE(err.find("the file is left as it is"), std::string::npos) << c.name << ": " << err;
        // The first and the last place of the words are the same when they occur no more than
        // once.
        EXPECT_EQ(err.find("not written"), err.rfind("not written")) << "said once: " << err;
        // The first case leaves a directory as the store and the second a file; either must be
        // found as the damage left it.
        if (std::filesystem::is_regular_file(store))
            EXPECT_EQ(FileStore(folder.path()).read("storage.json"), "{\"savegame\": ") << c.name;
        else
            EXPECT_TRUE(std::filesystem::is_directory(store)) << c.name;
    }
}

TEST_F(StorageManagerTest, ValuesStoredBeforeInitAreKeptInMemoryAndWrittenAfter) {
    StorageManager& storage = StorageManager::instance();
    storage.storeValue("early", "1");
    // With no folder known yet a flush still succeeds, and it must not drop the value, which init
    // and the next flush need.
    EXPECT_TRUE(storage.flushStorage());
    // Init adds the file's values to those in memory instead of clearing them; the folder is empty
    // here, so "early" is the only one.
    storage.init(FileStore(folder.path()));
    EXPECT_EQ(storage.getValue("early"), "1");
    EXPECT_TRUE(storage.flushStorage());
    EXPECT_EQ(relaunch().getValue("early"), "1");
}
