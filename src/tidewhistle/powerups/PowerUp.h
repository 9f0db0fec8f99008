#pragma once
#include "platform/scene/EventDispatcher.h"
#include "tidewhistle/powerups/PowerUpUpdateData.h"
#include "tidewhistle/powerups/Upgrade.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostrane {
class AudioInstance;
}

namespace platform::codec {
class DataReader;
}

namespace platform::scene {
class DisplayObjectContainer;
}

namespace tidewhistle {

class Time;

// What the four timed power-ups share: their upgrade levels and the duration those add up to, the player's stock,
// the timer on the gameplay clock, switching on and off with its events and sounds, and the look shown while on.
//
// A power-up sends EVENT_POWER_UP_ENABLED and EVENT_POWER_UP_DISABLED (payload: itself) before its flag changes,
// and EVENT_POWER_UP_UPDATE (payload: its PowerUpUpdateData) at most every 0.035 s while on.
class PowerUp : public platform::scene::EventDispatcher {
public:
    using DataReader = platform::codec::DataReader;

    PowerUp();
    ~PowerUp() override;

    // Reads one "power-up" entry of the tuning data; the kinds go on to read their own keys and build their looks.
    virtual void init(const DataReader& definition);
    virtual void setupText();   // the texts shared by every kind

    // Owning a level or not; the duration follows at the next recalculation. A level that does not exist is ignored.
    void activateUpgrade(int level);
    void deactivateUpgrade(int level);

    bool enabled() const { return _enabled; }
    // On or off. Switching on while on starts the timer and the sounds again without a second event.
    virtual void setEnabled(bool enabled);
    virtual void startEffect() {}   // the look's animation, from the switch-on to the switch-off
    virtual void stopEffect() {}
    virtual void reset();   // off without events, the timer and its pacing back to 0
    void erase();           // no stock, no level owned

    virtual std::string getSummary();                 // what the power-up does now, for the statistics page
    std::string getUpgradeSummary(int level) const;   // what a level adds, for the store; empty when nothing
    virtual void update();                            // one sub-step of the timer while on

    int id() const { return _id; }
    const std::string& name() const { return _name; }
    int consumableQuantity() const { return _consumableQuantity; }
    void setConsumableQuantity(int quantity) { _consumableQuantity = quantity; }
    int duration() const { return static_cast<int>(_duration); }   // whole seconds, the fraction cut
    // The look shown at the player while on; none for a kind without one.
    platform::scene::DisplayObjectContainer* effect() { return _effect.get(); }
    const std::vector<Upgrade>& upgrades() const { return _upgrades; }
    int activeUpgradesCount() const;
    bool showUI() const { return _showUI; }
    void setShowUI(bool show) { _showUI = show; }

    static constexpr double UPDATE_DISPATCH_INTERVAL = 0.035;   // seconds of the gameplay clock
    static constexpr double PIXELS_TO_METERS_FACTOR = 1.0 / 20;

protected:
    virtual void applyUpgrades();   // the duration: the sum over the owned levels
    // The audio item that the definition's key names; -1 when it names none.
    static int readSound(const DataReader& definition, std::string_view key);

    // The look's texture for each number of owned levels, by the tuning data's "effect" > "level" entries: a look
    // holds from its own count up to the next entry's; counts below the lowest entry have none (empty).
    const std::vector<std::string>& lookTextures() const { return _lookTextures; }
    std::size_t lookIndex() const;   // the index of lookTextures() to show at the switch-on

    // The owned levels' sum of one value.
    template <class Value>
    Value sumOver(Value Upgrade::*value) const {
        Value sum{};
        for (const Upgrade& upgrade : _upgrades)
            if (upgrade.enabled) sum += upgrade.*value;
        return sum;
    }
    Upgrade* upgradeAt(int level);   // none when the power-up has no such level

    void setEffect(std::unique_ptr<platform::scene::DisplayObjectContainer> effect);
    Time& gameplayTime() { return *_gameplayTime; }
    Time& gameplayTimeScaled() { return *_gameplayTimeScaled; }

    std::string _name;
    double _duration = 0;
    double _elapsedTime = 0;

private:
    void readLooks(const DataReader& definition);
    void switchSounds(bool on);
    void dispatchUpdate();

    int _id = -1;
    int _consumableQuantity = 0;
    std::vector<Upgrade> _upgrades;
    std::vector<std::string> _lookTextures;
    bool _enabled = false;
    bool _showUI = false;
    std::unique_ptr<platform::scene::DisplayObjectContainer> _effect;
    int _activationSoundId = -1;
    int _loopSoundId = -1;
    std::shared_ptr<ostrane::AudioInstance> _loopSound;
    PowerUpUpdateData _updateData;
    double _lastUpdateDispatchTime = 0;
    Time* _gameplayTime;
    Time* _gameplayTimeScaled;
};

}   // namespace tidewhistle
