#include "tidewhistle/game/SaveGame.h"

#include "ostrane/StorageManager.h"
#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "platform/codec/Sha256.h"
#include "tidewhistle/util/CipherText.h"

#include <utility>
#include <vector>

namespace tidewhistle {

using nlohmann::ordered_json;

namespace {

SaveGame::ReadOutcome rejected(std::string fault) {
    return {SaveGame::Status::Rejected, ordered_json::object(), std::move(fault)};
}

}   // namespace

SaveGame::SaveGame(ostrane::StorageManager& storage, std::string key) : _storage(storage), _key(std::move(key)) {}

SaveGame::ReadOutcome SaveGame::read() const {
    const auto text = _storage.getValue(SAVE_KEY);
    if (!text) return {};
    const auto hash = _storage.getValue(HASH_KEY);
    if (!hash) return rejected("\"savegame\" is stored without \"savegame_hash\"");
    if (!verifies(*text, *hash)) return rejected("\"savegame\" does not match \"savegame_hash\"");

    ordered_json saveObject = ordered_json::parse(*text, nullptr, false);
    if (saveObject.is_discarded()) return rejected("\"savegame\" matches its hash but is not valid JSON");
    if (!saveObject.is_object())
        return rejected("\"savegame\" holds a JSON " + std::string(saveObject.type_name()) + ", not an object");
    dropMistypedSubObjects(saveObject);
    return {Status::Loaded, std::move(saveObject), {}};
}

bool SaveGame::store(const ordered_json& saveObject) {
    // Replaced, not thrown: a string that is no valid UTF-8 must not stop the save.
    const std::string text = saveObject.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    return storePair(text, hashOf(text));
}

// The storage keeps stored values in memory until a flush replaces its whole file atomically, so flushing right
// after storing both values puts the pair on the device in one write: the device holds the old pair or the new.
bool SaveGame::storePair(const std::string& text, const std::string& hash) {
    _storage.storeValue(SAVE_KEY, text);
    _storage.storeValue(HASH_KEY, hash);
    return _storage.flushStorage();
}

std::string SaveGame::hashOf(std::string_view text) const {
    return CipherText::encryptBlowfishSimple(platform::codec::Sha256::hex(text), _key);
}

bool SaveGame::verifies(const std::string& text, const std::string& hash) const {
    const auto digest = CipherText::decryptBlowfishSimple(hash, _key);
    return digest && std::string(digest->begin(), digest->end()) == platform::codec::Sha256::hex(text);
}

void SaveGame::dropMistypedSubObjects(ordered_json& saveObject) const {
    std::vector<std::string_view> mistyped;
    {
        const platform::codec::DataReader save(saveObject, std::string(SAVE_KEY));
        for (const std::string_view key : SUB_OBJECT_KEYS)
            if (save.has(key) && !save.optionalObject(key)) mistyped.push_back(key);
        for (const std::string& fault : save.faults())
            platform::codec::report(SAVE_KEY, "{}; it starts from defaults", fault);
    }
    for (const std::string_view key : mistyped) saveObject[std::string(key)] = ordered_json::object();
}

}   // namespace tidewhistle
