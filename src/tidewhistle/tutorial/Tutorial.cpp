/*
 * Keeps two kinds of progress: flags that go into the save, and the steps done, which live in
 * memory only. Reading, writing and erasing the flags all walk SAVED_FLAGS through member
 * pointers, so a flag added to that table is covered by all three.
 */
#include "tidewhistle/tutorial/Tutorial.h"

#include "platform/codec/DataReader.h"
#include "platform/codec/Report.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/game/ManagerTrace.h"
#include "tidewhistle/game/SaveGame.h"

#include <algorithm>
#include <string>

namespace tidewhistle {

void Tutorial::init() {
    ManagerTrace::note("Tutorial", ManagerTrace::INIT);
    _stepsDone.reserve(STEPS_RESERVED);
    readSave(Game::instance().saveObject());
}

// A flag that is no flag is said with its key and read as false.
void Tutorial::readSave(const nlohmann::ordered_json& saveObject) {
    const platform::codec::DataReader save(saveObject, std::string(SaveGame::SAVE_KEY));
    // Without a "tutorial" object the loop is skipped and the flags keep their present values.
    if (const std::optional<platform::codec::DataReader> tutorial = save.optionalObject(SAVE_KEY))
        for (const SavedFlag& saved : SAVED_FLAGS) this->*saved.flag = tutorial->flag(saved.key, false);
    for (const std::string& fault : save.faults())
        platform::codec::report(SaveGame::SAVE_KEY, "{}; it reads as false", fault);
}

void Tutorial::writeSave(nlohmann::ordered_json& saveObject) const {
    // Replaces the whole object, so a key that is not in SAVED_FLAGS does not survive a write.
    nlohmann::ordered_json& tutorial = saveObject[std::string(SAVE_KEY)] = nlohmann::ordered_json::object();
    for (const SavedFlag& saved : SAVED_FLAGS) tutorial[std::string(saved.key)] = this->*saved.flag;
}

void Tutorial::erase() {
    for (const SavedFlag& saved : SAVED_FLAGS) this->*saved.flag = false;
    reset();
}

bool Tutorial::isStepComplete(int step) const {
    return std::find(_stepsDone.begin(), _stepsDone.end(), step) != _stepsDone.end();
}

void Tutorial::reset() {
    // Clearing keeps the capacity, so the space reserved in init lasts through resets.
    _stepsDone.clear();
}

void Tutorial::goTo(int step) {
    // Calling goTo(3) twice leaves a single 3, which keeps the list short enough for the linear
    // search.
    if (isStepComplete(step)) return;
    _stepsDone.push_back(step);
}

}   // namespace tidewhistle
