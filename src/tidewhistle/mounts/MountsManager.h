#pragma once
#include "platform/runtime/Singleton.h"
#include "tidewhistle/mounts/MountDefinition.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tidewhistle {

class Mount;

// Knows the flying mounts of the mount table and which one the player has selected, kept in the save under
// "mounts", and builds a fresh mount of that kind for every run.
class MountsManager final : public platform::runtime::Singleton<MountsManager> {
public:
    using Data = nlohmann::ordered_json;

    explicit MountsManager(Lock);
    ~MountsManager();

    void init();    // the mount table "dat09", then the selection from the game's save object
    void clear();   // disposes the current mount and forgets it
    void reset() {}
    void erase();   // mount 0 selected, no current mount
    // The definitions of the decoded table (see MountDefinitionReader::read) with the audio manager's ids.
    void load(const Data& table);

    void writeSave(Data& saveObject) const;   // "mounts": {"activeMountId": id}
    // The selection of "mounts" > "activeMountId"; 0 without one, and 0 (reported) for one that is no whole number
    // or names no mount of the table.
    void readSave(const Data& saveObject);

    // A new mount of the selected kind, which stays the current mount until the next clear. A selection without a
    // definition builds mount 0 (reported); without mount 0 either the mount has no layers.
    Mount& createMount();
    Mount* currentMount() const { return _currentMount.get(); }

    int activeMountId() const { return _activeMountId; }
    void setActiveMountId(int id) { _activeMountId = id; }   // the next createMount builds it
    bool hasMount(int id) const { return definition(id) != nullptr; }

    static constexpr std::string_view SAVE_KEY = "mounts";
    static constexpr std::string_view ACTIVE_MOUNT_ID_KEY = "activeMountId";

private:
    const MountDefinition* definition(int id) const;

    std::vector<std::optional<MountDefinition>> _mounts;   // by id
    std::unique_ptr<Mount> _currentMount;
    int _activeMountId = 0;
};

}   // namespace tidewhistle
