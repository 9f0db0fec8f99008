/*
 * Checks that progress survives a restart and that a text and hash which do not belong together
 * are turned away. store() writes the JSON text under "savegame" and its enciphered SHA-256 digest
 * under "savegame_hash"; read() checks the pair and returns a status, the object and, on a
 * rejection, the fault. Some tests overwrite stored values between the two calls, and restart()
 * drops what is held in memory so that the next read depends on the file.
 */
#include "tidewhistle/game/SaveGame.h"

#include "support/TemporaryDirectory.h"

#include "ostrane/StorageManager.h"
#include "platform/codec/Sha256.h"
#include "platform/runtime/Singletons.h"
#include "tidewhistle/util/CipherText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using nlohmann::ordered_json;
using ostrane::StorageManager;
using testsupport::TemporaryDirectory;
using tidewhistle::SaveGame;

namespace {

constexpr std::string_view KEY = "17820c1504eae7ecc331922e641b9f60";

ordered_json progress() {
    ordered_json save = ordered_json::object();
    for (const std::string_view key : SaveGame::SUB_OBJECT_KEYS) save[key] = ordered_json::object();
    save["billing"] = {{"standardCurrency", 1250}, {"premiumCurrency", 3}};
    save["gameplay"] = {{"runModeUnlocked", true}, {"startAheads", {1, 0, 2}}};
    save["stats"] = {{"bestDistance", 812.5}, {"player", "Kapitän"}};
    return save;
}

// A save game over a real storage in a fresh data dir; restart() reads that dir again as a new launch would.
class SaveGameTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override { platform::runtime::Singletons::destroyAll(); }

    // The old storage is destroyed before the directory is read again; otherwise values held in
    // memory could stand in for the file. References taken from storage() before this call are
    // dead afterwards.
    void restart() {
        platform::runtime::Singletons::destroyAll();
        storage().init(platform::runtime::FileStore(_dir.path()));
    }
    static StorageManager& storage() { return StorageManager::instance(); }
    // Made anew on each call, because a SaveGame from before restart() was given a storage that no
    // longer exists.
    SaveGame save() const { return SaveGame(storage(), std::string(KEY)); }
    std::string stored(std::string_view key) const { return storage().getValue(key).value_or("(none)"); }

    TemporaryDirectory _dir{"tw-save"};
};

}   // namespace

TEST_F(SaveGameTest, AFirstLaunchStartsFromAnEmptyObject) {
    const SaveGame::ReadOutcome outcome = save().read();
    // A rejected save gives an empty object too, so the status is what tells a first launch apart.
    EXPECT_EQ(outcome.status, SaveGame::Status::Fresh);
    EXPECT_EQ(outcome.saveObject, ordered_json::object());
}

TEST_F(SaveGameTest, AStoredSaveReadsBackAfterARestart) {
    ASSERT_TRUE(save().store(progress()));
    restart();
    const SaveGame::ReadOutcome outcome = save().read();
    EXPECT_EQ(outcome.status, SaveGame::Status::Loaded);
    EXPECT_EQ(outcome.saveObject, progress());
    // The object keeps its key order, so dumping it again gives the stored text to the byte, the
    // text that the digest covers.
    EXPECT_EQ(outcome.saveObject.dump(), stored("savegame"));
}

TEST_F(SaveGameTest, EveryStoreEnciphersTheDigestUnderAFreshVectorAndEachHashVerifies) {
    SaveGame game = save();
    ASSERT_TRUE(game.store(progress()));
    const std::string first = stored("savegame_hash");
    ASSERT_TRUE(game.store(progress()));
    const std::string second = stored("savegame_hash");

    EXPECT_NE(first, second);
    for (const std::string& hash : {first, second}) {
        // The digest is 64 hex characters, padded to 72 for 8-byte blocks; the 8-byte vector
        // brings it to 80 bytes. Base64 turns them into 27 groups of 4, which is 108 characters,
        // and the last group holds 2 bytes.
        EXPECT_EQ(hash.size(), 108u);
        EXPECT_EQ(hash.back(), '=');
        EXPECT_NE(hash[hash.size() - 2], '=');   // 80 bytes: exactly one pad
        const auto digest = tidewhistle::CipherText::decryptBlowfishSimple(hash, KEY);
        ASSERT_TRUE(digest);
        EXPECT_EQ(std::string(digest->begin(), digest->end()), platform::codec::Sha256::hex(stored("savegame")));
    }
    // Both stores wrote the same text, so the older hash must verify beside it as well.
    storage().storeValue("savegame_hash", first);
    EXPECT_EQ(game.read().status, SaveGame::Status::Loaded);
}

TEST_F(SaveGameTest, TextThatIsNoValidUtf8IsStoredReplacedRatherThanLost) {
    ordered_json save = progress();
    // By default nlohmann's dump() throws on a byte that is not valid UTF-8. Here 0xFF must come
    // back as U+FFFD, the bytes EF BF BD, with the text around it unchanged.
    save["social"] = {{"name", "bad \xff byte"}};
    ASSERT_TRUE(this->save().store(save));
    const SaveGame::ReadOutcome outcome = this->save().read();
    ASSERT_EQ(outcome.status, SaveGame::Status::Loaded);
    EXPECT_EQ(outcome.saveObject["social"]["name"], "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(outcome.saveObject["billing"], progress()["billing"]);
}

TEST_F(SaveGameTest, APairThatDoesNotVerifyIsRejectedWithTheReason) {
    ASSERT_TRUE(save().store(progress()));
    const std::string text = stored("savegame");
    const std::string hash = stored("savegame_hash");
    std::string edited = text;
    // 1250 becomes 9250, which is still valid JSON, so only the digest can tell.
    edited[edited.find("1250")] = '9';
    std::string editedHash = hash;
    // The swap makes sure the character changes, whichever it was, and stays within the Base64
    // alphabet.
    editedHash[20] = editedHash[20] == 'A' ? 'B' : 'A';
    // The key is used as its 32 characters: a hash made with the 16 bytes those hex digits spell
    // must not verify.
    const std::string decodedKey = "\x17\x82\x0c\x15\x04\xea\xe7\xec\xc3\x31\x92\x2e\x64\x1b\x9f\x60";
    const auto hashUnder = [&](std::string_view plain, std::string_view key) {
        return tidewhistle::CipherText::encryptBlowfishSimple(plain, key);
    };

    struct Case {
        std::string name;
        // Without a hash, that entry is not stored at all. Each case has a text, so *c.text below
        // can be read unchecked.
        std::optional<std::string> text, hash;
        std::string reason;
    };
    // The digest is checked before the text is parsed: a text cut short is broken JSON, yet the
    // reason given is the mismatch. The last two cases carry a matching hash to get past that
    // check. The hash cut to 60 characters decodes to 45 bytes, which is no whole number of 8-byte
    // blocks.
    const Case cases[] = {
        {"one character of the text edited", edited, hash, "does not match"},
        {"the text cut short", text.substr(0, text.size() / 2), hash, "does not match"},
        {"the text emptied", "", hash, "does not match"},
        {"one character of the hash edited", text, editedHash, "does not match"},
        {"the hash cut short", text, hash.substr(0, 60), "does not match"},
        {"the hash empty", text, "", "does not match"},
        {"the hash not Base64", text, "%%%", "does not match"},
        {"the hash of another text", text, hashUnder(platform::codec::Sha256::hex(edited), KEY), "does not match"},
        {"the hash under the decoded key bytes", text, hashUnder(platform::codec::Sha256::hex(text), decodedKey),
         "does not match"},
        {"the digest stored in plain", text, platform::codec::Sha256::hex(text), "does not match"},
        {"no hash at all", text, std::nullopt, "without \"savegame_hash\""},
        {"a verified text that is no JSON",
         "{\"billing\":", hashUnder(platform::codec::Sha256::hex("{\"billing\":"), KEY), "not valid JSON"},
        {"a verified text that is a list", "[1,2]", hashUnder(platform::codec::Sha256::hex("[1,2]"), KEY),
         "JSON array, not an object"},
    };
    for (const Case& c : cases) {
        // A hash left from the case before would spoil the case without one, so each case starts
        // with no store file.
        std::filesystem::remove(_dir.path() / StorageManager::STORE_FILE);
        restart();
        storage().storeValue("savegame", *c.text);
        if (c.hash) storage().storeValue("savegame_hash", *c.hash);
        const SaveGame::ReadOutcome outcome = save().read();
        EXPECT_EQ(outcome.status, SaveGame::Status::Rejected) << c.name;
        EXPECT_EQ(outcome.saveObject, ordered_json::object()) << c.name;
        EXPECT_NE(outcome.fault.find(c.reason), std::string::npos) << c.name << ": " << outcome.fault;
    }
}

TEST_F(SaveGameTest, ASubObjectOfAWrongTypeIsReportedAndStartsEmpty) {
    ordered_json save = progress();
    save["mounts"] = 5;
    save["powerUps"] = ordered_json::array({1, 2});
    // A string under this key is kept as it is, so the demand for an object does not apply to
    // every key.
    save["extra"] = "kept";
    ASSERT_TRUE(this->save().store(save));

    testing::internal::CaptureStderr();
    const SaveGame::ReadOutcome outcome = this->save().read();
    const std::string reported = testing::internal::GetCapturedStderr();

    ASSERT_EQ(outcome.status, SaveGame::Status::Loaded);
    EXPECT_EQ(outcome.saveObject["mounts"], ordered_json::object());
    EXPECT_EQ(outcome.saveObject["powerUps"], ordered_json::object());
    EXPECT_EQ(outcome.saveObject["billing"], progress()["billing"]);
    EXPECT_EQ(outcome.saveObject["extra"], "kept");
    EXPECT_NE(reported.find("savegame: mounts: found a number, expected an object; it starts from defaults"),
              std::string::npos)
        << reported;
    EXPECT_NE(reported.find("savegame: powerUps: found a list, expected an object"), std::string::npos) << reported;
}

TEST_F(SaveGameTest, AWriteThatFailsKeepsThePreviousPairOnTheDevice) {
    ASSERT_TRUE(save().store(progress()));
    // The store's file is replaced through a temporary beside it; a directory in its place makes the write fail.
    const auto temporary = _dir.path() / (std::string(StorageManager::STORE_FILE) + ".tmp");
    std::filesystem::create_directory(temporary);

    ordered_json changed = progress();
    changed["billing"]["standardCurrency"] = 0;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save().store(changed));
    testing::internal::GetCapturedStderr();

    // The directory is removed and the storage restarted before reading, so the old values must
    // come from the file and not from memory.
    std::filesystem::remove(temporary);
    restart();
    const SaveGame::ReadOutcome outcome = save().read();
    EXPECT_EQ(outcome.status, SaveGame::Status::Loaded);
    EXPECT_EQ(outcome.saveObject, progress());
}
