/*
 * Keeps the selected mount id and turns it into a live mount for a run. Start-up loads the table
 * first and reads the saved selection second, because the selection is checked against the table.
 * createMount then looks the id up and hands out a reference to a mount that this manager owns, so
 * the reference ends when init, clear, erase or the next createMount drops that mount.
 */
#include "tidewhistle/mounts/MountsManager.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/mounts/Mount.h"
#include "tidewhistle/mounts/MountDefinitionReader.h"
#include "tidewhistle/util/GameSounds.h"

namespace tidewhistle {

using platform::codec::DataReader;

MountsManager::MountsManager(Lock) {}

MountsManager::~MountsManager() = default;

void MountsManager::init() {
    ManagerTrace::note("MountsManager", ManagerTrace::INIT);
    _currentMount.reset();
    _mounts = MountDefinitionReader::load();
    readSave(Game::instance().saveObject());
}

// Replaces the table only; the selection is not checked again here, so createMount copes with an
// id that has no definition.
void MountsManager::load(const Data& table) {
    _mounts = MountDefinitionReader::read(table, &GameSounds::dataItemId);
}

void MountsManager::clear() {
    if (!_currentMount) return;
    _currentMount->dispose();
    _currentMount.reset();
}

void MountsManager::erase() {
    _activeMountId = 0;
    clear();
}

void MountsManager::writeSave(Data& saveObject) const {
    saveObject[std::string(SAVE_KEY)] = Data{{std::string(ACTIVE_MOUNT_ID_KEY), _activeMountId}};
}

void MountsManager::readSave(const Data& saveObject) {
    const DataReader save(saveObject, "save");
    const std::optional<DataReader> mounts = save.optionalObject(SAVE_KEY);
    _activeMountId = mounts ? mounts->integer(ACTIVE_MOUNT_ID_KEY, 0) : 0;
    // A faulty value becomes 0, which also makes the next line return before a second report.
    if (!save.reportFaults("")) _activeMountId = 0;
    // Mount 0 is accepted even when the table lacks it.
    if (_activeMountId == 0 || hasMount(_activeMountId)) return;
    platform::codec::report("save mounts", "the selected mount {} is not in {}; mount 0 is selected", _activeMountId,
                            MountDefinitionReader::TABLE_NAME);
    _activeMountId = 0;
}

Mount& MountsManager::createMount() {
    const MountDefinition* kind = definition(_activeMountId);
    // With 7 selected and five slots in the table, the lookup gives null and mount 0 is built,
    // while _activeMountId stays 7.
    if (!kind && _activeMountId != 0) {
        platform::codec::report(MountDefinitionReader::TABLE_NAME, "no mount {}; mount 0 flies instead",
                                _activeMountId);
        kind = definition(0);
    }
    _currentMount = std::make_unique<Mount>();
    if (kind) _currentMount->init(*kind);
    return *_currentMount;
}

// Null for an id outside the table and for an empty slot. The pointer leads into _mounts, so it
// must not be kept across init or load.
const MountDefinition* MountsManager::definition(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= _mounts.size()) return nullptr;
    const std::optional<MountDefinition>& found = _mounts[static_cast<std::size_t>(id)];
    return found ? &*found : nullptr;
}

}   // namespace tidewhistle
