// Feeds arbitrary "savegame" / "savegame_hash" pairs to the save check: it must accept or reject, never crash,
// and anything it accepts must be a save object.
#include "tidewhistle/game/SaveGame.h"

#include "ostrane/StorageManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
constexpr std::string_view KEY = "0123456789abcdef0123456789abcdef";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    auto& storage = ostrane::StorageManager::instance();
    storage.storeValue(tidewhistle::SaveGame::SAVE_KEY, input.substr(0, split));
    if (split != std::string_view::npos) storage.storeValue(tidewhistle::SaveGame::HASH_KEY, input.substr(split + 1));

    const tidewhistle::SaveGame save(storage, std::string(KEY));
    const auto outcome = save.read();
    if (outcome.status == tidewhistle::SaveGame::Status::Loaded && !outcome.saveObject.is_object()) std::abort();
    return 0;
}
