#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace ostrane {
class StorageManager;
}

namespace tidewhistle {

// The player's progress in the framework's storage: the save object's JSON text under "savegame" and, under
// "savegame_hash", the enciphered SHA-256 digest of that text, which proves at start that nobody edited it.
class SaveGame {
public:
    enum class Status { Fresh, Loaded, Rejected };

    struct ReadOutcome {
        Status status = Status::Fresh;
        nlohmann::ordered_json saveObject = nlohmann::ordered_json::object();   // empty unless Loaded
        std::string fault;                                                      // why it was rejected
    };

    SaveGame(ostrane::StorageManager& storage, std::string key);

    // Fresh when nothing was ever stored; Rejected when the pair does not verify or the text is no JSON object.
    ReadOutcome read() const;
    // Stores the text and its hash and writes them to the device together; false when that write failed: the
    // device then keeps the previous pair, and the new one waits in the storage for its next flush.
    bool store(const nlohmann::ordered_json& saveObject);

    static constexpr std::string_view SAVE_KEY = "savegame";
    static constexpr std::string_view HASH_KEY = "savegame_hash";
    // The managers' sub-objects, in the order in which the game gathers them.
    static constexpr std::array<std::string_view, 9> SUB_OBJECT_KEYS = {
        "billing", "store", "tutorial", "gameplay", "mounts", "social", "powerUps", "stats", "promotions"};

private:
    std::string hashOf(std::string_view text) const;   // under a fresh random vector
    bool storePair(const std::string& text, const std::string& hash);
    bool verifies(const std::string& text, const std::string& hash) const;
    void dropMistypedSubObjects(nlohmann::ordered_json& saveObject) const;

    ostrane::StorageManager& _storage;
    std::string _key;
};

}   // namespace tidewhistle
