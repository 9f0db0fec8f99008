#pragma once
#include "platform/runtime/Singleton.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace tidewhistle {

// The guidance of the first runs: it slows the run down and shows a hint at the first ropes and jumps, and
// explains each power-up once in the player's life; what was explained is kept in the save under "tutorial".
class Tutorial final : public platform::runtime::Singleton<Tutorial> {
public:
    explicit Tutorial(Lock) {}

    void init();                                               // its save sub-object
    void readSave(const nlohmann::ordered_json& saveObject);   // a broken flag is said and read as false
    void writeSave(nlohmann::ordered_json& saveObject) const;
    void erase();   // nothing explained, no step done; nothing is stored

    bool enabled() const { return _enabled; }
    bool isStepComplete(int step) const;   // done since the last reset
    void reset();                          // forgets the steps done
    void goTo(int step);                   // records a step not done since the last reset

    static constexpr std::string_view SAVE_KEY = "tutorial";

private:
    struct SavedFlag {
        std::string_view key;
        bool Tutorial::*flag;
    };

    static constexpr int STEPS_RESERVED = 16;   // more than one run's steps, so recording one allocates nothing

    bool _enabled = false;
    bool _magnetExplained = false;
    bool _favorableWindsExplained = false;
    bool _cornucopiaExplained = false;
    bool _secondChanceExplained = false;
    std::vector<int> _stepsDone;

    // The save's "tutorial" object, in its order.
    static constexpr SavedFlag SAVED_FLAGS[] = {{"enabled", &Tutorial::_enabled},
                                                {"magnetExplained", &Tutorial::_magnetExplained},
                                                {"favorableWindsExplained", &Tutorial::_favorableWindsExplained},
                                                {"cornucopiaExplained", &Tutorial::_cornucopiaExplained},
                                                {"secondChanceExplained", &Tutorial::_secondChanceExplained}};
};

}   // namespace tidewhistle
